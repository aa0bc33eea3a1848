#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/services/scripted_services.h"
#include "services/capture_screen_shots.h"
#include "support/engine_fixture.h"

namespace {

class CaptureScreenShotsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto hook = std::make_unique<eng::RecordingScreenCapture>();
        capture = hook.get();
        eng::ScreenCapture::install(std::move(hook));
        eng::ScreenCapture::setFolder("/shots");
    }
    captureScreenShots* add(const std::string& folder) {
        auto* c = eng::GameObject::create("Capture")->addComponent<captureScreenShots>();
        c->folder = folder;
        return c;
    }
    eng::RecordingScreenCapture* capture = nullptr;
};

TEST_F(CaptureScreenShotsTest, FileNamesAreTheFolderAndTheFrameNumberPaddedToFourDigits) {
    struct Row {
        const char* folder;
        int frame;
        const char* name;
    } rows[] = {{"ScreenshotFolder", 1, "ScreenshotFolder/0001 shot.png"},
                {"ScreenshotFolder", 0, "ScreenshotFolder/0000 shot.png"},
                {"clips/run", 987, "clips/run/0987 shot.png"},
                {"f", 12345, "f/12345 shot.png"}};
    // Four digits are the least width, not a limit: 987 becomes 0987 and 12345 keeps all five.
    for (const Row& r : rows) EXPECT_EQ(captureScreenShots::fileName(r.folder, r.frame), r.name);
}

TEST_F(CaptureScreenShotsTest, ItFixesTheClockToTheFrameRateAndSavesEveryFrameInItsFolder) {
    add("ScreenshotFolder");
    step(1, 0.2);  // the first frame: the rate is fixed from the next one
    EXPECT_EQ(eng::Time::captureFramerate(), 25);
    const double start = eng::Time::timeExact();
    // These frames last 25 x 0.2 = 5 seconds outside, yet game time moves by 25 x 1/25 = 1 second.
    step(25, 0.2);  // however long frames take, each is 1/25 s of game time
    EXPECT_NEAR(eng::Time::timeExact() - start, 1.0, 1e-6);
    EXPECT_EQ(capture->folders, std::vector<std::string>{"/shots/ScreenshotFolder"});
    // One shot from the first step and 25 from the second make 26.
    ASSERT_EQ(capture->shots.size(), 26u);
    for (const auto& s : capture->shots) {
        EXPECT_EQ(s.path, "/shots/" + captureScreenShots::fileName("ScreenshotFolder", s.frame));
        EXPECT_EQ(s.scale, 1);
    }
    EXPECT_EQ(capture->shots.front().path, "/shots/ScreenshotFolder/0001 shot.png");
    EXPECT_EQ(capture->shots.back().frame, capture->shots.front().frame + 25);
}

TEST_F(CaptureScreenShotsTest, AFolderOutsideTheScreenshotFolderOrOneThatCannotBeMadeCapturesNothing) {
    for (const char* folder : {"../elsewhere", "/tmp/abs", ""}) {
        SCOPED_TRACE(folder);
        eng::Log::clearCaptured();
        auto* c = add(folder);
        step(3);
        EXPECT_TRUE(capture->folders.empty());
        EXPECT_TRUE(capture->shots.empty());
        EXPECT_TRUE(eng::Log::contains("frame capture: '", eng::LogLevel::Warning));
        eng::GameObject::destroy(c->gameObject());
        step();
    }
    capture->folderResult = false;
    add("ScreenshotFolder");
    step(3);
    // Over three frames the folder is asked for once: a failure is final for the component and is
    // not tried again each frame.
    EXPECT_EQ(capture->folders.size(), 1u);
    EXPECT_TRUE(capture->shots.empty());
}

}  // namespace
