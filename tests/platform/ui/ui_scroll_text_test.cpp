/*
 * Checks a scrolling text view that reads its text from a string owned by the fixture. The tests
 * edit that string, then call drawn() to fill a render frame and collect the lines the view put
 * into it. Scroll offsets are in pixels from the top of the text, and a view standing at the end
 * follows it as lines are added. Wheel and drag events need a step before the offset is read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_scroll_text.h"
#include "platform/ui/ui_system.h"
#include "support/engine_fixture.h"

using eng::Input;

namespace {

// A 400 x 100 view at (100, 100) of a 1280 x 720 screen, one reference pixel per pixel: 20-pixel
// lines and no vertical padding, so five lines show, and about 30 characters fit on one.
class ScrollText : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Input::setScreenSize(1280, 720);
        eng::GameObject* root = eng::GameObject::create("Canvas");
        root->addComponent<eng::Canvas>(eng::CanvasDef{.referenceResolution = {1280, 720}});
        eng::GameObject* o = eng::GameObject::create("Log", root->transform());
        o->addComponent<eng::RectTransform>(eng::RectTransformDef{
            .anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .sizeDelta = {400, 100}, .position = glm::vec2(100, 100)});
        view = o->addComponent<eng::UiScrollText>(eng::UiScrollTextDef{.fontSize = 20, .lineSpacing = 1, .padding = {10, 0}});
        // The view gets the address of the string, so editing `log` is all it takes to feed it,
        // and `log` has to live as long as the view reads it.
        view->source = &log;
        step();
    }

    // The texts the view puts into a frame, checking each is cut to the view.
    std::vector<std::string> drawn() {
        frame.clear();
        // Text added to `log` is taken in here without a step(), so a bare drawn() call brings the
        // scroll offset up to date.
        eng::UiSystem::instance().fillFrame(frame);
        std::vector<std::string> out;
        for (const eng::UiQuad& q : frame.ui) {
            if (q.text < 0) continue;
            EXPECT_GE(q.clip, 0);
            // A failed EXPECT does not leave the function, so a missing clip is skipped before it
            // can be used as an index.
            if (q.clip < 0) continue;
            const eng::UiRect& c = frame.uiClips[static_cast<std::size_t>(q.clip)];
            EXPECT_FLOAT_EQ(c.x, 100);
            EXPECT_FLOAT_EQ(c.y, 100);
            EXPECT_FLOAT_EQ(c.width, 400);
            EXPECT_FLOAT_EQ(c.height, 100);
            out.emplace_back(frame.text(frame.texts[static_cast<std::size_t>(q.text)]));
        }
        return out;
    }
    void addLines(int from, int to) {
        for (int i = from; i < to; ++i) log += "line " + std::to_string(i) + "\n";
    }
    // The pointer moves first because the wheel acts on what lies under it. Positive notches go
    // towards the top, 60 pixels each.
    void wheel(glm::vec2 at, float notches) {
        Input::mouseMoveEvent(at);
        Input::mouseWheelEvent({0, notches});
        step();
    }

    std::string log;
    eng::UiScrollText* view = nullptr;
    eng::RenderFrame frame;
};

TEST_F(ScrollText, LongLinesBreakAtSpacesAndOnlyTheLinesInViewAreDrawn) {
    // Laid out as "short", the a's, the b's, 30, 30 and 10 c's, a blank line and "end". The a's
    // and b's break at their space; the c's have none and are cut at the width.
    log = "short\n" + std::string(20, 'a') + " " + std::string(20, 'b') + "\n" + std::string(70, 'c') + "\n\nend";
    const std::string c30(30, 'c');
    // A view that follows the end shows the last five of the eight lines (the blank one draws nothing).
    EXPECT_EQ(drawn(), (std::vector<std::string>{c30, c30, std::string(10, 'c'), "end"}));
    EXPECT_EQ(view->lineCount(), 8);
    EXPECT_EQ(view->line(6), "");
    view->setScroll(0);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"short", std::string(20, 'a'), std::string(20, 'b'), c30, c30}));

    log.clear();
    addLines(0, 1000);
    // setScroll(0) left the view at the top, so it has to be sent back to the end.
    view->scrollToEnd();
    const std::vector<std::string> shown = drawn();
    EXPECT_EQ(shown.size(), 5u) << "a screenful, not the whole text";
    EXPECT_EQ(shown.back(), "line 999");
}

TEST_F(ScrollText, TheWheelOverItAndADragOnItScrollAndScrollingBackDownFollowsAgain) {
    addLines(0, 20);
    drawn();
    ASSERT_TRUE(view->followsEnd());
    const float end = view->scroll();
    // 20 lines of 20 pixels less the 100 in view give 300; the newline after the last line adds no
    // blank one.
    EXPECT_FLOAT_EQ(end, 20 * 20 - 100);

    wheel({50, 50}, 1);  // outside the view
    EXPECT_FLOAT_EQ(view->scroll(), end);
    wheel({300, 150}, 1);  // three lines up
    EXPECT_FLOAT_EQ(view->scroll(), end - 60);
    EXPECT_FALSE(view->followsEnd());
    // The end moves on to 25 * 20 - 100 = 400 while the view stays at 240.
    addLines(20, 25);
    drawn();
    EXPECT_FLOAT_EQ(view->scroll(), end - 60) << "scrolled back, new lines do not pull the view";

    // Pulling the text down 40 pixels shows two lines further up.
    Input::mouseButtonEvent(0, true, {300, 150});
    // The press gets its own frame, so the drag is measured from y = 150.
    step();
    Input::mouseMoveEvent({300, 110});
    step();
    EXPECT_FLOAT_EQ(view->scroll(), end - 100);
    Input::mouseButtonEvent(0, false, {300, 110});
    step();
    // 40 notches would be 2400 pixels, far more than the 200 left above.
    wheel({300, 150}, 40);
    EXPECT_FLOAT_EQ(view->scroll(), 0.0f) << "no further than the top";
    EXPECT_EQ(drawn().front(), "line 0");

    wheel({300, 150}, -100);
    EXPECT_TRUE(view->followsEnd());
    addLines(25, 30);
    EXPECT_EQ(drawn().back(), "line 29");
}

TEST_F(ScrollText, AGrowingLastLineAndAShorterTextAreLaidOutAgain) {
    log = "warning: half";
    view->prefixColours = {{"warning:", {1, 0.8f, 0.3f, 1}}};
    EXPECT_EQ(drawn(), std::vector<std::string>{"warning: half"});
    // The last line had no newline yet, so it grows from 13 to 26 characters instead of a new one
    // starting.
    log += " and the rest\nnext";
    EXPECT_EQ(drawn(), (std::vector<std::string>{"warning: half and the rest", "next"}));
    EXPECT_FLOAT_EQ(frame.texts[0].colour.g, 0.8f) << "the prefix picks the colour";
    EXPECT_FLOAT_EQ(frame.texts[1].colour.g, 1.0f);

    // Shorter than the text before, which the view notices without invalidate().
    log = "new\n";
    EXPECT_EQ(drawn(), std::vector<std::string>{"new"});
    log = "old\n";  // changed in place, not appended to
    // Both texts are four characters long, so the length does not show the change.
    view->invalidate();
    EXPECT_EQ(drawn(), std::vector<std::string>{"old"});
}

}  // namespace
