/*
 * Turns each load of the run scene into a replay, or drives one load from a stored replay,
 * according to the mode in one shared State. recordRuns and playBack set that mode and install the
 * hooks, so either must be called before the scene loads. The load hook then reseeds the random
 * streams and starts the tape, and resultsShown closes the run. A recording gets its result values
 * there and is written out if asked, while a playback has its outcome filled in for comparison
 * with the recorded one.
 */
#include "content/replay/run_replays.h"

#include <cmath>
#include <optional>
#include <cstdio>
#include <utility>

#include "content/replay/game_version.h"
#include "content/replay/replay_store.h"
#include "content/replay/run_setup.h"
#include "content/scenes/scene_builders.h"
#include "platform/app/frame_loop.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/fx/particle_system.h"
#include "platform/core/scene_manager.h"
#include "platform/core/static_reset.h"
#include "platform/replay/replay_tape.h"
#include "platform/storage/save_store.h"
#include "screens/game_end.h"

namespace content {
namespace {

enum class Mode { Off, Recording, Playing };

// In Off mode, which a fresh State has, the load hook and resultsShown do nothing.
struct State {
    Mode mode = Mode::Off;
    std::string dataDir;
    bool keepEvery = false;
    std::optional<eng::ReplayData> last;  // the run whose results came up last
    // Empty means the run in last has not been written yet, which is how saveLastRun knows whether
    // to write.
    std::string lastSavedPath;
    std::string lastBest;
    eng::ReplayData replay;  // the one to play, until its run scene loads
    ReplayOutcome outcome;
};

State& state() {
    static State s;
    return s;
}

// The longest float prints as a sign, 39 digits, a point and two decimals, 43 characters in all,
// so 48 bytes hold it with its terminator.
std::string twoDecimals(float v) {
    char text[48];
    std::snprintf(text, sizeof(text), "%.2f", static_cast<double>(v));
    return text;
}

// The game's generator and the particles' stream both start the run from its seed.
void seedRun(uint64_t seed) {
    eng::Random::initState(seed);
    eng::ParticleSystem::instance().setSeed(seed);
}

void startRecording() {
    // The run's own seed, drawn from the generator: a seeded process still repeats run for run.
    const uint64_t seed = eng::Random::nextBits();
    seedRun(seed);
    eng::ReplayData start;
    start.gameVersion = gameVersion();
    start.seed = seed;
    start.setup = collectRunSetup();
    for (const eng::SaveRecord& r : eng::SaveStore::records()) start.save.push_back({r.key, r.value});
    eng::ReplayTape::instance().record(std::move(start));
}

// The recorded results are read out of the replay before it is moved into the tape, since the
// pointers found in d.result do not survive the move.
void startPlaying(State& s) {
    eng::ReplayData& d = s.replay;
    seedRun(d.seed);
    applyRunSetup(d.setup);
    // The save as the run found it, in memory only: a replay changes nothing on the disk.
    eng::SaveStore::deleteAll();
    for (const eng::ReplayValue& v : d.save) {
        if (v.value.type == eng::SaveValueType::Float) {
            eng::SaveStore::setFloat(v.name, v.value.floatValue);
        } else {
            eng::SaveStore::setInt(v.name, v.value.intValue);
        }
    }
    s.outcome = ReplayOutcome{};
    s.outcome.started = true;
    const eng::ReplayValue* distance = eng::ReplayData::find(d.result, kResultDistance);
    const eng::ReplayValue* coins = eng::ReplayData::find(d.result, kResultCoins);
    // Both values must be there for a comparison; with just one of them the run counts as having
    // nothing recorded.
    s.outcome.recorded = distance && coins;
    if (distance) s.outcome.recordedDistance = distance->value.type == eng::SaveValueType::Float ? distance->value.floatValue
                                                                                                 : static_cast<float>(distance->value.intValue);
    if (coins) s.outcome.recordedCoins = coins->value.intValue;
    eng::ReplayTape::instance().play(std::move(d));
    d = eng::ReplayData{};
}

void onSceneLoad(int buildIndex) {
    if (buildIndex != kRunScene) return;
    State& s = state();
    if (s.mode == Mode::Recording) {
        startRecording();
    } else if (s.mode == Mode::Playing && !s.outcome.started) {
        startPlaying(s);
    }
}

// The results' hook for a run that beat the best distance: its recording ends there and its
// replay is kept; the kept file's name is the id its leaderboard row links to.
std::string keepBestRun(float distance, int coins) {
    // A copy, not a reference: resultsShown may overwrite lastBest, and a reference would then
    // compare equal to itself.
    const std::string before = state().lastBest;
    RunReplays::resultsShown(distance, coins, true);
    const std::string& now = state().lastBest;
    // An unchanged or empty path means no new file was kept, as when there is no data folder or a
    // replay is playing.
    if (now.empty() || now == before) return {};
    // A path such as "replays/best/run1" gives "run1"; a path with no slash is returned whole.
    const std::size_t slash = now.find_last_of('/');
    return slash == std::string::npos ? now : now.substr(slash + 1);
}

void install() {
    eng::SceneManager::setLoadHook(&onSceneLoad);
    GameEnd::keepBestRunReplay = &keepBestRun;
    // In-frame events (a bot's keys and clicks) replay where the bot fed them: after the UI.
    eng::FrameLoop::addSystem(&eng::ReplayTape::instance());
}

}  // namespace

bool ReplayOutcome::matches() const {
    // The distances are compared exactly, so 120.001 against 120.002 is a mismatch even though
    // describe prints both as 120.00.
    return reachedResults && recorded && distance == recordedDistance && coins == recordedCoins;
}

std::string ReplayOutcome::describe() const {
    if (!started) return "the run scene never loaded";
    const std::string recordedText =
        recorded ? "(recorded " + twoDecimals(recordedDistance) + " " + std::to_string(recordedCoins) + ")" : "(nothing recorded)";
    if (!reachedResults)
        return "no result: the run had not ended after the replay's " + std::to_string(frames) + " frames " + recordedText +
               ": mismatch";
    return "distance " + twoDecimals(distance) + " coins " + std::to_string(coins) + " " + recordedText + ": " +
           (matches() ? "ok" : "mismatch");
}

void RunReplays::recordRuns(const std::string& dataDir, bool keepEvery) {
    State& s = state();
    s.mode = Mode::Recording;
    s.dataDir = dataDir;
    s.keepEvery = keepEvery;
    install();
}

void RunReplays::playBack(eng::ReplayData replay) {
    State& s = state();
    s.mode = Mode::Playing;
    s.replay = std::move(replay);
    // Clearing the outcome also clears its started flag, without which onSceneLoad would not start
    // the new replay.
    s.outcome = ReplayOutcome{};
    install();
}

bool RunReplays::playing() { return state().mode == Mode::Playing; }

bool RunReplays::keepsReplays() { return state().mode == Mode::Recording && !state().dataDir.empty(); }

void RunReplays::resultsShown(float distance, int coins, bool newBest) {
    State& s = state();
    eng::ReplayTape& tape = eng::ReplayTape::instance();
    if (s.mode == Mode::Recording) {
        // The first call closes the tape and later ones for the same run return here, so a run
        // reported through keepBestRun and then again is not ended or saved twice.
        if (tape.mode() != eng::ReplayTape::Mode::Recording || tape.runEnded()) return;
        tape.endRun({eng::ReplayValue::number(kResultDistance, distance), eng::ReplayValue::integer(kResultCoins, coins)});
        s.last = tape.data();
        // Forgets the previous run's file; otherwise saveLastRun would return that old path and
        // never write this run.
        s.lastSavedPath.clear();
        if (s.dataDir.empty()) return;
        if (s.keepEvery) saveLastRun();
        // Independent of keepEvery: a best run with keepEvery set goes through both save and
        // keepBest.
        if (newBest) s.lastBest = ReplayStore(s.dataDir).keepBest(*s.last);
    } else if (s.mode == Mode::Playing && s.outcome.started && !s.outcome.reachedResults) {
        s.outcome.reachedResults = true;
        s.outcome.distance = distance;
        s.outcome.coins = coins;
        // The frame count is fixed here, since outcome() stops refreshing it once the results are
        // reached.
        s.outcome.frames = tape.framesPlayed();
    }
}

const eng::ReplayData* RunReplays::lastRun() {
    const State& s = state();
    return s.last ? &*s.last : nullptr;
}

std::string RunReplays::saveLastRun() {
    State& s = state();
    if (!s.last || s.dataDir.empty()) return {};
    // A save that returns an empty path leaves lastSavedPath empty, so the next call tries again.
    if (s.lastSavedPath.empty()) s.lastSavedPath = ReplayStore(s.dataDir).save(*s.last);
    return s.lastSavedPath;
}

const std::string& RunReplays::lastBestReplay() { return state().lastBest; }

bool RunReplays::playbackDone() {
    const State& s = state();
    // The tape is not asked whether it has finished until the replay has started on it.
    if (s.mode != Mode::Playing || !s.outcome.started) return false;
    return s.outcome.reachedResults || eng::ReplayTape::instance().finished();
}

const ReplayOutcome& RunReplays::outcome() {
    State& s = state();
    // Until the results come up the count is refreshed on each call, so describe can tell how far
    // a replay got that ran out without a result.
    if (s.mode == Mode::Playing && s.outcome.started && !s.outcome.reachedResults)
        s.outcome.frames = eng::ReplayTape::instance().framesPlayed();
    return s.outcome;
}

void RunReplays::reset() {
    state() = State{};
    GameEnd::keepBestRunReplay = nullptr;
}

ENG_RESET_STATICS(&RunReplays::reset);

}  // namespace content
