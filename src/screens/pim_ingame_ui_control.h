// The heads-up display of a run. Besides the coin, distance and multiplier counters it owns three
// pieces of run logic: it counts the run's distance (the results read it here), gives the
// runner's six speed steps as the distance grows, and asks for a bonus jet pack each time the
// coin count reaches a growing threshold. It also shows the power-up, best-distance and mission
// notices, the continue screen with its clock after a crash, and the results when the clock runs
// out. The run reaches it through IngameHudPort; it lives on an object that stays active all run.
#pragma once
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/static_reset.h"
#include "run/ingame_hud_port.h"

namespace eng {
class Animator;
class GameObject;
class UiImage;
class UiLabel;
}  // namespace eng

class PlayerController;
class ProgressBar;

class Pim_IngameUiControl : public eng::Component, public IngameHudPort {
public:
    // Scene settings: the screens it switches.
    eng::GameObject* GameEndMenuParent = nullptr;
    eng::GameObject* HUD = nullptr;
    eng::GameObject* continueScreen = nullptr;
    // Coins of this run, written by the runner on every coin.
    int inGameCoinCount = 0;
    // Distance of this run: multiplier x time scale per rendered frame.
    float inGameDistance = 0.0f;
    eng::UiLabel* coinsCountText = nullptr;
    eng::UiLabel* distanceCountText = nullptr;
    eng::UiLabel* missionCompletedText = nullptr;
    eng::UiLabel* ProjectileCountText = nullptr;
    // The registered instance (IngameHudPort::Static is the same object, seen by the run).
    ENG_STATIC_INSTANCE(Pim_IngameUiControl, Static)
    // Power-up badges, shown and hidden by the runner.
    eng::GameObject* magnetIndicator = nullptr;
    eng::GameObject* multiplierIndicator = nullptr;
    eng::GameObject* playerInFlyIndicator = nullptr;
    eng::GameObject* playerInJumpIndicator = nullptr;
    // The not-enough-coins panel of the continue screen.
    eng::GameObject* unSufficentCoins = nullptr;
    // The power-up bars; the runner refills them through this.
    ProgressBar* progressBarScript = nullptr;
    // Moves the mission notice in ("NewPosition") and out ("Previous").
    eng::Animator* moveIndicatorAnim = nullptr;
    // Plays the continue clock ("ClockAnim").
    eng::Animator* InGameAnimator = nullptr;
    // The continue clock: a radial fill from 0 (just crashed) to 1 (time is up).
    eng::UiImage* ClockFillBar = nullptr;
    // The switch to the results has happened.
    bool isShowGameEndMenu = false;
    // isGameEnd and canShowVideo are IngameHudPort's class-wide flags, named here as the HUD's.
    using IngameHudPort::isGameEnd;
    // The coins found when the HUD became active.
    std::vector<eng::GameObject*> coinsScript;
    using IngameHudPort::canShowVideo;
    eng::UiLabel* multiplierCountText = nullptr;
    // The next bonus jet pack comes at coinBoost x 200 coins.
    int coinBoost = 1;
    // Distance factor; replaced by "MultiplierCount_Ingame" before the first frame.
    float multiplierValue = 0.1f;
    // Speed steps given so far.
    int addSpped = 0;
    // The runner, looked up by the tag "Player" when first needed.
    eng::Handle<PlayerController> pc;
    eng::Animator* powerIndicatorAnim = nullptr;
    eng::Animator* highestScoreAnim = nullptr;
    eng::UiLabel* powerUpIndicatorText = nullptr;
    eng::UiLabel* highestScoreText = nullptr;

    // What the run calls (IngameHudPort).
    void ContinueScreen() override;
    void UpdateProjectileCountText(int count) override;
    void setInGameCoinCount(int coins) override { inGameCoinCount = coins; }
    float getMultiplierValue() const override { return multiplierValue; }
    void setMultiplierValue(float value) override { multiplierValue = value; }
    void setPowerUpIndicatorText(std::string_view text) override;
    void ShowPowerIndicatorAnim() override;
    void showPowerBadge(PowerUpKind kind, bool shown) override;
    void setPowerBarFill(PowerUpKind kind, float fill) override;
    void showGameEndMenu() override;

    // Resumes the run after a rewarded video watched to the end.
    void OnRespwan() override;
    // Swaps the continue screen for the not-enough-coins panel.
    void UnsufficeCoins();
    // Switches to the results.
    void GameEnd();
    void ShowHighestIndicatorAnim();
    void HidePowerIndicatorAnim();
    void HideHighestIndicatorAnim();
    void MissionIndicatorMove_Start();
    // The per-frame steps.
    void Completed_MissionsIndications();
    void Coins_IngameCount();
    void Multiplier_IngameCount();
    void Distance_IngameCount();
    void Score_IngameCount() {}
    // Stops the continue clock and empties it, so a continue already taken cannot end the run.
    void stopContinueClock();

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    ENG_METHODS(Pim_IngameUiControl, eng::Component, ENG_METHOD(Pim_IngameUiControl, ContinueScreen),
                ENG_METHOD(Pim_IngameUiControl, OnRespwan), ENG_METHOD(Pim_IngameUiControl, UnsufficeCoins),
                ENG_METHOD(Pim_IngameUiControl, GameEnd), ENG_METHOD(Pim_IngameUiControl, ShowPowerIndicatorAnim),
                ENG_METHOD(Pim_IngameUiControl, ShowHighestIndicatorAnim),
                ENG_METHOD(Pim_IngameUiControl, HidePowerIndicatorAnim),
                ENG_METHOD(Pim_IngameUiControl, HideHighestIndicatorAnim),
                ENG_METHOD(Pim_IngameUiControl, MissionIndicatorMove_Start),
                ENG_METHOD(Pim_IngameUiControl, Score_IngameCount))

private:
    // Fills the clock over about 4.8 s of real time, slow at both ends.
    eng::Routine Countdown();
    PlayerController* runner();

    eng::RoutineId mClock = 0;
};
