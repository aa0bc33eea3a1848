/*
 * Drives the in-game console both by calling HandleLog directly and through engine log lines, keys
 * and clicks. The console keeps two texts: _log takes stack traces only when StackTrace is on,
 * _fullLog takes them regardless, and GetLogs returns the full one. What is drawn depends on two
 * separate flags: Show allows the button and the panel, and _expand opens the panel.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_scroll_text.h"
#include "platform/ui/ui_system.h"
#include "services/debug_console.h"
#include "support/engine_fixture.h"

using eng::Input;

namespace {

class DebugConsoleTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The screen and the canvas are both 1280 x 720, so one canvas unit is one pixel and tests
        // can use the same numbers for taps and rectangles.
        Input::setScreenSize(1280, 720);
        canvas = eng::GameObject::create("Canvas");
        canvas->addComponent<eng::Canvas>(eng::CanvasDef{.referenceResolution = {1280, 720}});
        eng::GameObject* area = eng::GameObject::create("DebugConsole", canvas->transform());
        area->addComponent<eng::RectTransform>(eng::RectTransformDef{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
        console = area->addComponent<DebugConsole>();
        step();
    }
    // The console's children are found by position, button first and panel second. Adding a child
    // before them would break both helpers.
    eng::GameObject* button() const { return console->gameObject()->transform()->children()[0]->gameObject(); }
    eng::GameObject* panel() const { return console->gameObject()->transform()->children()[1]->gameObject(); }
    // Press and release each get a frame, so one call is one complete key press and toggles the
    // console once.
    void pressBackQuote() {
        Input::keyEvent(eng::Key::BackQuote, true);
        step();
        Input::keyEvent(eng::Key::BackQuote, false);
        step();
    }

    eng::GameObject* canvas = nullptr;
    DebugConsole* console = nullptr;
};

TEST_F(DebugConsoleTest, HandleLogKeepsTheMessagesAndTheFullLogTheTracesToo) {
    struct Row {
        const char* name;
        bool stackTrace;
        const char* message;
        const char* trace;
        const char* log;
        const char* fullLog;
    } rows[] = {
        {"no traces asked", false, "hit", "at Run()\n", "hit\n", "hit\nat Run()\n"},
        {"traces asked", true, "hit", "at Run()\n", "hit\nat Run()\n", "hit\nat Run()\n"},
        {"a trace without its newline", true, "hit", "at Run()", "hit\nat Run()\n", "hit\nat Run()\n"},
        {"no trace to show", true, "hit", "", "hit\n", "hit\n"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        console->_log.clear();
        console->_fullLog.clear();
        console->StackTrace = r.stackTrace;
        // A trace that lacks its newline is given one, so "at Run()" and "at Run()\n" end up the
        // same. With no trace to show, no blank line is added.
        console->HandleLog(r.message, r.trace, eng::LogLevel::Error);
        EXPECT_EQ(console->_log, r.log);
        EXPECT_EQ(console->_fullLog, r.fullLog);
        EXPECT_EQ(console->GetLogs(), r.fullLog);
    }
}

TEST_F(DebugConsoleTest, EngineLogLinesArriveOnceWithTheirLevelAndStopWhenTheConsoleGoes) {
    ASSERT_TRUE(console->_subscribed);
    console->Subscribe();  // already: no second listener
    console->_log.clear();
    const int before = console->_count;
    eng::Log::info("hello");
    eng::Log::warning("careful");
    eng::Log::error("broken");
    // Info lines go in bare, while warnings and errors carry their level in front. A second
    // listener would double every line here and raise the count by 6 instead of 3.
    EXPECT_EQ(console->_log, "hello\nwarning: careful\nerror: broken\n");
    EXPECT_EQ(console->_count, before + 3);
    EXPECT_NE(console->GetLogs().find("warning: careful\n"), std::string::npos);

    eng::GameObject::destroy(console->gameObject());
    step();
    eng::Log::info("after");  // must not reach the destroyed console
    SUCCEED();
}

TEST_F(DebugConsoleTest, BackQuoteAndTheButtonOpenAndCloseItWhileShowHidesOrShowsTheButton) {
    EXPECT_FALSE(button()->activeSelf()) << "Show is off";
    EXPECT_FALSE(panel()->activeSelf());
    pressBackQuote();
    EXPECT_TRUE(console->_expand);
    EXPECT_FALSE(panel()->activeSelf()) << "nothing is drawn without Show";

    // The key press above already set _expand while Show was off, so turning Show on reveals the
    // button and the open panel together.
    console->Show = true;
    step();
    EXPECT_TRUE(button()->activeSelf());
    EXPECT_TRUE(panel()->activeSelf());
    pressBackQuote();
    EXPECT_FALSE(console->_expand);
    EXPECT_FALSE(panel()->activeSelf());

    // This click finds the button by name, wherever it is. The tap after it proves the position
    // too: input counts y up from the bottom, so 720 - 40 is 40 pixels below the top.
    ASSERT_TRUE(eng::UiSystem::instance().click("Console"));
    step();
    EXPECT_TRUE(console->_expand);
    EXPECT_TRUE(panel()->activeSelf());
    // A real tap on the button, top left as ButtonRect puts it (y down from the top).
    Input::mouseButtonEvent(0, true, {100, 720 - 40});
    step();
    Input::mouseButtonEvent(0, false, {100, 720 - 40});
    step();
    EXPECT_FALSE(console->_expand);
}

TEST_F(DebugConsoleTest, TheOpenConsoleKeepsToItsRectangleAndShowsTheLog) {
    console->Show = true;
    console->_expand = true;
    // Asks for far more room than there is. From x = 10 the width is cut to 1280 - 10 = 1270, and
    // from 80 below the top the height is cut to 720 - 80 = 640, which puts the lower edge at y =
    // 0.
    console->PosRect = {10, 80, 2000, 2000};
    console->_log.clear();
    eng::Log::info("first line");
    step();
    const eng::UiRect r = panel()->getComponent<eng::RectTransform>()->worldRect();
    EXPECT_FLOAT_EQ(r.x, 10);
    EXPECT_FLOAT_EQ(r.width, 1270);
    EXPECT_FLOAT_EQ(r.y, 0);
    EXPECT_FLOAT_EQ(r.height, 640);
    ASSERT_NE(console->view(), nullptr);
    eng::RenderFrame frame;
    eng::UiSystem::instance().fillFrame(frame);
    EXPECT_EQ(console->view()->line(0), "first line");
}

TEST_F(DebugConsoleTest, LongSessionsKeepTheNewestLinesWithinTheLimit) {
    const std::string line(1000, 'x');
    for (int i = 0; i < 2100; ++i) console->HandleLog(std::to_string(i) + line, "", eng::LogLevel::Info);
    for (const std::string* text : {&console->_log, &console->_fullLog}) {
        EXPECT_LE(text->size(), DebugConsole::kMaxLogBytes);
        // The lower bound keeps trimming modest: dropping nearly the whole log on reaching the
        // limit would also satisfy the check above.
        EXPECT_GT(text->size(), DebugConsole::kMaxLogBytes / 4);
        // The newest entry must close the text. It has 4 digits, 1000 letters and a newline, 1005
        // characters, which is line.size() + 5 back from the end.
        EXPECT_EQ(text->rfind("2099x", std::string::npos), text->size() - line.size() - 5);
        // Entries begin with a number, so an x in front would mean that trimming had cut a line in
        // the middle.
        EXPECT_NE(text->front(), 'x') << "whole lines only";
    }
}

}  // namespace
