// Replay files in the data folder: runs saved from the results screen (replays/), the runs that
// beat the best distance (replays/best/), and the replay behind each leaderboard entry
// (replays/best/entry-<id>.lcreplay). An entry is verified when its replay, re-simulated in a
// second copy of the game ("lanecats --verify"), reaches the distance the entry shows; file
// names are made here from numbers, never from outside text.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "content/replay/run_replays.h"
#include "platform/backend/posix/child_run.h"
#include "platform/replay/replay_data.h"
#include "platform/services/score_table.h"

namespace content {

struct ReplayVerdict {
    enum class State { Verified, Unverified, NoReplay };
    State state = State::NoReplay;
    std::string why;  // what the check found, one line
    bool verified() const { return state == State::Verified; }
};

class ReplayStore {
public:
    static constexpr const char* kExtension = ".lcreplay";

    explicit ReplayStore(std::string dataDir) : mDataDir(std::move(dataDir)) {}

    std::string folder() const { return mDataDir + "/replays"; }
    std::string bestFolder() const { return folder() + "/best"; }

    // Writes the replay under a fresh name (date, time and distance) in replays/ or replays/best/;
    // the path, or empty (logged) when it cannot be written.
    std::string save(const eng::ReplayData& run) const;
    std::string keepBest(const eng::ReplayData& run) const;

    // The leaderboard's hook: where entry `entry` (its row id) keeps its run, keeping a run there,
    // or copying an already kept file (RunReplays::lastBestReplay()) there.
    std::string entryPath(int64_t entry) const;
    bool keepForEntry(int64_t entry, const eng::ReplayData& run) const;
    bool attachToEntry(int64_t entry, const std::string& replayPath) const;

    // Checks an entry that shows `distance` by re-simulating its replay in a child process
    // running `exe` (empty: this program) with --verify; blocks up to `seconds`
    // (ReplayVerifyJob checks without blocking).
    ReplayVerdict verifyEntry(int64_t entry, float distance, double seconds = 600.0, const std::string& exe = {}) const;
    // The same in this process: resets the engine, so only where no game runs (tools, tests).
    ReplayVerdict verifyEntryInProcess(int64_t entry, float distance) const;

    // Where the best run kept under this id (a file name in replays/best/) is; empty for an id
    // that is not such a plain name (the id comes from the save's database).
    std::string bestReplayPath(const std::string& replayId) const;
    // The leaderboard's check of a score row: its replay re-simulated in a second copy of the
    // game, polled on the service queue; `done` hears Verified or Unverified (Unchecked when the
    // check could not run to its end here, so it may be asked again).
    void checkScore(const eng::ScoreRow& row, std::function<void(eng::ScoreCheck)> done, std::string exe = {}) const;

    // Whether a replay's recorded distance is the one an entry shows: the same, or the same in
    // whole units (leaderboards keep whole ones).
    static bool sameDistance(float recorded, float shown);

private:
    std::string freshPath(const std::string& folder, const eng::ReplayData& run, const char* prefix) const;
    std::string mDataDir;
};

// One entry's check in a second copy of the game, polled once a frame so nothing waits on it.
class ReplayVerifyJob {
public:
    // `exe`: the game to run; empty for this very program.
    bool start(const std::string& replayPath, float shownDistance, std::string exe = {});
    // True once the check is over; verdict() then holds.
    bool poll();
    const ReplayVerdict& verdict() const { return mVerdict; }

private:
    eng::ChildRun mChild;
    std::string mPath;
    float mShown = 0.0f;
    bool mDone = false;
    ReplayVerdict mVerdict;
};

}  // namespace content
