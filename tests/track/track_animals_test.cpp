// The track's animals as content: where the farm and beach segments put their volumes, and that
// no animal the volumes can draw reaches into a lane.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/templates/track_animal_templates.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "track/animals_controller.h"
#include "track_fixture.h"

namespace {

using tracktest::TrackTest;

// A segment family, with its zero-based world index and its number of templates. The digit in the
// prefix is not the world: world 0 uses "2 jiequ_" and world 2 uses "1 nongchang_".
struct Family {
    int world;
    const char* prefix;
    int templates;
};
constexpr Family kFamilies[4] = {{0, "2 jiequ_", 2}, {1, "3 shatan_", 5}, {2, "1 nongchang_", 4}, {3, "4 huoche_", 4}};

// Compares each segment's volumes, one by one and in order, with the spots listed in content. A
// template whose volumes are created in another order than its spots would fail.
TEST_F(TrackTest, FarmAndBeachSegmentsHaveAnimalVolumesOnTheRoadsEdgeFarEnoughIn) {
    for (const Family& f : kFamilies) {
        for (int i = 1; i <= f.templates; ++i) {
            const std::string name = f.prefix + std::to_string(i);
            SCOPED_TRACE(name);
            eng::GameObject* s = eng::Templates::instantiate(name);
            std::vector<AnimalsController*> volumes;
            s->getComponentsInChildren(volumes, true);
            const std::vector<content::AnimalSpot> spots = content::animalSpots(f.world, i);
            // Has to stop the test on a mismatch, because the loop below indexes spots with the
            // volumes' count.
            ASSERT_EQ(volumes.size(), spots.size());
            // Only the beach and farm worlds must have volumes. The other two may have none, as
            // long as their spot lists agree.
            if (f.world == 1 || f.world == 2) {
                EXPECT_FALSE(volumes.empty());
            }
            // For world 0, whose segments are 120 long, 60 is simply a stricter bound than its
            // length needs.
            const float length = name == "3 shatan_4" ? 90.0f : 60.0f;
            for (std::size_t k = 0; k < volumes.size(); ++k) {
                const glm::vec3 p = volumes[k]->transform()->localPosition();
                EXPECT_EQ(p, spots[k].position);
                EXPECT_EQ(volumes[k]->isTurnLeft, spots[k].isTurnLeft);
                // The distance from the centre line must match exactly, on either side of the
                // road.
                EXPECT_EQ(std::fabs(p.x), content::kAnimalSpotX);
                EXPECT_EQ(p.y, 0.0f);
                // A new segment starts at least 185 ahead even after a long frame: 35 in puts
                // every volume beyond the beach's marker (215) when it appears.
                EXPECT_GE(p.z, 35.0f);
                // Keeps a volume at least 2 units short of the segment's far end, so at 58 or less
                // in a 60 unit segment.
                EXPECT_LE(p.z, length - 2.0f);
                const auto* box = volumes[k]->gameObject()->getComponent<eng::BoxCollider>();
                ASSERT_NE(box, nullptr);
                EXPECT_TRUE(box->isTrigger());
            }
            eng::GameObject::destroy(s);
        }
    }
    // Opening stretches must carry no animal volumes.
    for (const char* opening : content::kStartingWorlds) {
        std::vector<AnimalsController*> volumes;
        eng::Templates::instantiate(opening)->getComponentsInChildren(volumes, true);
        EXPECT_TRUE(volumes.empty()) << opening;
    }
}

// Starts inside out, with min huge and max hugely negative, so the first corner replaces both.
struct Extent {
    glm::vec3 min{1e9f}, max{-1e9f};
};

// On either edge and either way round, an animal keeps 0.5 clear of a runner in the outer lane
// (2.5 + its 0.35 radius); the flyer heading each list is in the air once lifted.
TEST_F(TrackTest, EveryAnimalStaysClearOfTheLanesAndTheFirstFlies) {
    for (const auto list : content::kAnimalLists) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            for (const float side : {-1.0f, 1.0f}) {
                const char* name = list[i];
                SCOPED_TRACE(testing::Message() << name << " on side " << side);
                eng::GameObject* root = eng::Templates::instantiate(name);
                ASSERT_NE(root, nullptr);
                EXPECT_EQ(root->tag(), "Destroy") << "a crash into it finds its pooled root";
                // Only the first animal of a list is lifted, so the position in the list decides
                // which one flies.
                const float lift = i == 0 ? AnimalsController::kFirstAnimalLift : 0.0f;
                root->transform()->setPosition({side * content::kAnimalSpotX, lift, 0.0f});
                // Turning the animal half round on the negative edge mirrors its pose on the
                // positive edge, so both sides of the road are measured.
                if (side < 0.0f) root->transform()->setLocalEulerAngles({0.0f, 180.0f, 0.0f});
                std::vector<eng::BoxCollider*> boxes;
                root->getComponentsInChildren(boxes, true);
                ASSERT_EQ(boxes.size(), 1u);
                const eng::BoxCollider* box = boxes[0];
                EXPECT_FALSE(box->isTrigger());
                EXPECT_EQ(box->gameObject()->tag(), "Animals");
                // The solid box sits on a child tagged "Animals" while the root carries "Destroy",
                // so the two tags can be told apart.
                EXPECT_NE(box->gameObject(), root);
                Extent e;
                // The three low bits of c choose the signs of a corner; c = 5 gives (1, -1, 1).
                // All eight are transformed because rotation can change which corner is outermost.
                for (int c = 0; c < 8; ++c) {
                    const glm::vec3 sign(c & 1 ? 1 : -1, c & 2 ? 1 : -1, c & 4 ? 1 : -1);
                    const glm::vec3 corner = box->center() + box->size() * 0.5f * sign;
                    const glm::vec3 w = box->transform()->transformPoint(corner);
                    e.min = glm::min(e.min, w);
                    e.max = glm::max(e.max, w);
                }
                if (i == 0) {
                    EXPECT_GE(e.min.y, 0.9f) << "the flyer heading the list";
                } else {
                    EXPECT_NEAR(e.min.y, 0.0f, 0.05f) << "standing on the ground";
                }
                // The smaller absolute x is the edge nearest the road, and it has to be at least
                // 3.35 out.
                EXPECT_GE(std::min(std::fabs(e.min.x), std::fabs(e.max.x)), 2.85f + 0.5f);
                // Guards the check above, which a box straddling the road could pass: from -4 to 4
                // both edges are 4 away, but their product is -16.
                EXPECT_GT(e.min.x * e.max.x, 0.0f) << "all on one side";

                std::vector<eng::MeshRenderer*> renderers;
                root->getComponentsInChildren(renderers, true);
                ASSERT_FALSE(renderers.empty());
                for (const eng::MeshRenderer* r : renderers) {
                    const eng::MeshData* mesh = eng::RenderSystem::meshes().get(r->mesh);
                    ASSERT_NE(mesh, nullptr);
                    EXPECT_TRUE(mesh->fitsShortIndices());
                }
                eng::GameObject::destroy(root);
            }
        }
    }
    // The heads of the lists are pinned because the lift goes to whichever animal comes first: the
    // seagull in world 1, the chicken elsewhere.
    EXPECT_EQ(content::animalNamesFor(1).front(), std::string("Animal_Seagull"));
    for (int world : {0, 2, 3}) EXPECT_EQ(content::animalNamesFor(world).front(), std::string("Animal_Chicken"));
}

}  // namespace
