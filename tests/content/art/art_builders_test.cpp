/*
 * Checks the procedurally built art: that its meshes are well formed, that models have sensible
 * sizes and pivots, and that poses move the parts they should. A builder returns an ArtModel, a
 * list of named parts that refer to meshes by id. The tests look those ids up in the shared mesh
 * library, or turn the model into a game object with createArtObject and measure the joints and
 * renderers that result. The library is shared state, so one test clears it and expects the
 * builders to fill it again. The ArtShapes tests call the mesh generators directly, without the
 * engine fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "content/art/animal_art.h"
#include "content/art/art_model.h"
#include "content/art/art_shapes.h"
#include "content/art/breakable_art.h"
#include "content/art/dog_art.h"
#include "content/art/hazard_art.h"
#include "content/art/pickup_art.h"
#include "content/demo/gallery_scene.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/core/transform.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "support/engine_fixture.h"

namespace {

using content::art::ArtJoints;
using content::art::ArtModel;
using glm::vec3;

// One row of the size table. A model passes when its extent on each axis lies between minSize and
// maxSize, both ends included.
struct ModelCase {
    std::string name;
    // A function rather than a finished model, so that a test can choose when building happens,
    // for instance again after the mesh library was cleared.
    std::function<ArtModel()> make;
    vec3 minSize, maxSize;  // of the whole model at rest, metres
    bool onGround;          // stands with its lowest point on y = 0
};

// Wraps a lone mesh as a one-part model, so pickups and whole breakables go through the same
// checks as models with many parts.
ArtModel single(eng::MeshId mesh) {
    ArtModel m;
    m.add({.name = "Mesh", .mesh = mesh});
    return m;
}

std::vector<ModelCase> modelCases() {
    namespace pa = content::pickup_art;
    namespace ba = content::breakable_art;
    namespace ha = content::hazard_art;
    using content::animal_art::Animal;
    std::vector<ModelCase> cases = {
        {"coin", [] { return single(pa::coinMesh()); }, {0.55f, 0.55f, 0.06f}, {0.7f, 0.7f, 0.2f}, false},
        {"magnet", [] { return single(pa::magnetMesh()); }, {0.6f, 0.6f, 0.15f}, {1.0f, 1.0f, 0.4f}, false},
        {"multiplier", [] { return single(pa::multiplierMesh()); }, {0.7f, 0.7f, 0.1f}, {1.0f, 1.0f, 0.4f}, false},
        {"jet pack", [] { return single(pa::jetPackMesh()); }, {0.5f, 0.8f, 0.25f}, {1.0f, 1.2f, 0.5f}, false},
        {"bonus jet pack", [] { return single(pa::bonusJetPackMesh()); }, {0.5f, 0.8f, 0.25f}, {1.0f, 1.2f, 0.5f}, false},
        {"jump shoes", [] { return single(pa::jumpShoesMesh()); }, {0.5f, 0.5f, 0.4f}, {1.0f, 1.0f, 0.8f}, false},
        {"ball pack", [] { return single(pa::ballPackMesh()); }, {0.6f, 0.4f, 0.4f}, {1.0f, 1.0f, 0.8f}, false},
        {"ball", [] { return single(pa::ballMesh()); }, {0.35f, 0.35f, 0.35f}, {0.7f, 0.7f, 0.7f}, false},
        {"barrel", [] { return single(ba::barrelMesh()); }, {0.8f, 0.85f, 0.8f}, {1.1f, 1.0f, 1.1f}, true},
        {"pot", [] { return single(ba::potMesh()); }, {0.6f, 0.7f, 0.6f}, {0.9f, 0.9f, 0.9f}, true},
        {"broken barrel", ba::brokenBarrelPieces, {0.8f, 0.85f, 0.8f}, {1.1f, 1.0f, 1.1f}, true},
        {"broken pot", ba::brokenPotPieces, {0.6f, 0.7f, 0.6f}, {0.9f, 0.9f, 0.9f}, true},
        // Vehicles fit one 2.5-wide lane.
        {"car", ha::carModel, {1.6f, 1.2f, 3.2f}, {2.2f, 1.8f, 4.2f}, true},
        {"van", ha::vanModel, {1.8f, 2.0f, 4.0f}, {2.3f, 2.8f, 5.2f}, true},
        {"cart", ha::cartModel, {1.6f, 1.2f, 3.0f}, {2.3f, 2.0f, 5.0f}, true},
        {"train car", ha::trainCarModel, {2.0f, 2.8f, 6.5f}, {2.45f, 3.8f, 7.8f}, true},
        {"rocket", ha::rocketModel, {0.6f, 0.6f, 2.2f}, {1.6f, 1.6f, 3.6f}, false},
        {"plane", ha::planeModel, {3.0f, 1.0f, 2.6f}, {4.0f, 2.0f, 3.6f}, false},
        {"dog", content::dog_art::dogModel, {0.4f, 1.0f, 1.2f}, {1.0f, 1.6f, 2.2f}, true},
    };
    // Animals share one wide size range. The lambda captures kind by value because it is called
    // long after this loop has ended.
    for (int i = 0; i < content::animal_art::kAnimalCount; ++i) {
        const auto kind = static_cast<Animal>(i);
        cases.push_back({content::animal_art::animalName(kind), [kind] { return content::animal_art::animalModel(kind); },
                         {0.2f, 0.25f, 0.2f}, {1.6f, 1.8f, 2.0f}, true});
    }
    return cases;
}

class ArtBuilders : public testsupport::EngineTest {
protected:
    // The model's renderers' world bounds with the root at the origin and every part at rest.
    static eng::Bounds assembled(const ArtModel& model) {
        eng::GameObject* root = content::art::createArtObject(model, "Model");
        std::vector<eng::MeshRenderer*> parts;
        root->getComponentsInChildren(parts);
        // Starts inside out, so the first renderer replaces both corners. With no renderers the
        // size stays hugely negative and fails the minimum size check.
        eng::Bounds b{vec3(1e9f), vec3(-1e9f)};
        for (eng::MeshRenderer* r : parts) {
            b.min = glm::min(b.min, r->worldBounds().min);
            b.max = glm::max(b.max, r->worldBounds().max);
        }
        // Destroyed only after the loop, since the renderers being measured belong to this object.
        eng::GameObject::destroy(root);
        return b;
    }
};

// Back faces are culled, so a triangle wound against its normals would be a hole in the model.
void expectSoundMesh(const eng::MeshData& m, const std::string& what) {
    // The ASSERTs below leave only this helper, not the test that called it, so a caller carries
    // on with its next mesh.
    SCOPED_TRACE(what);
    ASSERT_GT(m.vertexCount(), 0u);
    ASSERT_TRUE(m.validate(what.c_str()));
    EXPECT_TRUE(m.fitsShortIndices());
    // Bad elements are counted and reported once, so a broken mesh gives one failure with a total
    // instead of one per vertex.
    int badNormals = 0, inverted = 0;
    for (const vec3& n : m.normals) badNormals += std::abs(glm::length(n) - 1.0f) > 1e-3f;
    // Written as i + 2 < size because size() is unsigned: size() - 2 would wrap round on an empty
    // index list.
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
        // The cross product points to the side from which a, b, c run counter-clockwise. For
        // (0,0,0), (1,0,0), (0,1,0) it is (0,0,1), so vertex normals near +z agree with the
        // winding and normals near -z count as inverted.
        const vec3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        // The length is twice the triangle's area. A collapsed triangle has no facing to compare,
        // so it is skipped.
        if (glm::length(face) < 1e-7f) continue;
        inverted += glm::dot(face, m.normals[a] + m.normals[b] + m.normals[c]) <= 0.0f;
    }
    EXPECT_EQ(badNormals, 0);
    EXPECT_EQ(inverted, 0);
}

TEST_F(ArtBuilders, EveryPartIsASoundMeshAndEveryModelHasItsSize) {
    for (const ModelCase& c : modelCases()) {
        SCOPED_TRACE(c.name);
        const ArtModel model = c.make();
        ASSERT_GT(model.count, 0);
        // Names must be unique within a model because find looks parts up by name; insert reports
        // false in second for a repeat.
        std::set<std::string> names;
        for (const content::art::ArtPart& p : model) {
            EXPECT_TRUE(names.insert(p.name).second) << "duplicate part " << p.name;
            const eng::MeshData* mesh = eng::RenderSystem::meshes().get(p.mesh);
            ASSERT_NE(mesh, nullptr) << p.name;
            expectSoundMesh(*mesh, c.name + "/" + p.name);
        }
        const eng::Bounds b = assembled(model);
        const vec3 size = b.size();
        for (int k = 0; k < 3; ++k) {
            EXPECT_GE(size[k], c.minSize[k]) << "axis " << k;
            EXPECT_LE(size[k], c.maxSize[k]) << "axis " << k;
        }
        if (c.onGround) {
            EXPECT_NEAR(b.min.y, 0.0f, 0.03f) << "stands on the ground";
        } else {
            // Spun or flown about its own middle.
            EXPECT_NEAR(b.center().x, 0.0f, 0.06f);
            EXPECT_NEAR(b.center().y, 0.0f, 0.12f);
        }
    }
}

TEST_F(ArtBuilders, MeshesAreRegisteredOnceAndComeBackAfterTheLibraryIsCleared) {
    const std::size_t before = modelCases().size();
    // The first pass registers whatever is not there yet. Only then is lastId a fair mark, which
    // the second pass must leave unchanged.
    for (const ModelCase& c : modelCases()) c.make();
    const eng::MeshId last = eng::RenderSystem::meshes().lastId();
    for (const ModelCase& c : modelCases()) c.make();
    EXPECT_EQ(eng::RenderSystem::meshes().lastId(), last) << "a second build reuses every mesh";
    EXPECT_EQ(modelCases().size(), before);

    // After this, ids handed out earlier no longer count. Builders must notice and register their
    // meshes again, not return a remembered id that finds nothing.
    eng::RenderSystem::meshes().clear();
    for (const ModelCase& c : modelCases()) {
        SCOPED_TRACE(c.name);
        for (const content::art::ArtPart& p : c.make()) EXPECT_NE(eng::RenderSystem::meshes().get(p.mesh), nullptr) << p.name;
    }
}

// A part that turns must be centred on its pivot, or it wobbles as it spins.
TEST_F(ArtBuilders, WheelsAndPropellersSpinAboutTheirHubsOnTheRightAxis) {
    struct Spinner {
        std::string model;
        ArtModel parts;
        std::string prefix;
        vec3 spinAxis;    // local axis the behaviour turns the part about
        vec3 modelAxis;   // where that axis must point in the model (either sign)
        int expected;
    };
    namespace ha = content::hazard_art;
    // Wheels turn about their own z, which must lie along the model's x, the axle. Propellers turn
    // about their own x, which must lie along the model's z, the line of flight.
    const Spinner cases[] = {
        {"car", ha::carModel(), "Wheel", {0, 0, 1}, {1, 0, 0}, 4},
        {"van", ha::vanModel(), "Wheel", {0, 0, 1}, {1, 0, 0}, 4},
        {"cart", ha::cartModel(), "Wheel", {0, 0, 1}, {1, 0, 0}, 4},
        {"train car", ha::trainCarModel(), "Wheel", {0, 0, 1}, {1, 0, 0}, 8},
        {"plane", ha::planeModel(), "Propeller", {1, 0, 0}, {0, 0, 1}, 2},
    };
    for (const Spinner& s : cases) {
        SCOPED_TRACE(s.model);
        ArtJoints joints{};
        eng::GameObject* root = content::art::createArtObject(s.parts, s.model, nullptr, &joints);
        int found = 0;
        for (int i = 0; i < s.parts.count; ++i) {
            const content::art::ArtPart& p = s.parts[i];
            // rfind with position 0 can match only at the start, so this is a "begins with" test.
            // "Propeller" therefore picks up "PropellerBlurred" too.
            if (std::string_view(p.name).rfind(s.prefix, 0) != 0) continue;
            ++found;
            SCOPED_TRACE(p.name);
            const eng::MeshData& mesh = *eng::RenderSystem::meshes().get(p.mesh);
            // Centred on the hub across the spin axis, and as wide one way as the other.
            const vec3 c = mesh.bounds.center(), size = mesh.bounds.size();
            // A mask that drops the spin axis: (0,0,1) becomes (1,1,0). An offset along the axle
            // does not make a wheel wobble, so it is left out of the check.
            const vec3 across = vec3(1.0f) - s.spinAxis;
            EXPECT_LT(glm::length(c * across), 0.01f);
            if (s.prefix == "Wheel" || std::string_view(p.name) == "PropellerBlurred") {
                // Takes the two extents across the spin axis: x and y for a turn about z, y and z
                // for a turn about x.
                const glm::vec2 spread = s.spinAxis.z > 0.5f ? glm::vec2(size.x, size.y) : glm::vec2(size.y, size.z);
                EXPECT_NEAR(spread.x, spread.y, 0.02f) << "round";
            }
            // Joints are filled in part order, so index i is the same part in both. The 0.999
            // limit allows the axis to lean by about 2.5 degrees.
            const vec3 axis = joints[static_cast<std::size_t>(i)]->rotation() * s.spinAxis;
            EXPECT_GT(std::abs(glm::dot(axis, s.modelAxis)), 0.999f);
            if (s.prefix == "Wheel") {
                EXPECT_NEAR(p.position.y, mesh.bounds.max.y, 0.02f) << "the axle is a radius up";
                // A positive turn about local z, as the wheel behaviour gives, rolls the top ahead (-z).
                const glm::quat q = joints[static_cast<std::size_t>(i)]->rotation();
                // Takes the model's up vector into the wheel's own space, turns it 10 degrees
                // there and brings it back. The top should land near (0, 0.98, -0.17). With the
                // axle reversed z would be +0.17, which the axis check above lets through because
                // it accepts either sign.
                const vec3 top = q * (glm::angleAxis(glm::radians(10.0f), s.spinAxis) * (glm::inverse(q) * vec3(0, 1, 0)));
                EXPECT_LT(top.z, -0.1f) << "rolls forwards";
            }
        }
        // Without this count a renamed part would just be skipped above, and the test would pass
        // having checked nothing.
        EXPECT_EQ(found, s.expected);
        eng::GameObject::destroy(root);
    }
}

TEST_F(ArtBuilders, BrokenPiecesAreCentredAndSitTogetherAsTheWholeThing) {
    struct PieceSet {
        const char* name;
        ArtModel pieces;
        eng::MeshId whole;
        int count;
    };
    namespace ba = content::breakable_art;
    const PieceSet sets[] = {{"barrel", ba::brokenBarrelPieces(), ba::barrelMesh(), 8},
                             {"pot", ba::brokenPotPieces(), ba::potMesh(), 7}};
    for (const PieceSet& s : sets) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(s.pieces.count, s.count);
        for (const content::art::ArtPart& p : s.pieces) {
            // Each piece's mesh is centred on its own origin, so where it sits in the whole is
            // held by the part's position and not by its vertices.
            EXPECT_LT(glm::length(eng::RenderSystem::meshes().get(p.mesh)->bounds.center()), 1e-3f) << p.name;
            EXPECT_EQ(p.parent, -1);
        }
        const eng::Bounds together = assembled(s.pieces);
        const eng::Bounds whole = eng::RenderSystem::meshes().get(s.whole)->bounds;
        // Comparing corners catches a shift as well as a wrong size. The two boxes share a frame
        // because the pieces are assembled with their root at the origin.
        EXPECT_LT(glm::length(together.min - whole.min), 0.05f);
        EXPECT_LT(glm::length(together.max - whole.max), 0.05f);
    }
}

TEST_F(ArtBuilders, TheDogsPartsFollowItsIndicesAndItsLungeReachesAndBites) {
    using namespace content::dog_art;
    const ArtModel dog = dogModel();
    const char* const names[kDogPartCount] = {"Body", "Head", "Jaw", "EarLeft", "EarRight", "Tail",
                                              "LegFrontLeft", "LegFrontRight", "LegBackLeft", "LegBackRight"};
    ASSERT_EQ(dog.count, kDogPartCount);
    // Poses are indexed by the dog's part constants, so the order in which parts are added must
    // match them, or a pose would turn the wrong limb.
    for (int i = 0; i < kDogPartCount; ++i) EXPECT_EQ(dog.find(names[i]), i) << names[i];

    const content::art::ArtPose run = dogRunPose(0.25f), stand = dogIdlePose(0.0f);
    const content::art::ArtPose leap = dogAttackPose(0.5f, 0.0f), bite = dogAttackPose(1.0f, 0.3f);
    EXPECT_GT(leap.move[Body].z, 0.4f) << "the lunge carries it forward";
    EXPECT_LT(leap.turn[LegFrontLeft].x, -45.0f) << "front paws reach ahead";
    EXPECT_GT(leap.turn[Jaw].x, run.turn[Jaw].x + 10.0f) << "jaw wide open";
    EXPECT_GT(bite.turn[Jaw].x, stand.turn[Jaw].x);
    // In the gallop the front pair swings against the back pair.
    EXPECT_LT(run.turn[LegFrontLeft].x * run.turn[LegBackLeft].x, 0.0f);

    // Applying a pose moves the joints from their rest placement.
    ArtJoints joints{};
    eng::GameObject* root = content::art::createArtObject(dog, "Dog", nullptr, &joints);
    content::art::applyArtPose(dog, leap, joints);
    // A pose's move is an offset added to the part's rest position; it does not replace it.
    EXPECT_NEAR(joints[Body]->localPosition().z, DogRig::kBody.z + leap.move[Body].z, 1e-5f);
    eng::GameObject::destroy(root);
}

TEST_F(ArtBuilders, EveryAnimalWalksAndIdlesWithItsOwnParts) {
    using namespace content::animal_art;
    for (int i = 0; i < kAnimalCount; ++i) {
        const auto kind = static_cast<Animal>(i);
        SCOPED_TRACE(animalName(kind));
        const ArtModel m = animalModel(kind);
        // Sums how far two poses differ over the model's parts. Moves are weighted by ten, so a
        // shift of 0.1 counts as much as a turn of 1.
        const auto moved = [&](const content::art::ArtPose& a, const content::art::ArtPose& b) {
            float d = 0.0f;
            for (int k = 0; k < m.count; ++k) {
                d += glm::length(a.turn[static_cast<std::size_t>(k)] - b.turn[static_cast<std::size_t>(k)]);
                d += 10.0f * glm::length(a.move[static_cast<std::size_t>(k)] - b.move[static_cast<std::size_t>(k)]);
            }
            return d;
        };
        // Walking is compared at two values of the fourth argument with the fifth held still.
        // Idling does the reverse, so each motion must answer to its own input.
        EXPECT_GT(moved(animalPose(kind, m, true, 0.0f, 0.0f), animalPose(kind, m, true, 0.25f, 0.0f)), 10.0f) << "walk";
        EXPECT_GT(moved(animalPose(kind, m, false, 0.0f, 0.3f), animalPose(kind, m, false, 0.0f, 1.1f)), 5.0f) << "idle";
        // Nothing beyond the model's own parts moves.
        const content::art::ArtPose p = animalPose(kind, m, true, 0.3f, 0.7f);
        // Slots past m.count belong to no part of this animal and must stay zero.
        for (int k = m.count; k < content::art::kMaxParts; ++k) EXPECT_EQ(p.turn[static_cast<std::size_t>(k)], vec3(0.0f));
    }
}

// Normals that point into a shape light it from the wrong side; with culling its outside vanishes.
TEST(ArtShapes, NormalsPointOutOfEachShape) {
    namespace art = content::art;
    const glm::vec2 barrel[] = {{0.4f, 0.0f}, {0.47f, 0.45f}, {0.4f, 0.9f}};
    // The profile ends at radius 0, so the cone closes to a point, where triangles can collapse.
    const glm::vec2 cone[] = {{0.3f, -0.5f}, {0.0f, 0.5f}};
    const glm::vec2 fin[] = {{0.0f, 0.0f}, {0.0f, 0.5f}, {0.4f, 0.6f}, {0.4f, 0.1f}};
    struct Shape {
        const char* name;
        eng::MeshData mesh;
        std::function<vec3(vec3)> inside;  // a point inside the shape near this surface point
    };
    // Returns a function that ignores its argument and gives the middle of the mesh's box. That
    // serves for the first four shapes, whose middle lies inside them. The centre is copied, so
    // the mesh may move afterwards.
    const auto centre = [](const eng::MeshData& m) { return [c = m.bounds.center()](vec3) { return c; }; };
    std::vector<Shape> shapes;
    shapes.push_back({"lathe", art::lathe(barrel), {}});
    shapes.push_back({"cone", art::lathe(cone), {}});
    shapes.push_back({"prism", art::prism(fin, 0.1f), {}});
    shapes.push_back({"rounded box", art::roundedBox({1.0f, 0.4f, 2.0f}, 0.15f), {}});
    // Has to run before the torus entries are added, or it would overwrite their own inside
    // functions.
    for (Shape& s : shapes) s.inside = centre(s.mesh);
    for (float arc : {360.0f, 180.0f})
        shapes.push_back({"torus", art::torus(0.5f, 0.1f, arc), [](vec3 p) {
                              // A ring's middle is in its hole, so the reference is the nearest
                              // point on the circle of radius 0.5 running through the tube. For
                              // (0.4, 0, 0) on the inner side that is (0.5, 0, 0); the offset is
                              // -0.1 in x, which agrees with a normal of (-1, 0, 0).
                              const glm::vec2 flat(p.x, p.z);
                              // A point on the ring's axis has no direction to normalise, so any
                              // point on the circle will do.
                              const glm::vec2 c = glm::length(flat) > 1e-6f ? glm::normalize(flat) * 0.5f : glm::vec2(0.5f, 0.0f);
                              return vec3(c.x, 0.0f, c.y);
                          }});
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.name);
        expectSoundMesh(s.mesh, s.name);
        int inward = 0;
        for (std::size_t i = 0; i < s.mesh.vertexCount(); ++i)
            inward += glm::dot(s.mesh.normals[i], s.mesh.positions[i] - s.inside(s.mesh.positions[i])) < -1e-4f;
        // The small negative limit in the count lets through normals at right angles to the
        // offset, where rounding could give either sign.
        EXPECT_EQ(inward, 0);
    }
}

TEST(ArtShapes, AShellPieceIsCentredAndRemembersWhereItSat) {
    const glm::vec2 wall[] = {{0.4f, 0.0f}, {0.4f, 1.0f}};
    content::art::ShellCut cut;
    cut.a0 = 0.0f;
    cut.a1 = 90.0f;
    vec3 at(0.0f);
    // The mesh comes back centred on its origin, and at receives the place it was moved from.
    const eng::MeshData piece = content::art::shellPiece(wall, cut, 0.05f, &at);
    expectSoundMesh(piece, "shell");
    EXPECT_LT(glm::length(piece.bounds.center()), 1e-4f);
    // A quarter of the wall between +z and +x, halfway up.
    EXPECT_NEAR(at.y, 0.5f, 1e-3f);
    // A quarter of a wall of radius 0.4 covers roughly 0 to 0.4 in x, so its middle is near 0.2.
    // The same holds for z, hence the equality below.
    EXPECT_GT(at.x, 0.15f);
    EXPECT_NEAR(at.x, at.z, 1e-3f);
    EXPECT_EQ(piece.colours.size(), piece.vertexCount());
}

TEST_F(ArtBuilders, AFullModelRefusesMorePartsAndLaterParents) {
    ArtModel m;
    // add returns the new part's index, so filling a model counts up from 0 to kMaxParts - 1. A
    // refusal gives -1 and logs an error.
    for (int i = 0; i < content::art::kMaxParts; ++i) EXPECT_EQ(m.add({.name = "Part"}), i);
    EXPECT_EQ(m.add({.name = "Extra"}), -1);
    EXPECT_TRUE(eng::Log::contains("art: no room for part 'Extra'", eng::LogLevel::Error));
    ArtModel n;
    // The model is empty, so index 0 would be the new part itself. A parent must already have been
    // added, which gives it a lower index than its children.
    EXPECT_EQ(n.add({.name = "Orphan", .parent = 0}), -1);
    EXPECT_TRUE(eng::Log::contains("names a later parent", eng::LogLevel::Error));
    // A refused part leaves no trace in the model.
    EXPECT_EQ(n.find("Orphan"), -1);
}

TEST_F(ArtBuilders, EveryGalleryPageBuildsWithoutComplaint) {
    content::registerGalleryScenes();
    for (int page = 0; page < content::kGalleryPages; ++page) {
        SCOPED_TRACE(page);
        // Dropped for each page, so a complaint is reported under the page that caused it.
        eng::Log::clearCaptured();
        eng::SceneManager::loadScene(content::kGallerySceneIndex + page);
        step(3);
        // Any captured line at a level other than Info fails the page, so warnings count as well
        // as errors.
        for (const eng::LogLine& line : eng::Log::captured()) EXPECT_EQ(line.level, eng::LogLevel::Info) << line.text;
        EXPECT_NE(eng::GameObject::find("Main Camera"), nullptr);
    }
}

}  // namespace
