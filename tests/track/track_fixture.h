// A headless track for the track tests: the real track content, the pool builder as the first
// scene makes it, and a run controller with its obstacle generator and catalogue, prepared for a
// start world the way run preparation does. The runner is only its published position.
#pragma once
#include <string>

#include <glm/glm.hpp>

#include "content/templates/track_templates.h"
#include "platform/core/game_object.h"
#include "platform/pool/object_pool.h"
#include "platform/pool/templates.h"
#include "run/game_controller.h"
#include "run/player_controller.h"
#include "support/engine_fixture.h"
#include "track/create_pool_terrains.h"
#include "track/object_container.h"
#include "track/obstacle_generator.h"

namespace tracktest {

// First slot of each start world (run preparation).
inline constexpr int kFirstSlot[4] = {2, 4, 4, 4};

class TrackTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlayerController::thisPosition = glm::vec3(0.0f);
        PlayerController::isPlayerDead = false;
        content::registerTrackTemplates();
    }
    void TearDown() override {
        EngineTest::TearDown();
        PlayerController::thisPosition = glm::vec3(0.0f);
    }

    CreatePoolTerrains* makePools() {
        eng::GameObject* o = eng::Templates::instantiate(content::kPoolBuilderTemplate);
        return o ? o->getComponent<CreatePoolTerrains>() : nullptr;
    }

    // The run controller, its generator and the catalogue, with the streaming state a run in
    // `startWorld` starts from, already Playing. Needs makePools() first for the pooled mode.
    GameController* makeController(int startWorld) {
        eng::GameObject* holder = eng::GameObject::create("GameController");
        holder->setTag("GameController");
        controller = holder->addComponent<GameController>();
        generator = holder->addComponent<ObstacleGenerator>();
        eng::Templates::instantiate(content::kObjectContainerTemplate);
        content::applyTrackSettings(*controller, *generator);
        controller->currentScene = startWorld;
        controller->currentWorld = static_cast<Worlds>(startWorld);
        controller->newWay_Index = kFirstSlot[startWorld];
        if (controller->createPool && startWorld < static_cast<int>(controller->createPool->listTerrainPool.size()))
            controller->newBlockPool = controller->createPool->listTerrainPool[static_cast<std::size_t>(startWorld)];
        controller->currentGameState = GameState::Playing;
        return controller;
    }

    static void runnerAt(float z) { PlayerController::thisPosition = glm::vec3(0.0f, 0.0f, z); }

    GameController* controller = nullptr;
    ObstacleGenerator* generator = nullptr;
};

}  // namespace tracktest
