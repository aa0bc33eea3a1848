// The run controller: holds the run state, prepares a run for the chosen runner and start world,
// starts and stops the run's timed production, reacts to the end of a run, and streams the track
// as the runner advances. Other components reach it through Static; the track, which sits below,
// through RunControllerPort.
// Run half in run/game_controller.cpp; streaming half in run/game_controller_streaming.cpp;
// placement of power-ups, coins, balls and broken pieces in run/game_controller_placement.cpp.
#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "common/run_types.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/core/static_reset.h"
#include "track/breakables_port.h"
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

class GameController : public eng::Component, public RunControllerPort, public BreakablesPort {
public:
    ENG_STATIC_INSTANCE(GameController, Static)
    // Raised by ON_GAME_END with no sender and empty arguments.
    static inline eng::Event<> ShowADD;

    // Run fields.
    GameState currentGameState = GameState::SelectPlayer;
    bool isGamePaused = false;
    // The speed assist as it stood when this run was made ready: it caps the run's speed and
    // keeps it off the leaderboard, whatever the setting does later.
    bool speedAssisted = false;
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

    // Placement fields: template names, where things go and the running numbers.
    std::vector<std::string> powerUps;  // each carries the tag the runner reacts to
    std::string coinBoostPower;
    std::vector<std::string> coins;
    std::vector<std::string> coins_FlyMode;  // the last entry is never picked
    std::string Projectile;
    std::string brokenBarrel;
    std::string brokenPot;
    glm::vec3 ProjectileOffset{0.0f};  // where a ball starts, relative to the runner
    int newPowerUp = 1;
    int coin_Index = 0;
    int newCoins = 1;
    float coinHeight = 20.0f;
    std::vector<eng::Handle<eng::GameObject>> upCoins;  // flight coin groups of this run
    eng::Handle<eng::GameObject> barrel;                // broken pieces created last
    eng::Handle<eng::GameObject> pot;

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

    // Placement operations.
    // One random power-up in a random lane, 2.0 up, where the newest segment starts.
    void GeneratePowerUps();
    // The bonus jet pack in the middle lane, 50 ahead of the runner.
    void GenerateJetPackPower();
    // A ball ahead of the runner, while balls are left and the game runs at full speed.
    void GenerateWeapon();
    // Broken pieces for 1.0 s: ahead of the runner when it broke the thing, else where the ball did.
    void GenerateBrokenBarrel() override;
    void GenerateBrokenPots() override;
    // One plain coin group ahead of the runner (no component calls it; the segments carry coins).
    void GenerateCoins();
    // The high coin line of a jet pack flight: 11 groups plus one per jet pack level.
    void GenerateCoins_FlyMode();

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
    void OnDestroy() override;
    void Update() override;

    ENG_METHODS(GameController, eng::Component, ENG_METHOD(GameController, GenerateObstacles),
                ENG_METHOD(GameController, ON_GAME_Start), ENG_METHOD(GameController, ONGameEnd),
                ENG_METHOD(GameController, ON_GAME_END), ENG_METHOD(GameController, CreateNewWay),
                ENG_METHOD(GameController, ChangeWorld), ENG_METHOD(GameController, DespawnAllBlock),
                ENG_METHOD(GameController, DestroyStartingWorld), ENG_METHOD(GameController, GeneratePowerUps),
                ENG_METHOD(GameController, GenerateJetPackPower), ENG_METHOD(GameController, GenerateWeapon),
                ENG_METHOD(GameController, GenerateBrokenBarrel), ENG_METHOD(GameController, GenerateBrokenPots),
                ENG_METHOD(GameController, GenerateCoins), ENG_METHOD(GameController, GenerateCoins_FlyMode))

    static void resetStatics();

private:
    void StartGame(PlayerController* runner);
};
