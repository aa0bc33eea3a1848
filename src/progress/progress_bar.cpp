/*
 * Drains a bar for each active power and ends the power when its bar is empty. Start reads the
 * four power values once, so later changes to the saved keys do not alter the rates. Update then
 * needs a running clock, a game in play and a runner given through SetPlayerScript.
 */
#include "progress/progress_bar.h"

#include "common/saved_keys.h"
#include "platform/core/time.h"
#include "platform/ui/ui_image.h"
#include "run/game_controller.h"
#include "run/player_controller.h"

namespace {
// The bars read an absent power value as 1, unlike the store.
constexpr int kBarDefault = 1;
constexpr float kDrainStep = 0.02f;
constexpr int kSteadyLimit = 4;
constexpr float kLongestBelowLimit = 50.0f;
constexpr float kSecondsPerValueAbove = 5.0f;
}  // namespace

void ProgressBar::Awake() { registerInstance(); }

void ProgressBar::Start() {
    MagnetValue = Saved::get(Keys::MagnetCount_Ingame, kBarDefault);
    MultiplerValue = Saved::get(Keys::MultiplierCount_Ingame, kBarDefault);
    JetpackValue = Saved::get(Keys::FlyPower_Ingame, kBarDefault);
    DoubleJumpValue = Saved::get(Keys::JumpPower_Ingame, kBarDefault);
}

void ProgressBar::SetPlayerScript(PlayerController* runner) { playerScript = runner; }

// Returns the fraction of a full bar lost per second: value 1 gives 0.06 (about 17 seconds), value
// 3 gives 0.02 (50 seconds) and value 4 gives 1/55 (55 seconds).
float ProgressBar::drainPerSecond(int v) {
    if (v < kSteadyLimit) return static_cast<float>(kSteadyLimit - v) * kDrainStep;
    // The rule above gives no drain from 4 up; each value past 3 adds five seconds instead.
    return 1.0f / (kLongestBelowLimit + kSecondsPerValueAbove * static_cast<float>(v - (kSteadyLimit - 1)));
}

bool ProgressBar::drain(eng::UiImage* bar, int v, float dt) {
    if (!bar) return false;
    bar->setFillAmount(bar->fillAmount() - dt * drainPerSecond(v));
    // The exact comparison depends on the image holding its fill at 0 when a step would pass it.
    return bar->fillAmount() == 0.0f;
}

void ProgressBar::Update() {
    const GameController* gc = GameController::Static;
    if (eng::Time::timeScale() == 0.0f || !gc || gc->currentGameState != GameState::Playing) return;
    PlayerController* pc = playerScript.get();
    if (!pc) return;
    const float dt = eng::Time::deltaTime();
    // The indicator is tested first, so an inactive power's bar does not drain.
    if (pc->isMagnetIndicator && drain(magnetProgressBar, MagnetValue, dt)) pc->switchOffMagnet();
    if (pc->isMultiplierIndicator && drain(multiplierProgressBar, MultiplerValue, dt)) pc->switchOffMultiplier();
    if (pc->isFlyModeIndicator && drain(flyModeProgressBar, JetpackValue, dt)) pc->JetPackPowerReset();
    if (pc->isJumpModeIndicator && drain(jumpModeProgressbar, DoubleJumpValue, dt)) pc->PowerJumpReset();
}
