/*
 * Presses keys for takeScreenShot and checks the captures it asks for, with a recording hook
 * standing in for the screen. SetUp opens an in-memory save store, and start() installs the hook,
 * sets the folder and adds the component, so a test can press keys and read back the recorded
 * shots, window sizes and saved number. That number is shared by both kinds of capture and
 * outlives the component. A test that resets the engine has to open a store and call start() again
 * before it presses anything.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/saved_keys.h"
#include "platform/backend/sqlite/sqlite_save_backend.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/services/scripted_services.h"
#include "platform/storage/save_store.h"
#include "services/take_screen_shot.h"
#include "support/engine_fixture.h"
#include "support/child_process.h"
#include "support/text_file.h"

using eng::Input;
using eng::Key;

namespace {

class TakeScreenShotTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::SaveStore::openInMemory();
        start();
    }
    // What a start of the game does: the hook, its folder and the component.
    void start() {
        auto hook = std::make_unique<eng::RecordingScreenCapture>();
        // Taken before the move, since the local unique_ptr no longer holds the hook afterwards.
        capture = hook.get();
        eng::ScreenCapture::install(std::move(hook));
        eng::ScreenCapture::setFolder("/shots");
        Input::setScreenSize(1280, 720);
        shooter = eng::GameObject::create("Services")->addComponent<takeScreenShot>();
        step();
    }
    // Returns the game time of the frame that saw the key go down.
    double press(Key key) {
        Input::keyEvent(key, true);
        step();
        // Read between the two steps: after the release frame it would be one frame, 0.02 s, late.
        const double at = eng::Time::timeExact();
        Input::keyEvent(key, false);
        step();
        return at;
    }
    std::vector<std::string> paths() const {
        std::vector<std::string> out;
        for (const auto& s : capture->shots) out.push_back(s.path);
        return out;
    }

    eng::RecordingScreenCapture* capture = nullptr;
    takeScreenShot* shooter = nullptr;
};

TEST_F(TakeScreenShotTest, EachGPressSwitchesToThePhoneSizeAndSavesTheNextNumberAtThreeTimes) {
    // The saved value is the next number to use: 7 gives the names 7, 8 and 9 and leaves 10.
    Saved::set(Keys::number, 7);
    for (int i = 0; i < 3; ++i) press(Key::G);
    EXPECT_EQ(paths(), (std::vector<std::string>{"/shots/ScreenShot-1280X720-7.png", "/shots/ScreenShot-1280X720-8.png",
                                                 "/shots/ScreenShot-1280X720-9.png"}));
    for (const auto& s : capture->shots) EXPECT_EQ(s.scale, 3);
    EXPECT_EQ(capture->windowSizes, (std::vector<std::pair<int, int>>(3, {640, 1136})));
    EXPECT_EQ(Saved::get(Keys::number), 10);
    EXPECT_EQ(shooter->resolution, "1280X720");

    // Once the window has switched, the names say so.
    Input::setScreenSize(640, 1136);
    press(Key::G);
    EXPECT_EQ(capture->shots.back().path, "/shots/ScreenShot-640X1136-10.png");
    EXPECT_TRUE(eng::Log::contains("screenshot: /shots/ScreenShot-640X1136-10.png at 3x", eng::LogLevel::Info));
}

TEST_F(TakeScreenShotTest, TheNumberSurvivesARestart) {
    testsupport::ScratchDir dir;
    const std::string save = dir / "save.db";
    eng::SaveStore::open(std::make_unique<eng::SqliteSaveBackend>(save));
    press(Key::G);
    press(Key::G);
    eng::SaveStore::close();

    eng::Engine::reset();
    eng::Engine::addStandardSystems();
    eng::SaveStore::open(std::make_unique<eng::SqliteSaveBackend>(save));
    // capture and shooter still hold the hook and component from before the reset, so start() must
    // replace them before the next press.
    start();
    press(Key::G);
    EXPECT_EQ(paths(), std::vector<std::string>{"/shots/ScreenShot-1280X720-2.png"});
    eng::SaveStore::close();
}

TEST_F(TakeScreenShotTest, EachSPressStartsARepeatingCaptureTwoSecondsLaterThenEverySecond) {
    const double first = press(Key::S);
    advance(0.5);
    press(Key::S);  // a second capture, half a second behind the first
    // The first capture fires 2, 3 and 4 seconds after its press; the second, pressed about 0.54
    // later, at 2.54, 3.54 and 4.54. Stopping at 4.9 takes in all six and ends before the one due
    // at 5.
    advance(first + 4.9 - eng::Time::timeExact());

    int perSecond[5] = {};
    for (const auto& s : capture->shots) {
        EXPECT_EQ(s.scale, 1);
        EXPECT_EQ(s.path.rfind("/shots/ScreenShot-1280X720-", 0), 0u) << s.path;
        // The 1e-6 puts a shot at 2.9999999 into second 3, and min() keeps the index within the
        // five slots.
        ++perSecond[std::min(4, static_cast<int>(s.time - first + 1e-6))];
    }
    EXPECT_EQ(perSecond[0] + perSecond[1], 0) << "nothing in the first two seconds";
    EXPECT_EQ(perSecond[2], 2);
    EXPECT_EQ(perSecond[3], 2);
    EXPECT_EQ(perSecond[4], 2);
    EXPECT_EQ(Saved::get(Keys::number), 6) << "every capture takes a number";
    EXPECT_EQ(capture->windowSizes.size(), capture->shots.size());
}

TEST_F(TakeScreenShotTest, WhereSIsAGameKeyTheRepeatingCaptureNeedsShift) {
    shooter->repeatNeedsShift = true;
    press(Key::S);
    advance(3.0);
    EXPECT_TRUE(capture->shots.empty()) << "a roll is only a roll";
    Input::keyEvent(Key::Shift, true);
    press(Key::S);
    Input::keyEvent(Key::Shift, false);
    // Long enough for the capture at 2 seconds and short of the one at 3, hence exactly one shot.
    advance(2.5);
    EXPECT_EQ(capture->shots.size(), 1u);
    press(Key::G);
    EXPECT_EQ(capture->shots.back().scale, 3) << "G needs nothing more";
}

}  // namespace
