// Scene events around the HUD. BestDistanceNotice shows the best-distance notice once a run, the
// frame the run's distance passes the stored best (not on a first run, which has none to beat).
// DebugScreenDriver, added only when asked for on the command line, walks a run to one of the
// in-run screens through the game's own paths, so a screenshot can show it; or, for the front
// end's targets, opens the tutorial or the countdown at the run's start, walks the carousel
// along its stops (no run starts), or shows the credits.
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

enum class DebugScreen {
    None, Pause, Continue, NoCoins, Results, Notices, Settings, Credits, Exit, Video, Store, Pets, Missions, Console,
    VideoContinue, SignIn, SignedIn, Share, Leaderboard, Tutorial, CountDown, Carousel,
    Count  // not a screen: how many there are (a replay's start value is checked against it)
};

// Parses a --debug-screen value ("pause", "continue", "nocoins", "results", "notices", "console",
// "videocontinue", the results screen's social steps "signin", "signedin", "share", "leaderboard",
// the menu's "settings", "credits", "exit", "video", "store", "pets", "missions", and the front
// end's "tutorial", "countdown", "carousel").
bool parseDebugScreen(std::string_view name, DebugScreen& out);
// The menu's own screens, opened from the main menu instead of starting a run.
inline bool isMenuDebugScreen(DebugScreen s) {
    return s == DebugScreen::Settings || s == DebugScreen::Credits || s == DebugScreen::Exit ||
           s == DebugScreen::Video || s == DebugScreen::Store || s == DebugScreen::Pets ||
           s == DebugScreen::Missions;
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
    // Seconds of real time in the main menu before a menu screen is opened.
    float menuFor = 0.3f;

    void Awake() override;
    void Update() override;

private:
    void crash();
    bool inMenu() const;
    void openMenuScreen();
    // The buttons the social targets press in turn once the results' buttons show; a later one
    // that is already there skips those before it ("A|B": whichever of the two is shown).
    bool pressNext();
    std::vector<std::string_view> mPresses;
    void front();
    void pressKeys();
    std::size_t mKeysDone = 0;
    float mKeyWait = 0.0f;
    float mPlaying = 0.0f;
    int mStep = 0;
    float mWait = 0.0f;
    bool mPressedPlay = false;
};

}  // namespace content
