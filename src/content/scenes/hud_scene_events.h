// Scene events around the HUD. BestDistanceNotice shows the best-distance notice once a run, the
// frame the run's distance passes the stored best (not on a first run, which has none to beat).
// DebugScreenDriver, added only when asked for on the command line, walks a run to one of the
// in-run screens through the game's own paths, so a screenshot can show it; "missions" keeps the
// run from starting and opens the missions panel over the menu world. Once there it can make
// menu-navigation presses (arrows, Enter) so a shot shows the focus.
#pragma once
#include <string_view>
#include <vector>

#include "platform/input/input.h"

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

enum class DebugScreen { None, Pause, Continue, NoCoins, Results, Notices, Store, Pets, Missions };

// Parses a --debug-screen value ("pause", "continue", "nocoins", "results", "notices", "store", "pets",
// "missions").
bool parseDebugScreen(std::string_view name, DebugScreen& out);
// The menu's screens (store, pets, missions) are shown before any run, and no run starts by itself.
inline bool isMenuDebugScreen(DebugScreen s) {
    return s == DebugScreen::Store || s == DebugScreen::Pets || s == DebugScreen::Missions;
}
// The screen every run scene of this process walks to (None: play normally).
void setDebugScreen(DebugScreen screen);
DebugScreen debugScreen();

// A menu-navigation press the driver makes: an arrow, or Enter.
struct DebugKey {
    bool enter = false;
    eng::Direction direction = eng::Direction::Down;
};
// Parses a --debug-keys list: "left", "right", "up", "down" or "enter", separated by commas.
bool parseDebugKeys(std::string_view list, std::vector<DebugKey>& out);
void setDebugKeys(std::vector<DebugKey> keys);

class DebugScreenDriver : public eng::Component {
public:
    DebugScreen target = DebugScreen::None;
    // Made one every keyGap real seconds once the screen is up (the --debug-keys list by default).
    std::vector<DebugKey> keys;
    float keyGap = 0.25f;
    // Seconds of real time in the run before the walk starts.
    float runFor = 2.0f;

    void Awake() override;
    void Update() override;

private:
    void crash();
    void pressKeys();
    std::size_t mKeysDone = 0;
    float mKeyWait = 0.0f;
    void openMenuScreen(MainMenuScreens& menu);
    float mPlaying = 0.0f;
    int mStep = 0;
    float mWait = 0.0f;
};

}  // namespace content
