// The four power-up bars of a run. While a power-up is on its bar drains in game time, at a speed
// set by the power value bought in the upgrade store, and the power-up ends when the bar is
// empty. Values below 4 drain at (4 - v) * 0.02 per second (16.7 s at 1, 25 s at 2, 50 s at 3);
// from 4 up the power-up lasts 50 + 5 * (v - 3) seconds, so every upgrade makes it longer.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/static_reset.h"

namespace eng {
class UiImage;
}

class PlayerController;

class ProgressBar : public eng::Component {
public:
    // Registered when created, so the menu flow reaches it before the HUD is first shown.
    ENG_STATIC_INSTANCE(ProgressBar, main)

    // The bars (scene settings): sprites whose fill amount (0..1) is the time left.
    eng::UiImage* magnetProgressBar = nullptr;
    eng::UiImage* multiplierProgressBar = nullptr;
    eng::UiImage* flyModeProgressBar = nullptr;
    eng::UiImage* jumpModeProgressbar = nullptr;
    // The runner of this run (the scene owns it).
    eng::Handle<PlayerController> playerScript;
    // Power values, read once before the first frame.
    int MagnetValue = 1;
    int MultiplerValue = 1;
    int JetpackValue = 1;
    int DoubleJumpValue = 1;

    // Called by the menu flow when a run is readied.
    void SetPlayerScript(PlayerController* runner);

    // Fill lost per second of game time at power value `v`.
    static float drainPerSecond(int v);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // Drains `bar` by `dt` seconds at value `v`; true when it is now empty.
    static bool drain(eng::UiImage* bar, int v, float dt);
};
