/*
 * Checks keyboard and gamepad focus in the UI, first as plain geometry and then in a running
 * scene. The UiFocus tests pass lists of rectangles and compare the index that comes back, with -1
 * for none. The Navigation tests build a canvas with a modal panel, feed in key, pad, mouse and
 * touch events, step the engine, and read the focused button from UiSystem and the clicks from a
 * recording component. What the fixture records carries over from one check to the next within a
 * test, so the order of the calls matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_focus.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_system.h"
#include "support/engine_fixture.h"
#include "support/scripted_pad.h"

using eng::Direction;
using eng::GameObject;
using eng::Input;
using eng::Key;
using eng::PadButton;
using eng::UiFocus;
using eng::UiRect;
using eng::UiSystem;

namespace {

// A 3 x 3 grid of 200 x 100 buttons (y up): indices row by row from the top left.
const std::vector<UiRect> kGrid = {
    {200, 500, 200, 100}, {500, 500, 200, 100}, {800, 500, 200, 100},
    {200, 300, 200, 100}, {500, 300, 200, 100}, {800, 300, 200, 100},
    {200, 100, 200, 100}, {500, 100, 200, 100}, {800, 100, 200, 100},
};
// The names are indices into kGrid, so their order has to match its rows; C is 4, the middle
// button.
enum { TL, T, TR, L, C, R, BL, B, BR };

// The pause menu's layout: a wide button over a small round one and a smaller wide one.
const std::vector<UiRect> kPause = {{460, 300, 360, 110}, {474, 140, 96, 96}, {592, 143, 220, 90}};
// Same order as kPause. The centres work out at (640, 355), (522, 188) and (702, 188), which is
// what the pause rows below turn on.
enum { Resume, Home, GiveUp };

TEST(UiFocus, APushMovesToTheNearestButtonThatWayAndNeverWraps) {
    // One push from the button at index `from`; `to` is the index expected, or -1 when no button
    // lies that way.
    struct Row {
        const std::vector<UiRect>* rects;
        int from;
        Direction push;
        int to;
    };
    // Centre to centre in the pause menu, Home is 167 down and 118 left of Resume, and GiveUp is
    // 167 down and 62 right of it, so Down picks GiveUp. Left from Resume finds nothing, as Home
    // is further down than it is to the left.
    const Row rows[] = {
        {&kGrid, C, Direction::Left, L},          {&kGrid, C, Direction::Right, R},
        {&kGrid, C, Direction::Up, T},            {&kGrid, C, Direction::Down, B},
        {&kGrid, T, Direction::Down, C},          {&kGrid, TL, Direction::Right, T},
        {&kGrid, TL, Direction::Down, L},         {&kGrid, BR, Direction::Up, R},
        {&kGrid, BR, Direction::Left, B},         {&kGrid, TL, Direction::Left, -1},
        {&kGrid, TL, Direction::Up, -1},          {&kGrid, BR, Direction::Right, -1},
        {&kGrid, BR, Direction::Down, -1},
        // Down from the wide button: both small ones are as near, the more straight-ahead wins.
        {&kPause, Resume, Direction::Down, GiveUp}, {&kPause, Home, Direction::Up, Resume},
        {&kPause, GiveUp, Direction::Up, Resume},   {&kPause, Home, Direction::Right, GiveUp},
        {&kPause, GiveUp, Direction::Left, Home},
        // More off to the side than ahead is not that way.
        {&kPause, Resume, Direction::Left, -1},     {&kPause, Resume, Direction::Right, -1},
        {&kPause, Resume, Direction::Up, -1},       {&kPause, Home, Direction::Left, -1},
    };
    for (const Row& r : rows) {
        // The expectation alone would not tell which row failed, so the trace adds the layout, the
        // start index and the push as a number.
        SCOPED_TRACE(testing::Message() << (r.rects == &kGrid ? "grid " : "pause ") << r.from << " push "
                                        << static_cast<int>(r.push));
        EXPECT_EQ(UiFocus::neighbour(*r.rects, r.from, r.push), r.to);
    }
    // A start index outside the list, here -1 and one past the last of the nine, gives -1 as well.
    EXPECT_EQ(UiFocus::neighbour(kGrid, -1, Direction::Left), -1);
    EXPECT_EQ(UiFocus::neighbour(kGrid, 9, Direction::Left), -1);
}

TEST(UiFocus, TheFirstFocusIsTheLargestButtonThenTheTopLeftOne) {
    // Resume covers 39600 square pixels against 9216 and 19800. The grid's buttons are all the
    // same size, so there the position decides.
    EXPECT_EQ(UiFocus::first(kPause), Resume);
    EXPECT_EQ(UiFocus::first(kGrid), TL);
    // The continue screen: a small close cross top right, two twin buttons under the clock.
    const std::vector<UiRect> continueScreen = {{900, 600, 76, 76}, {660, 100, 250, 100}, {392, 100, 250, 100}};
    // The twins tie at 25000 and sit at the same height, so the one further left wins although it
    // comes later in the list.
    EXPECT_EQ(UiFocus::first(continueScreen), 2);
    EXPECT_EQ(UiFocus::first({}), -1);
}

// Stands in for a menu screen: records the names its buttons report.
class Clicks : public eng::Component {
public:
    // Stores a copy of the name, so the log does not depend on how long the viewed text lives.
    void OnButtunClick(std::string_view name) { log.emplace_back(name); }
    std::vector<std::string> log;
};

// Read by the function below, which takes no arguments. The flag outlives a single test, so SetUp
// puts it back to false.
bool gGameplay = false;
bool gameplayWantsKeys() { return gGameplay; }

// A canvas with "Beneath" on it and a modal panel over it: a row of three buttons ("One",
// "Two", "Three") and, under them, one of each kind a push must skip: not interactable, in a
// faded-out group, inactive.
class Navigation : public testsupport::EngineTest {
protected:
    // The Menu object has to exist before the first button() call, which binds its Clicks
    // component. Sibling order matters too: the modal panel is created after "Beneath" and so
    // covers it.
    void SetUp() override {
        EngineTest::SetUp();
        gGameplay = false;
        Input::setScreenSize(1280, 720);
        root = GameObject::create("Canvas");
        root->addComponent<eng::Canvas>();
        clicks = GameObject::create("Menu")->addComponent<Clicks>();
        // Lies to the left of "One", where a push Left from there would land if the modal panel
        // did not cut it off.
        button("Beneath", root, {0, 300});
        modal = panel("Modal", root, true);
        button("One", modal, {200, 300});
        button("Two", modal, {500, 300});
        button("Three", modal, {800, 300});
        // Each button to be skipped lies straight below one of the row: "Hidden" under "One",
        // "Locked" under "Two" and "Inactive" under "Three".
        button("Locked", modal, {500, 100})->getComponent<eng::UiButton>()->interactable = false;
        GameObject* faded = panel("Faded", modal, false);
        faded->getComponent<eng::UiPanel>()->alpha = 0.0f;
        button("Hidden", faded, {200, 100});
        button("Inactive", modal, {800, 100})->setActive(false);
        step();
    }

public:
    // The helpers are public because the lambdas in the first test reach them through a Navigation
    // reference, which protected access would not allow from a derived test class. With anchors
    // and pivot at zero, `pos` is the lower left corner measured from the parent's.
    GameObject* node(std::string_view name, GameObject* parent, glm::vec2 pos, glm::vec2 size) {
        GameObject* o = GameObject::create(name, parent->transform());
        o->addComponent<eng::RectTransform>(eng::RectTransformDef{
            .anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .sizeDelta = size, .position = pos});
        return o;
    }
    // Every button is 200 x 100, so the first focus is settled by position, which makes it "One"
    // in the modal panel.
    GameObject* button(std::string_view name, GameObject* parent, glm::vec2 pos) {
        GameObject* o = node(name, parent, pos, {200, 100});
        o->addComponent<eng::UiImage>();
        o->addComponent<eng::UiButton>()->onClick.bind<&Clicks::OnButtunClick>(clicks);
        return o;
    }
    // A full-screen panel; `blocking` gives it the background that makes it modal.
    GameObject* panel(std::string_view name, GameObject* parent, bool blocking) {
        GameObject* o = node(name, parent, {0, 0}, {1280, 720});
        o->addComponent<eng::UiPanel>(eng::UiPanelDef{.background = blocking});
        return o;
    }

    // Gives the press and the release a frame each, so two calls in a row are two separate pushes.
    void key(Key k) {
        Input::keyEvent(k, true);
        step();
        Input::keyEvent(k, false);
        step();
    }
    // No focus reads as an empty string, which cannot be mistaken for a button because all of them
    // have names here.
    static std::string focused() {
        const eng::UiButton* b = UiSystem::instance().focusedButton();
        return b ? std::string(b->gameObject()->name()) : std::string();
    }
    // Swapping empties the log, so each check sees just the clicks since the last take.
    std::vector<std::string> takeClicks() {
        std::vector<std::string> out;
        out.swap(clicks->log);
        return out;
    }

    GameObject* root = nullptr;
    GameObject* modal = nullptr;
    Clicks* clicks = nullptr;
    testsupport::ScriptedPad pad;
};

TEST_F(Navigation, ArrowsAndTheGamepadMoveTheFocusAmongTheTopPanelsUsableButtons) {
    struct Row {
        const char* what;
        // A plain function pointer: the lambdas capture nothing and get the fixture as their
        // argument.
        void (*press)(Navigation&);
        const char* focus;
    };
    // The rows form one walk, each starting from the focus the row before it left, so they cannot
    // be reordered on their own.
    const Row rows[] = {
        {"first push: the focus shows", [](Navigation& n) { n.key(Key::Right); }, "One"},
        {"right arrow", [](Navigation& n) { n.key(Key::Right); }, "Two"},
        {"d-pad right", [](Navigation& n) { n.pad.tap(PadButton::DpadRight); n.step(); }, "Three"},
        {"no wrap at the edge", [](Navigation& n) { n.key(Key::Right); }, "Three"},
        {"stick left", [](Navigation& n) { n.pad.tilt({-0.9f, 0.0f}); n.step(); n.pad.centre(); n.step(); }, "Two"},
        {"locked, faded and inactive are skipped", [](Navigation& n) { n.key(Key::Down); }, "Two"},
        {"d-pad left", [](Navigation& n) { n.pad.tap(PadButton::DpadLeft); n.step(); }, "One"},
        {"nothing beneath the modal panel", [](Navigation& n) { n.key(Key::Left); }, "One"},
        {"d-pad up: nothing there", [](Navigation& n) { n.pad.tap(PadButton::DpadUp); n.step(); }, "One"},
    };
    EXPECT_EQ(focused(), "");
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        r.press(*this);
        EXPECT_EQ(focused(), r.focus);
    }
    EXPECT_TRUE(takeClicks().empty()) << "moving clicks nothing";
}

TEST_F(Navigation, EnterOrTheAButtonClicksTheFocusedButtonByName) {
    key(Key::Enter);
    EXPECT_EQ(focused(), "One") << "with no focus, Enter only shows it";
    EXPECT_TRUE(takeClicks().empty());
    key(Key::Enter);
    EXPECT_EQ(takeClicks(), std::vector<std::string>{"One"});
    key(Key::Right);
    pad.tap(PadButton::A);
    step();
    EXPECT_EQ(takeClicks(), std::vector<std::string>{"Two"});
    // "Two" still has the focus, so a Space or B that was taken as a click would show up in the
    // log.
    key(Key::Space);
    pad.tap(PadButton::B);
    step();
    EXPECT_TRUE(takeClicks().empty()) << "only Enter and A click";
    // Clicks at once: the log is read with no step in between.
    EXPECT_TRUE(UiSystem::instance().confirm());
    EXPECT_EQ(takeClicks(), std::vector<std::string>{"Two"}) << "confirm() is Enter for tools";
}

TEST_F(Navigation, PointerPlayersNeverSeeTheFocus) {
    // Clicks and taps work and show no focus.
    for (int i = 0; i < 2; ++i) {
        // Inside "One", which spans 200 to 400 across and 300 to 400 up.
        const glm::vec2 at{300, 350};
        if (i == 0) {
            Input::mouseButtonEvent(0, true, at);
            step();
            Input::mouseButtonEvent(0, false, at);
        } else {
            Input::touchEvent(1, eng::TouchPhase::Began, at);
            step();
            Input::touchEvent(1, eng::TouchPhase::Ended, at);
        }
        step();
        EXPECT_EQ(takeClicks(), std::vector<std::string>{"One"});
        EXPECT_EQ(focused(), "");
    }
    // A shown focus goes as soon as the pointer is pressed, wherever.
    key(Key::Down);
    // With nothing focused, the first push shows "One" whatever its direction.
    ASSERT_EQ(focused(), "One");
    // A point over the modal panel but over none of its buttons.
    Input::mouseButtonEvent(0, true, {1200, 700});
    step();
    EXPECT_EQ(focused(), "");
    Input::mouseButtonEvent(0, false, {1200, 700});
    step();
    EXPECT_EQ(focused(), "");
}

TEST_F(Navigation, TheFocusIsDroppedWhenItsPanelHidesOrAPanelComesOverIt) {
    key(Key::Right);
    key(Key::Right);
    ASSERT_EQ(focused(), "Two");
    // Only the panel is switched off, not "Two" itself, and that is enough to lose the focus.
    modal->setActive(false);
    step();
    EXPECT_EQ(focused(), "");
    key(Key::Up);
    EXPECT_EQ(focused(), "Beneath") << "the next push finds what is now on top";

    // "Beneath" is still active but covered again, so it loses the focus.
    modal->setActive(true);
    step();
    EXPECT_EQ(focused(), "");
    key(Key::Up);
    ASSERT_EQ(focused(), "One");
    // Created after the modal panel under the same root, so it lies on top of it.
    GameObject* popUp = panel("PopUp", root, true);
    button("Ok", popUp, {540, 500});
    step();
    EXPECT_EQ(focused(), "");
    key(Key::Down);
    EXPECT_EQ(focused(), "Ok");
    // The focus ends up empty rather than going back to "One" in the panel below.
    popUp->getComponent<eng::UiPanel>()->hide();
    step();
    EXPECT_EQ(focused(), "");
}

TEST_F(Navigation, GameplayKeepsTheKeysUnlessAModalPanelIsOverIt) {
    UiSystem& ui = UiSystem::instance();
    ui.setGameplayCheck(&gameplayWantsKeys);
    // With the modal panel out of the way, gameplay has the keys to itself.
    modal->setActive(false);
    gGameplay = true;
    step();
    EXPECT_FALSE(ui.navigationActive());
    key(Key::Right);
    pad.tap(PadButton::DpadRight);
    step();
    EXPECT_EQ(focused(), "") << "the run's arrows and d-pad";

    gGameplay = false;
    key(Key::Right);
    EXPECT_TRUE(ui.navigationActive());
    EXPECT_EQ(focused(), "Beneath");
    gGameplay = true;
    step();
    EXPECT_EQ(focused(), "") << "gameplay taking the keys back drops the focus";

    // gGameplay is still true here, so it is the modal panel alone that turns navigation back on.
    modal->setActive(true);
    step();
    EXPECT_TRUE(ui.navigationActive()) << "a menu panel over the game";
    key(Key::Right);
    EXPECT_EQ(focused(), "One");
}

}  // namespace
