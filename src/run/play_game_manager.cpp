/*
 * Turns pointer, keyboard and gamepad input into run gestures once a frame. A touch goes through
 * press, hold and release, tied together by firstSwipe: the press arms it, the first movement past
 * the threshold spends it on one swipe, and a release that finds it still armed may count as a tap
 * and throw. Keys and pad skip that tracking and go straight to ApplySwipe. There, sideways
 * gestures call the runner at once, while a jump is only left as a flag for the runner's physics
 * step to pick up.
 */
#include "run/play_game_manager.h"

#include <cmath>

#include "common/saved_keys.h"
#include "platform/app/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/ui/ui_system.h"
#include "run/game_controller.h"
#include "run/input_controller.h"
#include "run/player_controller.h"

using eng::Input;
using eng::Key;

namespace {
// A release this soon (real seconds) after the press, without a gesture, is a tap.
constexpr float kTapMaxDuration = 0.25f;
}  // namespace

namespace {
// While the run plays, the arrows, Enter and the pad steer the cat, unless a menu panel is over it.
bool runWantsKeys() {
    return GameController::Static && GameController::Static->currentGameState == GameState::Playing;
}
}  // namespace

void PlayGameManager::Start() {
    registerInstance();
    eng::UiSystem::instance().setGameplayCheck(&runWantsKeys);
}

void PlayGameManager::OnDestroy() {
    eng::UiSystem::instance().setGameplayCheck(nullptr);
}

void PlayGameManager::Update() {
    // A touch that lands on a button belongs to the button, not to the run's touch surface.
    if (Input::pointerDown() && !eng::UiSystem::instance().isPointerOverUi()) InputButtonDown();
    // Hold and release are not tested against the UI; they rely on firstSwipe, which only
    // InputButtonDown arms.
    if (Input::pointerHeld()) InputButtonStay();
    if (Input::pointerUp()) InputButtonUp();
    ReadKeys();
}

void PlayGameManager::ReadKeys() {
    // A menu panel over the run (the continue screen) has the keys and the pad this frame.
    if (!IsPlaying() || eng::UiSystem::instance().navigationActive()) return;
    using eng::Direction;
    const auto pushed = [](Key arrow, Key letter, Direction d) {
        return Input::getKeyDown(arrow) || Input::getKeyDown(letter) || Input::padPushed(d);
    };
    if (pushed(Key::Left, Key::A, Direction::Left)) ApplySwipe(SwipeDirection::Left);
    if (pushed(Key::Right, Key::D, Direction::Right)) ApplySwipe(SwipeDirection::Right);
    if (pushed(Key::Up, Key::W, Direction::Up)) ApplySwipe(SwipeDirection::Up);
    if (pushed(Key::Down, Key::S, Direction::Down)) ApplySwipe(SwipeDirection::Down);
    const bool thrown = Input::getKeyDown(Key::Space) || Input::getPadButtonDown(eng::PadButton::A);
    if (thrown && InputController::Static) InputController::Static->ThrowShuriken();
}

bool PlayGameManager::IsPlaying() const {
    return GameController::Static && GameController::Static->currentGameState == GameState::Playing;
}

glm::vec2 PlayGameManager::SwipeThreshold() {
    const float w = static_cast<float>(Input::screenWidth());
    const float h = static_cast<float>(Input::screenHeight());
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes,
    // before either value is used as a divisor.
    if (!(KTCScenes.x > 0.0f) || !(KTCScenes.y > 0.0f)) {
        if (!warnedReferenceSize) eng::Log::warning("input: reference screen size must be positive; thresholds unscaled");
        warnedReferenceSize = true;
        return {minSwipeDistX, minSwipeDistY};
    }
    // Each axis scales by itself. With the default settings a 2560 by 1080 screen needs 50 * 2560
    // / 1280 = 100 pixels sideways and 50 * 1080 / 720 = 75 pixels up or down.
    return {minSwipeDistX * w / KTCScenes.x, minSwipeDistY * h / KTCScenes.y};
}

void PlayGameManager::InputButtonDown() {
    if (!IsPlaying()) return;
    startPos = Input::pointerPosition();
    firstSwipe = true;
    // Unscaled, because the runner raises the time scale during a run and the tap window must stay
    // the same in real time.
    pressTime = eng::Time::unscaledTime();
}

void PlayGameManager::InputButtonStay() {
    if (!IsPlaying() || !firstSwipe) return;
    const glm::vec2 d = Input::pointerPosition() - startPos;
    const glm::vec2 threshold = SwipeThreshold();
    // The larger axis alone decides the gesture, and a tie counts as vertical. With both
    // thresholds at 50, a drag of (60, 80) is Up and one of (-70, 30) is Left.
    if (std::fabs(d.x) > std::fabs(d.y)) {
        // Returning with firstSwipe still set keeps startPos as the origin, so a slow drag adds up
        // over several frames until it passes the threshold.
        if (std::fabs(d.x) <= threshold.x) return;
        ApplySwipe(d.x > 0.0f ? SwipeDirection::Right : SwipeDirection::Left);
    } else {
        if (std::fabs(d.y) <= threshold.y) return;
        ApplySwipe(d.y > 0.0f ? SwipeDirection::Up : SwipeDirection::Down);
    }
    firstSwipe = false;
}

void PlayGameManager::InputButtonUp() {
    if (!IsPlaying()) return;
    // A touch that made no gesture, short and still, is a tap: the throw control.
    if (firstSwipe) {
        const glm::vec2 d = Input::pointerPosition() - startPos;
        const glm::vec2 threshold = SwipeThreshold();
        // Distance is measured again because the pointer may have moved since the last hold check;
        // such a late movement is neither a tap nor a swipe.
        const bool still = std::fabs(d.x) <= threshold.x && std::fabs(d.y) <= threshold.y;
        const bool quick = eng::Time::unscaledTime() - pressTime < kTapMaxDuration;
        if (still && quick && InputController::Static) InputController::Static->ThrowShuriken();
    }
    firstSwipe = false;
}

void PlayGameManager::ApplySwipe(SwipeDirection direction) {
    switch (direction) {
        case SwipeDirection::Right:
            swipeRight = true;
            if (playerScript) playerScript->RightSideMoving();
            break;
        case SwipeDirection::Left:
            swipeLeft = true;
            if (playerScript) playerScript->LeftSideMoving();
            break;
        case SwipeDirection::Up:
            // The flag stays set until the runner's RunningStep finds it on the ground, so a swipe
            // made in mid-air turns into a jump on landing.
            isJump = true;
            swipeUp = true;
            break;
        case SwipeDirection::Down:
            swipeDown = true;
            RollPlayer();
            break;
    }
}

void PlayGameManager::RollPlayer() {
    if (!playerScript) return;
    const PlayerStates s = playerScript->CurrentState;
    // Tested before the mission count is lowered, so a swipe down while the runner is idle, dead
    // or flying neither counts nor rolls.
    if (s != PlayerStates::PlayerAlive && s != PlayerStates::powerJump) return;
    Saved::decrement(Keys::MissionRollSlideCount);
    playerScript->Slide_Roll();
}

