// The replay options of the game itself, run as child processes: --save-replays keeps each run,
// --verify re-simulates one in a second process and says by its exit code how it went, --replay
// plays one back headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "content/replay/game_version.h"
#include "content/replay/replay_check.h"
#include "content/replay/replay_store.h"
#include "platform/replay/replay_file.h"
#include "support/child_process.h"
#include "support/replay_files.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

using testsupport::replaysIn;

// Seeded players, each on a fresh data folder, each stopped after its first runs: later runs of
// one player grow long (a wallet of banked coins pays a continue at every crash), and the second
// run can already pay for one.
#if defined(__SANITIZE_ADDRESS__)
// Sanitized builds play some ten times slower: fewer runs, the same checks.
constexpr int kPlayers = 2;
#else
constexpr int kPlayers = 10;
#endif
constexpr int kRunsEach = 2;
constexpr int kAtOnce = 5;

std::string lastLine(const std::string& text, const std::string& start) {
    const std::size_t at = text.rfind(start);
    if (at == std::string::npos) return {};
    return text.substr(at, text.find('\n', at) - at);
}

TEST(ReplayRuns, TwentySeededAutoplayRunsEachReplayToTheirResultHereAndInASecondProcess) {
    const std::string exe = testsupport::gameExecutable();
    ASSERT_FALSE(exe.empty()) << "no game binary (set LC_GAME_EXE)";
    const std::string enough = "autoplay: run " + std::to_string(kRunsEach) + " over";
    const std::regex runLine(
        R"(autoplay: run (\d+) over after [0-9.]+ s: distance \d+, coins \d+, crashes (\d+), continues (\d+), power-ups (\d+))");
    int crashes = 0, continues = 0, powerUps = 0;
    std::vector<std::string> files;
    std::vector<std::unique_ptr<testsupport::ScratchDir>> dirs;
    for (int first = 0; first < kPlayers; first += kAtOnce) {
        std::vector<std::unique_ptr<testsupport::ChildProcess>> players;
        for (int c = first; c < std::min(kPlayers, first + kAtOnce); ++c) {
            dirs.push_back(std::make_unique<testsupport::ScratchDir>());
            players.push_back(std::make_unique<testsupport::ChildProcess>(
                exe, std::vector<std::string>{"--headless", "--autoplay", "--autoplay-blunders", "12", "--seed",
                                              std::to_string(101 + c), "--frames", "1000000", "--data-dir",
                                              dirs.back()->path(), "--save-replays"}));
        }
        for (std::size_t k = 0; k < players.size(); ++k) {
            testsupport::ChildProcess& p = *players[k];
            const std::string folder = dirs[static_cast<std::size_t>(first) + k]->path();
            ASSERT_TRUE(p.waitForOutput(enough, 1200s)) << p.output();
            p.signal(SIGTERM);
            EXPECT_EQ(p.wait(120s), 0) << p.output();
            const std::string out = p.output();
            for (auto it = std::sregex_iterator(out.begin(), out.end(), runLine); it != std::sregex_iterator(); ++it) {
                if (std::stoi((*it)[1]) > kRunsEach) continue;
                crashes += std::stoi((*it)[2]);
                continues += std::stoi((*it)[3]);
                powerUps += std::stoi((*it)[4]);
            }
            const std::vector<std::string> mine = replaysIn(folder + "/replays");
            ASSERT_GE(mine.size(), static_cast<std::size_t>(kRunsEach)) << out;
            // A run that ended as the player was stopped may have left one more: keep the counted ones.
            files.insert(files.end(), mine.begin(), mine.begin() + kRunsEach);
        }
    }
    ASSERT_EQ(files.size(), static_cast<std::size_t>(kPlayers * kRunsEach));
    EXPECT_GT(crashes, 0);
    EXPECT_GT(continues, 0) << "the banked coins paid for continues";
    EXPECT_GT(powerUps, 0);

    // Here: each replay, alone in a fresh engine, reaches the distance and coins it recorded.
    std::vector<std::string> lines;
    for (const std::string& f : files) {
        SCOPED_TRACE(f);
        eng::ReplayData replay;
        const eng::ReplayReadResult read = content::readReplay(f, replay);
        ASSERT_TRUE(read.ok()) << read.message;
        const content::ReplayOutcome outcome = content::verifyReplay(replay);
        EXPECT_TRUE(outcome.matches()) << outcome.describe();
        lines.push_back("verify: " + outcome.describe());
    }
    // In a second process, four at a time: the same line, and exit code 0.
    for (std::size_t i = 0; i < files.size(); i += 4) {
        std::vector<std::unique_ptr<testsupport::ChildProcess>> checks;
        for (std::size_t k = i; k < std::min(files.size(), i + 4); ++k)
            checks.push_back(std::make_unique<testsupport::ChildProcess>(exe, std::vector<std::string>{"--verify", files[k]}));
        for (std::size_t k = 0; k < checks.size(); ++k) {
            SCOPED_TRACE(files[i + k]);
            EXPECT_EQ(checks[k]->wait(600s), content::ReplayExit::Ok) << checks[k]->output();
            EXPECT_EQ(lastLine(checks[k]->output(), "verify: "), lines[i + k]);
        }
    }
}

// One short run's replay (walked to its results by the debug screen), then the ways a file can go wrong.
TEST(ReplayOptions, VerifyAndReplayRefuseWhatTheyCannotPlayWithTheirOwnExitCodes) {
    const std::string exe = testsupport::gameExecutable();
    ASSERT_FALSE(exe.empty()) << "no game binary (set LC_GAME_EXE)";
    testsupport::ScratchDir dir;
    const auto [made, log] = testsupport::runToEnd(
        exe, {"--headless", "--debug-screen", "results", "--frames", "900", "--save-replays", "--data-dir", dir.path()}, {},
        300s);
    ASSERT_EQ(made, 0) << log;
    const std::vector<std::string> files = replaysIn(dir / "replays");
    ASSERT_EQ(files.size(), 1u) << log;
    const std::string good = files[0];
    eng::ReplayData replay;
    ASSERT_TRUE(content::readReplay(good, replay).ok());

    std::ifstream in(good, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto writeBytes = [&](const std::string& name, const std::vector<uint8_t>& b) {
        std::ofstream out(dir / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
        return dir / name;
    };
    eng::ReplayData foreign = replay;
    foreign.gameVersion = "0.0.1-other";
    eng::ReplayData forged = replay;
    forged.result[0].value.floatValue += 50.0f;
    ASSERT_TRUE(eng::ReplayFile::write(dir / "foreign.lcreplay", foreign));
    ASSERT_TRUE(eng::ReplayFile::write(dir / "forged.lcreplay", forged));

    struct Case {
        std::vector<std::string> args;
        int code;
        std::string says;
    };
    const std::vector<Case> cases = {
        {{"--verify", good}, content::ReplayExit::Ok, ": ok"},
        {{"--replay", good, "--headless"}, content::ReplayExit::Ok, "replay: distance "},
        {{"--verify", dir / "forged.lcreplay"}, content::ReplayExit::Mismatch, ": mismatch"},
        {{"--verify", dir / "missing.lcreplay"}, content::ReplayExit::Unreadable, "cannot open"},
        {{"--verify", writeBytes("notes.txt", {'n', 'o', 't', 'e', 's', '\n'})}, content::ReplayExit::NotAReplay, "not a replay"},
        {{"--verify", writeBytes("cut.lcreplay", std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2)))},
         content::ReplayExit::Damaged, "damaged"},
        {{"--replay", dir / "cut.lcreplay", "--headless"}, content::ReplayExit::Damaged, "damaged"},
        {{"--verify", dir / "foreign.lcreplay"}, content::ReplayExit::OtherVersion, "game version '0.0.1-other'"},
        {{"--verify", good, "--autoplay"}, 2, "plays by itself"},
        {{"--verify"}, 2, "needs a replay file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : ""));
        const auto [code, out] = testsupport::runToEnd(exe, c.args, {}, 300s);
        EXPECT_EQ(code, c.code) << out;
        EXPECT_NE(out.find(c.says), std::string::npos) << out;
    }
    EXPECT_NE(std::string(content::gameVersion()), "0.0.1-other");
}

}  // namespace
