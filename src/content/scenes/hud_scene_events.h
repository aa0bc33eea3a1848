// Scene events around the HUD. BestDistanceNotice shows the best-distance notice once a run, the
// frame the run's distance passes the stored best (not on a first run, which has none to beat).
// DebugScreenDriver, added only when asked for on the command line, walks a run to one of the
// in-run screens through the game's own paths, so a screenshot can show it.
#pragma once
#include <string_view>
#include <vector>

#include "platform/core/component.h"

namespace content {

class BestDistanceNotice : public eng::Component {
public:
    void Start() override;
    void Update() override;

private:
    float mBest = 0.0f;
    bool mShown = false;
};

enum class DebugScreen { None, Pause, Continue, NoCoins, Results, Notices, SignIn, SignedIn, Share, Leaderboard };

// Parses a --debug-screen value ("pause", "continue", "nocoins", "results", "notices", and the
// results screen's social steps: "signin" (the consent screen), "signedin" (continued: the
// invite button), "share" (the share notice), "leaderboard" (signed in, the board).
bool parseDebugScreen(std::string_view name, DebugScreen& out);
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
    // The buttons the social targets press in turn once the results' buttons show; a later one
    // that is already there skips those before it ("A|B": whichever of the two is shown).
    bool pressNext();
    std::vector<std::string_view> mPresses;
    float mPlaying = 0.0f;
    int mStep = 0;
    float mWait = 0.0f;
};

}  // namespace content
