// Every run recorded, and one played back. A run is one life of the run scene: each time it
// loads, the random generator is reseeded from a run seed drawn from it (so a --seed process
// still repeats, and each run can be replayed alone) and a tape starts with the game's start
// values and the save as they are; the run's frames follow, whether it starts by itself or from
// the menu's "PlayButton", until its results come up. Playing back, the first load of the run
// scene puts a replay's start back and its frames then drive the game instead of live input.
#pragma once
#include <string>

#include "platform/replay/replay_data.h"

namespace content {

// Result names in the replay file.
inline constexpr const char* kResultDistance = "distance";
inline constexpr const char* kResultCoins = "coins";

struct ReplayOutcome {
    bool started = false;         // the run scene loaded and the replay took over
    bool reachedResults = false;  // its results came up
    float distance = 0.0f;
    int coins = 0;
    bool recorded = false;        // the replay holds a result to compare with
    float recordedDistance = 0.0f;
    int recordedCoins = 0;
    uint32_t frames = 0;          // of the replay, played when it ended
    // The results came up with the very distance and coins the recording reached.
    bool matches() const;
    // "distance D coins C (recorded D2 C2): ok", or what went wrong instead.
    std::string describe() const;
};

class RunReplays {
public:
    // Records every run from now on. `dataDir`: where replays/ is (empty: nothing is written,
    // runs are only kept in memory); `keepEvery`: each run's replay is written there as its
    // results come up (--save-replays). The replay of a run that beats the best distance is
    // always kept, in replays/best/.
    static void recordRuns(const std::string& dataDir, bool keepEvery);
    // Plays `replay` back from the first load of the run scene on.
    static void playBack(eng::ReplayData replay);
    static bool playing();
    // Runs are recorded and can be written to a data folder (the results' save button).
    static bool keepsReplays();

    // The results screen came up (once per run): a recording ends there, a replay is judged.
    static void resultsShown(float distance, int coins, bool newBest);

    // The run whose results are up (or were last), as a replay; null before the first.
    static const eng::ReplayData* lastRun();
    // Writes lastRun() to replays/ once (the same path on later calls); empty when there is no
    // run to save or it cannot be written (logged).
    static std::string saveLastRun();
    // Where the last best run's replay was kept (for the leaderboard entry); empty if none.
    static const std::string& lastBestReplay();

    // Playback: over once the results came up or the replay's frames ran out.
    static bool playbackDone();
    static const ReplayOutcome& outcome();

    static void reset();
};

}  // namespace content
