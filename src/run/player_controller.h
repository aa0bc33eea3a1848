// The runner: moves the chosen cat with the character controller — forward at a speed that grows
// during the run, between three lanes, through jumps, pad launches, power jumps and jet pack
// flight, and low for rolls. Drives the cat's animator, adapts the capsule to its state,
// publishes its position every physics step and ramps up the global time scale while running.
// It also decides what its contacts do (coins, power-ups, breakables, crashes), hands a crash to
// the continue screen, respawns after a continue and runs the four power-ups.
// Movement in player_controller.cpp, contacts and respawn in player_controller_contacts.cpp,
// power-ups in player_controller_powerups.cpp.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "common/run_types.h"
#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace eng {
class CharacterController;
class Collider;
class GameObject;
class MeshRenderer;
class Transform;
struct ControllerColliderHit;
}  // namespace eng

class PlayerObstacleCheck;
class coinControl;

class PlayerController : public eng::Component {
public:
    using PlayerLane = ::PlayerLane;

    // Settings (per runner template).
    float speed = 10.0f;
    float TopSpeed = 10.0f;
    float jumpSpeed = 8.0f;
    float powerJumpSpeed = 3.0f;
    float gravity = 20.0f;
    float MinimumWorldHeight = 0.99f;
    // Capsule poses relative to the transform, which rests 1.0 above the ground.
    float StandingHeight = 1.6f;
    glm::vec3 StandingPosition{0.0f, -0.2f, 0.0f};
    float DownHeight = 0.8f;
    glm::vec3 DownPosistion{0.0f, -0.6f, 0.0f};
    glm::vec3 flyPosition{0.0f, -0.2f, 0.0f};
    float LanesPositions[3] = {-2.5f, 0.0f, 2.5f};
    float laneShiftSpeed = 0.25f;
    PlayerLane currentLane = PlayerLane::two;
    float lanePosition = 0.0f;
    float targetLanePosition = 0.0f;
    float flyHeight = 0.99f;
    float flySpeed = 0.05f;
    float tilt = 3.0f;
    eng::Animator* playerAnimator = nullptr;
    PlayerObstacleCheck* ObstacleCheck = nullptr;
    eng::GameObject* powerObj_JetPack = nullptr;
    eng::GameObject* powerObj_Magnet = nullptr;
    eng::GameObject* shoe1 = nullptr;
    eng::GameObject* shoe2 = nullptr;
    eng::GameObject* coinParticle = nullptr;

    // Run state.
    PlayerStates CurrentState = PlayerStates::Idle;
    glm::vec3 moveDirection{0.0f};
    float presentSpeed = 0.0f;
    bool isRecoverySpeed = false;
    PlayerLane lastLane = PlayerLane::two;
    float lastTimeColliderChange = 0.0f;
    float lastDownAnimPlayTime = 0.0f;
    float lastTriggerJumpTime = 0.0f;
    bool isMagnetIndicator = false;
    bool isMultiplierIndicator = false;
    bool isFlyModeIndicator = false;
    bool isJumpModeIndicator = false;
    // Set by the on-screen "Left"/"Right" buttons (-1, 1, 0 on release); no movement reads it.
    float HorizontalLerpTarget = 0.0f;

    // Collision state.
    int Coin = 0;                            // coins collected in this run
    static constexpr int hitCount = 3;       // barrel or pot touches within 5 s that end the run
    int barrelPotTouche_Count = 0;           // barrel and pot touches since the last reset
    eng::Handle<eng::GameObject> lastHitObj;  // pooled root of what caused the last crash
    // Raised for 3.0 s of game time by a respawn: deadly contacts are ignored and the runner blinks.
    bool IgnoreCollisions = false;

    // Process-wide statics; the position and death flag are RunShared's, which the track reads.
    static inline glm::vec3& thisPosition = RunShared::thisPosition;
    static inline bool doubleJump = false;
    static inline bool powerJump = false;
    static inline bool& isPlayerDead = RunShared::isPlayerDead;
    static inline bool isBarrelBroken = false;
    static inline bool isPotBroken = false;
    static inline eng::Event<> switchOnMagnetPower;
    static inline eng::Event<> switchOFFMagnetPower;
    static inline eng::Event<> gameEnded;
    static inline eng::Event<> DestroyUpCoins;

    // Full-path hashes of the animator states the runner tests.
    static constexpr uint32_t RunState = eng::Animator::stringToHash("Base Layer.Run");
    static constexpr uint32_t RollState = eng::Animator::stringToHash("Base Layer.Roll");
    static constexpr uint32_t SlideState = eng::Animator::stringToHash("Base Layer.Slide");
    static constexpr uint32_t DoubleJumpState = eng::Animator::stringToHash("Base Layer.Double_Jump");
    static constexpr uint32_t CrashBackState = eng::Animator::stringToHash("Base Layer.CrashBack");
    static constexpr uint32_t JetPackFlyState = eng::Animator::stringToHash("Base Layer.JetPackFly");
    static constexpr uint32_t IdleRunState = eng::Animator::stringToHash("Base Layer.Run 0");

    // The entrance routine (real time, about 0.96 s); the menu flow starts it on this component.
    eng::Routine PlayerReadyGo();
    // Eases speed from 4.0 back to presentSpeed over about 2.4 s of real time; one at a time.
    eng::Routine RecoverySpeed();
    // Raises the forward speed factor by `amount`; ignored during jet pack flight.
    void addSpeed(float amount);
    // Lane change requests from input; blocked sides and the outer lanes keep the lane.
    void LeftSideMoving();
    void RightSideMoving();
    // Roll request: the animator decides the low state and its length; the capsule follows it.
    void Slide_Roll();
    // Parts of the physics step.
    void PlayerLaneChanging();
    void isPlayerOnGround();
    void PlayJumpSound();

    // Contacts (engine callbacks): trigger volumes any time, solids during the runner's own move.
    void OnTriggerEnter(eng::Collider* other) override;
    void OnControllerColliderHit(const eng::ControllerColliderHit& hit) override;
    // The first of `t` and its next five ancestors whose tag contains "Destroy" (a pooled
    // obstacle root), or nullptr.
    static eng::GameObject* findPooledRoot(eng::Transform* t);

    // Asks the HUD for the continue screen (a delayed call after a crash).
    void ShowConScreen();
    // Resumes the run after a continue: still for 1.0 s, then running from speed 4.0.
    void RespwanPlayer();
    void latePlayerAliveOnRespwan();
    void ResetBarrelPotCount();
    // Counts a coin drawn in by the magnet, with the sparkle; stops the sparkle.
    void enbleCoinParticle();
    void disEnbleCoinParticle();
    // The results screen replaces the HUD's counters. Offered to scene wiring; nothing calls it.
    void GameEnd();

    // Power-up ends, called when their bars run out.
    void switchOffMagnet();
    void switchOffMultiplier();
    void JetPackPowerReset();
    void PowerJumpReset();

    void Start() override;
    void FixedUpdate() override;
    void Update() override;

    ENG_METHODS(PlayerController, eng::Component, ENG_METHOD(PlayerController, ShowConScreen),
                ENG_METHOD(PlayerController, RespwanPlayer), ENG_METHOD(PlayerController, latePlayerAliveOnRespwan),
                ENG_METHOD(PlayerController, ResetBarrelPotCount), ENG_METHOD(PlayerController, enbleCoinParticle),
                ENG_METHOD(PlayerController, disEnbleCoinParticle), ENG_METHOD(PlayerController, GameEnd),
                ENG_METHOD(PlayerController, switchOffMagnet), ENG_METHOD(PlayerController, switchOffMultiplier),
                ENG_METHOD(PlayerController, JetPackPowerReset), ENG_METHOD(PlayerController, PowerJumpReset))

    static void resetStatics();

private:
    // What the trigger classification starts (power-ups) or decides (coins, breakables).
    void CoinContact(eng::GameObject* coin);
    void BarrelOrPot(eng::GameObject* breakable, bool barrel);
    void Crash(const eng::ControllerColliderHit& hit);
    void startMagnet();
    void startMultiplier();
    void startPowerJump();
    void startJetPack();
    // The coin sparkle on the runner.
    void startCoinSparkle();
    void stopCoinSparkle();
    // Respawn immunity: the flag for 3.0 s of game time, and the blinking while it is up.
    void startImmunity();
    void showRunner(bool shown);

    void RunningStep(float dt);
    void FlightStep(float dt);
    void IdleStep();
    void ApplyCapsulePose();
    // One lane left (-1) or right (+1): what LeftSideMoving and RightSideMoving share.
    void SideMoving(int direction);
    uint32_t AnimState() const;
    void FireTrigger(const char* name);
    void PlaySound(const char* name);

    eng::CharacterController* controller = nullptr;  // cached once before the first frame
    std::vector<eng::Handle<eng::MeshRenderer>> renderers;  // the cat's own meshes, for blinking
    bool runnerHidden = false;
    eng::RoutineId immunityRoutine = 0;
};
