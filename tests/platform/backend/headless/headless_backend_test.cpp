// A headless run of the game ends on SIGTERM or SIGINT the way a windowed one ends on a quit
// event: exit code 0, the closing log line, the save closed properly. (Its fixed frame step is in
// headless_frames_test.cpp, which the browser build's suite runs too.)
#include <gtest/gtest.h>
#include <signal.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/child_process.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ChildProcess;

TEST(HeadlessRun, StopSignalEndsTheRunCleanly) {
    const std::string exe = testsupport::gameExecutable();
    ASSERT_FALSE(exe.empty()) << "no game binary (set LC_GAME_EXE)";
    for (const int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sigabbrev_np(sig));
        testsupport::ScratchDir dir;
        ChildProcess game(exe, {"--headless", "--data-dir", dir.path()});
        ASSERT_TRUE(game.started());
        ASSERT_TRUE(game.waitForOutput("lanecats: headless run")) << game.output();
        game.signal(sig);
        EXPECT_EQ(game.wait(), 0) << game.output();

        const std::string out = game.output();
        EXPECT_NE(out.find(std::string("headless: SIG") + sigabbrev_np(sig) + ", stopping"), std::string::npos) << out;
        EXPECT_NE(out.find("lanecats: ran "), std::string::npos) << out;
        // A closed save is one complete database file; a killed run leaves its write-ahead log.
        std::ifstream save(dir / "save.db", std::ios::binary);
        char header[16] = {};
        save.read(header, sizeof(header));
        EXPECT_EQ(std::string(header, sizeof(header)), std::string("SQLite format 3\0", 16));
        EXPECT_FALSE(fs::exists(dir / "save.db-wal"));
    }
}

}  // namespace
