// The runner: moves the chosen cat with the character controller — forward at a speed that grows
// during the run, between three lanes, through jumps, pad launches, power jumps and jet pack
// flight, and low for rolls. Drives the cat's animator, adapts the capsule to its state,
// publishes its position every physics step and ramps up the global time scale while running.
#pragma once
#include <cstdint>

#include <glm/glm.hpp>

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

enum class PlayerStates { PlayerAlive = 0, PlayerDead = 1, fly = 2, powerJump = 3, empty = 4, Tutorial = 5, Idle = 6 };

class PlayerController : public eng::Component {
public:
    enum class PlayerLane { one = 0, two = 1, three = 2 };

    // Settings (per runner template).
    float speed = 10.0f;
    float TopSpeed = 10.0f;
    float jumpSpeed = 8.0f;
    float powerJumpSpeed = 3.0f;
    float gravity = 20.0f;
    float MinimumWorldHeight = 0.99f;
    float StandingHeight = 1.6f;
    glm::vec3 StandingPosition{0.0f, 0.8f, 0.0f};
    float DownHeight = 0.8f;
    glm::vec3 DownPosistion{0.0f, 0.4f, 0.0f};
    glm::vec3 flyPosition{0.0f, 0.8f, 0.0f};
    float LanesPositions[3] = {-2.0f, 0.0f, 2.0f};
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

    // Process-wide statics.
    static inline glm::vec3 thisPosition{0.0f};
    static inline bool doubleJump = false;
    static inline bool powerJump = false;
    static inline bool isPlayerDead = false;
    static inline bool isBarrelBroken = false;
    static inline bool isPotBroken = false;
    static inline eng::Event<> switchOnMagnetPower;
    static inline eng::Event<> switchOFFMagnetPower;
    static inline eng::Event<> gameEnded;
    static inline eng::Event<> DestroyUpCoins;

    // The entrance routine; the menu flow starts it on this component.
    eng::Routine PlayerReadyGo();
    eng::Routine RecoverySpeed();
    void addSpeed(float amount);
    void LeftSideMoving();
    void RightSideMoving();
    void Slide_Roll();
    void PlayerLaneChanging();
    void isPlayerOnGround();
    void PlayJumpSound();

    void Start() override;
    void FixedUpdate() override;

    static void resetStatics();
};
