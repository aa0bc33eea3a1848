/*
 * Follows mesh data from the primitive functions, through MeshBuilder, which merges transformed
 * and tinted parts, to MeshLibrary, which keeps meshes under names and ids. The count, normal and
 * winding tests loop over one shared table of shapes, so a shape added there goes through all
 * three. The builder and library tests take primitives as known input. Refused input is checked
 * through the captured log as well as the result, so capture has to start before the call that
 * should fail.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/log.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_library.h"
#include "platform/render/primitives.h"

namespace {

using eng::MeshData;
using eng::Primitives;

// One row of the shared table: a finished mesh and the exact counts it must have. Changing how a
// shape is split into triangles means changing its numbers here too.
struct PrimitiveCase {
    const char* name;
    MeshData mesh;
    std::size_t vertices;
    std::size_t indices;
    bool closed;  // a solid around its centre, so normals point away from it
};

// The counts follow from the parameters. The cylinder's 68 vertices fit 4 * (16 + 1), and the
// sphere's 221 fit 13 rows of 17. The sphere's 1056 indices fit 16 * 11 * 6: twelve bands, of
// which the two at the poles need one triangle per segment instead of two. The plane has 5 * 5
// vertices and 4 * 4 * 6 indices.
std::vector<PrimitiveCase> primitiveCases() {
    return {
        {"box", Primitives::box({.size = {1, 2, 3}}), 24, 36, true},
        {"cylinder", Primitives::cylinder({.radius = 0.5f, .height = 2.0f, .segments = 16}), 68, 192, true},
        {"sphere", Primitives::sphere({.radius = 0.5f, .segments = 16, .rings = 12}), 221, 1056, true},
        {"capsule", Primitives::capsule({.radius = 0.5f, .height = 3.0f, .segments = 16, .rings = 6}), 238, 1152, true},
        {"plane", Primitives::plane({.size = {4, 6}, .subdivisions = 4}), 25, 96, false},
        {"quad", Primitives::quad({.size = {2, 1}}), 4, 6, false},
    };
}

TEST(Primitives, VertexAndIndexCountsMatchTheirShape) {
    for (const PrimitiveCase& c : primitiveCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.mesh.vertexCount(), c.vertices);
        EXPECT_EQ(c.mesh.indices.size(), c.indices);
        EXPECT_TRUE(c.mesh.validate(c.name));
        // A bare primitive is valid without colours; they appear once MeshBuilder has given a part
        // its colour.
        EXPECT_TRUE(c.mesh.colours.empty());
    }
}

TEST(Primitives, NormalsAreUnitLengthAndPointOutward) {
    for (const PrimitiveCase& c : primitiveCases()) {
        SCOPED_TRACE(c.name);
        for (std::size_t i = 0; i < c.mesh.vertexCount(); ++i) {
            EXPECT_NEAR(glm::length(c.mesh.normals[i]), 1.0f, 1e-4f);
            if (c.closed) {
                // The offset from the centre stands in for the outward direction. A plane or quad
                // contains its own centre, so there the dot product would be 0, which is why flat
                // shapes are left out.
                EXPECT_GT(glm::dot(c.mesh.normals[i], c.mesh.positions[i] - c.mesh.bounds.center()), 0.0f) << "vertex " << i;
            }
        }
    }
}

// Back faces are culled, so a triangle wound against its normals would vanish.
TEST(Primitives, TrianglesAreCounterClockwiseSeenFromTheirNormals) {
    for (const PrimitiveCase& c : primitiveCases()) {
        SCOPED_TRACE(c.name);
        const MeshData& m = c.mesh;
        for (std::size_t t = 0; t < m.indices.size(); t += 3) {
            const uint32_t a = m.indices[t], b = m.indices[t + 1], d = m.indices[t + 2];
            // For a counter-clockwise triangle the cross product points at the viewer. Its length
            // is twice the area, so a triangle with two equal corners gives zero and has no
            // direction to compare.
            const glm::vec3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[d] - m.positions[a]);
            ASSERT_GT(glm::length(face), 1e-7f) << "degenerate triangle " << t / 3;
            // The vertex normals are summed because on a curved shape none of them has to equal
            // the face normal; only the side they point to matters.
            EXPECT_GT(glm::dot(face, m.normals[a] + m.normals[b] + m.normals[d]), 0.0f) << "triangle " << t / 3;
        }
    }
}

// Sizes are full extents around the origin, so a box of {1, 2, 3} reaches 0.5, 1 and 1.5 each way.
// A capsule's height includes its round ends, and a height below twice the radius has no effect:
// 0.2 with radius 0.5 still comes out 1 tall. The plane lies in xz, the quad in xy.
TEST(Primitives, BoundsMatchTheRequestedSizes) {
    struct Case {
        const char* name;
        MeshData mesh;
        glm::vec3 min, max;
    };
    const Case cases[] = {
        {"box", Primitives::box({.size = {1, 2, 3}}), {-0.5f, -1, -1.5f}, {0.5f, 1, 1.5f}},
        {"cylinder", Primitives::cylinder({.radius = 0.5f, .height = 2.0f, .segments = 16}), {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {"sphere", Primitives::sphere({.radius = 2.0f, .segments = 16, .rings = 12}), {-2, -2, -2}, {2, 2, 2}},
        {"capsule", Primitives::capsule({.radius = 0.5f, .height = 3.0f, .segments = 16, .rings = 6}), {-0.5f, -1.5f, -0.5f}, {0.5f, 1.5f, 0.5f}},
        {"short capsule is a sphere", Primitives::capsule({.radius = 0.5f, .height = 0.2f}), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"plane", Primitives::plane({.size = {4, 6}}), {-2, 0, -3}, {2, 0, 3}},
        {"quad", Primitives::quad({.size = {2, 1}}), {-1, -0.5f, 0}, {1, 0.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(c.mesh.bounds.min[axis], c.min[axis], 1e-5f);
            EXPECT_NEAR(c.mesh.bounds.max[axis], c.max[axis], 1e-5f);
        }
    }
}

// Counts that are too low are raised, not refused. Three segments give 4 * (3 + 1) = 16 vertices,
// by the same rule as in the table.
TEST(Primitives, TooFewSegmentsStillGiveAClosedSolid) {
    const MeshData m = Primitives::cylinder({.segments = 0});
    EXPECT_EQ(m.vertexCount(), 16u);  // three segments
    EXPECT_TRUE(m.validate("cylinder"));
    EXPECT_GT(Primitives::sphere({.segments = -4, .rings = 0}).triangleCount(), 0u);
}

// Both ways of placing a part, by matrix and by PartTransform, feed the same mesh: 24 + 24
// vertices and 36 + 36 indices. Vertices stay in the order of the add calls, so colour 0 is from
// the red box and colour 47 from the blue one.
TEST(MeshBuilder, MergedPartsKeepTheirTrianglesAndColours) {
    const MeshData box = Primitives::box();
    eng::MeshBuilder b;
    b.add(box, glm::translate(glm::mat4(1.0f), {-2, 0, 0}), {1, 0, 0, 1});
    b.add(box, eng::PartTransform{.position = {2, 1, 0}}, {0, 0, 1, 1});
    const MeshData m = b.build();

    EXPECT_EQ(m.vertexCount(), 48u);
    EXPECT_EQ(m.indices.size(), 72u);
    ASSERT_TRUE(m.validate("merged"));
    EXPECT_EQ(m.colours[0], glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(m.colours[47], glm::vec4(0, 0, 1, 1));
    // The second part's triangles index its own vertices.
    for (std::size_t i = 36; i < 72; ++i) EXPECT_GE(m.indices[i], 24u);
    // The default box reaches 0.5 each way, so x runs from -2 - 0.5 to 2 + 0.5, and the raised
    // second box tops out at 1 + 0.5.
    EXPECT_NEAR(m.bounds.min.x, -2.5f, 1e-5f);
    EXPECT_NEAR(m.bounds.max.x, 2.5f, 1e-5f);
    EXPECT_NEAR(m.bounds.max.y, 1.5f, 1e-5f);
    EXPECT_EQ(b.vertexCount(), 0u) << "build() leaves the builder empty";
}

TEST(MeshBuilder, PartColourMultipliesTheColourAlreadyOnThePart) {
    eng::MeshBuilder inner;
    inner.add(Primitives::quad(), glm::mat4(1.0f), {1, 0.5f, 1, 1});
    const MeshData tinted = inner.build();
    eng::MeshBuilder outer;
    outer.add(tinted, glm::mat4(1.0f), {0.5f, 1, 0, 1});
    // Colours multiply per channel: (1, 0.5, 1) * (0.5, 1, 0) = (0.5, 0.5, 0). Halves are exact in
    // floating point, so plain equality is enough.
    EXPECT_EQ(outer.build().colours[0], glm::vec4(0.5f, 0.5f, 0, 1));
}

// Stretched, rotated and mirrored parts must still face outward, or they turn invisible or dark.
TEST(MeshBuilder, TransformedPartsKeepOutwardUnitNormalsAndWinding) {
    // Mirroring one axis turns a counter-clockwise triangle clockwise, so its winding has to be
    // swapped. Two mirrored axes cancel out: -1 * -2 * 1 = 2 is positive, and the order must stay
    // as it was.
    const struct {
        const char* name;
        eng::PartTransform transform;
    } cases[] = {
        {"stretched", {.scale = {4, 0.5f, 1}}},
        {"rotated", {.rotationDegrees = {30, 45, 10}, .scale = {1, 3, 1}}},
        {"mirrored", {.scale = {-1, 1, 1}}},
        {"mirrored twice", {.scale = {-1, -2, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eng::MeshBuilder b;
        // No case has a position, so the sphere stays around the origin and each vertex position
        // doubles as an outward direction.
        b.add(Primitives::sphere(), c.transform);
        const MeshData m = b.build();
        for (std::size_t i = 0; i < m.vertexCount(); ++i) {
            EXPECT_NEAR(glm::length(m.normals[i]), 1.0f, 1e-4f);
            EXPECT_GT(glm::dot(m.normals[i], m.positions[i]), 0.0f);
        }
        for (std::size_t t = 0; t < m.indices.size(); t += 3) {
            const glm::vec3 a = m.positions[m.indices[t]], p = m.positions[m.indices[t + 1]], q = m.positions[m.indices[t + 2]];
            // The sum a + p + q is three times the triangle's centre, so winding is tested here
            // without relying on the stored normals.
            EXPECT_GT(glm::dot(glm::cross(p - a, q - a), a + p + q), 0.0f) << "triangle " << t / 3;
        }
    }
}

TEST(MeshBuilder, InvalidPartIsSkippedWithALogLine) {
    eng::Log::startCapture();
    MeshData broken = Primitives::quad();
    // A quad has four vertices, so 99 is out of range. Three indices are added to keep the count a
    // multiple of three, which leaves the range as the only fault.
    broken.indices.push_back(99);
    broken.indices.push_back(0);
    broken.indices.push_back(1);
    eng::MeshBuilder b;
    b.add(broken, glm::mat4(1.0f));
    EXPECT_EQ(b.vertexCount(), 0u);
    EXPECT_TRUE(eng::Log::contains("mesh:", eng::LogLevel::Error));
    eng::Log::reset();
}

// Adding under a known name swaps the mesh behind the same id, so an id that is already held stays
// good. The revision moving from 1 to 2 is the sign that the data changed, here from 24 vertices
// to 4.
TEST(MeshLibrary, NamesMapToStableIdsAndReplacingBumpsTheRevision) {
    eng::MeshLibrary lib;
    const eng::MeshId box = lib.add("box", Primitives::box());
    const eng::MeshId ball = lib.add("ball", Primitives::sphere());
    EXPECT_NE(box, 0u);
    EXPECT_NE(box, ball);
    EXPECT_EQ(lib.find("ball"), ball);
    EXPECT_EQ(lib.revision(box), 1u);
    EXPECT_EQ(lib.get(box)->vertexCount(), 24u);

    EXPECT_EQ(lib.add("box", Primitives::quad()), box);
    EXPECT_EQ(lib.revision(box), 2u);
    EXPECT_EQ(lib.get(box)->vertexCount(), 4u);
    EXPECT_EQ(lib.name(ball), "ball");
}

// Id 0 stands for no mesh. Looking up 0, or an id that was not handed out, gives null and revision
// 0 instead of failing.
TEST(MeshLibrary, UnknownNamesAndBadMeshesGiveIdZeroWithALogLine) {
    eng::Log::startCapture();
    eng::MeshLibrary lib;
    EXPECT_EQ(lib.find("nothing"), 0u);
    EXPECT_TRUE(eng::Log::contains("no mesh 'nothing'", eng::LogLevel::Warning));
    MeshData broken = Primitives::box();
    // Leaves 23 normals for 24 positions, so the arrays no longer match.
    broken.normals.pop_back();
    EXPECT_EQ(lib.add("broken", broken), 0u);
    EXPECT_FALSE(lib.contains("broken"));
    EXPECT_EQ(lib.add("", Primitives::box()), 0u);
    EXPECT_EQ(lib.get(0), nullptr);
    EXPECT_EQ(lib.get(7), nullptr);
    EXPECT_EQ(lib.revision(7), 0u);
    eng::Log::reset();
}

}  // namespace
