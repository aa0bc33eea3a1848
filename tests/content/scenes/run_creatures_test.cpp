// The run scene's creatures: the chaser behind the runner, the animal list and the "ShowAnimals"
// marker set for the start world, the roaming cat on the verge of the menu world; and, on a run
// through the farm and the beach, every animal standing before the fog lets it through.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "common/run_types.h"
#include "content/scenes/run_creatures.h"
#include "content/scenes/scene_builders.h"
#include "content/scenes/scenes.h"
#include "content/scenes/world_theme.h"
#include "content/templates/track_animal_templates.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/pool/object_pool.h"
#include "run/game_controller.h"
#include "run/player_enemy_controller.h"
#include "support/engine_fixture.h"
#include "track/animal_container.h"
#include "track/animals_controller.h"
#include "track/cat5_ai.h"
#include "track/create_pool_terrains.h"
#include "track/runner_follower.h"
#include "track/track_fixture.h"

namespace {

class RunCreatures : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        content::registerAll();
    }
};

TEST_F(RunCreatures, EachStartWorldGetsItsAnimalsAMarkerBeyondItsFogAChaserAndARoamingCat) {
    for (int world = 0; world < 4; ++world) {
        SCOPED_TRACE(world);
        GameData::CurrentStartWorld = world;
        GameData::PlayAgain = true;
        eng::SceneManager::loadScene(content::kBootScene);
        advance(3.1);  // the splash, then two seconds of loading
        ASSERT_EQ(eng::SceneManager::activeSceneIndex(), content::kRunScene);

        ASSERT_NE(AnimalContainer::Static, nullptr);
        EXPECT_EQ(AnimalContainer::Static->AnimalsNames, content::animalNamesFor(world));
        const eng::ObjectPool* pool = GameController::Static->createPool->obstanclePool;
        for (const std::string& name : AnimalContainer::Static->AnimalsNames) EXPECT_TRUE(pool->hasTemplate(name)) << name;

        std::vector<eng::GameObject*> markers;
        eng::GameObject::findGameObjectsWithTag("ShowAnimals", markers);
        ASSERT_EQ(markers.size(), 1u);
        const float fogEnd = content::worldTheme(world).fog.end;
        EXPECT_FLOAT_EQ(markers[0]->getComponent<RunnerFollower>()->ahead, fogEnd + content::kShowAnimalsBeyondFog);

        PlayerEnemyController* chaser = PlayerEnemyController::Static;
        ASSERT_NE(chaser, nullptr);
        ASSERT_TRUE(chaser->enemy && chaser->enemyAnims);
        EXPECT_FLOAT_EQ(chaser->enemy->localPosition().z, -10.0f);
        EXPECT_NE(chaser->gameObject()->getComponent<RunnerFollower>(), nullptr);

        // The roaming cat: its area on the verge beside the menu, clear of the road (|x| 4.2),
        // inside the opening stretch; the cat stays in it while the run gets going.
        std::vector<Cat5_AI*> roamers;
        eng::GameObject::findObjectsOfType(roamers);
        ASSERT_EQ(roamers.size(), 1u);
        const Cat5_AI* cat = roamers[0];
        const glm::vec3 centre = cat->MoveArea->transform()->position();
        EXPECT_GE(std::fabs(centre.x) - cat->L_xlimit, 4.2f + 0.3f);
        EXPECT_GE(centre.z + cat->F_zlimit, -80.0f);
        EXPECT_LE(centre.z + cat->B_zlimit, 200.0f);
        advance(6.0);
        const glm::vec3 p = cat->P_Cat->transform()->position();
        EXPECT_LE(std::fabs(p.x - centre.x), cat->L_xlimit + 1e-3f);
        EXPECT_LE(std::fabs(p.z - centre.z), cat->B_zlimit + 1e-3f);
        EXPECT_NEAR(p.y, 0.0f, 0.05f) << "on its floor";
    }
}

class AnimalsAhead : public tracktest::TrackTest {};

// The camera is 5.5 behind the runner: an animal shows up no nearer to it than the fog's end, and
// no volume the runner reaches is still empty.
TEST_F(AnimalsAhead, EveryVolumeIsFilledBeforeTheFogLetsItThrough) {
    constexpr float kCameraBehind = 5.5f;
    for (int world : {1, 2}) {
        SCOPED_TRACE(world);
        eng::Engine::reset();
        eng::Engine::addStandardSystems();
        content::registerTrackTemplates();
        makePools();
        makeController(world);
        controller->StartingWorldGroup = eng::Templates::instantiate(content::kStartingWorlds[world]);
        constexpr float kStart = -46.6f;
        controller->lastPlayerPosition = kStart;
        eng::Templates::instantiate(content::kAnimalContainerTemplate)->getComponent<AnimalContainer>()->AnimalsNames =
            content::animalNamesFor(world);
        const float fogEnd = content::worldTheme(world).fog.end;
        eng::Templates::instantiate(content::kShowAnimalsTemplate)->getComponent<RunnerFollower>()->ahead =
            fogEnd + content::kShowAnimalsBeyondFog;

        std::set<const AnimalsController*> filled;
        int passed = 0;
        std::vector<AnimalsController*> volumes;
        for (float z = kStart; z < kStart + 3000.0f; z += 2.0f) {  // 20 units/s, 0.1 s a frame
            PlayerController::thisPosition = glm::vec3(0.0f, 1.0f, z);
            step(1, 0.1);
            volumes.clear();
            eng::GameObject::findObjectsOfType(volumes);
            for (const AnimalsController* v : volumes) {
                const float ahead = v->transform()->position().z - z;
                if (v->animal && filled.insert(v).second) {
                    EXPECT_GE(ahead + kCameraBehind, fogEnd) << "an animal popped up inside the fog's end";
                }
                if (ahead < 0.0f && ahead >= -2.0f) {
                    ++passed;
                    EXPECT_TRUE(v->animal) << "a volume the runner passes at z " << z << " is empty";
                }
            }
            for (auto it = filled.begin(); it != filled.end();)
                it = (*it)->isActiveAndEnabled() ? std::next(it) : filled.erase(it);
        }
        EXPECT_GT(passed, 40);
    }
}

}  // namespace
