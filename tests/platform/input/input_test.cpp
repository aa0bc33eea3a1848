#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "support/engine_fixture.h"

using eng::Input;
using eng::Key;
using eng::TouchPhase;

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

}  // namespace
