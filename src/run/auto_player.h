// The look-ahead player behind --autoplay: an attract mode in the window, and long unattended runs
// headless. At the start of every frame, before the game reads its input, it looks down the three
// lanes with ray casts, sorts what it meets by the game's own tags (obstacles, cars, animals,
// barrels, pots, pads, coins, pickups), follows moving ones from frame to frame, lets the planner
// choose, and presses the keys a player would (arrows, Space) through eng::Input. Between runs it
// answers the screens by button name: a paid continue when the wallet holds the price, otherwise
// the decline, then "PlayAgain" once the results show it, so it never stops by itself. One log
// line per run end ("autoplay: run ...") gives its length, distance, coins, crashes, continues
// and power-ups. A hook may act just before each next run starts (shopping, a scene reload for
// the soak).
#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/app/frame_system.h"
#include "platform/core/handle.h"
#include "platform/input/input.h"
#include "run/autoplay_planner.h"

namespace eng {
class Collider;
class GameObject;
}

class GameController;
class PlayerController;

class AutoPlayer : public eng::FrameSystem {
public:
    struct RunRecord {
        float distance = 0.0f;  // track units from the end of the entrance to where the run ended
        float seconds = 0.0f;   // game seconds spent running (the screens between crashes left out)
        int coins = 0;
        int crashes = 0;
        int continues = 0;
        int powerUps = 0;       // magnets, multipliers, jump shoes and jet packs picked up
        bool finished = true;   // false: still going when the process ended
    };

    // Frames a button must have been on screen before it is pressed: a player's reaction.
    int buttonDelayFrames = 24;
    // How far ahead the lanes are looked at, in track units.
    float lookAhead = 90.0f;
    // 0: plays as well as it can. N: every Nth move it wants to make, it looks away instead and
    // presses nothing for `blunderFrames` frames (tests that need crashes; a clumsier show).
    int blunderEvery = 0;
    int blunderFrames = 40;
    // Paid continues taken in one run at most; after that a crash is declined. Negative: no limit.
    int continuesPerRun = -1;
    // Called just before the button that starts the next run is pressed (the results' "PlayAgain",
    // the main menu's "PlayButton"); main's --autoplay-shop buys something there. Null: nothing.
    void (*beforeNextRun)() = nullptr;

    AutoPlayer();

    void beginFrame() override;
    // Logs the run still going, if any (the process is about to end).
    void finish();

    const std::vector<RunRecord>& runs() const { return mRuns; }
    // Keys pressed and buttons pressed so far (tests and the log).
    int keyPresses() const { return mKeyPresses; }
    int buttonPresses() const { return mButtonPresses; }

private:
    struct Track {
        eng::Handle<eng::Collider> collider;
        glm::vec3 centre{0.0f};
        int frame = -1;
    };

    void releaseKeys();
    void press(eng::Key key);
    void followRun(GameController* gc, PlayerController* runner);
    void endRun(bool finished);
    void steer(PlayerController& runner);
    void look(const PlayerController& runner, float forwardSpeed);
    void add(const eng::Collider* collider, const PlayerController& runner);
    autoplay::RunnerSnapshot snapshot(const PlayerController& runner) const;
    void throwAtBreakables(const PlayerController& runner, const autoplay::RunnerSnapshot& snap);
    void answerScreens(GameController* gc);
    int runCoins(const PlayerController* runner) const;
    static int powerUpCounts();

    autoplay::Planner mPlanner;
    std::vector<autoplay::Thing> mThings;
    std::vector<const eng::Collider*> mSeen;
    std::vector<Track> mTracks, mNextTracks;
    std::vector<eng::Key> mHeld;
    int mFrame = 0;
    int mMovesWanted = 0;
    int mLookingAwayUntil = 0;
    float mLastThrowTime = -10.0f;

    // Buttons: the one to press on screen and since when; nothing is pressed twice in a row too quickly.
    eng::Handle<eng::GameObject> mShownButton;
    int mShownSince = 0;
    int mLastButtonFrame = -1000;
    eng::Handle<GameController> mReloadAsked;  // the run scene whose "PlayAgain" was pressed

    // The run being followed.
    eng::Handle<GameController> mRunController;
    eng::Handle<PlayerController> mRunner;
    bool mRunActive = false;
    bool mWasUp = false;  // the runner ran at the last frame
    float mStartZ = 0.0f;
    float mEndZ = 0.0f;
    int mStartWallet = 0;
    int mStartPowerUps = 0;  // the power-up missions' remaining counts at the start, summed
    RunRecord mCurrent;
    std::vector<RunRecord> mRuns;
    int mKeyPresses = 0;
    int mButtonPresses = 0;
};
