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

void PlayGameManager::Start() {
    registerInstance();
}

void PlayGameManager::Update() {
    // A touch that lands on a button belongs to the button, not to the run's touch surface.
    if (Input::pointerDown() && !eng::UiSystem::instance().isPointerOverUi()) InputButtonDown();
    if (Input::pointerHeld()) InputButtonStay();
    if (Input::pointerUp()) InputButtonUp();
    ReadKeys();
}

void PlayGameManager::ReadKeys() {
    if (!IsPlaying()) return;
    if (Input::getKeyDown(Key::Left) || Input::getKeyDown(Key::A)) ApplySwipe(SwipeDirection::Left);
    if (Input::getKeyDown(Key::Right) || Input::getKeyDown(Key::D)) ApplySwipe(SwipeDirection::Right);
    if (Input::getKeyDown(Key::Up) || Input::getKeyDown(Key::W)) ApplySwipe(SwipeDirection::Up);
    if (Input::getKeyDown(Key::Down) || Input::getKeyDown(Key::S)) ApplySwipe(SwipeDirection::Down);
    if (Input::getKeyDown(Key::Space) && InputController::Static) InputController::Static->ThrowShuriken();
}

bool PlayGameManager::IsPlaying() const {
    return GameController::Static && GameController::Static->currentGameState == GameState::Playing;
}

glm::vec2 PlayGameManager::SwipeThreshold() {
    const float w = static_cast<float>(Input::screenWidth());
    const float h = static_cast<float>(Input::screenHeight());
    if (!(KTCScenes.x > 0.0f) || !(KTCScenes.y > 0.0f)) {
        if (!warnedReferenceSize) eng::Log::warning("input: reference screen size must be positive; thresholds unscaled");
        warnedReferenceSize = true;
        return {minSwipeDistX, minSwipeDistY};
    }
    return {minSwipeDistX * w / KTCScenes.x, minSwipeDistY * h / KTCScenes.y};
}

void PlayGameManager::InputButtonDown() {
    if (!IsPlaying()) return;
    startPos = Input::pointerPosition();
    firstSwipe = true;
    pressTime = eng::Time::unscaledTime();
}

void PlayGameManager::InputButtonStay() {
    if (!IsPlaying() || !firstSwipe) return;
    const glm::vec2 d = Input::pointerPosition() - startPos;
    const glm::vec2 threshold = SwipeThreshold();
    if (std::fabs(d.x) > std::fabs(d.y)) {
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
    if (s != PlayerStates::PlayerAlive && s != PlayerStates::powerJump) return;
    Saved::decrement(Keys::MissionRollSlideCount);
    playerScript->Slide_Roll();
}

