/*
 * Passes throw, roll and button events on to the runner, the run controller and the sound player.
 * Throwing and rolling share one gate, RunnerIsRunning, while the button handlers match names,
 * keep flags and write the runner's HorizontalLerpTarget whatever its state.
 */
#include "run/input_controller.h"

#include "common/saved_keys.h"
#include "common/sound_controller.h"
#include "platform/app/engine.h"
#include "run/game_controller.h"
#include "run/player_controller.h"

void InputController::Start() {
    registerInstance();
}

// A missing runner counts as not running, which is why RollPlayer may use playerScript without a
// check of its own once this has returned true.
bool InputController::RunnerIsRunning() const {
    if (!playerScript) return false;
    const PlayerStates s = playerScript->CurrentState;
    return s == PlayerStates::PlayerAlive || s == PlayerStates::powerJump;
}

void InputController::ThrowShuriken() {
    stopTutorial = true;
    if (!RunnerIsRunning()) return;
    if (SoundController::Static) SoundController::Static->playSoundFromName("Shuriken");
    if (GameController::Static) GameController::Static->GenerateWeapon();
}

void InputController::RollPlayer() {
    if (!RunnerIsRunning()) return;
    Saved::decrement(Keys::MissionRollSlideCount);
    playerScript->Slide_Roll();
}

void InputController::OnButtonPress(std::string_view name) {
    if (name == "Left") {
        isLeft = true;
        if (playerScript) playerScript->HorizontalLerpTarget = -1.0f;
    } else if (name == "Right") {
        isRight = true;
        if (playerScript) playerScript->HorizontalLerpTarget = 1.0f;
    } else if (name == "Jump") {
        isJump = true;
    } else if (name == "Down") {
        isDown = true;
    }
}

void InputController::OnButtonRelease(std::string_view name) {
    if (name == "Left" || name == "Right") {
        if (playerScript) playerScript->HorizontalLerpTarget = 0.0f;
    } else if (name == "Jump") {
        isJump = false;
    } else if (name == "Down") {
        isDown = false;
    }
}

