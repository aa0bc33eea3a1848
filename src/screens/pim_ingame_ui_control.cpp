/*
 * Runs the in-run display from one per-frame Update, which does nothing unless the game controller
 * is in the Playing state. While the run is live it checks mission notices, then refreshes coins,
 * multiplier and distance; coins and distance can also trigger a bonus jet pack or a speed step. A
 * crash comes in through ContinueScreen, which sets the shared isGameEnd flag, freezing those
 * steps, and starts a clock routine. From there either OnRespwan clears the flag and counting goes
 * on, or the clock image fills and Update switches to the results.
 */
#include "screens/pim_ingame_ui_control.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "common/pim_events.h"
#include "common/saved_keys.h"
#include "common/sound_controller.h"
#include "platform/anim/animator.h"
#include "platform/core/compat.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/math_util.h"
#include "platform/core/time.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_label.h"
#include "progress/progress_bar.h"
#include "run/game_controller.h"
#include "run/player_controller.h"

namespace {

constexpr int kCoinDigits = 3;
constexpr int kDistanceDigits = 6;
// Bonus jet packs come at coinBoost times this, and coinBoost triples each time: 200, 600, 1800,
// 5400 coins.
constexpr int kCoinsPerBoost = 200;
constexpr int kBoostGrowth = 3;
constexpr int kLastSpeedStep = 5;  // steps 0..5 may still be given: six in all
// With the spacing below, the steps fall due just past 1000, 3000, 5000, 7000, 9000 and 11000.
constexpr float kFirstStepDistance = 1000.0f;
constexpr float kStepSpacing = 2000.0f;
// Multiplied by the step's number, so addSpeed gets 0.1 for the first step and 0.6 for the sixth.
constexpr float kStepSpeed = 0.1f;
constexpr float kNoticeSeconds = 3.0f;
constexpr float kMissionNoticeSeconds = 4.0f;

struct MissionNotice {
    // Still to do in this mission; zero or less counts as finished.
    SavedKey<int> remaining;
    // A notice shows only while this is kNoticeArmed; showing it moves the flag to kNoticeShown.
    SavedKey<int> flag;
    const char* message;
};

// Tested in this order; the first finished mission whose flag is armed shows its notice.
constexpr MissionNotice kMissionNotices[] = {
    {Keys::MissionCoinsCount, Keys::CollectCoins, "Collect Coins Completed"},
    {Keys::MissionMagnetPowerCount, Keys::MagnerPower, "Collect Magnet Power Completed"},
    {Keys::MissionFlyPowerCount, Keys::FlyPower, "Collect JetPack Power Completed"},
    {Keys::Mission2XPowerCount, Keys::TwoXPower, "Collect Coin Multiplier Power Completed"},
    {Keys::MissionJumpPowerCount, Keys::JumpPower, "Collect Extra Jump Power Completed"},
    {Keys::MissionRollSlideCount, Keys::RollSlide, "Slide and Roll Completed"},
    {Keys::MissionDestroyBarrelCount, Keys::Barrel, "Destroy Barrels Completed"},
    {Keys::MissionDestroyPotsCount, Keys::Pots, "Destroy Pots Completed"},
    {Keys::MissionJumpCount, Keys::JumpCount, "Jump Completed"},
};
constexpr int kNoticeArmed = 1;
constexpr int kNoticeShown = 2;

// `value` in decimal, left-padded with "0" to at least `digits`; no allocation once grown.
void showPadded(eng::UiLabel* label, long long value, int digits) {
    // The width is a minimum, so with three digits 7 shows as "007" and 1234 keeps all its digits.
    if (!label) return;
    char buf[32];
    const int n = std::snprintf(buf, sizeof buf, "%0*lld", digits, value);
    // snprintf returns a negative number on failure, which would become a huge length; the label
    // is emptied instead.
    label->setText(std::string_view(buf, n > 0 ? static_cast<std::size_t>(n) : 0));
}

// Nearest integer, halves to the even neighbour (the default rounding mode).
long long nearest(float v) { return std::llrint(v); }

// Also reached from delayed calls, seconds after the notice appeared, so the animator is tested
// for destruction as well as for null.
void fire(eng::Animator* animator, const char* trigger) {
    if (animator && !animator->isDestroyed()) animator->setTrigger(trigger);
}

void setShown(eng::GameObject* o, bool shown) {
    if (o) o->setActive(shown);
}

void playSound(const char* name) {
    if (SoundController::Static) SoundController::Static->playSoundFromName(name);
}

}  // namespace

void Pim_IngameUiControl::OnEnable() {
    // TODO: switch the magnet's pull off (coinControl.isONMagetPower) and give every coin its
    // normal size (resetSize) once the coins' behaviour lands.
    coinsScript.clear();
    eng::GameObject::findGameObjectsWithTag("Coin", coinsScript);
    // The flag is class-wide and outlives this object, so a value left set by an earlier HUD would
    // keep the counters frozen.
    isGameEnd = false;
}

void Pim_IngameUiControl::Start() {
    isShowGameEndMenu = false;
    multiplierValue = static_cast<float>(Saved::get(Keys::MultiplierCount_Ingame));
    registerInstance();
    IngameHudPort::Static = this;
    inGameDistance = 0.0f;
}

void Pim_IngameUiControl::OnDestroy() {
    // Clears the port only if it still points here, so a HUD that registered later is not unhooked
    // when this one goes.
    if (IngameHudPort::Static == this) IngameHudPort::Static = nullptr;
}

void Pim_IngameUiControl::Update() {
    const GameController* gc = GameController::Static;
    if (!gc || gc->currentGameState != GameState::Playing) return;
    // Time scale 0 stops the counters but not the clock test below, as the continue clock runs on
    // unscaled time.
    if (!isGameEnd && eng::Time::timeScale() != 0.0f) {
        Completed_MissionsIndications();
        Coins_IngameCount();
        Multiplier_IngameCount();
        Distance_IngameCount();
    }
    // The exact comparison works because Countdown clamps the fill to 1. isShowGameEndMenu keeps
    // the switch from repeating each frame while the bar stays full.
    if (ClockFillBar && ClockFillBar->fillAmount() == 1.0f && isGameEnd && !isShowGameEndMenu) GameEnd();
}

void Pim_IngameUiControl::Completed_MissionsIndications() {
    for (const MissionNotice& row : kMissionNotices) {
        if (Saved::get(row.remaining) > 0 || Saved::get(row.flag) != kNoticeArmed) continue;
        if (missionCompletedText) missionCompletedText->setText(row.message);
        fire(moveIndicatorAnim, "NewPosition");
        invoke(ENG_SELF(MissionIndicatorMove_Start), kMissionNoticeSeconds);
        // Without this the same mission would match again next frame, restart its notice and block
        // the rows after it.
        Saved::set(row.flag, kNoticeShown);
        return;  // one notice a frame; the others wait
    }
}

void Pim_IngameUiControl::MissionIndicatorMove_Start() { fire(moveIndicatorAnim, "Previous"); }

void Pim_IngameUiControl::Coins_IngameCount() {
    showPadded(coinsCountText, inGameCoinCount, kCoinDigits);
    // A count that jumps past the threshold between two frames never meets it again.
    if (inGameCoinCount != coinBoost * kCoinsPerBoost) return;
    eng::Log::info("-----coinBoost----------" + std::to_string(coinBoost));
    // Raised at once because the count can stay at 200 for many frames; with the threshold now at
    // 600, those frames ask for nothing more.
    coinBoost *= kBoostGrowth;
    if (GameController::Static) GameController::Static->GenerateJetPackPower();
}

void Pim_IngameUiControl::Multiplier_IngameCount() {
    if (!multiplierCountText) return;
    char buf[32] = {'x', ' '};
    const auto r = eng::compat::toChars(buf + 2, buf + sizeof buf, multiplierValue);
    // The digits are written after the two prefix characters with no terminator relied on, so the
    // length is taken from the end pointer.
    multiplierCountText->setText(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)));
}

void Pim_IngameUiControl::Distance_IngameCount() {
    // Per rendered frame, without the frame time: the game renders at 60 frames a second.
    inGameDistance += multiplierValue * eng::Time::timeScale();
    showPadded(distanceCountText, nearest(inGameDistance), kDistanceDigits);
    if (addSpped > kLastSpeedStep) return;
    if (!(inGameDistance > kStepSpacing * static_cast<float>(addSpped) + kFirstStepDistance)) return;
    PlayerController* runnerNow = runner();
    if (!runnerNow || runnerNow->isRecoverySpeed) return;  // the step waits for the recovery
    // Counted before use, so the first step passes 0.1 and not 0. At most one step is given per
    // frame.
    addSpped += 1;
    runnerNow->addSpeed(kStepSpeed * static_cast<float>(addSpped));
}

PlayerController* Pim_IngameUiControl::runner() {
    // An empty handle is looked up again on every call, so a runner that appears late is still
    // found; until then the result is null.
    if (!pc) {
        eng::GameObject* player = eng::GameObject::findWithTag("Player");
        pc = player ? player->getComponent<PlayerController>() : nullptr;
    }
    return pc.get();
}

void Pim_IngameUiControl::ContinueScreen() {
    eng::Log::info("===ContinueScreen====");
    // Stops the counters from the next Update on and lets a full clock lead to the results.
    isGameEnd = true;
    playSound("GameOver");
    if (PimEvents::CheckIfVideoAvailable.hasSubscribers()) PimEvents::CheckIfVideoAvailable.raise();
    setShown(continueScreen, true);
    fire(InGameAnimator, "ClockAnim");
    setShown(HUD, false);
    // A second crash starts a fresh clock; the old one must not finish it early.
    if (mClock) stopCoroutine(mClock);
    mClock = startCoroutine(Countdown());
}

eng::Routine Pim_IngameUiControl::Countdown() {
    float t = 0.0f;
    for (;;) {
        // The rate is 0.05 at either end and 0.55 at the middle. Without the added 0.05 it would
        // be zero at t = 0 and the clock would never start.
        t += eng::Time::unscaledDeltaTime() * ((0.5f - std::fabs(0.5f - t)) + 0.05f);
        if (ClockFillBar) ClockFillBar->setFillAmount(eng::clamp01(t));
        co_await eng::WaitNextFrame{};
        if (t >= 1.0f) break;
    }
}

void Pim_IngameUiControl::stopContinueClock() {
    if (mClock) stopCoroutine(mClock);
    mClock = 0;
    // Update takes a full bar together with isGameEnd as time up, so the bar must not stay full.
    if (ClockFillBar) ClockFillBar->setFillAmount(0.0f);
}

void Pim_IngameUiControl::GameEnd() {
    isShowGameEndMenu = true;
    // The results bring the banner up as they come up (every way to them does).
    setShown(GameEndMenuParent, true);
    setShown(HUD, false);
    setShown(continueScreen, false);
}

// The HUD side resumes even if no runner is found. Coins and distance are not reset here, and the
// clock is stopped before isGameEnd is cleared.
void Pim_IngameUiControl::OnRespwan() {
    if (eng::GameObject* player = eng::GameObject::findWithTag("Player"))
        if (PlayerController* p = player->getComponent<PlayerController>()) p->RespwanPlayer();
    stopContinueClock();
    setShown(continueScreen, false);
    isGameEnd = false;
    setShown(HUD, true);
}

// Does not stop the clock: Countdown runs on this component, not on the screen being hidden.
void Pim_IngameUiControl::UnsufficeCoins() {
    setShown(continueScreen, false);
    setShown(unSufficentCoins, true);
}

void Pim_IngameUiControl::UpdateProjectileCountText(int count) {
    if (ProjectileCountText) ProjectileCountText->setNumber(count);
}

void Pim_IngameUiControl::setPowerUpIndicatorText(std::string_view text) {
    if (powerUpIndicatorText) powerUpIndicatorText->setText(text);
}

void Pim_IngameUiControl::ShowPowerIndicatorAnim() {
    fire(powerIndicatorAnim, "ShowPowerUp");
    invoke(ENG_SELF(HidePowerIndicatorAnim), kNoticeSeconds);
}

void Pim_IngameUiControl::HidePowerIndicatorAnim() { fire(powerIndicatorAnim, "HidePowerUps"); }

void Pim_IngameUiControl::ShowHighestIndicatorAnim() {
    fire(highestScoreAnim, "ShowHighestScore");
    // Rounded the same way as the running distance, but without the zero padding.
    if (highestScoreText) highestScoreText->setNumber(nearest(Saved::get(Keys::BestDistance)));
    invoke(ENG_SELF(HideHighestIndicatorAnim), kNoticeSeconds);
}

void Pim_IngameUiControl::HideHighestIndicatorAnim() { fire(highestScoreAnim, "HideHighestScore"); }

void Pim_IngameUiControl::showPowerBadge(PowerUpKind kind, bool shown) {
    switch (kind) {
        case PowerUpKind::Magnet: setShown(magnetIndicator, shown); break;
        case PowerUpKind::Multiplier: setShown(multiplierIndicator, shown); break;
        case PowerUpKind::JumpMode: setShown(playerInJumpIndicator, shown); break;
        case PowerUpKind::FlyMode: setShown(playerInFlyIndicator, shown); break;
    }
}

void Pim_IngameUiControl::setPowerBarFill(PowerUpKind kind, float fill) {
    if (!progressBarScript) return;
    // Stays null for a kind with no bar assigned, and the fill is then dropped.
    eng::UiImage* bar = nullptr;
    switch (kind) {
        case PowerUpKind::Magnet: bar = progressBarScript->magnetProgressBar; break;
        case PowerUpKind::Multiplier: bar = progressBarScript->multiplierProgressBar; break;
        case PowerUpKind::JumpMode: bar = progressBarScript->jumpModeProgressbar; break;
        case PowerUpKind::FlyMode: bar = progressBarScript->flyModeProgressBar; break;
    }
    if (bar) bar->setFillAmount(fill);
}

// Unlike GameEnd, leaves isShowGameEndMenu and the continue screen as they are.
void Pim_IngameUiControl::showGameEndMenu() {
    setShown(GameEndMenuParent, true);
    setShown(HUD, false);
}
