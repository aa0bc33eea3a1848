/*
 * Checks the track content itself by instantiating the templates and measuring what comes out.
 * Shared helpers turn box colliders into world-space bounds and check ground, triggers and meshes
 * for both segments and opening stretches. The later tests cover colours, pool order, obstacle
 * dimensions, the obstacle catalogue and the obstacle groups. Many limits come from the runner:
 * lanes at -2.5, 0 and 2.5, a radius of 0.35 and the heights it reaches when standing, rolling or
 * jumping.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "content/templates/track_obstacle_table.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "run/coin_control.h"
#include "run/double_jump_mover.h"
#include "run/random_power_up_select.h"
#include "track/animals_controller.h"
#include "track/ground_destroyer.h"
#include "track/object_group_creator.h"
#include "track/random_object_enabler.h"
#include "track/random_obstacles.h"
#include "track_fixture.h"

namespace {

using tracktest::TrackTest;

// Axis-aligned bounds in world space.
struct WorldBox {
    glm::vec3 min, max;
};

// Transforms all eight corners and keeps the extremes, so the result also encloses a rotated or
// scaled box. The bounds start inside out so that the first corner sets both.
WorldBox worldBox(const eng::BoxCollider* c) {
    const eng::Transform* t = c->transform();
    WorldBox b{glm::vec3(1e9f), glm::vec3(-1e9f)};
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i pick the sign on x, y and z; i = 3 gives (1, 1, -1).
        const glm::vec3 corner = c->center() + c->size() * 0.5f * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        const glm::vec3 w = t->transformPoint(corner);
        b.min = glm::min(b.min, w);
        b.max = glm::max(b.max, w);
    }
    return b;
}

struct SegmentFamily {
    const char* prefix;
    int templates;
};
// The position in this array is the world index, which the pool holder test relies on, so the
// order has to be kept.
constexpr SegmentFamily kFamilies[4] = {{"2 jiequ_", 2}, {"3 shatan_", 5}, {"1 nongchang_", 4}, {"4 huoche_", 4}};

// The expected length along z. It equals the step to the next segment when streaming, so a change
// here has to go with a change in placement spacing.
float segmentLength(const std::string& name) {
    if (name.rfind("2 jiequ_", 0) == 0) return 120.0f;
    return name == "3 shatan_4" ? 90.0f : 60.0f;
}

// The only solid a segment or opening may have is its ground: nothing else on or beside the
// lanes. Its triggers are coins, the shoulder clutter the bonus jet pack sweeps away and the
// animal volumes.
void expectGroundOnly(eng::GameObject* root, float z0, float z1) {
    // Every collider is gathered in one list, and only the solid ones are copied to the other,
    // which must end up holding just the ground.
    std::vector<eng::BoxCollider*> all;
    std::vector<eng::BoxCollider*> boxes;
    root->getComponentsInChildren(all, true);
    int coins = 0;
    for (eng::BoxCollider* c : all) {
        if (!c->isTrigger()) {
            boxes.push_back(c);
            continue;
        }
        // Animal volumes are triggers without a coin or clutter tag, so they are passed over
        // before the tags are checked.
        if (c->gameObject()->getComponent<AnimalsController>()) continue;
        const std::string& tag = c->gameObject()->tag();
        const float x = c->transform()->position().x;
        if (tag == "Coin") {
            ++coins;
            // Measures the coin's centre, which may lie on an outer lane but not beyond it.
            EXPECT_LE(std::abs(x), 2.5f + 1e-4f) << root->name();
        } else {
            // This tag is a different string from the "Destroy" on obstacle roots, and the
            // comparison is exact.
            EXPECT_EQ(tag, "Destory") << root->name();
            const WorldBox b = worldBox(c);
            // The inner edge has to stay outside 2.85, which is the outer lane at 2.5 plus the
            // runner's 0.35 radius. The product below rules out clutter that spans the road.
            EXPECT_GE(std::min(std::abs(b.min.x), std::abs(b.max.x)), 2.85f) << "clutter clear of the outer lanes";
            EXPECT_GT(b.min.x * b.max.x, 0.0f) << "on one shoulder";
        }
    }
    EXPECT_GE(coins, 20) << root->name();
    // Protects boxes[0] below. A failed ASSERT leaves only this helper, so the calling test
    // carries on with its next check.
    ASSERT_EQ(boxes.size(), 1u) << root->name();
    const WorldBox g = worldBox(boxes[0]);
    // The ground's top lies exactly at height 0, the level that the obstacles' bases are measured
    // from.
    EXPECT_FLOAT_EQ(g.max.y, 0.0f) << root->name();
    EXPECT_LE(g.min.x, -2.5f - 0.35f);
    EXPECT_GE(g.max.x, 2.5f + 0.35f);
    // Both ends are matched exactly, so segments laid one length apart meet without a gap or an
    // overlap.
    EXPECT_FLOAT_EQ(g.min.z, z0) << root->name();
    EXPECT_FLOAT_EQ(g.max.z, z1) << root->name();
    EXPECT_FALSE(boxes[0]->isTrigger());
}

// Each renderer has to refer to a mesh that exists, has vertices and fits short indices. The only
// exception is a coin whose mesh is 0.
void expectRenderers(eng::GameObject* root) {
    std::vector<eng::MeshRenderer*> renderers;
    root->getComponentsInChildren(renderers, true);
    ASSERT_FALSE(renderers.empty());
    for (const eng::MeshRenderer* r : renderers) {
        if (r->mesh == 0 && r->gameObject()->getComponent<coinControl>()) continue;  // a coin's view bounds
        const eng::MeshData* mesh = eng::RenderSystem::meshes().get(r->mesh);
        ASSERT_NE(mesh, nullptr) << root->name();
        EXPECT_GT(mesh->vertexCount(), 0u);
        EXPECT_TRUE(mesh->fitsShortIndices()) << root->name();
    }
}

TEST_F(TrackTest, EverySegmentHasItsGroundItsRetirementAndSlotsBesideTheRoad) {
    std::set<eng::MeshId> grounds;
    for (const SegmentFamily& f : kFamilies) {
        for (int i = 1; i <= f.templates; ++i) {
            const std::string name = f.prefix + std::to_string(i);
            ASSERT_TRUE(eng::Templates::has(name)) << name;
            eng::GameObject* s = eng::Templates::instantiate(name);
            EXPECT_EQ(s->name(), name);
            EXPECT_NE(s->getComponent<groundDestroyer>(), nullptr) << name;
            // A fresh instance stands at the origin, so its ground has to run from 0 to the
            // segment's length.
            expectGroundOnly(s, 0.0f, segmentLength(name));
            expectRenderers(s);
            // Collects mesh ids, so segments that share a ground mesh count once.
            grounds.insert(s->transform()->find("Ground")->gameObject()->getComponent<eng::MeshRenderer>()->mesh);

            std::vector<RandomObstacles*> slots;
            s->getComponentsInChildren(slots, true);
            EXPECT_FALSE(slots.empty()) << name;
            // Obstacle-slot positions keep at least 10 units from the centre line, well outside
            // the lanes at 2.5.
            for (const RandomObstacles* slot : slots) EXPECT_GE(std::abs(slot->transform()->position().x), 10.0f);
            std::vector<RandomObjectEnabler*> props;
            s->getComponentsInChildren(props, true);
            ASSERT_EQ(props.size(), 1u);
            // There must be more props than are enabled at a time, otherwise there would be
            // nothing to choose between.
            EXPECT_GT(props[0]->objects.size(), static_cast<std::size_t>(props[0]->NumOfEnableObjs));
        }
    }
    EXPECT_GE(grounds.size(), 4u);  // one ground per length and theme at least
}

TEST_F(TrackTest, TheFourThemesHaveTheirOwnPalettes) {
    // A set of whole colour sets: two palettes count as one only if all their colours match, and
    // sharing some of them is allowed.
    std::set<std::set<std::vector<float>>> palettes;
    for (const SegmentFamily& f : kFamilies) {
        eng::GameObject* s = eng::Templates::instantiate(std::string(f.prefix) + "1");
        for (const char* part : {"Ground", "Scenery"}) {
            const auto* r = s->transform()->find(part)->gameObject()->getComponent<eng::MeshRenderer>();
            const eng::MeshData* mesh = eng::RenderSystem::meshes().get(r->mesh);
            ASSERT_NE(mesh, nullptr);
            std::set<std::vector<float>> colours;
            // Alpha is left out, so colours that differ only in transparency count as the same.
            for (const glm::vec4& c : mesh->colours) colours.insert({c.r, c.g, c.b});
            EXPECT_GE(colours.size(), 3u) << f.prefix << part;
            palettes.insert(colours);
        }
    }
    // Four families with two parts each give eight palettes, and none may repeat, not even between
    // the ground and the scenery of one theme.
    EXPECT_EQ(palettes.size(), 8u);
}

TEST_F(TrackTest, OpeningStretchesCoverMinus80To200WithNothingOnTheLanes) {
    for (const char* name : content::kStartingWorlds) {
        eng::GameObject* o = eng::Templates::instantiate(name);
        ASSERT_NE(o, nullptr) << name;
        // A single ground has to span the whole 280 units, because the helper accepts exactly one
        // solid box.
        expectGroundOnly(o, -80.0f, 200.0f);
        expectRenderers(o);
        // An opening has no retirement component of its own; the controller removes it through
        // DestroyStartingWorld.
        EXPECT_EQ(o->getComponent<groundDestroyer>(), nullptr);
        std::vector<RandomObstacles*> slots;
        o->getComponentsInChildren(slots, true);
        for (const RandomObstacles* slot : slots) {
            // Keeps the slots at least 20 units ahead of the origin.
            EXPECT_GE(slot->transform()->position().z, 20.0f);
            EXPECT_GE(std::abs(slot->transform()->position().x), 10.0f);
        }
    }
}

TEST_F(TrackTest, PoolHoldersServeTheirFamiliesInOrder) {
    for (int w = 0; w < 4; ++w) {
        eng::GameObject* holder = eng::Templates::instantiate(content::kSegmentPoolHolders[w]);
        const auto* pool = holder->getComponent<eng::ObjectPool>();
        ASSERT_NE(pool, nullptr);
        std::vector<std::string> expected;
        for (int i = 1; i <= kFamilies[w].templates; ++i) expected.push_back(kFamilies[w].prefix + std::to_string(i));
        // Compares the order as well as the contents, since segments are placed in the sequence of
        // their family. For w = 1 this is "3 shatan_1" to "3 shatan_5".
        EXPECT_EQ(pool->templateNames(), expected);
    }
}

// What the runner can get through: standing (0..1.6), rolling (0..0.8), or over the top of a jump
// (clear of 0.9..3.2 while in the air).
TEST_F(TrackTest, ObstacleKindsMatchWhatTheRunnerMustDo) {
    // Gathers each obstacle's mesh id, so the count at the end shows whether two templates share a
    // look.
    std::set<eng::MeshId> looks;
    for (int n = 1; n <= content::kObstacleTemplateCount; ++n) {
        SCOPED_TRACE(n);
        eng::GameObject* root = eng::Templates::instantiate(std::to_string(n));
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->tag(), "Destroy");
        std::vector<eng::BoxCollider*> boxes;
        root->getComponentsInChildren(boxes, true);
        const bool pad = content::obstacleDef(n)->kind == content::ObstacleKind::Pad;
        // A pad has a solid box and a launch volume, the other kinds a single box. The test has to
        // stop on a mismatch because boxes[1] is read further down.
        ASSERT_EQ(boxes.size(), pad ? 2u : 1u);
        const eng::BoxCollider* c = boxes[0];
        const auto* look = c->gameObject()->getComponent<eng::MeshRenderer>();
        ASSERT_NE(look, nullptr);
        looks.insert(look->mesh);
        const WorldBox b = worldBox(c);
        // Lanes are 2.5 apart, so an obstacle at most 2.2 wide leaves room beside it.
        EXPECT_LE(b.max.x - b.min.x, 2.2f + 1e-4f);
        const std::string& name = root->name();
        // The search is case-sensitive, so both spellings used in template names are tried.
        const bool namedBlocker = name.find("Blocker") != std::string::npos || name.find("BLOCKER") != std::string::npos;
        const std::string& tag = c->gameObject()->tag();
        switch (content::obstacleDef(n)->kind) {
            // Low enough to jump: the top stays at or under 0.9, where the space cleared by a jump
            // begins, and the depth is limited to 1 so that the jump can carry over it.
            case content::ObstacleKind::Low:
                EXPECT_EQ(tag, "Obstacle");
                EXPECT_FLOAT_EQ(b.min.y, 0.0f);
                EXPECT_LE(b.max.y, 0.9f + 1e-4f);
                EXPECT_LE(b.max.z - b.min.z, 1.0f + 1e-4f);
                break;
            // Made to be rolled under: a bottom at 1.1 leaves 0.3 above a rolling runner's 0.8,
            // while the top is higher than a standing runner's 1.6.
            case content::ObstacleKind::High:
                EXPECT_EQ(tag, "Obstacle");
                EXPECT_GE(b.min.y, 1.1f - 1e-4f);
                EXPECT_GT(b.max.y, 1.6f);
                break;
            // Reaching from the ground to at least 3.2, it closes the standing, rolling and
            // jumping ranges together.
            case content::ObstacleKind::Blocker:
                EXPECT_EQ(tag, "Obstacle");
                EXPECT_FLOAT_EQ(b.min.y, 0.0f);
                EXPECT_GE(b.max.y, 3.2f);
                break;
            // A car has its own tag and only has to reach 0.9, yet it counts as impassable further
            // down.
            case content::ObstacleKind::Car:
                EXPECT_EQ(tag, "Car");
                EXPECT_FLOAT_EQ(b.min.y, 0.0f);
                EXPECT_GE(b.max.y, 0.9f);
                break;
            case content::ObstacleKind::Barrel:
            // Barrels and pots share their shape rules and differ only in tag. Their boxes are
            // triggers, unlike a pad's solid box.
            case content::ObstacleKind::Pot: {
                EXPECT_EQ(tag, content::obstacleDef(n)->kind == content::ObstacleKind::Barrel ? "Barrel" : "Pots");
                EXPECT_TRUE(c->isTrigger());
                EXPECT_LE(b.max.y, 0.9f + 1e-4f);
                // Every sixth one leaves a power-up at pickup height.
                const eng::Transform* spot = root->transform()->find("PowerUpSpot");
                ASSERT_NE(spot, nullptr);
                EXPECT_NE(spot->gameObject()->getComponent<RandomPowerUpSelect>(), nullptr);
                EXPECT_FLOAT_EQ(spot->localPosition().y, 2.0f);
                break;
            }
            case content::ObstacleKind::Pad: {
                EXPECT_EQ(tag, "DoubleJump");
                EXPECT_FALSE(c->isTrigger());
                EXPECT_LE(b.max.y, 0.5f);
                // Its own volume reaches ahead of it, towards the runner, and launches first.
                const eng::BoxCollider* volume = boxes[1];
                EXPECT_TRUE(volume->isTrigger());
                EXPECT_EQ(volume->gameObject(), c->gameObject());
                // The runner moves towards greater z, so the volume's smaller min.z is met first,
                // more than 1 unit before the solid box.
                EXPECT_LT(worldBox(volume).min.z, b.min.z - 1.0f);
                EXPECT_NE(c->gameObject()->getComponent<DoubleJumpMover>(), nullptr);
                break;
            }
        }
        const bool impassable =
            content::obstacleDef(n)->kind == content::ObstacleKind::Blocker || content::obstacleDef(n)->kind == content::ObstacleKind::Car;
        // Works both ways: a blocker or car has to have "Blocker" in its name, and an obstacle
        // that can be passed must not.
        EXPECT_EQ(namedBlocker, impassable) << name;
    }
    EXPECT_EQ(looks.size(), static_cast<std::size_t>(content::kObstacleTemplateCount));
}

// There are 38 entries, the empty one plus 37 obstacles. Index n holds the template named n, so
// entry 12 is "12" and index 0 means no obstacle.
TEST_F(TrackTest, TheCatalogueListsTheObstaclesAfterAnEmptyEntry) {
    const auto* catalogue = eng::Templates::instantiate(content::kObjectContainerTemplate)->getComponent<ObjectContainer>();
    ASSERT_EQ(catalogue->AllObjects.size(), 38u);
    EXPECT_EQ(catalogue->AllObjects[0], "");
    for (int n = 1; n <= 37; ++n) EXPECT_EQ(catalogue->AllObjects[static_cast<std::size_t>(n)], std::to_string(n));
    EXPECT_EQ(catalogue->lanePositions, glm::vec3(-2.5f, 0.0f, 2.5f));
    // Instantiating the catalogue also publishes it through the static pointer.
    EXPECT_EQ(ObjectContainer::Static, catalogue);
}

TEST_F(TrackTest, GroupTemplatesEndWellPastTheirObjects) {
    // The two iterators come from separate calls, so the function has to return the same container
    // each time. The set drops repeated names, which makes the minimum of six count distinct
    // groups.
    std::set<std::string> names(content::obstacleGroupTemplates().begin(), content::obstacleGroupTemplates().end());
    EXPECT_GE(names.size(), 6u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        eng::GameObject* root = eng::Templates::instantiate(name);
        ASSERT_NE(root, nullptr);
        const auto* g = root->getComponent<ObjectGroupCreator>();
        ASSERT_NE(g, nullptr);
        ASSERT_NE(g->End, nullptr);
        EXPECT_EQ(root->transform()->find("End"), g->End);
        // The two lists run in parallel, one offset entry for each object entry.
        ASSERT_EQ(g->Objects.size(), g->offSetZ.size());
        // A lower bound for the farthest object: even a group whose offsets are all smaller needs
        // its End at 27 or beyond.
        float farthest = 14.0f;
        // A randomised group holds a single entry with w at 0, and its offsets are not read here,
        // so the bound of 14 applies.
        if (g->isRandomized) {
            ASSERT_EQ(g->Objects.size(), 1u);
            EXPECT_EQ(g->Objects[0].w, 0.0f);
        } else {
            // Takes the largest of all three components over all entries; if that is 20, End has
            // to lie at 33 or farther.
            for (const glm::vec3& o : g->offSetZ) farthest = std::max({farthest, o.x, o.y, o.z});
        }
        EXPECT_GE(g->End->localPosition().z, farthest + 13.0f);
    }
}

}  // namespace
