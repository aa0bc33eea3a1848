// Scene events around the HUD. BestDistanceNotice shows the best-distance notice once a run, the
// frame the run's distance passes the stored best (not on a first run, which has none to beat).
// DebugScreenDriver, added only when asked for on the command line, walks a run to one of the
// in-run screens through the game's own paths, so a screenshot can show it; "missions" keeps the
// run from starting and opens the missions panel over the menu world.
#pragma once
#include <string_view>

#include "platform/core/component.h"

class MainMenuScreens;

namespace content {

class BestDistanceNotice : public eng::Component {
public:
    void Start() override;
    void Update() override;

private:
    float mBest = 0.0f;
    bool mShown = false;
};

enum class DebugScreen { None, Pause, Continue, NoCoins, Results, Notices, Store, Pets, Missions, Console };

// Parses a --debug-screen value ("pause", "continue", "nocoins", "results", "notices", "console",
// "store", "pets", "missions").
bool parseDebugScreen(std::string_view name, DebugScreen& out);
// The menu's screens (store, pets, missions) are shown before any run, and no run starts by itself.
inline bool isMenuDebugScreen(DebugScreen s) {
    return s == DebugScreen::Store || s == DebugScreen::Pets || s == DebugScreen::Missions;
}
// The screen every run scene of this process walks to (None: play normally).
void setDebugScreen(DebugScreen screen);
DebugScreen debugScreen();

class DebugScreenDriver : public eng::Component {
public:
    DebugScreen target = DebugScreen::None;
    // Seconds of real time in the run before the walk starts.
    float runFor = 2.0f;

    void Update() override;

private:
    void crash();
    void openMenuScreen(MainMenuScreens& menu);
    float mPlaying = 0.0f;
    int mStep = 0;
    float mWait = 0.0f;
};

}  // namespace content
