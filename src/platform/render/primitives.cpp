/*
 * Generates simple solids and flat shapes as indexed meshes centred on the origin. Round shapes
 * describe their profile as rows from top to bottom, which one shared routine sweeps around the y
 * axis; the cylinder closes its ends with discs. Boxes, planes and quads place their corners
 * directly. Triangles are wound counter-clockwise seen from outside, sizes are taken as absolute
 * values, and too small segment or ring counts are raised. Each public shape finishes by computing
 * its bounds.
 */
#include "platform/render/primitives.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace eng {
namespace {

// Pushes to all three streams together so their lengths stay equal. Colours stay empty, which
// counts as white.
void addVertex(MeshData& m, glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
}

void addTriangle(MeshData& m, uint32_t a, uint32_t b, uint32_t c) {
    m.indices.push_back(a);
    m.indices.push_back(b);
    m.indices.push_back(c);
}

// Two triangles over a, b, c, d given counter-clockwise.
void addQuadIndices(MeshData& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    addTriangle(m, a, b, c);
    addTriangle(m, a, c, d);
}

// Rows of vertices from pole to pole; each row is `segments + 1` vertices (the seam is doubled
// so the uvs wrap). `rowY` and `rowRadius` give each row's height and radius, `rowNormalY` its
// latitude for the normal. Pole rows collapse to a point and get single triangles.
struct LatheRow {
    float y;
    float radius;
    float normalY;       // y of the unit normal
    float normalRadius;  // horizontal length of the unit normal
    // Texture v shared by the whole row; u runs around it.
    float v;
};

void lathe(MeshData& m, const LatheRow* rows, int rowCount, int segments) {
    // Indices are relative to what the mesh already holds, so several pieces can go into one mesh.
    const uint32_t base = static_cast<uint32_t>(m.positions.size());
    for (int r = 0; r < rowCount; ++r) {
        // The last vertex repeats the first one's position with u = 1 instead of 0; sharing one
        // would squeeze the whole texture backwards into the last segment.
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const float a = u * glm::two_pi<float>();
            // Angle 0 points along +z and grows toward +x, the direction the winding below relies
            // on.
            const float cx = std::sin(a), cz = std::cos(a);
            const LatheRow& row = rows[r];
            addVertex(m, {cx * row.radius, row.y, cz * row.radius},
                      glm::normalize(glm::vec3(cx * row.normalRadius, row.normalY, cz * row.normalRadius)),
                      {u, row.v});
        }
    }
    // With 8 segments a row has 9 vertices, so the vertex below any other is 9 further on.
    const uint32_t stride = static_cast<uint32_t>(segments + 1);
    for (int r = 0; r + 1 < rowCount; ++r) {
        for (int s = 0; s < segments; ++s) {
            // Row r is above row r + 1; seen from outside, s grows to the right.
            const uint32_t topLeft = base + static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(s);
            const uint32_t topRight = topLeft + 1;
            const uint32_t bottomLeft = topLeft + stride;
            const uint32_t bottomRight = bottomLeft + 1;
            // The comparison is exact, so callers must give pole rows a radius of exactly 0.
            const bool topIsPole = rows[r].radius == 0.0f;
            const bool bottomIsPole = rows[r + 1].radius == 0.0f;
            // At a pole the two corners on that row coincide, so the triangle using both would
            // have no area. The other one still closes the band. A sphere with 8 segments and 2
            // rings thus has 16 triangles, not 32.
            if (!topIsPole) addTriangle(m, topLeft, bottomLeft, topRight);
            if (!bottomIsPole) addTriangle(m, topRight, bottomLeft, bottomRight);
        }
    }
}

// A flat disc cap at height y facing up (+1) or down (-1).
void disc(MeshData& m, float y, float radius, float facing, int segments) {
    const uint32_t centre = static_cast<uint32_t>(m.positions.size());
    const glm::vec3 n{0.0f, facing, 0.0f};
    // The centre comes first, with the rim at centre + 1 onward. The uvs map the disc onto a
    // circle filling the texture.
    addVertex(m, {0.0f, y, 0.0f}, n, {0.5f, 0.5f});
    for (int s = 0; s < segments; ++s) {
        const float a = static_cast<float>(s) / static_cast<float>(segments) * glm::two_pi<float>();
        addVertex(m, {std::sin(a) * radius, y, std::cos(a) * radius}, n,
                  {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
    }
    for (int s = 0; s < segments; ++s) {
        const uint32_t a = centre + 1 + static_cast<uint32_t>(s);
        // Wraps the last slice to the first rim vertex. No doubled seam is needed, since these uvs
        // depend on position and meet again after a full turn.
        const uint32_t b = centre + 1 + static_cast<uint32_t>((s + 1) % segments);
        // Angles grow counter-clockwise when seen from +y.
        if (facing > 0.0f)
            addTriangle(m, centre, a, b);
        else
            addTriangle(m, centre, b, a);
    }
}

}  // namespace

MeshData Primitives::box(const BoxDef& def) {
    MeshData m;
    const glm::vec3 h = glm::abs(def.size) * 0.5f;
    // Each face: normal, then the two in-plane axes (right, up) chosen so right x up = normal.
    struct Face {
        // Swapping or negating one axis alone would turn the face inside out.
        glm::vec3 n, right, up;
    };
    static constexpr Face faces[] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},   {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    // Six faces of 4 vertices and 6 indices. Corners are not shared between faces, as each needs
    // its own normal and uvs.
    m.positions.reserve(24);
    m.indices.reserve(36);
    for (const Face& f : faces) {
        const uint32_t base = static_cast<uint32_t>(m.positions.size());
        // Counter-clockwise from the lower left, the order addQuadIndices() expects.
        const glm::vec2 corners[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const glm::vec2& c : corners) {
            // The sum is a corner of a cube reaching from -1 to 1, then scaled per axis. For size
            // (2, 4, 6), the first corner of the +x face is (1, -1, 1) and lands at (1, -2, 3).
            const glm::vec3 p = (f.n + f.right * c.x + f.up * c.y) * h;
            addVertex(m, p, f.n, {(c.x + 1.0f) * 0.5f, (c.y + 1.0f) * 0.5f});
        }
        addQuadIndices(m, base, base + 1, base + 2, base + 3);
    }
    m.computeBounds();
    return m;
}

MeshData Primitives::cylinder(const CylinderDef& def) {
    MeshData m;
    const int segments = std::max(3, def.segments);
    const float r = std::abs(def.radius), h = std::abs(def.height) * 0.5f;
    // Two rows with horizontal normals form the side. The discs add their own rim vertices, which
    // keeps the edge sharp in the lighting.
    const LatheRow rows[] = {{h, r, 0.0f, 1.0f, 1.0f}, {-h, r, 0.0f, 1.0f, 0.0f}};
    lathe(m, rows, 2, segments);
    disc(m, h, r, 1.0f, segments);
    disc(m, -h, r, -1.0f, segments);
    m.computeBounds();
    return m;
}

MeshData Primitives::sphere(const SphereDef& def) {
    const int segments = std::max(3, def.segments);
    // Two rings are the least that give a row between the poles; with one, both rows would be
    // points.
    const int rings = std::max(2, def.rings);
    const float r = std::abs(def.radius);
    std::vector<LatheRow> rows;
    rows.reserve(static_cast<std::size_t>(rings + 1));
    for (int i = 0; i <= rings; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rings);
        const float lat = t * glm::pi<float>();  // 0 at the top pole
        // In floating point sin(pi) is not quite 0, so the pole radii are set by hand for the
        // exact test in lathe().
        const float ny = std::cos(lat), nr = (i == 0 || i == rings) ? 0.0f : std::sin(lat);
        rows.push_back({ny * r, nr * r, ny, nr, 1.0f - t});
    }
    MeshData m;
    lathe(m, rows.data(), static_cast<int>(rows.size()), segments);
    m.computeBounds();
    return m;
}

MeshData Primitives::capsule(const CapsuleDef& def) {
    const int segments = std::max(3, def.segments);
    const int rings = std::max(1, def.rings);
    const float r = std::abs(def.radius);
    // The height includes both caps. Height 2 and radius 0.5 leave a half body of 0.5; a height
    // below twice the radius gives 0, which makes a sphere of that radius.
    const float halfBody = std::max(0.0f, std::abs(def.height) * 0.5f - r);
    const float total = 2.0f * (halfBody + r);
    std::vector<LatheRow> rows;
    rows.reserve(static_cast<std::size_t>(2 * (rings + 1)));
    // Top cap from the pole down to the equator, then the bottom cap from its equator down.
    for (int half = 0; half < 2; ++half) {
        // Both halves include the equator, one row at +halfBody and one at -halfBody, and the band
        // between these two forms the straight body.
        for (int i = 0; i <= rings; ++i) {
            // Runs from 0 to 0.5 in the top half and on to 1 in the bottom one, so the latitude
            // covers half a turn in all.
            const float t = static_cast<float>(half * rings + i) / static_cast<float>(2 * rings);
            const float lat = t * glm::pi<float>();
            const bool pole = (half == 0 && i == 0) || (half == 1 && i == rings);
            const float ny = std::cos(lat), nr = pole ? 0.0f : std::sin(lat);
            const float y = ny * r + (half == 0 ? halfBody : -halfBody);
            // v follows the height, not the latitude, so the texture is not stretched along the
            // body. For height 2 and radius 0.5 the upper equator, at y = 0.5, gets 0.75. The
            // fallback avoids dividing by zero for a capsule without size.
            rows.push_back({y, nr * r, ny, nr, total > 0.0f ? (y + total * 0.5f) / total : 0.5f});
        }
    }
    MeshData m;
    lathe(m, rows.data(), static_cast<int>(rows.size()), segments);
    m.computeBounds();
    return m;
}

MeshData Primitives::plane(const PlaneDef& def) {
    MeshData m;
    // Subdivisions count cells per side: 2 gives 9 vertices and 8 triangles.
    const int n = std::max(1, def.subdivisions);
    const glm::vec2 h = glm::abs(def.size) * 0.5f;
    for (int j = 0; j <= n; ++j) {
        for (int i = 0; i <= n; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(n);
            const float v = static_cast<float>(j) / static_cast<float>(n);
            // v grows toward -z, away from a camera looking down -z.
            addVertex(m, {-h.x + u * 2.0f * h.x, 0.0f, h.y - v * 2.0f * h.y}, {0, 1, 0}, {u, v});
        }
    }
    const uint32_t stride = static_cast<uint32_t>(n + 1);
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            const uint32_t a = static_cast<uint32_t>(j) * stride + static_cast<uint32_t>(i);
            // Near edge left to right, then far edge right to left, which is counter-clockwise
            // seen from above.
            addQuadIndices(m, a, a + 1, a + 1 + stride, a + stride);
        }
    }
    m.computeBounds();
    return m;
}

MeshData Primitives::quad(const QuadDef& def) {
    MeshData m;
    const glm::vec2 h = glm::abs(def.size) * 0.5f;
    // Stands upright in the xy plane facing +z, with uv (0, 0) at the lower left.
    addVertex(m, {-h.x, -h.y, 0.0f}, {0, 0, 1}, {0, 0});
    addVertex(m, {h.x, -h.y, 0.0f}, {0, 0, 1}, {1, 0});
    addVertex(m, {h.x, h.y, 0.0f}, {0, 0, 1}, {1, 1});
    addVertex(m, {-h.x, h.y, 0.0f}, {0, 0, 1}, {0, 1});
    addQuadIndices(m, 0, 1, 2, 3);
    m.computeBounds();
    return m;
}

}  // namespace eng
