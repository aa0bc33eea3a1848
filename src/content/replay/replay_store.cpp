/*
 * Saving makes the folder, picks a path and writes, with an empty path telling the caller it
 * failed. Checking has two stages: a ReplayVerifyJob has a child process prove that the replay
 * reproduces its own recorded result, then compares that recorded distance with the shown one.
 * checkScore drives the job from the service queue, verifyEntry drives it in a sleeping loop, and
 * verifyEntryInProcess does without the child. A job's verdict counts only once start has failed
 * or poll has returned true.
 */
#include "content/replay/replay_store.h"

#include <chrono>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <thread>

#include "content/replay/replay_check.h"
#include "platform/core/log.h"
#include "platform/replay/replay_file.h"
#include "platform/services/service_queue.h"

namespace content {
namespace {

namespace fs = std::filesystem;

// A run without a recorded distance counts as 0, and an integer value is converted, so callers can
// work with a float either way.
float recordedDistance(const eng::ReplayData& run) {
    const eng::ReplayValue* d = eng::ReplayData::find(run.result, kResultDistance);
    if (!d) return 0.0f;
    return d->value.type == eng::SaveValueType::Float ? d->value.floatValue : static_cast<float>(d->value.intValue);
}

// Missing parents are made too, so replays/best can be created before replays exists; a folder
// already there is no error.
bool makeFolder(const std::string& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        eng::Log::error("replay: cannot make the folder " + folder + ": " + ec.message());
        return false;
    }
    return true;
}

std::string writeTo(const std::string& path, const eng::ReplayData& run) {
    std::string why;
    if (!eng::ReplayFile::write(path, run, &why)) {
        eng::Log::error("replay: not saved: " + why);
        return {};
    }
    eng::Log::info("replay: saved " + path);
    return path;
}

}  // namespace

// The name holds local time to the second and the rounded distance, so 812.6 gives "813m". fmax
// turns a negative or NaN distance into 0 before rounding. A taken name gets "-2", then "-3" and
// so on, which keeps two saves within one second apart.
std::string ReplayStore::freshPath(const std::string& folder, const eng::ReplayData& run, const char* prefix) const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof(stamp), "%Y%m%d-%H%M%S", &local);
    const long distance = std::lround(std::fmax(0.0f, recordedDistance(run)));
    const std::string stem = folder + "/" + prefix + "-" + stamp + "-" + std::to_string(distance) + "m";
    std::error_code ec;
    std::string path = stem + kExtension;
    for (int n = 2; fs::exists(path, ec); ++n) path = stem + "-" + std::to_string(n) + kExtension;
    return path;
}

std::string ReplayStore::save(const eng::ReplayData& run) const {
    if (!makeFolder(folder())) return {};
    return writeTo(freshPath(folder(), run, "run"), run);
}

std::string ReplayStore::keepBest(const eng::ReplayData& run) const {
    if (!makeFolder(bestFolder())) return {};
    return writeTo(freshPath(bestFolder(), run, "best"), run);
}

std::string ReplayStore::entryPath(int64_t entry) const {
    return bestFolder() + "/entry-" + std::to_string(entry) + kExtension;
}

bool ReplayStore::keepForEntry(int64_t entry, const eng::ReplayData& run) const {
    return makeFolder(bestFolder()) && !writeTo(entryPath(entry), run).empty();
}

bool ReplayStore::attachToEntry(int64_t entry, const std::string& replayPath) const {
    if (replayPath.empty() || !makeFolder(bestFolder())) return false;
    std::error_code ec;
    // An entry has a single file, so a repeated copy for the same id must replace it; without
    // overwrite_existing the copy would report an error.
    fs::copy_file(replayPath, entryPath(entry), fs::copy_options::overwrite_existing, ec);
    if (ec) eng::Log::error("replay: cannot keep " + replayPath + " for leaderboard entry " + std::to_string(entry) + ": " + ec.message());
    return !ec;
}

// The id becomes part of a path, so it must be 10 to 120 characters, end in the extension and not
// start with a dot. Slashes fail the character test, so "../x.lcreplay" gives an empty path and
// the result stays directly inside bestFolder().
std::string ReplayStore::bestReplayPath(const std::string& replayId) const {
    const std::string ext = kExtension;
    if (replayId.size() <= ext.size() || replayId.size() > 120 || replayId.compare(replayId.size() - ext.size(), ext.size(), ext) != 0)
        return {};
    for (const char c : replayId)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.')) return {};
    if (replayId.front() == '.') return {};
    return bestFolder() + "/" + replayId;
}

namespace {

// Polls a running check every quarter of a second, between frames, until it answers.
void pollCheck(std::shared_ptr<ReplayVerifyJob> job, std::function<void(eng::ScoreCheck)> done) {
    if (!job->poll()) {
        // The captured pointer keeps the job alive between polls, and each turn hands it and the
        // callback to the next. The lambda is mutable so that its captures can be moved out.
        eng::ServiceQueue::post(0.25f, [job, done = std::move(done)]() mutable { pollCheck(std::move(job), std::move(done)); });
        return;
    }
    const ReplayVerdict& v = job->verdict();
    eng::Log::info("replay: leaderboard check: " + v.why);
    // NoReplay, as when the child could not read the file, also ends as Unverified here.
    done(v.verified() ? eng::ScoreCheck::Verified : eng::ScoreCheck::Unverified);
}

}  // namespace

// The callback may run before this returns, since both early exits call it directly; otherwise it
// waits for pollCheck.
void ReplayStore::checkScore(const eng::ScoreRow& row, std::function<void(eng::ScoreCheck)> done, std::string exe) const {
    const std::string path = bestReplayPath(row.replay);
    if (path.empty()) {
        eng::Log::warning("replay: a leaderboard row names no replay of this game's own; it stays unverified");
        done(eng::ScoreCheck::Unverified);
        return;
    }
    auto job = std::make_shared<ReplayVerifyJob>();
    if (!job->start(path, static_cast<float>(row.score), std::move(exe))) {
        // No replay there: nothing proves the score. A check that could not start is asked again.
        const bool missing = job->verdict().state == ReplayVerdict::State::NoReplay;
        eng::Log::warning("replay: leaderboard check: " + job->verdict().why);
        done(missing ? eng::ScoreCheck::Unverified : eng::ScoreCheck::Unchecked);
        return;
    }
    pollCheck(std::move(job), std::move(done));
}

// A recorded 1234.6 matches a shown 1234.6, 1234 (cut) or 1235 (rounded), but not 1236.
bool ReplayStore::sameDistance(float recorded, float shown) {
    return recorded == shown || std::trunc(recorded) == shown || std::nearbyint(recorded) == shown;
}

ReplayVerdict ReplayStore::verifyEntry(int64_t entry, float distance, double seconds, const std::string& exe) const {
    ReplayVerifyJob job;
    if (!job.start(entryPath(entry), distance, exe)) return job.verdict();
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The deadline is tested only after a poll finds the child still running, so a finished check
    // is never discarded as late.
    while (!job.poll()) {
        if (std::chrono::steady_clock::now() > end) return {ReplayVerdict::State::Unverified, "the check took too long"};
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return job.verdict();
}

ReplayVerdict ReplayStore::verifyEntryInProcess(int64_t entry, float distance) const {
    eng::ReplayData run;
    const eng::ReplayReadResult read = readReplay(entryPath(entry), run);
    if (read.status == eng::ReplayReadStatus::Unreadable) return {ReplayVerdict::State::NoReplay, read.message};
    if (!read.ok()) return {ReplayVerdict::State::Unverified, read.message};
    // The run must first reproduce its own recorded result; only then is the distance it reached
    // compared with the entry's.
    const ReplayOutcome outcome = verifyReplay(run);
    if (!outcome.matches()) return {ReplayVerdict::State::Unverified, "its replay gives " + outcome.describe()};
    if (!sameDistance(outcome.distance, distance))
        return {ReplayVerdict::State::Unverified, "its replay reaches " + std::to_string(outcome.distance) + ", not " + std::to_string(distance)};
    return {ReplayVerdict::State::Verified, outcome.describe()};
}

// On failure the job is marked done with its verdict set, so a later poll returns at once. The
// state tells the causes apart: NoReplay for a missing file, Unverified for a child that would not
// start, which checkScore turns into Unchecked.
bool ReplayVerifyJob::start(const std::string& replayPath, float shownDistance, std::string exe) {
    mPath = replayPath;
    mShown = shownDistance;
    mDone = false;
    std::error_code ec;
    if (!fs::exists(replayPath, ec)) {
        mDone = true;
        mVerdict = {ReplayVerdict::State::NoReplay, "no replay at " + replayPath};
        return false;
    }
    if (exe.empty()) exe = eng::ChildRun::selfExecutable();
    std::string why;
    if (!mChild.start(exe, {"--verify", replayPath}, &why)) {
        mDone = true;
        mVerdict = {ReplayVerdict::State::Unverified, why};
        return false;
    }
    return true;
}

bool ReplayVerifyJob::poll() {
    if (mDone) return true;
    if (!mChild.poll()) return false;
    mDone = true;
    std::string line = mChild.output();
    // The verdict is one line, so anything printed before the last "verify: " is dropped, and
    // trailing line ends are stripped below.
    if (const std::size_t at = line.rfind("verify: "); at != std::string::npos) line = line.substr(at);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    const int code = mChild.exitCode();
    if (code == ReplayExit::Unreadable) {
        mVerdict = {ReplayVerdict::State::NoReplay, line};
        return true;
    }
    // A child that printed nothing still gets a reason: exit code 3 with no output reads "the
    // check ended with code 3".
    if (code != ReplayExit::Ok) {
        mVerdict = {ReplayVerdict::State::Unverified, line.empty() ? "the check ended with code " + std::to_string(code) : line};
        return true;
    }
    // It reproduced its own result; that result must also be what the entry shows.
    eng::ReplayData run;
    // The child was given only the path, never the shown distance, so the file is read again here
    // to get its recorded distance for the comparison.
    const eng::ReplayReadResult read = readReplay(mPath, run);
    if (!read.ok()) {
        mVerdict = {ReplayVerdict::State::Unverified, read.message};
        return true;
    }
    const float recorded = recordedDistance(run);
    if (!ReplayStore::sameDistance(recorded, mShown)) {
        mVerdict = {ReplayVerdict::State::Unverified,
                    "its replay reaches " + std::to_string(recorded) + ", the entry shows " + std::to_string(mShown)};
        return true;
    }
    mVerdict = {ReplayVerdict::State::Verified, line};
    return true;
}

}  // namespace content
