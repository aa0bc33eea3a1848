/*
 * Covers two sides of ScreenCapture: turning a requested name into a path below the set folder,
 * and the slot that holds the capture hook. pathInFolder returns the joined path, or an empty
 * optional along with a warning. Captures go through get(), which reaches an inert hook until
 * install supplies one, and an engine reset empties both the slot and the folder.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/log.h"
#include "platform/services/scripted_services.h"
#include "support/engine_fixture.h"

namespace {

class ScreenCaptureTest : public testsupport::EngineTest {};

TEST_F(ScreenCaptureTest, NamesAreJoinedToTheFolderAndNamesThatWouldLeaveItAreRefused) {
    eng::ScreenCapture::setFolder("/home/cat/shots/");
    struct Row {
        const char* relative;
        const char* joined;  // null: refused
    };
    // It takes a whole '..' part to be refused, so '..hidden' passes. 'in/..' is refused although
    // it would end at the folder itself.
    const Row rows[] = {
        {"ScreenShot-1280X720-0.png", "/home/cat/shots/ScreenShot-1280X720-0.png"},
        {"ScreenshotFolder/0001 shot.png", "/home/cat/shots/ScreenshotFolder/0001 shot.png"},
        {"a/b/c", "/home/cat/shots/a/b/c"},
        {"./here", "/home/cat/shots/./here"},
        {"..hidden", "/home/cat/shots/..hidden"},
        {"", nullptr},
        {"/etc/passwd", nullptr},
        {"../outside", nullptr},
        {"in/../../outside", nullptr},
        {"in/..", nullptr},
        {"..", nullptr},
        {"~/shots", nullptr},
        {"back\\slash", nullptr},
        {"new\nline", nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.relative);
        // Each row's log check must see its own lines only; a warning left from a refused row
        // would fail an accepted one.
        eng::Log::clearCaptured();
        const auto path = eng::ScreenCapture::pathInFolder(row.relative, "frame capture");
        if (row.joined) {
            ASSERT_TRUE(path.has_value());
            EXPECT_EQ(*path, row.joined);
            EXPECT_TRUE(eng::Log::captured().empty());
        } else {
            EXPECT_FALSE(path.has_value());
            EXPECT_TRUE(eng::Log::contains("frame capture: '", eng::LogLevel::Warning));
        }
    }
}

TEST_F(ScreenCaptureTest, TheSlotHoldsTheInstalledHookUntilAnEngineReset) {
    EXPECT_EQ(eng::ScreenCapture::installed(), nullptr);
    eng::ScreenCapture::get().capture("x.png", 1);  // the inert hook: nothing
    auto owned = std::make_unique<eng::RecordingScreenCapture>();
    // install takes the ownership, so this raw pointer is the way to read the shots, and it is not
    // used after the reset.
    eng::RecordingScreenCapture* recorder = owned.get();
    eng::ScreenCapture::install(std::move(owned));
    eng::ScreenCapture::get().capture("y.png", 3);
    ASSERT_EQ(recorder->shots.size(), 1u);
    EXPECT_EQ(recorder->shots[0].scale, 3);
    eng::ScreenCapture::setFolder("/tmp/x");
    eng::Engine::reset();
    EXPECT_EQ(eng::ScreenCapture::installed(), nullptr);
    EXPECT_EQ(eng::ScreenCapture::folder(), "");
}

}  // namespace
