#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>

#include "platform/input/input.h"
#include "support/engine_fixture.h"
#include "support/scripted_pad.h"

using eng::Input;
using eng::Key;
using eng::TouchPhase;
using eng::Direction;
using eng::PadButton;
using testsupport::ScriptedPad;

namespace {

class InputTest : public testsupport::EngineTest {};

TEST_F(InputTest, KeyPressHoldAndReleaseEdgesLastOneFrame) {
    struct Expect {
        bool down, held, up;
    };
    Input::keyEvent(Key::Left, true);
    const Expect afterPress{Input::getKeyDown(Key::Left), Input::getKey(Key::Left), Input::getKeyUp(Key::Left)};
    step();
    const Expect holding{Input::getKeyDown(Key::Left), Input::getKey(Key::Left), Input::getKeyUp(Key::Left)};
    Input::keyEvent(Key::Left, false);
    const Expect afterRelease{Input::getKeyDown(Key::Left), Input::getKey(Key::Left), Input::getKeyUp(Key::Left)};
    step();
    const Expect idle{Input::getKeyDown(Key::Left), Input::getKey(Key::Left), Input::getKeyUp(Key::Left)};
    EXPECT_TRUE(afterPress.down && afterPress.held && !afterPress.up);
    EXPECT_TRUE(!holding.down && holding.held && !holding.up);
    EXPECT_TRUE(!afterRelease.down && !afterRelease.held && afterRelease.up);
    EXPECT_TRUE(!idle.down && !idle.held && !idle.up);
    // A tap between two frames shows both edges.
    Input::keyEvent(Key::Space, true);
    Input::keyEvent(Key::Space, false);
    EXPECT_TRUE(Input::getKeyDown(Key::Space) && Input::getKeyUp(Key::Space) && !Input::getKey(Key::Space));
    Input::keyEvent(Key::Escape, true);
    EXPECT_TRUE(Input::backPressed());
}

TEST_F(InputTest, ThePointerFollowsTheMouseOrTheFirstTouch) {
    Input::mouseButtonEvent(0, true, {100, 200});
    EXPECT_TRUE(Input::pointerDown());
    EXPECT_EQ(Input::pointerPosition(), glm::vec2(100, 200));
    step();
    Input::mouseMoveEvent({150, 200});
    EXPECT_TRUE(Input::pointerHeld());
    EXPECT_EQ(Input::pointerPosition(), glm::vec2(150, 200));
    Input::mouseButtonEvent(0, false, {160, 200});
    EXPECT_TRUE(Input::pointerUp());
    step();

    Input::touchEvent(3, TouchPhase::Began, {10, 10});
    Input::touchEvent(4, TouchPhase::Began, {500, 500});  // second finger: not the pointer
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::pointerPosition(), glm::vec2(10, 10));
    step();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Stationary);
    Input::touchEvent(3, TouchPhase::Moved, {40, 90});
    EXPECT_EQ(Input::getTouch(0).deltaPosition, glm::vec2(30, 80));
    EXPECT_EQ(Input::pointerPosition(), glm::vec2(40, 90));
    Input::touchEvent(3, TouchPhase::Ended, {40, 90});
    EXPECT_TRUE(Input::pointerUp());
    step();
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_FALSE(Input::pointerHeld());
    // Moves of a finger never seen to begin are ignored; a bad index gives an empty touch.
    Input::touchEvent(9, TouchPhase::Moved, {1, 1});
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(7).fingerId, 0);
}

// Which directions pushed this frame, as a short text ("", "L", "RU", ...), to compare in tables.
std::string pushes() {
    std::string out;
    if (Input::padPushed(Direction::Left)) out += 'L';
    if (Input::padPushed(Direction::Right)) out += 'R';
    if (Input::padPushed(Direction::Up)) out += 'U';
    if (Input::padPushed(Direction::Down)) out += 'D';
    return out;
}

TEST_F(InputTest, AStickInsideTheDeadZoneReadsCentredAndOutsideItIsRescaled) {
    struct Row {
        glm::vec2 raw;
        glm::vec2 reads;
    };
    const Row rows[] = {
        {{0.0f, 0.0f}, {0.0f, 0.0f}},      {{0.2f, 0.1f}, {0.0f, 0.0f}},     // resting drift
        {{0.0f, -0.25f}, {0.0f, 0.0f}},    {{0.625f, 0.0f}, {0.5f, 0.0f}},   // half way out of the zone
        {{0.0f, 1.0f}, {0.0f, 1.0f}},      {{-1.0f, 0.0f}, {-1.0f, 0.0f}},
        {{0.0f, -1.0f}, {0.0f, -1.0f}},    {{3.0f, 0.0f}, {1.0f, 0.0f}},     // out-of-range raw values clamp
        {{0.6f, 0.8f}, {0.6f, 0.8f}},      // full tilt on a diagonal keeps its direction
    };
    ScriptedPad pad;
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.raw.x << "," << r.raw.y);
        pad.tilt(r.raw);
        EXPECT_NEAR(Input::padStick().x, r.reads.x, 1e-4f);
        EXPECT_NEAR(Input::padStick().y, r.reads.y, 1e-4f);
    }
    pad.tilt({NAN, 0.5f});
    EXPECT_EQ(Input::padStick(), glm::vec2(0.0f)) << "a broken reading is centred";
}

TEST_F(InputTest, AStickPushesOncePerTiltAndMustComeBackNearTheCentreForTheNext) {
    // Each row is one frame's stick position; the pushes that frame shows.
    struct Row {
        glm::vec2 raw;
        const char* pushed;
    };
    const Row rows[] = {
        {{0.5f, 0.0f}, ""},     // past the dead zone, short of a push
        {{0.7f, 0.1f}, "R"},    // a push, along the axis it leans on most
        {{1.0f, 0.0f}, ""},     // held over: still the same push
        {{0.4f, 0.0f}, ""},     // eased off, not yet near the centre
        {{0.9f, 0.0f}, ""},     // so tilting again is no new push
        {{0.1f, 0.0f}, ""},     // back near the centre: armed again
        {{0.9f, 0.0f}, "R"},
        {{0.0f, 0.0f}, ""},
        {{-0.3f, -0.8f}, "D"},  // down and a little left is down
        {{0.0f, 0.0f}, ""},     {{-0.8f, 0.3f}, "L"},  {{0.2f, 0.0f}, ""},
        {{0.1f, 0.95f}, "U"},   {{0.0f, 0.0f}, ""},
    };
    ScriptedPad pad;
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(i);
        pad.tilt(rows[i].raw);
        EXPECT_EQ(pushes(), rows[i].pushed);
        step();
        EXPECT_EQ(pushes(), "") << "a push lasts one frame";
    }
    // Many stick events between two frames still make one push.
    pad.tilt({0.7f, 0.0f});
    pad.tilt({0.3f, 0.0f});
    pad.tilt({0.8f, 0.0f});
    EXPECT_EQ(pushes(), "R");
}

TEST_F(InputTest, PadButtonsHaveEdgesAnyPadCountsAndUnpluggingLetsGo) {
    ScriptedPad first(0), second(1);
    EXPECT_EQ(Input::padCount(), 0);
    first.plug();
    second.press(PadButton::DpadLeft);  // speaking connects it
    EXPECT_EQ(Input::padCount(), 2);
    EXPECT_TRUE(Input::getPadButtonDown(PadButton::DpadLeft));
    EXPECT_EQ(pushes(), "L") << "a d-pad press is a push";
    step();
    EXPECT_TRUE(Input::getPadButton(PadButton::DpadLeft));
    EXPECT_FALSE(Input::getPadButtonDown(PadButton::DpadLeft));
    EXPECT_EQ(pushes(), "") << "holding the d-pad is one push";

    first.press(PadButton::A);
    EXPECT_TRUE(Input::getPadButtonDown(PadButton::A));
    step();
    first.release(PadButton::A);
    EXPECT_TRUE(Input::getPadButtonUp(PadButton::A));
    EXPECT_FALSE(Input::getPadButton(PadButton::A));
    step();

    // Pulled out mid-hold: the button is let go, so nothing stays pressed.
    second.tilt({0.9f, 0.0f});
    step();
    second.unplug();
    EXPECT_EQ(Input::padCount(), 1);
    EXPECT_TRUE(Input::getPadButtonUp(PadButton::DpadLeft));
    EXPECT_FALSE(Input::getPadButton(PadButton::DpadLeft));
    EXPECT_EQ(Input::padStick(), glm::vec2(0.0f));
    // Out-of-range slots and buttons are ignored.
    Input::padButtonEvent(7, PadButton::A, true);
    Input::padButtonEvent(0, PadButton::Count, true);
    Input::padConnectEvent(-1, true);
    EXPECT_EQ(Input::padCount(), 1);
    EXPECT_FALSE(Input::getPadButton(PadButton::A));
}

TEST_F(InputTest, TheBackKeyIsEscapeOrThePadsB) {
    struct Row {
        const char* what;
        void (*press)();
        bool back;
    };
    const Row rows[] = {
        {"Escape", [] { Input::keyEvent(Key::Escape, true); }, true},
        {"pad B", [] { Input::padButtonEvent(0, PadButton::B, true); }, true},
        {"pad A", [] { Input::padButtonEvent(0, PadButton::A, true); }, false},
        {"Backspace", [] { Input::keyEvent(Key::Backspace, true); }, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Input::reset();
        r.press();
        EXPECT_EQ(Input::backPressed(), r.back);
        step();
        EXPECT_FALSE(Input::backPressed()) << "held is not pressed again";
    }
}

}  // namespace
