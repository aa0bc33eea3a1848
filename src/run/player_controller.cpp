/*
 * Moves the runner and chooses its animation triggers. PlayerReadyGo brings it onto the track and
 * then opens the run by setting both the game state and CurrentState; after that FixedUpdate
 * publishes the position and calls the step for the current state. Running and flying both steer
 * through PlayerLaneChanging and write the eased x onto the transform after the character
 * controller has moved. Lane requests change currentLane between steps, while a jump waits as a
 * flag on PlayGameManager. The speed in use is kept apart from presentSpeed, the value that
 * recovery returns to.
 */
#include "run/player_controller.h"

#include <algorithm>
#include <cmath>

#include "common/player_settings.h"
#include "common/saved_keys.h"
#include "common/sound_controller.h"
#include "platform/app/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/math_util.h"
#include "platform/core/static_reset.h"
#include "platform/core/time.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_renderer.h"
#include "run/game_controller.h"
#include "run/play_game_manager.h"
#include "run/player_camera.h"
#include "run/player_enemy_controller.h"
#include "run/player_obstacle_check.h"

namespace {

constexpr float kEntranceEndZ = -46.6f;
constexpr float kTimeScaleRamp = 0.001f;  // per second of game time
constexpr float kTopTimeScale = 1.4f;
constexpr float kGroundProbeLength = 5.0f;
constexpr float kFallingHeight = 2.8f;
constexpr float kFallingTriggerGap = 1.0f;
constexpr float kUprightCapsuleGap = 0.2f;
constexpr float kFlightCeiling = 15.0f;
constexpr float kRecoveryStartSpeed = 4.0f;

// Slow at both ends, fastest half way: the easing the entrances and the recovery share.
float easeStep(float t) { return 0.5f - std::fabs(0.5f - t) + 0.05f; }

bool containsText(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

}  // namespace

void PlayerController::Start() {
    if (powerObj_JetPack) powerObj_JetPack->setActive(false);
    if (powerObj_Magnet) powerObj_Magnet->setActive(false);
    isPlayerDead = false;
    if (shoe1) shoe1->setActive(false);
    if (shoe2) shoe2->setActive(false);
    controller = gameObject()->getComponent<eng::CharacterController>();
    if (!controller) eng::Log::warning("runner: no character controller on '" + gameObject()->name() + "'");
    CurrentState = PlayerStates::Idle;
    eng::Time::setTimeScale(1.0f);
    std::vector<eng::MeshRenderer*> meshes;
    gameObject()->getComponentsInChildren(meshes, true);
    renderers.assign(meshes.begin(), meshes.end());
}

eng::Routine PlayerController::PlayerReadyGo() {
    FireTrigger("Run");
    float t = 0.0f;
    const float startYaw = 90.0f;
    const float endYaw = 0.0f;
    const glm::vec3 startPosition = transform()->localPosition();
    const glm::vec3 endPosition(0.0f, startPosition.y, kEntranceEndZ);
    while (t < 1.0f) {
        // Same easing and rate as the camera's entrance, so the two finish together when they are
        // started together.
        t += easeStep(t) * eng::Time::unscaledDeltaTime() * 5.0f;
        transform()->setRotation(eng::Transform::fromEuler({0.0f, startYaw + (endYaw - startYaw) * t, 0.0f}));
        transform()->setLocalPosition(glm::mix(startPosition, endPosition, eng::clamp01(t)));
        co_await eng::WaitNextFrame{};
    }
    // The identity rotation, w first: it removes any overshoot of the yaw, which uses t unclamped.
    transform()->setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (GameController::Static) GameController::Static->currentGameState = GameState::Playing;
    CurrentState = PlayerStates::PlayerAlive;
    presentSpeed = speed;
}

void PlayerController::FixedUpdate() {
    // Published before the pause check and before this step's move, so readers such as
    // StreamingTick get the position at the start of the step, also while paused.
    thisPosition = transform()->position();
    if (GameController::Static && GameController::Static->isGamePaused) return;
    const float dt = eng::Time::deltaTime();
    switch (CurrentState) {
        case PlayerStates::PlayerAlive: RunningStep(dt); break;
        // Death lasts one physics step here. Idle does no moving, so the runner stays put until
        // something sets a moving state again.
        case PlayerStates::PlayerDead: CurrentState = PlayerStates::Idle; break;
        case PlayerStates::fly: FlightStep(dt); break;
        case PlayerStates::Idle: IdleStep(); break;
        default: break;
    }
}

void PlayerController::RunningStep(float dt) {
    if (AnimState() == CrashBackState) FireTrigger("Run");
    const bool assisted = GameController::Static && GameController::Static->speedAssisted;
    const float top = assisted ? kTopTimeScale * PlayerSettings::kAssistSpeedShare : kTopTimeScale;
    // From 1.0 to the top of 1.4 takes 400 s of game time. If assistance is switched on above its
    // lower top, the clamp brings the scale down in a single step.
    eng::Time::setTimeScale(std::clamp(eng::Time::timeScale() + dt * kTimeScaleRamp, 0.0f, top));
    // Must run before the grounded branch: a pad found by this probe sets the jump flags that the
    // branch consumes, in the same step if the runner is grounded.
    isPlayerOnGround();
    PlayerLaneChanging();

    if (controller && controller->isGrounded()) {
        if (GameController::Static) GameController::Static->stopObsticalIns = false;
        // Forward velocity grows with the square of speed and also contains the step length: with
        // dt at 0.02, speed 10 gives 20 units per second and speed 4 gives 3.2. Assigning the
        // whole vector also drops the fall speed built up so far. In the air it is not recomputed,
        // so the runner keeps its take-off velocity.
        moveDirection = transform()->forward() * (10.0f * speed * dt) * speed;
        PlayGameManager* input = PlayGameManager::Static;
        const bool jumpRequested = input && input->isJump;
        if (doubleJump || jumpRequested) {
            // An active power jump comes first and uses up a pad launch too; both flags are
            // cleared together so that one pad cannot launch twice. Only the plain jump below
            // counts for the mission.
            if (powerJump) {
                FireTrigger("JumpPower");
                moveDirection.y = jumpSpeed + powerJumpSpeed;
                if (input) input->isJump = false;
                doubleJump = false;
            } else if (doubleJump) {
                doubleJump = false;
                if (input) input->isJump = false;
                if (AnimState() != DoubleJumpState) FireTrigger("JumpPower");
                moveDirection.y = jumpSpeed + powerJumpSpeed;
            } else {
                FireTrigger("Jump");
                PlayJumpSound();
                Saved::decrement(Keys::MissionJumpCount);
                if (input) input->isJump = false;
                moveDirection.y = jumpSpeed;
            }
        }
    }
    // With the default gravity of 20, a take-off speed of 8 rises about 1.6 units and the boosted
    // 11 about 3.0.
    moveDirection.y -= gravity * dt;
    if (controller) controller->move(moveDirection * dt);

    glm::vec3 p = transform()->position();
    if (p.y < MinimumWorldHeight) p.y = MinimumWorldHeight;
    // Replaces whatever x the controller's move produced, so the eased lane position alone decides
    // where the runner is sideways.
    p.x = lanePosition;
    transform()->setPosition(p);

    ApplyCapsulePose();
}

void PlayerController::ApplyCapsulePose() {
    if (!controller) return;
    const uint32_t state = AnimState();
    if (state == SlideState || state == RollState) {
        controller->setCenter(DownPosistion);
        controller->setHeight(DownHeight);
    } else if (eng::Time::timeSinceLevelLoad() - lastTimeColliderChange > kUprightCapsuleGap) {
        controller->setCenter(StandingPosition);
        controller->setHeight(StandingHeight);
        lastTimeColliderChange = eng::Time::timeSinceLevelLoad();
    }
}

void PlayerController::FlightStep(float dt) {
    if (PlayerCamera::Static) PlayerCamera::Static->currentCam = PlayerCamera::Cam::flyModeCam;
    PlayerLaneChanging();
    // Written on each flight step, while presentSpeed is left untouched here and can still hold
    // the running speed.
    speed = TopSpeed;
    // Covers 5% of the remaining height per step at the default flySpeed: from 0.99 the first step
    // reaches about 1.69. Height is set directly, and gravity plays no part in flight.
    flyHeight = flyHeight + (kFlightCeiling - flyHeight) * eng::clamp01(flySpeed);
    moveDirection = transform()->forward() * (10.0f * speed * dt) * speed;
    if (controller) controller->move(moveDirection * dt);
    // Turns the runner toward its lane: at x = 2.5 with the default tilt of 3 the yaw is 7.5
    // degrees.
    transform()->setRotation(eng::Transform::fromEuler({0.0f, lanePosition * tilt, 0.0f}));
    transform()->setPosition({lanePosition, flyHeight, transform()->position().z});
    if (controller) controller->setCenter(flyPosition);
    if (AnimState() != JetPackFlyState) FireTrigger("JetPackFly");
}

void PlayerController::IdleStep() {
    if (AnimState() == IdleRunState) FireTrigger("IdleToRun");
}

void PlayerController::PlayerLaneChanging() {
    const int lane = static_cast<int>(currentLane);
    // A lane value outside the array leaves the previous target in place.
    if (lane >= 0 && lane < 3) targetLanePosition = LanesPositions[lane];
    lastLane = currentLane;
    // Moves a quarter of the remaining way per step by default: from 0 toward 2.5, x goes 0.625,
    // then about 1.09.
    lanePosition = lanePosition + (targetLanePosition - lanePosition) * eng::clamp01(laneShiftSpeed);
}

void PlayerController::isPlayerOnGround() {
    eng::RaycastHit hit;
    if (!eng::Physics::raycast(transform()->position(), -transform()->up(), hit, kGroundProbeLength)) return;
    const float now = eng::Time::timeSinceLevelLoad();
    // The distance is taken from the transform, which rests 1.0 above the ground, so 2.8 means a
    // gap of 1.8 below the runner. A plain jump with the default settings peaks near 2.6 and stays
    // under it.
    if (hit.distance > kFallingHeight && AnimState() == RunState && now - lastDownAnimPlayTime > kFallingTriggerGap) {
        FireTrigger("Down");
        lastDownAnimPlayTime = now;
    }
    if (hit.collider && hit.gameObject && containsText(hit.gameObject->tag(), "DoubleJump")) {
        // The pad launches once.
        hit.collider->setEnabled(false);
        lastTriggerJumpTime = now;
        doubleJump = true;
        if (PlayGameManager::Static) PlayGameManager::Static->isJump = true;
        PlaySound("jumpTrigger");
    }
}

void PlayerController::addSpeed(float amount) {
    // Flight overwrites speed with TopSpeed on each step, so a raise made now would not last.
    if (isFlyModeIndicator) return;
    speed += amount;
    presentSpeed = speed;
}

eng::Routine PlayerController::RecoverySpeed() {
    if (isRecoverySpeed) co_return;
    isRecoverySpeed = true;
    float t = 0.0f;
    while (t < 1.0f) {
        t += easeStep(t) * eng::Time::unscaledDeltaTime() * 2.0f;
        // Reads presentSpeed anew each frame, so a raise from addSpeed during the recovery moves
        // its goal instead of being lost. With presentSpeed at 12, t = 0.5 gives 8.
        speed = kRecoveryStartSpeed + (presentSpeed - kRecoveryStartSpeed) * eng::clamp01(t);
        co_await eng::WaitNextFrame{};
    }
    isRecoverySpeed = false;
}

void PlayerController::LeftSideMoving() { SideMoving(-1); }

void PlayerController::RightSideMoving() { SideMoving(1); }

void PlayerController::SideMoving(int direction) {
    const bool left = direction < 0;
    if (ObstacleCheck && (left ? ObstacleCheck->CheckLeftSide() : ObstacleCheck->CheckRightSide())) {
        // Only a runner in the Run animation stumbles and alerts the enemy controller; in other
        // animations a blocked request is dropped silently.
        if (AnimState() == RunState) {
            FireTrigger(left ? "LeftSideHit" : "RightSideHit");
            PlayerEnemyController::onRunnerBlocked();
        }
        return;
    }
    if (CurrentState == PlayerStates::PlayerDead) return;
    const int from = static_cast<int>(currentLane);
    const int to = from + direction;
    // Refused before the mission count and the sound, so a push against the edge costs nothing:
    // from lane 2, right would give 3.
    if (from < 0 || from > 2 || to < 0 || to > 2) return;  // already on the outer lane
    currentLane = static_cast<PlayerLane>(to);
    Saved::decrement(left ? Keys::MissionswipeLeftCount : Keys::MissionswipeRightCount);
    if (AnimState() == RunState) FireTrigger(left ? "LeftTurn" : "RightTurn");
    PlaySound("swipe");
}

// Has no state check of its own; the RollPlayer methods that call it test the state first. The
// capsule changes only once ApplyCapsulePose sees the animator in a low state.
void PlayerController::Slide_Roll() {
    FireTrigger("Roll");
    PlaySound("roll");
}

void PlayerController::PlayJumpSound() { PlaySound("Jump"); }

uint32_t PlayerController::AnimState() const {
    return playerAnimator ? playerAnimator->currentStateFullPathHash() : 0u;
}

void PlayerController::FireTrigger(const char* name) {
    if (playerAnimator) playerAnimator->setTrigger(name);
}

void PlayerController::PlaySound(const char* name) {
    if (SoundController::Static) SoundController::Static->playSoundFromName(name);
}

void PlayerController::resetStatics() {
    // This is a reference into RunShared, so the track's view of the position is reset as well.
    // Clearing the events below drops the listeners, so that none are called after a reset.
    thisPosition = glm::vec3(0.0f);
    doubleJump = false;
    powerJump = false;
    isPlayerDead = false;
    isBarrelBroken = false;
    isPotBroken = false;
    switchOnMagnetPower.clear();
    switchOFFMagnetPower.clear();
    gameEnded.clear();
    DestroyUpCoins.clear();
}

ENG_RESET_STATICS(&PlayerController::resetStatics);
