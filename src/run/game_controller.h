// The run controller: holds the run state, prepares a run for the chosen runner and start world,
// starts and stops the run's timed production, reacts to the end of a run, and streams the track
// as the runner advances. Other components reach it through Static; the track, which sits below,
// through RunControllerPort.
// Run half in run/game_controller.cpp; streaming half in run/game_controller_streaming.cpp.
#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "common/run_types.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/static_reset.h"
#include "platform/core/event.h"
#include "track/run_controller_port.h"

namespace eng {
class GameObject;
class Transform;
class ObjectPool;
}  // namespace eng

class PlayerController;
class PlayerCamera;
class ObstacleGenerator;
class CreatePoolTerrains;

class GameController : public eng::Component, public RunControllerPort {
public:
    ENG_STATIC_INSTANCE(GameController, Static)
    // Raised by ON_GAME_END with no sender and empty arguments.
    static inline eng::Event<> ShowADD;

    // Run fields.
    GameState currentGameState = GameState::SelectPlayer;
    bool isGamePaused = false;
    // The runner may be destroyed and replaced during the run; these read empty once it is gone.
    eng::Handle<eng::GameObject> player;
    eng::Handle<eng::Transform> playerTransform;
    float lastPlayerPosition = 0.0f;
    eng::Handle<eng::Transform> mainCameraTrans;
    eng::Handle<PlayerCamera> cameraScript;
    std::vector<std::string> AllPlayers;  // runner template names, indexed like CurrentScenePlayer
    ObstacleGenerator* obstacleGen = nullptr;
    eng::Handle<CreatePoolTerrains> createPool;  // the pool builder, kept across scene loads
    int currentScene = 0;
    Worlds currentWorld = Worlds::world1;
    bool stopObsticalIns = false;
    int TotalProjectileCount = 10;
    float lanePositions[3] = {-2.5f, 0.0f, 2.5f};

    // Streaming fields.
    bool usePool = true;
    std::vector<std::string> World1, World2, World3, World4;  // template names for the unpooled mode
    eng::Handle<eng::ObjectPool> newBlockPool;  // one of the pool builder's pools
    float StartWorldOffset = 0.0f;
    float distanceToStopWorlds = 300.0f;
    int newWay_Index = 3;
    int selectedGroundIndex = 0;
    int world2_5 = 0;
    glm::vec3 lastObjPosition{0.0f};
    eng::Handle<eng::GameObject> CreatedObj;  // the latest segment, a pooled instance
    eng::Handle<eng::GameObject> StartingWorldGroup;

    // Run operations.
    // Prepares and starts a run for `runner` (borrowed; the scene owns it): theme, first slot, pool.
    void GameReady(PlayerController* runner);
    // Starts (or restarts after a continue) the live run's timed production.
    void ON_GAME_Start();
    // The run ended in a crash: music off, "GameOver", production stopped; the state stays Playing.
    void ONGameEnd();
    // Scene-wiring end of run: raises ShowADD and switches the world bend off.
    void ON_GAME_END();
    // One obstacle group ahead of the runner, unless the run says not now.
    void GenerateObstacles();
    // Subscriber of the runner's DestroyUpCoins: removes the flight coin line.
    void onDestoryUPCoinsCall(void* sender, const eng::EventArgs& args);

    // Streaming operations.
    void CreateNewWay();
    void ChangeWorld();
    void DespawnBlock(eng::Transform* segmentRoot);
    void DespawnAllBlock();
    void DestroyStartingWorld();
    // The per-frame streaming test (called from Update).
    void StreamingTick();

    // What the track reads of the run (RunControllerPort).
    bool runPaused() const override;
    GameState runState() const override;
    void despawnSegment(eng::Transform* segmentRoot) override;
    CreatePoolTerrains* poolBuilder() const override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    ENG_METHODS(GameController, eng::Component, ENG_METHOD(GameController, GenerateObstacles),
                ENG_METHOD(GameController, ON_GAME_Start), ENG_METHOD(GameController, ONGameEnd),
                ENG_METHOD(GameController, ON_GAME_END), ENG_METHOD(GameController, CreateNewWay),
                ENG_METHOD(GameController, ChangeWorld), ENG_METHOD(GameController, DespawnAllBlock),
                ENG_METHOD(GameController, DestroyStartingWorld))

    static void resetStatics();

private:
    void StartGame(PlayerController* runner);
};
