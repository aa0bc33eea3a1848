/*
 * Builds triangle meshes from profiles, outlines and sizes, and merges placed copies of them into
 * one coloured mesh. The hand-built shapes send points through `vertex` and faces through
 * `triangle`, which reads the stored normals to pick the winding, so a normal has to point out of
 * the surface before its face is added. Shapes that turn about y place their points with `around`,
 * which fixes where angle 0 lies. The Sculpt methods turn a centre, size and rotation into a
 * transform and pass it with a mesh to `builder_`: a shared unit mesh where plain scaling is
 * harmless, a mesh built to size where scaling would spoil a rounding.
 */
#include "content/art/art_shapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "platform/render/primitives.h"

namespace content::art {
namespace {

using glm::vec2;
using glm::vec3;
using glm::vec4;

// Lengths and radii at or below this count as zero, which keeps the divisions here away from
// repeated points and tips on the axis.
constexpr float kEps = 1e-6f;

// Appends one entry to positions, normals and uvs together, so the returned index fits all three
// arrays. The normal may have any length: it is made unit here, and one of zero length becomes +y
// instead of NaN. Uvs are clamped to 0..1, so a shape cannot tile a texture by passing larger
// values.
uint32_t vertex(eng::MeshData& m, vec3 p, vec3 n, vec2 uv) {
    m.positions.push_back(p);
    const float len = glm::length(n);
    m.normals.push_back(len > kEps ? n / len : vec3(0.0f, 1.0f, 0.0f));
    m.uvs.push_back(glm::clamp(uv, vec2(0.0f), vec2(1.0f)));
    return static_cast<uint32_t>(m.positions.size() - 1);
}

// Adds a triangle wound so that it faces the way its vertex normals point.
void triangle(eng::MeshData& m, uint32_t a, uint32_t b, uint32_t c) {
    // The cross product points to the side from which a, b, c run counter-clockwise. For (0,0,0),
    // (1,0,0), (0,1,0) it is +z; if the normals say -z, the dot product is -3 and b and c change
    // places.
    const vec3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    const vec3 n = m.normals[a] + m.normals[b] + m.normals[c];
    // A triangle without area gives zero here and keeps the order it came in.
    if (glm::dot(face, n) < 0.0f) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

// Corners go in order round the edge, either way; the split runs from a to c. Each half picks its
// own winding, so callers need not care about direction, but a crossed order would give
// overlapping halves.
void quad(eng::MeshData& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    triangle(m, a, b, c);
    triangle(m, a, c, d);
}

// A flat quad of four fresh vertices facing away from `inside`.
void flatQuad(eng::MeshData& m, vec3 p0, vec3 p1, vec3 p2, vec3 p3, vec3 inside) {
    // The normal comes from the two edges at p0. If those give nothing, because p0 coincides with
    // a neighbour, the corner at p1 is tried, so a quad that has shrunk to a triangle still gets a
    // proper normal.
    vec3 n = glm::cross(p1 - p0, p3 - p0);
    if (glm::length(n) < kEps) n = glm::cross(p2 - p1, p0 - p1);
    // Flips the normal when it looks towards `inside`, so that point must lie behind the quad's
    // plane and not on it.
    if (glm::dot(n, (p0 + p1 + p2 + p3) * 0.25f - inside) < 0.0f) n = -n;
    const uint32_t a = vertex(m, p0, n, {0, 0}), b = vertex(m, p1, n, {1, 0});
    const uint32_t c = vertex(m, p2, n, {1, 1}), d = vertex(m, p3, n, {0, 1});
    quad(m, a, b, c, d);
}

// A flat cap at height y, as a fan round a centre vertex; `facing` is +1 for up or -1 for down.
// Its rim uses the same angles as the rings of `lathe`, so cap and wall meet, but has vertices of
// its own to keep the edge hard.
void disc(eng::MeshData& m, float y, float radius, float facing, int segments) {
    const vec3 n{0.0f, facing, 0.0f};
    const uint32_t centre = vertex(m, {0.0f, y, 0.0f}, n, {0.5f, 0.5f});
    const uint32_t first = static_cast<uint32_t>(m.positions.size());
    for (int s = 0; s < segments; ++s) {
        const float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
        vertex(m, {std::sin(a) * radius, y, std::cos(a) * radius}, n, {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
    }
    // The modulo joins the last rim vertex to the first. No doubled vertex is needed, as the uvs
    // are laid out flat and have no seam.
    for (int s = 0; s < segments; ++s)
        triangle(m, centre, first + static_cast<uint32_t>(s), first + static_cast<uint32_t>((s + 1) % segments));
}

// Built on the first call and shared afterwards; callers get a reference and bring the box to size
// with a transform.
const eng::MeshData& unitBox() {
    static const eng::MeshData m = eng::Primitives::box({.size = {1.0f, 1.0f, 1.0f}});
    return m;
}
// Diameter and height are 1, so a scale of twice the radius in x and z gives the wanted radius.
const eng::MeshData& unitCylinder() {
    static const eng::MeshData m = eng::Primitives::cylinder({.radius = 0.5f, .height = 1.0f, .segments = 24});
    return m;
}
// Diameter 1 as well, so the scale is twice the radius on each axis.
const eng::MeshData& unitSphere() {
    static const eng::MeshData m = eng::Primitives::sphere({.radius = 0.5f, .segments = 18, .rings = 12});
    return m;
}

// Rotation that takes +y onto `dir` (unit), as a matrix with no scale.
glm::mat3 turnUpTo(vec3 dir) {
    // The cross product with `ref` vanishes when both are parallel, so a nearly vertical `dir` is
    // paired with +x instead of +y.
    const vec3 ref = std::abs(dir.y) < 0.99f ? vec3(0.0f, 1.0f, 0.0f) : vec3(1.0f, 0.0f, 0.0f);
    // x, dir and z form a right-handed set, so the result turns a shape and never mirrors it. For
    // `dir` = +y it is a quarter turn about y, not the identity, which shows on shapes that are
    // not round.
    const vec3 x = glm::normalize(glm::cross(ref, dir));
    const vec3 z = glm::cross(x, dir);
    return glm::mat3(x, dir, z);
}

// A profile walked by length: point and outward normal at fraction t of the way.
struct ProfileWalk {
    // A copy, so the walk does not depend on the caller's span. There must be at least one point;
    // `shellPiece` checks for two before making a walk.
    std::vector<vec2> points;
    std::vector<float> at;  // running length at each point
    explicit ProfileWalk(std::span<const vec2> p) : points(p.begin(), p.end()) {
        at.push_back(0.0f);
        for (std::size_t i = 1; i < points.size(); ++i) at.push_back(at.back() + glm::length(points[i] - points[i - 1]));
    }
    float length() const { return at.back(); }
    // Takes the first segment whose end reaches the wanted length; the last one also takes
    // whatever rounding leaves over. For points (0,0), (1,0), (1,3) the running lengths are 0, 1,
    // 4; t = 0.5 asks for length 2, a third of the way along the second segment, which is (1,1).
    vec2 point(float t) const {
        const float s = std::clamp(t, 0.0f, 1.0f) * length();
        for (std::size_t i = 1; i < points.size(); ++i)
            if (s <= at[i] || i + 1 == points.size()) {
                // A repeated point makes a segment of no length, which would otherwise divide by
                // zero.
                const float span = at[i] - at[i - 1];
                const float f = span > kEps ? (s - at[i - 1]) / span : 0.0f;
                return glm::mix(points[i - 1], points[i], std::clamp(f, 0.0f, 1.0f));
            }
        return points.back();
    }
    vec2 normal(float t) const {
        // The direction is measured across 1% of the length to either side, which rounds off the
        // shading at corners. At the two ends the clamps leave a one-sided step.
        const float d = 0.01f;
        const vec2 tangent = point(std::min(t + d, 1.0f)) - point(std::max(t - d, 0.0f));
        const float len = glm::length(tangent);
        // Turns the tangent clockwise: a profile going up, (0,1), gives (1,0), away from the axis.
        // The thickness of a shell piece is taken against this direction, so a profile listed top
        // to bottom would grow outwards.
        return len > kEps ? vec2(tangent.y, -tangent.x) / len : vec2(1.0f, 0.0f);
    }
};

// Turns (radius, height) about y, with angle 0 on +z and growing towards +x. It moves nothing
// sideways, so it serves normals as well as points.
vec3 around(vec2 rp, float angle) { return {std::sin(angle) * rp.x, rp.y, std::cos(angle) * rp.x}; }

}  // namespace

// Above 1 the excess is the share of white: 1.25 takes a channel of 0.4 a quarter of the way, to
// 0.55. From 2 upwards the result is plain white.
vec4 tint(vec4 colour, float factor) {
    if (factor <= 1.0f) return {colour.r * factor, colour.g * factor, colour.b * factor, colour.a};
    const float w = std::min(factor - 1.0f, 1.0f);
    return {glm::mix(glm::vec3(colour), glm::vec3(1.0f), w), colour.a};
}

// Builds one band per profile segment with two rings of its own, so neighbouring bands can carry
// different normals where they meet. Fewer than two points give an empty mesh; fewer than three
// segments are raised to three.
eng::MeshData lathe(std::span<const vec2> profile, int segments, bool capBottom, bool capTop) {
    eng::MeshData m;
    segments = std::max(3, segments);
    const std::size_t n = profile.size();
    if (n < 2) return m;
    // One normal per band. Bands of no length stay marked invalid: they emit nothing and also stop
    // the smoothing across them.
    std::vector<vec2> normal(n - 1, vec2(0.0f));
    std::vector<bool> valid(n - 1, false);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const vec2 d = profile[i + 1] - profile[i];
        const float len = glm::length(d);
        valid[i] = len > kEps;
        // A band going up faces away from the axis, one stepping inwards faces up, and one going
        // down faces the axis. The order of the points therefore decides which side is the
        // outside.
        if (valid[i]) normal[i] = vec2(d.y, -d.x) / len;
    }
    const float smoothLimit = std::cos(glm::radians(50.0f));
    // The normal for one end of band `seg`, averaged with its neighbour's when they meet at 50
    // degrees or less. Both bands form the same sum, so their normals agree at the shared ring.
    // Bands 45 degrees apart have a dot product of 0.707, above the limit of about 0.643, and
    // blend. `other` is signed because the first band asks for -1.
    const auto blend = [&](std::size_t seg, std::ptrdiff_t other) {
        if (other < 0 || other >= static_cast<std::ptrdiff_t>(n - 1)) return normal[seg];
        const std::size_t o = static_cast<std::size_t>(other);
        if (!valid[o] || glm::dot(normal[seg], normal[o]) < smoothLimit) return normal[seg];
        return glm::normalize(normal[seg] + normal[o]);
    };
    // One column more than there are segments: the last lies on the first but has u = 1 instead of
    // 0, so the texture does not run backwards over the final segment.
    const uint32_t stride = static_cast<uint32_t>(segments + 1);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        if (!valid[i]) continue;
        const vec2 ends[2] = {blend(i, static_cast<std::ptrdiff_t>(i) - 1), blend(i, static_cast<std::ptrdiff_t>(i) + 1)};
        const uint32_t base = static_cast<uint32_t>(m.positions.size());
        for (int row = 0; row < 2; ++row) {
            const vec2 p = profile[i + static_cast<std::size_t>(row)];
            for (int s = 0; s <= segments; ++s) {
                const float u = static_cast<float>(s) / static_cast<float>(segments);
                const float a = u * glm::two_pi<float>();
                // v follows the index of the profile point, not the length, so long and short
                // bands get equal shares of the texture.
                vertex(m, around(p, a), around(ends[row], a), {u, static_cast<float>(i + static_cast<std::size_t>(row)) / static_cast<float>(n - 1)});
            }
        }
        for (int s = 0; s < segments; ++s) {
            const uint32_t l0 = base + static_cast<uint32_t>(s), l1 = l0 + 1, u0 = l0 + stride, u1 = u0 + 1;
            // At a radius of zero the whole ring falls on one point, so the triangle with its edge
            // on that ring has no area and is left out.
            if (profile[i].x > kEps) triangle(m, l0, l1, u1);
            if (profile[i + 1].x > kEps) triangle(m, l0, u1, u0);
        }
    }
    // Caps look straight down and up whatever the profile does, which is why it has to run bottom
    // to top. A profile that begins or ends on the axis is closed already.
    if (capBottom && profile.front().x > kEps) disc(m, profile.front().y, profile.front().x, -1.0f, segments);
    if (capTop && profile.back().x > kEps) disc(m, profile.back().y, profile.back().x, 1.0f, segments);
    m.computeBounds();
    return m;
}

// Sweeps a circle of `sides` points along the arc. Angles start on +x and grow towards +z, unlike
// `around`, which starts on +z.
eng::MeshData torus(float major, float minor, float arcDegrees, int segments, int sides) {
    eng::MeshData m;
    const float arc = glm::radians(std::clamp(arcDegrees, 1.0f, 360.0f));
    const bool closed = arcDegrees >= 359.99f;
    // `segments` is meant for a full ring and shrinks with the arc, so short arcs keep the same
    // smoothness: 28 over 100 degrees is 7.8, rounded up to 8.
    segments = std::max(3, static_cast<int>(std::ceil(static_cast<float>(segments) * arc / glm::two_pi<float>())));
    sides = std::max(3, sides);
    const uint32_t stride = static_cast<uint32_t>(sides + 1);
    const auto centre = [&](float t) { return vec3(std::cos(t), 0.0f, std::sin(t)) * major; };
    for (int s = 0; s <= segments; ++s) {
        const float t = arc * static_cast<float>(s) / static_cast<float>(segments);
        const vec3 radial{std::cos(t), 0.0f, std::sin(t)};
        for (int k = 0; k <= sides; ++k) {
            const float p = glm::two_pi<float>() * static_cast<float>(k) / static_cast<float>(sides);
            // The unit direction from the tube's centre line to the point, so it is both the
            // offset and the normal.
            const vec3 n = radial * std::cos(p) + vec3(0.0f, std::sin(p), 0.0f);
            vertex(m, centre(t) + n * minor, n,
                   {static_cast<float>(s) / static_cast<float>(segments), static_cast<float>(k) / static_cast<float>(sides)});
        }
    }
    for (int s = 0; s < segments; ++s)
        for (int k = 0; k < sides; ++k) {
            // Sections follow one another with `stride` vertices each, so adding `stride` moves
            // along the arc and adding 1 moves round the tube.
            const uint32_t a = static_cast<uint32_t>(s) * stride + static_cast<uint32_t>(k);
            quad(m, a, a + stride, a + stride + 1, a + 1);
        }
    // A full ring meets itself, and caps would only lie hidden inside the tube.
    if (!closed) {
        for (int end = 0; end < 2; ++end) {
            const float t = end == 0 ? 0.0f : arc;
            const vec3 radial{std::cos(t), 0.0f, std::sin(t)};
            const vec3 tangent{-std::sin(t), 0.0f, std::cos(t)};
            // The tangent points along the sweep, so the starting cap has to look against it.
            const vec3 n = end == 0 ? -tangent : tangent;
            const uint32_t mid = vertex(m, centre(t), n, {0.5f, 0.5f});
            const uint32_t first = static_cast<uint32_t>(m.positions.size());
            for (int k = 0; k < sides; ++k) {
                const float p = glm::two_pi<float>() * static_cast<float>(k) / static_cast<float>(sides);
                // Rim points are repeated with the cap's normal, since sharing the tube's vertices
                // would shade the edge as if it were round.
                vertex(m, centre(t) + (radial * std::cos(p) + vec3(0.0f, std::sin(p), 0.0f)) * minor, n, {0.5f, 0.5f});
            }
            for (int k = 0; k < sides; ++k)
                triangle(m, mid, first + static_cast<uint32_t>(k), first + static_cast<uint32_t>((k + 1) % sides));
        }
    }
    m.computeBounds();
    return m;
}

// Two flat faces and one quad per edge. Fewer than three corners give an empty mesh.
eng::MeshData prism(std::span<const vec2> outline, float depth) {
    eng::MeshData m;
    const std::size_t n = outline.size();
    if (n < 3) return m;
    std::vector<vec2> p(outline.begin(), outline.end());
    // Twice the signed area: the unit square listed counter-clockwise sums to 2, clockwise to -2.
    // A negative sum turns the list round, so the corners then run counter-clockwise seen from +z.
    float area = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const vec2 a = p[i], b = p[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    if (area < 0.0f) std::reverse(p.begin(), p.end());
    const float h = depth * 0.5f;
    vec2 mid(0.0f);
    // The mean of the corners lies inside a convex outline, which lets `flatQuad` tell the outward
    // side of each edge.
    for (const vec2& q : p) mid += q / static_cast<float>(n);
    for (int face = 0; face < 2; ++face) {
        const float z = face == 0 ? h : -h;
        const vec3 nrm{0.0f, 0.0f, face == 0 ? 1.0f : -1.0f};
        const uint32_t first = static_cast<uint32_t>(m.positions.size());
        // The uvs are the outline moved by half a unit, so an outline within -0.5..0.5 maps in
        // full and anything beyond is clamped by `vertex`.
        for (const vec2& q : p) vertex(m, {q.x, q.y, z}, nrm, q + vec2(0.5f));
        // A fan from the first corner, which covers the outline correctly because it is convex.
        for (std::size_t i = 1; i + 1 < n; ++i)
            triangle(m, first, first + static_cast<uint32_t>(i), first + static_cast<uint32_t>(i + 1));
    }
    for (std::size_t i = 0; i < n; ++i) {
        const vec2 a = p[i], b = p[(i + 1) % n];
        flatQuad(m, {a.x, a.y, -h}, {b.x, b.y, -h}, {b.x, b.y, h}, {a.x, a.y, h}, {mid.x, mid.y, 0.0f});
    }
    m.computeBounds();
    return m;
}

// Lays a grid over the wanted part of the wall, repeats it inwards by `thickness` and closes the
// four borders with quads. With fewer than two profile points the mesh is empty and `centreOut` is
// left as it was.
eng::MeshData shellPiece(std::span<const vec2> profile, const ShellCut& cut, float thickness, vec3* centreOut) {
    eng::MeshData m;
    if (profile.size() < 2) return m;
    const ProfileWalk walk(profile);
    const int columns = std::max(1, cut.columns);
    const int rows = std::max(1, cut.rows);
    std::vector<vec4> paint;
    // Points in one column, that is at one angle; the grids are stored column after column.
    const uint32_t stride = static_cast<uint32_t>(rows + 1);
    // Grid of points: outer[j][i] and inner[j][i], j across the angle, i along the profile.
    std::vector<vec3> outer, inner;
    // The outer grid is finished before the inner one starts. The index sums and the colour list
    // below both rely on that order.
    for (int side = 0; side < 2; ++side) {
        for (int j = 0; j <= columns; ++j) {
            const float u = static_cast<float>(j) / static_cast<float>(columns);
            const float a = glm::radians(glm::mix(cut.a0, cut.a1, u));
            // The cut is read once per column, so `columns` limits how fine a broken edge can be:
            // teeth narrower than a column are lost.
            const float lo = cut.low(u), hi = cut.high(u);
            for (int i = 0; i <= rows; ++i) {
                const float t = glm::mix(lo, hi, static_cast<float>(i) / static_cast<float>(rows));
                const vec2 p = walk.point(t), nrm = walk.normal(t);
                if (side == 0) {
                    outer.push_back(around(p, a));
                    vertex(m, outer.back(), around(nrm, a), {u, t});
                    paint.push_back(cut.paint(p));
                } else {
                    // Moved against the profile's normal, not straight towards the axis, so
                    // sloping walls keep their thickness.
                    inner.push_back(around(p - nrm * thickness, a));
                    vertex(m, inner.back(), -around(nrm, a), {u, t});
                }
            }
        }
    }
    // Vertices per grid, and so the distance from an outer vertex to the inner one behind it.
    const uint32_t innerBase = static_cast<uint32_t>((columns + 1) * (rows + 1));
    for (uint32_t side = 0; side < 2; ++side)
        for (int j = 0; j < columns; ++j)
            for (int i = 0; i < rows; ++i) {
                const uint32_t a = side * innerBase + static_cast<uint32_t>(j) * stride + static_cast<uint32_t>(i);
                quad(m, a, a + stride, a + stride + 1, a + 1);
            }
    // The mean of all grid points is the `inside` that the border quads are turned away from.
    vec3 mid(0.0f);
    for (const vec3& p : outer) mid += p;
    for (const vec3& p : inner) mid += p;
    mid /= static_cast<float>(outer.size() + inner.size());
    const auto at = [&](const std::vector<vec3>& g, int j, int i) {
        return g[static_cast<std::size_t>(j) * stride + static_cast<std::size_t>(i)];
    };
    // The borders at the low and high cuts, then below the two at a0 and a1. They get fresh
    // vertices, so the broken edges stay sharp.
    for (int j = 0; j < columns; ++j) {
        flatQuad(m, at(outer, j, 0), at(outer, j + 1, 0), at(inner, j + 1, 0), at(inner, j, 0), mid);
        flatQuad(m, at(outer, j, rows), at(outer, j + 1, rows), at(inner, j + 1, rows), at(inner, j, rows), mid);
    }
    for (int i = 0; i < rows; ++i) {
        flatQuad(m, at(outer, 0, i), at(outer, 0, i + 1), at(inner, 0, i + 1), at(inner, 0, i), mid);
        flatQuad(m, at(outer, columns, i), at(outer, columns, i + 1), at(inner, columns, i + 1), at(inner, columns, i), mid);
    }
    // Outer grid, then the inner grid, then the edges: colour them in that order.
    vec4 edge(0.0f);
    // The edge quads have no paint samples of their own, so they share the average colour of the
    // outer face.
    for (const vec4& c : paint) edge += c / static_cast<float>(paint.size());
    m.colours.reserve(m.positions.size());
    for (const vec4& c : paint) m.colours.push_back(c);
    // The inner grid has the same layout as the outer, so the same samples fit in the same order.
    for (const vec4& c : paint) m.colours.push_back(tint(c, cut.innerShade));
    while (m.colours.size() < m.positions.size()) m.colours.push_back(tint(edge, cut.edgeShade));
    // Comes last, because the border quads and `mid` are worked out in the place of the whole
    // shape. Moving the piece by the returned centre puts it back there.
    const vec3 centre = recentre(m);
    if (centreOut) *centreOut = centre;
    return m;
}

// Treats the box as a smaller core box with a skin of thickness r round it: points on the sharp
// box are pulled to distance r from the core. Negative sizes count as positive.
eng::MeshData roundedBox(vec3 size, float round) {
    const vec3 h = glm::abs(size) * 0.5f;
    const float r = std::clamp(round, 0.0f, std::min({h.x, h.y, h.z}));
    // Without a radius the core would fill the box and leave no direction for the normals.
    if (r <= kEps) return eng::Primitives::box({.size = glm::abs(size)});
    const vec3 in = h - vec3(r);
    // Grid stops along one axis: the flat middle plus three steps through each rounded edge.
    const auto stops = [&](float half, float inner) {
        // Offsets of 0.268, 0.577 and 1 times the radius against a height of one radius give
        // normals tilted by 15, 30 and 45 degrees, so the steps round an edge are even. With half
        // = 1 and inner = 0.75 the positive stops are 0.75, 0.817, 0.894 and 1.
        const float zone = half - inner;
        std::vector<float> v;
        for (float f : {1.0f, 0.577f, 0.268f}) v.push_back(-(inner + zone * f));
        v.push_back(-inner);
        // When the rounding uses up the whole side, both ends of the flat middle fall on zero; one
        // stop is enough, and two would make a strip without width.
        if (inner > kEps) v.push_back(inner);
        for (float f : {0.268f, 0.577f, 1.0f}) v.push_back(inner + zone * f);
        return v;
    };
    const std::vector<float> sx = stops(h.x, in.x), sy = stops(h.y, in.y), sz = stops(h.z, in.z);
    const std::vector<float>* axisStops[3] = {&sx, &sy, &sz};
    eng::MeshData m;
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
            // The two axes that span this face, taken in cyclic order.
            const int ua = (axis + 1) % 3, va = (axis + 2) % 3;
            const std::vector<float>& us = *axisStops[ua];
            const std::vector<float>& vs = *axisStops[va];
            const uint32_t first = static_cast<uint32_t>(m.positions.size());
            const uint32_t stride = static_cast<uint32_t>(vs.size());
            for (std::size_t i = 0; i < us.size(); ++i)
                for (std::size_t j = 0; j < vs.size(); ++j) {
                    vec3 q(0.0f);
                    q[axis] = sign * h[axis];
                    q[ua] = us[i];
                    q[va] = vs[j];
                    // The nearest point of the core. Along `axis` q always lies r beyond it, so
                    // the difference below is never zero. Neighbouring faces share the stops on
                    // their common edge, so positions and normals agree there and no seam shows.
                    const vec3 c = glm::clamp(q, -in, in);
                    const vec3 n = glm::normalize(q - c);
                    vertex(m, c + n * r, n,
                           {static_cast<float>(i) / static_cast<float>(us.size() - 1),
                            static_cast<float>(j) / static_cast<float>(vs.size() - 1)});
                }
            for (uint32_t i = 0; i + 1 < us.size(); ++i)
                for (uint32_t j = 0; j + 1 < stride; ++j) {
                    const uint32_t a = first + i * stride + j;
                    quad(m, a, a + stride, a + stride + 1, a + 1);
                }
        }
    m.computeBounds();
    return m;
}

// Uses the middle of the bounds, not the mean of the vertices, so dense areas do not pull it. The
// bounds are computed again because the positions have moved.
vec3 recentre(eng::MeshData& mesh) {
    mesh.computeBounds();
    const vec3 c = mesh.bounds.center();
    for (vec3& p : mesh.positions) p -= c;
    mesh.computeBounds();
    return c;
}

glm::mat4 along(vec3 a, vec3 b) {
    const vec3 d = b - a;
    const float len = glm::length(d);
    // Two equal points have no direction, so +y stands in. The y column then has length zero and
    // flattens the shape.
    const glm::mat3 r = turnUpTo(len > kEps ? d / len : vec3(0.0f, 1.0f, 0.0f));
    glm::mat4 m(1.0f);
    m[0] = vec4(r[0], 0.0f);
    // Only the y axis takes the length, so a shape one unit tall reaches exactly from a to b.
    m[1] = vec4(r[1] * len, 0.0f);
    m[2] = vec4(r[2], 0.0f);
    m[3] = vec4((a + b) * 0.5f, 1.0f);
    return m;
}

// The shape methods below end in one of the two `add` overloads; returning the sculpt lets calls
// be chained.
Sculpt& Sculpt::add(const eng::MeshData& mesh, const glm::mat4& transform, vec4 colour) {
    builder_.add(mesh, transform, colour);
    return *this;
}

Sculpt& Sculpt::add(const eng::MeshData& mesh, const eng::PartTransform& transform, vec4 colour) {
    builder_.add(mesh, transform, colour);
    return *this;
}

void Sculpt::box(vec3 centre, vec3 size, vec4 colour, vec3 rotation) {
    add(unitBox(), eng::PartTransform{.position = centre, .rotationDegrees = rotation, .scale = size}, colour);
}

// Built at its real size, since scaling a unit shape would stretch the rounding unevenly.
void Sculpt::roundBox(vec3 centre, vec3 size, float round, vec4 colour, vec3 rotation) {
    add(roundedBox(size, round), eng::PartTransform{.position = centre, .rotationDegrees = rotation}, colour);
}

// A radius of 0.2 gives a scale of 0.4, which takes the unit cylinder's 0.5 to 0.2.
void Sculpt::cylinder(vec3 centre, float radius, float height, vec4 colour, vec3 rotation) {
    add(unitCylinder(),
        eng::PartTransform{.position = centre, .rotationDegrees = rotation, .scale = {radius * 2.0f, height, radius * 2.0f}},
        colour);
}

void Sculpt::sphere(vec3 centre, vec3 radii, vec4 colour, vec3 rotation) {
    add(unitSphere(), eng::PartTransform{.position = centre, .rotationDegrees = rotation, .scale = radii * 2.0f}, colour);
}

// Built to size so that the ends stay round. A height below twice the radius is raised to it,
// which leaves a sphere.
void Sculpt::capsule(vec3 centre, float radius, float height, vec4 colour, vec3 rotation) {
    add(eng::Primitives::capsule({.radius = radius, .height = std::max(height, 2.0f * radius), .segments = 16, .rings = 5}),
        eng::PartTransform{.position = centre, .rotationDegrees = rotation}, colour);
}

// A lathe of two points set evenly about the centre. The `art::` is needed, as the member of the
// same name hides the free function here. A radius of zero gets no cap.
void Sculpt::cone(vec3 centre, float bottom, float top, float height, vec4 colour, vec3 rotation) {
    const vec2 profile[] = {{bottom, -height * 0.5f}, {top, height * 0.5f}};
    add(art::lathe(profile, 24), eng::PartTransform{.position = centre, .rotationDegrees = rotation}, colour);
}

void Sculpt::ring(vec3 centre, float major, float minor, vec4 colour, vec3 rotation, float arcDegrees) {
    add(torus(major, minor, arcDegrees), eng::PartTransform{.position = centre, .rotationDegrees = rotation}, colour);
}

void Sculpt::tube(vec3 a, vec3 b, float radius, vec4 colour) {
    const float len = glm::length(b - a);
    glm::mat4 m = along(a, b);
    // `along` stretches y by the length, but the capsule already has its real height, so the
    // column goes back to unit length. For equal points that column is zero and +y is put in its
    // place.
    m[1] = len > kEps ? m[1] / len : vec4(0.0f, 1.0f, 0.0f, 0.0f);
    // The extra 2 * radius places the centres of the round ends on a and b: 1 m apart with a
    // radius of 0.1 gives a height of 1.2.
    add(eng::Primitives::capsule({.radius = radius, .height = len + 2.0f * radius, .segments = 14, .rings = 4}), m, colour);
}

void Sculpt::rod(vec3 a, vec3 b, float radius, vec4 colour) {
    glm::mat4 m = along(a, b);
    // Widens x and z alone; y keeps the length from `along`, so the flat ends lie at a and b.
    m[0] *= 2.0f * radius;
    m[2] *= 2.0f * radius;
    add(unitCylinder(), m, colour);
}

// `base` is where the profile's own origin lands, not the middle, so a profile starting at y = 0
// stands on it.
void Sculpt::lathe(std::span<const vec2> profile, vec3 base, vec4 colour, vec3 rotation, int segments) {
    add(art::lathe(profile, segments), eng::PartTransform{.position = base, .rotationDegrees = rotation}, colour);
}

}  // namespace content::art
