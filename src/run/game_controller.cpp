/*
 * Sets up a run and switches its timed spawning on and off, while Update hands each frame to the
 * streaming tick. Awake finds the pool builder, so it has to come before GameReady, which picks
 * theme, first slot and pool and then calls StartGame. StartGame begins the repeating calls before
 * it resolves camera, runner and obstacle generator; their first delays leave room for that.
 * ONGameEnd cancels the repeats, while ON_GAME_END sets a flag that silences obstacle ticks.
 */
#include "run/game_controller.h"

#include "common/player_settings.h"

#include <string>

#include "common/sound_controller.h"
#include "platform/app/engine.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/static_reset.h"
#include "platform/physics/physics.h"
#include "platform/pool/object_pool.h"
#include "platform/pool/templates.h"
#include "platform/render/camera.h"
#include "run/player_camera.h"
#include "run/player_controller.h"
#include "track/create_pool_terrains.h"
#include "track/curver_setter.h"
#include "track/obstacle_generator.h"

namespace {
constexpr int kBallsPerRun = 20;
constexpr float kPowerUpFirstDelay = 10.0f;
constexpr float kPowerUpRate = 20.0f;
constexpr float kObstacleFirstDelay = 1.0f;
constexpr float kObstacleRate = 1.0f;
}  // namespace

void GameController::Awake() {
    registerInstance();
    RunControllerPort::registerPort(this, this);
    BreakablesPort::registerPort(this);
    createPool = eng::GameObject::findObjectOfType<CreatePoolTerrains>();
}

void GameController::OnDestroy() { BreakablesPort::clearPort(this); }

void GameController::OnEnable() { currentGameState = GameState::SelectPlayer; }

void GameController::OnDisable() {
    // A disabled controller keeps no timed calls and no DestroyUpCoins subscription; StartGame
    // sets both up again.
    cancelInvoke();
    unlisten(PlayerController::DestroyUpCoins, &GameController::onDestoryUPCoinsCall);
}

void GameController::Update() { StreamingTick(); }

void GameController::GameReady(PlayerController* runner) {
    speedAssisted = PlayerSettings::speedAssist();
    currentScene = GameData::CurrentStartWorld;
    eng::Log::info("---------currentScene = " + std::to_string(currentScene));
    // World 0 starts streaming at slot 2, the others at 4. An unlisted value leaves currentWorld
    // and newWay_Index as they were.
    switch (GameData::CurrentStartWorld) {
        case 0: currentWorld = Worlds::world1; newWay_Index = 2; break;
        case 1: currentWorld = Worlds::world2; newWay_Index = 4; break;
        case 2: currentWorld = Worlds::world3; newWay_Index = 4; break;
        case 3: currentWorld = Worlds::world4; newWay_Index = 4; break;
        default: break;
    }
    if (usePool) {
        // Both failures only log and leave newBlockPool unchanged, so the run still starts. Ruling
        // out negatives keeps the size_t cast below from wrapping to a huge index.
        if (!createPool) {
            eng::Log::warning("GameController: no CreatePoolTerrains; the run has no segment pool");
        } else if (currentScene < 0 || currentScene >= static_cast<int>(createPool->listTerrainPool.size())) {
            eng::Log::warning("GameController: no segment pool " + std::to_string(currentScene));
        } else {
            newBlockPool = createPool->listTerrainPool[static_cast<std::size_t>(currentScene)];
        }
    }
    StartGame(runner);
}

void GameController::StartGame(PlayerController* runner) {
    // A null runner, or one whose component or object is destroyed, counts as none; a replacement
    // is then created from AllPlayers below.
    const bool runnerAlive = runner && !runner->isDestroyed() && !runner->gameObject()->isDestroyed();
    player = runnerAlive ? runner->gameObject() : nullptr;
    eng::Log::info("playername------------------------" + (player ? player->name() : std::string()));
    playerTransform = player ? player->transform() : nullptr;
    lastPlayerPosition = playerTransform ? playerTransform->position().z : 0.0f;

    ON_GAME_Start();

    eng::Camera* mainCamera = eng::Camera::main();
    mainCameraTrans = mainCamera ? mainCamera->transform() : nullptr;
    eng::Physics::ignoreLayerCollision(0, 2);
    listen(PlayerController::DestroyUpCoins, &GameController::onDestoryUPCoinsCall);

    if (!player) {
        const int index = GameData::CurrentScenePlayer;
        if (index >= 0 && index < static_cast<int>(AllPlayers.size())) {
            player = eng::Templates::instantiate(AllPlayers[static_cast<std::size_t>(index)]);
        } else {
            eng::Log::error("GameController: no runner template " + std::to_string(index));
        }
        playerTransform = player ? player->transform() : nullptr;
    }

    cameraScript = mainCamera ? mainCamera->gameObject()->getComponent<PlayerCamera>() : nullptr;
    // Has to follow the fallback above so the camera gets the final runner; with no runner the
    // target is cleared.
    if (cameraScript) cameraScript->targetTrans = player ? player->transform()->find("CameraTarget") : nullptr;
    // Replaces the field's default of 10; GenerateWeapon counts down from here to zero.
    TotalProjectileCount = kBallsPerRun;
    eng::Log::info("PlayerName = " + (player ? player->name() : std::string()));
    obstacleGen = gameObject()->getComponent<ObstacleGenerator>();
}

void GameController::ON_GAME_Start() {
    // Power-ups fall due 10, 30, 50 s and so on after this call.
    invokeRepeating(ENG_SELF(GeneratePowerUps), kPowerUpFirstDelay, kPowerUpRate);
    stopObsticalIns = false;
    // The guard keeps a repeated start from doubling the obstacle rhythm.
    if (!isInvoking(ENG_SELF(GenerateObstacles))) invokeRepeating(ENG_SELF(GenerateObstacles), kObstacleFirstDelay, kObstacleRate);
}

void GameController::ONGameEnd() {
    if (SoundController::Static) {
        if (SoundController::Static->bgSound) SoundController::Static->bgSound->setEnabled(false);
        SoundController::Static->playSoundFromName("GameOver");
    }
    cancelInvoke(ENG_SELF(GenerateObstacles));
    cancelInvoke(ENG_SELF(GeneratePowerUps));
    cancelInvoke(ENG_SELF(GenerateCoins));
}

void GameController::ON_GAME_END() {
    stopObsticalIns = true;
    if (ShowADD.hasSubscribers()) ShowADD.raise();
    // The bend is looked up by tag, not on this object; if holder or component is absent, the step
    // is skipped.
    eng::GameObject* holder = eng::GameObject::findWithTag("GameController");
    curverSetter* bend = holder ? holder->getComponent<curverSetter>() : nullptr;
    if (bend) bend->setEnabled(false);
}

void GameController::GenerateObstacles() {
    // The repeating call can keep ticking after ON_GAME_END; its ticks do nothing until
    // ON_GAME_Start clears the flag.
    if (stopObsticalIns) return;
    if (obstacleGen) obstacleGen->CreateNewObstacle();
}

bool GameController::runPaused() const { return isGamePaused; }
GameState GameController::runState() const { return currentGameState; }
void GameController::despawnSegment(eng::Transform* segmentRoot) { DespawnBlock(segmentRoot); }
CreatePoolTerrains* GameController::poolBuilder() const { return createPool.get(); }

// Statics outlive any single controller, so the instance pointer and ShowADD's subscribers are
// dropped together.
void GameController::resetStatics() {
    Static = nullptr;
    ShowADD.clear();
}

ENG_RESET_STATICS(&GameController::resetStatics);
