// What the run (runner, run controller, throw input) and the advert components reach in the HUD
// above them: the continue screen and its resume, the counters, the power-up badges, bars and notice. The HUD implements it and
// registers itself in Static before its first frame; it clears Static when it is torn down.
#pragma once
#include <string_view>

#include "platform/core/static_reset.h"

enum class PowerUpKind { Magnet = 0, Multiplier = 1, JumpMode = 2, FlyMode = 3 };

class IngameHudPort {
public:
    static inline IngameHudPort* Static = nullptr;
    // The HUD's class-wide flags (Pim_IngameUiControl.isGameEnd / canShowVideo): the run is
    // stopped at the continue screen and its clock may end the run; a video may be offered.
    static inline bool isGameEnd = false;
    static inline bool canShowVideo = true;

    // Stops the run at the continue screen and starts its clock.
    virtual void ContinueScreen() = 0;
    // Shows the ball count.
    virtual void UpdateProjectileCountText(int count) = 0;
    // The run's coin count as the HUD shows and the results bank it.
    virtual void setInGameCoinCount(int coins) = 0;
    // The distance factor (doubled by the multiplier pickup, restored at its end).
    virtual float getMultiplierValue() const = 0;
    virtual void setMultiplierValue(float value) = 0;
    // The power-up notice: its text, then the slide-in.
    virtual void setPowerUpIndicatorText(std::string_view text) = 0;
    virtual void ShowPowerIndicatorAnim() = 0;
    // A power-up's badge and its bar's fill (0..1).
    virtual void showPowerBadge(PowerUpKind kind, bool shown) = 0;
    virtual void setPowerBarFill(PowerUpKind kind, float fill) = 0;
    // The runner's own game end: the results screen replaces the counters.
    virtual void showGameEndMenu() = 0;
    // A rewarded video watched to the end resumes the run: the runner respawns, the continue
    // screen closes and the counters come back.
    virtual void OnRespwan() = 0;

    static void reset() {
        Static = nullptr;
        isGameEnd = false;
        canShowVideo = true;
    }

protected:
    ~IngameHudPort() = default;
};

ENG_RESET_STATICS(&IngameHudPort::reset);
