// The runner: moves the chosen cat with the character controller — forward at a speed that grows
// during the run, between three lanes, through jumps, pad launches, power jumps and jet pack
// flight, and low for rolls. Drives the cat's animator, adapts the capsule to its state,
// publishes its position every physics step and ramps up the global time scale while running.
#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "common/run_types.h"
#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/routine.h"

namespace eng {
class CharacterController;
class GameObject;
class Transform;
}  // namespace eng

class PlayerObstacleCheck;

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

    // TODO: stand-ins until the respawn and the power-up ends land with the contacts and power-ups.
    void RespwanPlayer() {}
    void switchOffMagnet() { isMagnetIndicator = false; }
    void switchOffMultiplier() { isMultiplierIndicator = false; }
    void JetPackPowerReset() { isFlyModeIndicator = false; }
    void PowerJumpReset() { isJumpModeIndicator = false; }

    void Start() override;
    void FixedUpdate() override;

    static void resetStatics();

private:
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
};
