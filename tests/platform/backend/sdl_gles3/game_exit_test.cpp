// The game binary's exit codes around its window: a screenshot that could not be written and a
// window that could not be made are failures with a reason, never a quiet exit 0 or a run that
// goes on with nothing on screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/child_process.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ChildProcess;
using testsupport::ScratchDir;

// Runs the real game binary in a child process and hands back its exit code with its output. Each
// test gets its own scratch folder for the save data and the pictures.
class GameExit : public ::testing::Test {
protected:
    void SetUp() override {
        exe_ = testsupport::gameExecutable();
        // A fatal failure in SetUp skips the test body, so no case tries to start an empty path.
        ASSERT_FALSE(exe_.empty()) << "no game binary (set LC_GAME_EXE)";
        ASSERT_FALSE(dir_.path().empty());
    }
    // A short, small run on the offscreen driver; `extra` comes last.
    std::pair<int, std::string> run(const std::vector<std::string>& extra, ChildProcess::EnvChanges env = {}) {
        // Options in `extra` follow the defaults so that they can override them: the oversized
        // window case passes a second --width after the 64 here. Three frames make a run end by
        // itself.
        std::vector<std::string> args{"--data-dir", dir_ / "data", "--frames", "3", "--width", "64", "--height", "48"};
        args.insert(args.end(), extra.begin(), extra.end());
        // Mesa's driver leaks when a GL context is torn down (see render_fixture.h); the game does tear
        // its context down at exit, so the sanitizer build's leak check would take over the exit code.
        const char* asan = std::getenv("ASAN_OPTIONS");
        // Options already set are kept and ours goes last, where it wins: "a=1" becomes
        // "a=1:detect_leaks=0". Unset or empty gives just "detect_leaks=0", without a stray colon.
        const std::string asanOptions = (asan && *asan ? std::string(asan) + ":" : std::string()) + "detect_leaks=0";
        // The defaults go in front of the case's own changes, which makes them the earlier entries
        // that the merge below drops on a clash.
        env.insert(env.begin(), {{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}, {"ASAN_OPTIONS", asanOptions}});
        // Later entries win: a case may take the driver away again.
        ChildProcess::EnvChanges merged;
        for (const auto& change : env) {
            // Leaves one entry per variable. With SDL_VIDEODRIVER as "offscreen" from the defaults
            // and nullopt from the case, only the nullopt reaches the child.
            std::erase_if(merged, [&](const auto& m) { return m.first == change.first; });
            merged.push_back(change);
        }
        return testsupport::runToEnd(exe_, args, merged);
    }
    static bool has(const std::string& out, const std::string& fragment) { return out.find(fragment) != std::string::npos; }

    std::string exe_;
    ScratchDir dir_;
};

// An X display number nothing listens on, neither as a file socket nor an abstract one.
std::string deadDisplay() {
    // Each line of this table ends with the socket's path, and an abstract socket shows the same
    // path after an '@', so one search covers both kinds.
    std::ifstream in("/proc/net/unix");
    const std::string sockets((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (int n = 97;; ++n) {
        const std::string name = "/tmp/.X11-unix/X" + std::to_string(n);
        // The newline pins the end of the number: without it, a socket X970 would make 97 look
        // taken.
        if (!fs::exists(name) && sockets.find(name + "\n") == std::string::npos) return ":" + std::to_string(n);
    }
}

TEST_F(GameExit, ScreenshotThatCannotBeWrittenFailsWithTheReason) {
    fs::create_directory(dir_ / "locked");
    // The folder can be entered but not written to, so creating a file in it is what fails.
    fs::permissions(dir_ / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    struct Case {
        const char* what;
        std::string path;
        const char* reason;
        bool applies;
    };
    // Each path fails for a different system reason, and the log line must carry that reason's
    // text. Cases that can't fail on this machine are skipped through `applies`.
    const std::vector<Case> cases = {
        {"missing folder", dir_ / "no-such-folder/shot.png", "No such file or directory", true},
        {"a folder as the file", dir_.path(), "Is a directory", true},
        // Root writes anywhere, so the case says nothing there.
        {"no permission", dir_ / "locked/shot.png", "Permission denied", geteuid() != 0},
        {"full disk", "/dev/full", "No space left on device", fs::exists("/dev/full")},
    };
    for (const Case& c : cases) {
        if (!c.applies) continue;
        SCOPED_TRACE(c.what);
        const auto [code, out] = run({"--screenshot", c.path});
        EXPECT_EQ(code, 1) << out;
        EXPECT_TRUE(has(out, "lanecats: screenshot '" + c.path + "' not saved: " + c.reason)) << out;
        EXPECT_FALSE(has(out, "saved screenshot")) << out;
        if (c.path != "/dev/full") {
            // Asks for a regular file, not mere existence, because in the folder case the path
            // does exist.
            EXPECT_FALSE(fs::is_regular_file(c.path)) << "no half-written file is left";
        }
    }
}

TEST_F(GameExit, ScreenshotWrittenExitsZeroAndEmptyNameIsABadOption) {
    const std::string shot = dir_ / "shot.png";
    const auto [code, out] = run({"--screenshot", shot});
    EXPECT_EQ(code, 0) << out;
    EXPECT_TRUE(has(out, "app: saved screenshot " + shot)) << out;
    std::ifstream png(shot, std::ios::binary);
    // Zeroed first, so a missing or short file fails the comparison instead of matching leftover
    // bytes.
    char signature[8] = {};
    png.read(signature, sizeof(signature));
    EXPECT_EQ(std::string(signature, 8), "\x89PNG\r\n\x1a\n");

    const auto [emptyCode, emptyOut] = run({"--screenshot", ""});
    // A bad option exits with 2, which sets it apart from the 1 of a picture that could not be
    // saved.
    EXPECT_EQ(emptyCode, 2) << emptyOut;
    EXPECT_TRUE(has(emptyOut, "lanecats: --screenshot needs a file name")) << emptyOut;
}

TEST_F(GameExit, NoWindowStopsARunMeantToBePlayed) {
    const std::string display = deadDisplay();
    struct Case {
        const char* what;
        std::vector<std::string> args;
        ChildProcess::EnvChanges env;
        const char* reason;
    };
    // The display cases take away the offscreen driver that run() sets, and WAYLAND_DISPLAY too,
    // or a developer's own desktop session could supply a window. The last two keep the offscreen
    // driver and fail on the window size or the GL version instead.
    const std::vector<Case> cases = {
        {"a display nothing answers on",
         {},
         {{"SDL_VIDEODRIVER", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"DISPLAY", display}},
         "on DISPLAY '"},
        {"no display at all",
         {},
         {{"SDL_VIDEODRIVER", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"DISPLAY", std::nullopt}},
         "no display (DISPLAY and WAYLAND_DISPLAY are unset)"},
        {"a window larger than any screen", {"--width", "100000"}, {}, "could not create an OpenGL ES 3.0 window"},
        // Mesa then offers nothing above GL ES 2.
        {"no GL ES 3", {}, {{"MESA_GLES_VERSION_OVERRIDE", "2.0"}}, "no GL ES 3.0 context"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto [code, out] = run(c.args, c.env);
        EXPECT_EQ(code, 1) << out;
        EXPECT_TRUE(has(out, c.reason)) << out;
        EXPECT_TRUE(has(out, "lanecats: no window, so nothing to play in (--headless runs without one)")) << out;
        EXPECT_FALSE(has(out, "lanecats: ran ")) << "no frames without a window";
    }

    // The same dead display that stopped a played run above; here the three frames run and the
    // exit code is 0.
    const auto [code, out] = run({"--headless"}, {{"SDL_VIDEODRIVER", std::nullopt}, {"DISPLAY", display}});
    EXPECT_EQ(code, 0) << "a headless run needs no display\n" << out;
}

TEST_F(GameExit, ScreenshotFallsBackToOffscreenAndSaysWhyOnce) {
    const std::string display = deadDisplay();
    struct Case {
        const char* what;
        ChildProcess::EnvChanges env;
        const char* line;
    };
    // The expected text stops at the opening quote because the display number is picked at run
    // time. Naming the x11 driver changes the wording but must still lead to the fallback.
    const std::vector<Case> cases = {
        {"dead display", {{"SDL_VIDEODRIVER", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"DISPLAY", display}},
         "window: nothing answers on DISPLAY '"},
        {"dead display, driver named",
         {{"SDL_VIDEODRIVER", "x11"}, {"WAYLAND_DISPLAY", std::nullopt}, {"DISPLAY", display}},
         "window: no window on DISPLAY '"},
        {"no display", {{"SDL_VIDEODRIVER", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"DISPLAY", std::nullopt}},
         "window: no display (DISPLAY and WAYLAND_DISPLAY are unset), using the offscreen driver"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one folder, so each gets its own file name; otherwise an earlier case's
        // picture could pass for this one's.
        const std::string shot = dir_ / (std::string(c.what) + ".png");
        const auto [code, out] = run({"--screenshot", shot}, c.env);
        EXPECT_EQ(code, 0) << out;
        EXPECT_TRUE(fs::is_regular_file(shot)) << out;
        EXPECT_TRUE(has(out, c.line)) << out;
        int fallbackLines = 0;
        // Counts every occurrence: after a match the search resumes one character further on,
        // until find() returns npos.
        for (std::size_t at = 0; (at = out.find("using the offscreen driver", at)) != std::string::npos; ++at) ++fallbackLines;
        EXPECT_EQ(fallbackLines, 1) << out;
    }
}

}  // namespace
