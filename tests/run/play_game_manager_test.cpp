/*
 * Feeds mouse, touch, key and game pad events into a run and checks what comes out: gesture flags,
 * the runner's lane, saved mission counters and sounds. A test sends its events, steps frames so
 * that they are handled, and then reads the results. The fixture marks the game as Playing but
 * paused, so the runner stays put and its requests remain readable. Gesture flags stay set once
 * raised, so the table tests reset them, and the lane as well, before each case. Some tests call
 * the button handlers directly, to check the rules that hold whatever the input device.
 */
#include <gtest/gtest.h>

#include "common/saved_keys.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_system.h"
#include "run/run_fixture.h"
#include "support/scripted_pad.h"

using eng::Input;
using eng::Key;
using eng::PadButton;
using testsupport::ScriptedPad;

namespace {

// Fixture with a runner that counts as running, so a missing gesture, throw or roll is down to the
// input under test. Tests that need another state set CurrentState or currentGameState themselves.
class Gestures : public runtest::RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        runner = makeRunner();
        fixedSteps(2);
        runner->CurrentState = PlayerStates::PlayerAlive;
        runner->playerAnimator->play("Base Layer.Run");
        game->currentGameState = GameState::Playing;
        game->isGamePaused = true;  // the runner stands still and leaves the jump request set
    }
    // Press at `from`, move by `delta` over a few frames, release.
    void swipe(glm::vec2 from, glm::vec2 delta, int frames = 3) {
        Input::mouseButtonEvent(0, true, from);
        step();
        for (int i = 1; i <= frames; ++i) {
            // The path is cut into equal parts: a swipe of 51 over 3 frames is at 17, 34 and 51,
            // so it passes a limit of 50 only on the last one. The release then comes at the same
            // point and adds no distance.
            Input::mouseMoveEvent(from + delta * (static_cast<float>(i) / frames));
            step();
        }
        Input::mouseButtonEvent(0, false, from + delta);
        step();
    }
    // Adds up four bools, so it counts the different directions seen, at most 4. The same
    // direction made twice still gives 1; repeats have to be caught through the lane or a saved
    // counter.
    int gestureCount() const {
        return gestures->swipeLeft + gestures->swipeRight + gestures->swipeUp + gestures->swipeDown;
    }
    // Clears the gesture flags and the jump request only. The lane, the saved counters and
    // stopTutorial keep their values and need their own reset.
    void clearFlags() {
        gestures->swipeLeft = gestures->swipeRight = gestures->swipeUp = gestures->swipeDown = false;
        gestures->isJump = false;
    }
    PlayerController* runner = nullptr;
};

enum class Expect { None, Left, Right, Up, Down };

struct SwipeCase {
    int width, height;
    glm::vec2 delta;
    Expect gesture;
};

// The limit lies between 49 and 51 pixels at 1280x720. Sideways it grows with the width, to
// between 99 and 101 at 2560; up and down it grows with the height, by the same amount at 1440. A
// swipe of 60 both ways counts as Up, so a tie goes to the vertical.
TEST_F(Gestures, SwipeThresholdsScaleWithTheScreen) {
    const SwipeCase cases[] = {
        {1280, 720, {51, 0}, Expect::Right},    {1280, 720, {49, 0}, Expect::None},
        {1280, 720, {-60, 10}, Expect::Left},   {1280, 720, {0, 51}, Expect::Up},
        {1280, 720, {0, -51}, Expect::Down},    {1280, 720, {10, -40}, Expect::None},
        {1280, 720, {60, 60}, Expect::Up},      {2560, 720, {99, 0}, Expect::None},
        {2560, 720, {101, 0}, Expect::Right},   {1280, 1440, {0, 99}, Expect::None},
        {1280, 1440, {0, -101}, Expect::Down},
    };
    for (const SwipeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " by " << c.delta.x << "," << c.delta.y);
        clearFlags();
        // From the middle lane a move to either side has room, so a missing lane change can't be
        // put down to the edge of the track.
        runner->currentLane = PlayerController::PlayerLane::two;
        Input::setScreenSize(c.width, c.height);
        swipe({400, 300}, c.delta);
        EXPECT_EQ(gestures->swipeLeft, c.gesture == Expect::Left);
        EXPECT_EQ(gestures->swipeRight, c.gesture == Expect::Right);
        EXPECT_EQ(gestures->swipeUp, c.gesture == Expect::Up);
        // Only an upward swipe raises the jump request, so it must agree with swipeUp in each
        // case, including those that expect no gesture.
        EXPECT_EQ(gestures->isJump, c.gesture == Expect::Up);
        EXPECT_EQ(gestures->swipeDown, c.gesture == Expect::Down);
        const auto lane = c.gesture == Expect::Left    ? PlayerController::PlayerLane::one
                          : c.gesture == Expect::Right ? PlayerController::PlayerLane::three
                                                       : PlayerController::PlayerLane::two;
        EXPECT_EQ(runner->currentLane, lane);
    }
}

// The first move goes 70 to the right and decides the gesture. The 300 upwards that follow, still
// in the same press, would be an Up swipe on their own but must add nothing.
TEST_F(Gestures, OneTouchMakesOneGesture) {
    Input::mouseButtonEvent(0, true, {400, 300});
    step();
    Input::mouseMoveEvent({470, 300});
    step();
    Input::mouseMoveEvent({470, 600});  // carries on upwards
    step(3);
    Input::mouseButtonEvent(0, false, {470, 600});
    step();
    EXPECT_TRUE(gestures->swipeRight);
    EXPECT_EQ(gestureCount(), 1);
    EXPECT_FALSE(gestures->isJump);
    // A missing counter reads as 0 and each counted gesture takes one off, so -1 means exactly one
    // swipe was recorded.
    EXPECT_EQ(Saved::get(Keys::MissionswipeRightCount), -1);
}

TEST_F(Gestures, ASwipeThatStartsOnAButtonIsTheButtons) {
    Input::setScreenSize(1280, 720);
    eng::GameObject* canvas = eng::GameObject::create("Canvas");
    canvas->addComponent<eng::Canvas>();
    canvas->addComponent<eng::RectTransform>();
    eng::GameObject* button = eng::GameObject::create("Pause", canvas->transform());
    button->addComponent<eng::RectTransform>(eng::RectTransformDef{
        .anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .sizeDelta = {200, 200}, .position = glm::vec2(0, 0)});
    button->addComponent<eng::UiImage>();
    button->addComponent<eng::UiButton>();
    step();
    // The press is inside the 200 by 200 button in the corner, but the drag ends at x 250, outside
    // it. With both swipes 150 long, well over the limit, only the starting point decides who gets
    // them.
    swipe({100, 100}, {150, 0});
    EXPECT_EQ(gestureCount(), 0);
    swipe({600, 400}, {150, 0});
    EXPECT_TRUE(gestures->swipeRight);
}

TEST_F(Gestures, TouchesWorkLikeTheMouse) {
    Input::touchEvent(1, eng::TouchPhase::Began, {300, 300});
    step();
    // Screen y grows upwards, so going from 300 to 200 is a downward swipe, which also rolls the
    // runner.
    Input::touchEvent(1, eng::TouchPhase::Moved, {300, 200});
    step();
    Input::touchEvent(1, eng::TouchPhase::Ended, {300, 200});
    step();
    EXPECT_TRUE(gestures->swipeDown);
    EXPECT_EQ(Saved::get(Keys::MissionRollSlideCount), -1);
    EXPECT_EQ(lastSound(), "roll");
}

TEST_F(Gestures, NothingHappensOutsidePlaying) {
    for (GameState s : {GameState::SelectPlayer, GameState::Ready, GameState::Pause, GameState::GameOver}) {
        game->currentGameState = s;
        swipe({400, 300}, {100, 0});
        Input::keyEvent(Key::Up, true);
        step();
        // Keys are released before the next state is tried, so that a key still held doesn't carry
        // over into it.
        Input::keyEvent(Key::Up, false);
        Input::keyEvent(Key::Space, true);
        step();
        Input::keyEvent(Key::Space, false);
        step();
        EXPECT_EQ(gestureCount(), 0) << static_cast<int>(s);
        EXPECT_FALSE(gestures->isJump);
        EXPECT_FALSE(buttons->stopTutorial);
    }
    // One check after the loop is enough, because nothing in it puts the lane back: a move in any
    // of the four states would still show here.
    EXPECT_EQ(runner->currentLane, PlayerController::PlayerLane::two);
}

// The flag is a pointer to a member, so one table can name which bool of PlayGameManager a key
// must raise, and the test reads it with gestures->*c.flag.
struct KeyCase {
    Key key;
    bool PlayGameManager::*flag;
    const SavedKey<int>* counter;  // null when the gesture counts nothing
};

TEST_F(Gestures, KeysMakeTheSameGesturesAsSwipes) {
    const KeyCase cases[] = {
        {Key::Left, &PlayGameManager::swipeLeft, &Keys::MissionswipeLeftCount},
        {Key::A, &PlayGameManager::swipeLeft, &Keys::MissionswipeLeftCount},
        {Key::Right, &PlayGameManager::swipeRight, &Keys::MissionswipeRightCount},
        {Key::D, &PlayGameManager::swipeRight, &Keys::MissionswipeRightCount},
        {Key::Up, &PlayGameManager::swipeUp, nullptr},
        {Key::W, &PlayGameManager::swipeUp, nullptr},
        {Key::Down, &PlayGameManager::swipeDown, &Keys::MissionRollSlideCount},
        {Key::S, &PlayGameManager::swipeDown, &Keys::MissionRollSlideCount},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        clearFlags();
        // Two keys share each counter, such as Left and A, so the saved values are wiped for each
        // case. Without that the second key would read -2.
        eng::SaveStore::deleteAll();
        runner->currentLane = PlayerController::PlayerLane::two;
        Input::keyEvent(c.key, true);
        step();
        step();  // held: still one gesture
        Input::keyEvent(c.key, false);
        step();
        EXPECT_TRUE(gestures->*c.flag);
        EXPECT_EQ(gestureCount(), 1);
        if (c.counter) {
            // This is what catches a held key that repeats: the flag would look the same after two
            // gestures, but the counter would be at -2.
            EXPECT_EQ(Saved::get(*c.counter), -1);
        }
        if (c.flag == &PlayGameManager::swipeUp) {
            EXPECT_TRUE(gestures->isJump);
        }
    }
}

// buttons->stopTutorial serves as the trace of a throw request here. It stays set once raised, so
// the cases that must not throw come first and it is cleared by hand before the Space key is
// tried.
TEST_F(Gestures, AShortStillTapOrSpaceThrowsAndASwipeOrLongPressDoesNot) {
    swipe({400, 300}, {80, 0});
    EXPECT_FALSE(buttons->stopTutorial) << "a swipe is no tap";
    Input::mouseButtonEvent(0, true, {400, 300});
    // The pointer doesn't move during these 0.4 s, so only the length of the press can rule the
    // tap out.
    advance(0.4);
    Input::mouseButtonEvent(0, false, {400, 300});
    step();
    EXPECT_FALSE(buttons->stopTutorial) << "a long press is no tap";

    const int before = soundsPlayed();
    Input::mouseButtonEvent(0, true, {400, 300});
    step(5);
    // A slip of 20 across and 10 up, about 22 pixels, is under the swipe limit, and the press
    // lasts only a few frames, so it still counts as a tap.
    Input::mouseMoveEvent({420, 310});
    Input::mouseButtonEvent(0, false, {420, 310});
    step();
    EXPECT_TRUE(buttons->stopTutorial);
    EXPECT_EQ(soundsPlayed() - before, 1);
    EXPECT_EQ(lastSound(), "Shuriken");
    EXPECT_EQ(gestureCount(), 1) << "only the first swipe";

    buttons->stopTutorial = false;
    Input::keyEvent(Key::Space, true);
    step();
    // Space throws on the press itself, as the key hasn't been released yet.
    EXPECT_TRUE(buttons->stopTutorial);
}

// A refused throw still sets stopTutorial, so here the unchanged sound count and the untouched
// mission counter are what show that nothing happened. Rolls are tried through both gestures and
// buttons, since either way in has to respect the runner's state.
TEST_F(Gestures, ThrowsAndRollsNeedARunningRunner) {
    for (PlayerStates s : {PlayerStates::fly, PlayerStates::Idle, PlayerStates::PlayerDead}) {
        runner->CurrentState = s;
        const int before = soundsPlayed();
        buttons->stopTutorial = false;
        buttons->ThrowShuriken();
        gestures->RollPlayer();
        buttons->RollPlayer();
        EXPECT_TRUE(buttons->stopTutorial);
        EXPECT_EQ(soundsPlayed(), before) << static_cast<int>(s);
    }
    EXPECT_EQ(Saved::get(Keys::MissionRollSlideCount), 0);
    // powerJump counts as running for a roll, unlike the three states above.
    runner->CurrentState = PlayerStates::powerJump;
    buttons->RollPlayer();
    EXPECT_EQ(Saved::get(Keys::MissionRollSlideCount), -1);
}

TEST_F(Gestures, ButtonsOnlyRecordWhichIsHeld) {
    buttons->OnButtonPress("Left");
    EXPECT_TRUE(buttons->isLeft);
    EXPECT_FLOAT_EQ(runner->HorizontalLerpTarget, -1.0f);
    buttons->OnButtonRelease("Left");
    // Releasing Left puts the steering target back to 0 although isLeft stays true, so the flag
    // alone doesn't tell whether the button is still held.
    EXPECT_FLOAT_EQ(runner->HorizontalLerpTarget, 0.0f);
    EXPECT_TRUE(buttons->isLeft) << "only Jump and Down clear on release";
    buttons->OnButtonPress("Right");
    EXPECT_FLOAT_EQ(runner->HorizontalLerpTarget, 1.0f);
    buttons->OnButtonPress("Jump");
    buttons->OnButtonPress("Down");
    EXPECT_TRUE(buttons->isJump && buttons->isDown);
    buttons->OnButtonRelease("Jump");
    buttons->OnButtonRelease("Down");
    EXPECT_FALSE(buttons->isJump || buttons->isDown);
    buttons->OnButtonPress("Pause");
    EXPECT_EQ(runner->currentLane, PlayerController::PlayerLane::two) << "no button steers";
}

// The order matters: push takes the value modulo 4 as an index and treats everything from
// StickLeft on as the stick. Both halves must keep the order left, right, up, down.
enum class PadMove { DpadLeft, DpadRight, DpadUp, DpadDown, StickLeft, StickRight, StickUp, StickDown };

// One push of the d-pad or the stick, released or centred before the next frame ends.
void push(ScriptedPad& pad, PadMove m, testsupport::EngineTest& t) {
    const glm::vec2 tilt[] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
    const PadButton dpad[] = {PadButton::DpadLeft, PadButton::DpadRight, PadButton::DpadUp, PadButton::DpadDown};
    // StickUp is 6, and 6 % 4 = 2 picks the tilt {0, 1}; DpadUp is 2 and picks DpadUp from the
    // other table.
    const int i = static_cast<int>(m) % 4;
    if (m >= PadMove::StickLeft) {
        pad.tilt(tilt[i]);
        t.step();
        t.step();  // held over: still the one move
        pad.centre();
    } else {
        pad.press(dpad[i]);
        t.step();
        t.step();
        pad.release(dpad[i]);
    }
    // This frame lets the release or the centred stick be seen, so that the next push counts as a
    // new one.
    t.step();
}

TEST_F(Gestures, TheDpadAndTheStickMakeTheSameMovesAsKeysAndSwipes) {
    struct PadCase {
        PadMove move;
        bool PlayGameManager::*flag;
        PlayerController::PlayerLane lane;
        const SavedKey<int>* counter;  // null when the move counts nothing
    };
    using Lane = PlayerController::PlayerLane;
    const PadCase cases[] = {
        {PadMove::DpadLeft, &PlayGameManager::swipeLeft, Lane::one, &Keys::MissionswipeLeftCount},
        {PadMove::StickLeft, &PlayGameManager::swipeLeft, Lane::one, &Keys::MissionswipeLeftCount},
        {PadMove::DpadRight, &PlayGameManager::swipeRight, Lane::three, &Keys::MissionswipeRightCount},
        {PadMove::StickRight, &PlayGameManager::swipeRight, Lane::three, &Keys::MissionswipeRightCount},
        {PadMove::DpadUp, &PlayGameManager::swipeUp, Lane::two, nullptr},
        {PadMove::StickUp, &PlayGameManager::swipeUp, Lane::two, nullptr},
        {PadMove::DpadDown, &PlayGameManager::swipeDown, Lane::two, &Keys::MissionRollSlideCount},
        {PadMove::StickDown, &PlayGameManager::swipeDown, Lane::two, &Keys::MissionRollSlideCount},
    };
    ScriptedPad pad;
    for (const PadCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.move));
        clearFlags();
        eng::SaveStore::deleteAll();
        runner->currentLane = Lane::two;
        // The push lasts two frames, so a move that repeated while held would show up as a counter
        // at -2.
        push(pad, c.move, *this);
        EXPECT_TRUE(gestures->*c.flag);
        EXPECT_EQ(gestureCount(), 1);
        EXPECT_EQ(runner->currentLane, c.lane);
        if (c.counter) {
            EXPECT_EQ(Saved::get(*c.counter), -1);
        }
        // Compared both ways: the two upward moves must ask for a jump and the other six must not.
        EXPECT_EQ(gestures->isJump, c.flag == &PlayGameManager::swipeUp);
    }
    // The last case of the table is StickDown, so its roll is the last sound heard.
    EXPECT_EQ(lastSound(), "roll");
}

TEST_F(Gestures, AStickHeldOverOrEasedBackHalfWayMakesNoSecondMove) {
    ScriptedPad pad;
    // Starting in the outer lane leaves room for two moves to the right, so a wrongly repeated one
    // would end in lane three. The gesture flags couldn't show that.
    runner->currentLane = PlayerController::PlayerLane::one;
    pad.tilt({0.2f, 0.1f});  // resting drift inside the dead zone
    step(3);
    EXPECT_EQ(gestureCount(), 0);
    pad.tilt({0.9f, 0.0f});
    step(10);
    // Easing back to 0.45 doesn't make the stick ready for another move, so the push to 0.95 after
    // it is still part of the first. Only a return to the centre starts a new one.
    pad.tilt({0.45f, 0.0f});
    step();
    pad.tilt({0.95f, 0.0f});
    step(3);
    EXPECT_EQ(runner->currentLane, PlayerController::PlayerLane::two) << "one lane for one push";
    pad.centre();
    step();
    pad.tilt({0.95f, 0.0f});
    step();
    EXPECT_EQ(runner->currentLane, PlayerController::PlayerLane::three) << "back to the centre, then the next";
}

TEST_F(Gestures, ThePadsAThrowsABall) {
    ScriptedPad pad;
    pad.tap(PadButton::A);
    step();
    EXPECT_TRUE(buttons->stopTutorial);
    EXPECT_EQ(lastSound(), "Shuriken");
    // Nothing else clears the flag here, so without this the check below would still see the throw
    // made by A.
    buttons->stopTutorial = false;
    pad.tap(PadButton::X);
    pad.tap(PadButton::B);
    step();
    EXPECT_FALSE(buttons->stopTutorial) << "only A throws";
}

TEST_F(Gestures, AMenuPanelOverTheRunTakesTheKeysAndThePad) {
    // The continue screen comes up over a run still Playing: its buttons have the keys.
    eng::GameObject* canvas = eng::GameObject::create("Canvas");
    canvas->addComponent<eng::Canvas>();
    eng::GameObject* panel = eng::GameObject::create("ContinueScreen", canvas->transform());
    panel->addComponent<eng::UiPanel>(eng::UiPanelDef{.background = true});
    step();
    // Stops the test if the panel hasn't taken the navigation, because the checks that follow mean
    // something only while it has it.
    ASSERT_TRUE(eng::UiSystem::instance().navigationActive());
    ScriptedPad pad;
    pad.tap(PadButton::DpadLeft);
    pad.tap(PadButton::A);
    Input::keyEvent(Key::Right, true);
    Input::keyEvent(Key::Space, true);
    step();
    EXPECT_EQ(gestureCount(), 0);
    EXPECT_FALSE(buttons->stopTutorial);
    // The keys are let go while the panel is still up, so neither is held when the run gets its
    // input back. The swipe checked at the end then comes from the new d-pad tap.
    Input::keyEvent(Key::Right, false);
    Input::keyEvent(Key::Space, false);
    panel->setActive(false);
    step();
    EXPECT_FALSE(eng::UiSystem::instance().navigationActive());
    pad.tap(PadButton::DpadLeft);
    step();
    EXPECT_TRUE(gestures->swipeLeft) << "with the panel gone the run has them again";
}

TEST_F(Gestures, APadPluggedInOrPulledOutMidRunLeavesTheRunAndTheKeysWorking) {
    using Lane = PlayerController::PlayerLane;
    ScriptedPad first(0), second(1);
    first.plug();
    push(first, PadMove::DpadRight, *this);
    EXPECT_EQ(runner->currentLane, Lane::three);
    // Pulled out with the d-pad held and the stick tilted: nothing stays pushed.
    first.press(PadButton::DpadLeft);
    first.tilt({0.0f, 0.9f});
    step();
    // The d-pad's left push has already been acted on, from lane three to two, before the pad
    // goes.
    EXPECT_EQ(runner->currentLane, Lane::two);
    // Cleared before the pad is pulled out, so any gesture made by the loss of the pad, or by a
    // push left hanging, would show in the five frames that follow.
    clearFlags();
    first.unplug();
    step(5);
    EXPECT_EQ(gestureCount(), 0);
    EXPECT_EQ(Input::padCount(), 0);
    // The keyboard carries on, and a pad plugged in (into another slot) plays at once.
    Input::keyEvent(Key::Left, true);
    step();
    Input::keyEvent(Key::Left, false);
    EXPECT_EQ(runner->currentLane, Lane::one);
    second.plug();
    // From here each push moves one lane to the right, from one to two with the second pad and on
    // to three with the first, so the lane shows that each pad acted once.
    push(second, PadMove::StickRight, *this);
    EXPECT_EQ(runner->currentLane, Lane::two);
    first.plug();  // the first one back as well: either plays
    push(first, PadMove::DpadRight, *this);
    EXPECT_EQ(runner->currentLane, Lane::three);
    EXPECT_EQ(Input::padCount(), 2);
}

}  // namespace
