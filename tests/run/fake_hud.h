// A stand-in for the HUD: implements the run's port, records every call and keeps the values a
// real HUD would show, so run tests can check what the run asked of it.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "run/ingame_hud_port.h"

namespace runtest {

class FakeHud : public IngameHudPort {
public:
    // Register with `IngameHudPort::Static = &hud` once the engine has been reset.
    ~FakeHud() {
        if (Static == this) Static = nullptr;
    }

    void ContinueScreen() override {
        ++continueScreens;
        isGameEnd = true;
        calls.push_back("ContinueScreen");
    }
    void UpdateProjectileCountText(int count) override {
        projectileText = count;
        calls.push_back("UpdateProjectileCountText");
    }
    void setInGameCoinCount(int coins) override { inGameCoinCount = coins; }
    float getMultiplierValue() const override { return multiplierValue; }
    void setMultiplierValue(float value) override { multiplierValue = value; }
    void setPowerUpIndicatorText(std::string_view text) override { notices.emplace_back(text); }
    void ShowPowerIndicatorAnim() override { ++noticeAnims; }
    void showPowerBadge(PowerUpKind kind, bool shown) override { badges[index(kind)] = shown; }
    void setPowerBarFill(PowerUpKind kind, float fill) override {
        bars[index(kind)] = fill;
        ++barFills[index(kind)];
    }
    void showGameEndMenu() override { calls.push_back("showGameEndMenu"); }
    void OnRespwan() override {
        ++respawns;
        calls.push_back("OnRespwan");
    }

    static std::size_t index(PowerUpKind kind) { return static_cast<std::size_t>(kind); }
    bool badge(PowerUpKind kind) const { return badges[index(kind)]; }
    float bar(PowerUpKind kind) const { return bars[index(kind)]; }

    int continueScreens = 0;
    int respawns = 0;
    int projectileText = -1;
    int inGameCoinCount = 0;
    float multiplierValue = 1.0f;
    std::vector<std::string> notices;
    int noticeAnims = 0;
    std::array<bool, 4> badges{};
    std::array<float, 4> bars{0.0f, 0.0f, 0.0f, 0.0f};
    std::array<int, 4> barFills{};
    std::vector<std::string> calls;
};

}  // namespace runtest
