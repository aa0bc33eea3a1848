/*
 * Checks the UI widgets through a real canvas: layout, pointer handling, button events, panels,
 * sprites, tweens and fades. The Ui fixture builds one canvas and a Menu component whose handlers
 * write tagged strings into a log. Tests add widgets with the box, image and button helpers, feed
 * in input and step the engine, then compare either that log or the entries UiSystem writes into a
 * render frame. Later siblings and children lie above earlier ones, and the same order decides
 * both drawing and who gets the pointer. Reading the log empties it, so each check covers what
 * happened since the one before.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/render/render_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_slider.h"
#include "platform/ui/ui_sprites.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_texture.h"
#include "platform/ui/ui_tween.h"
#include "support/engine_fixture.h"

using eng::Canvas;
using eng::GameObject;
using eng::Input;
using eng::RectTransform;
using eng::RectTransformDef;
using eng::UiButton;
using eng::UiImage;
using eng::UiImageDef;
using eng::UiLabel;
using eng::UiPanel;
using eng::UiPanelDef;
using eng::UiRect;
using eng::UiSystem;
using eng::UiTween;
using eng::UiTweenDef;

namespace {

// Stands in for the game's menu components, with their three handler spellings.
class Menu : public eng::Component {
public:
    // Each handler writes its own tag in front of the name, so the log shows which one was bound
    // as well as which button called it. Joining the two also copies the name out of the
    // string_view.
    void OnButtunClick(std::string_view name) { log.push_back("click:" + std::string(name)); }
    void OnButtonClick(std::string_view name) { log.push_back("click2:" + std::string(name)); }
    void OnButtonClic(std::string_view name) { log.push_back("click3:" + std::string(name)); }
    void OnPress(std::string_view name) { log.push_back("press:" + std::string(name)); }
    void OnRelease(std::string_view name) { log.push_back("release:" + std::string(name)); }
    void OnTweenDone(std::string_view name) { log.push_back("done:" + std::string(name)); }
    std::vector<std::string> log;
};

// Goes through all the captured log lines, so a count of 1 after several frames shows that a
// warning was not repeated.
int warningsContaining(std::string_view fragment) {
    int n = 0;
    for (const eng::LogLine& l : eng::Log::captured())
        if (l.level == eng::LogLevel::Warning && l.text.find(fragment) != std::string::npos) ++n;
    return n;
}

class Ui : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The test that reads the renderer's own frame depends on this call; the others fill a
        // frame themselves.
        UiSystem::install();
        Input::setScreenSize(1280, 720);
        root = GameObject::create("Canvas");
        canvas = root->addComponent<Canvas>();
        // Has to exist before the first button() call, which binds its handlers.
        menu = GameObject::create("Menu")->addComponent<Menu>();
    }

    // A node anchored and pivoted at its parent's bottom-left: `pos` and `size` are its rect.
    GameObject* box(std::string_view name, GameObject* parent, glm::vec2 pos, glm::vec2 size) {
        GameObject* o = GameObject::create(name, parent->transform());
        o->addComponent<RectTransform>(
            RectTransformDef{.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .sizeDelta = size, .position = pos});
        return o;
    }
    GameObject* image(std::string_view name, GameObject* parent, glm::vec2 pos, glm::vec2 size) {
        GameObject* o = box(name, parent, pos, size);
        o->addComponent<UiImage>();
        return o;
    }
    // Binds all three events to the menu, so a full click leaves three entries. Tests that want
    // fewer clear or rebind the delegates afterwards.
    GameObject* button(std::string_view name, GameObject* parent, glm::vec2 pos, glm::vec2 size) {
        GameObject* o = image(name, parent, pos, size);
        auto* b = o->addComponent<UiButton>();
        b->onClick.bind<&Menu::OnButtunClick>(menu);
        b->onPress.bind<&Menu::OnPress>(menu);
        b->onRelease.bind<&Menu::OnRelease>(menu);
        return o;
    }

    // Press and release each get a frame of their own here; a test that wants both in one frame
    // sends the events itself.
    void pointerDown(glm::vec2 p) {
        Input::mouseButtonEvent(0, true, p);
        step();
    }
    void pointerUp(glm::vec2 p) {
        Input::mouseButtonEvent(0, false, p);
        step();
    }
    void tap(glm::vec2 p) {
        pointerDown(p);
        pointerUp(p);
    }
    // Swaps the log with an empty one, so nothing is counted twice.
    std::vector<std::string> takeLog() {
        std::vector<std::string> out;
        out.swap(menu->log);
        return out;
    }
    // The order is part of what is checked: the release is reported before the click.
    static std::vector<std::string> clicked(const std::string& name) {
        return {"press:" + name, "release:" + name, "click:" + name};
    }

    GameObject* root = nullptr;
    Canvas* canvas = nullptr;
    Menu* menu = nullptr;
};

// "Back" spans 100 to 300 across and "Front" 150 to 350, so x = 200 is in both and goes to
// "Front", the later sibling. "Child" takes the lower left corner of "Parent", and the rest stays
// with "Parent".
TEST_F(Ui, TheTopMostWidgetUnderThePointerDecidesWhichButtonIsClicked) {
    button("Back", root, {100, 100}, {200, 100});
    button("Front", root, {150, 100}, {200, 100});
    GameObject* parent = button("Parent", root, {500, 100}, {200, 200});
    button("Child", parent, {0, 0}, {50, 50});
    button("Covered", root, {800, 100}, {200, 100});
    // An image without a button still catches the pointer, so the left half of "Covered" gets no
    // click. The label over the right half lets it through.
    image("Cover", root, {800, 100}, {100, 100});
    box("Caption", root, {900, 100}, {100, 100})->addComponent<UiLabel>()->setText("no raycast");

    struct Case {
        glm::vec2 point;
        const char* expected;  // empty: nothing clicked
    };
    const Case cases[] = {
        {{120, 150}, "Back"},     {{200, 150}, "Front"},  {{340, 150}, "Front"}, {{520, 120}, "Child"},
        {{650, 250}, "Parent"},   {{820, 150}, ""},       {{950, 150}, "Covered"}, {{50, 50}, ""},
    };
    for (const Case& c : cases) {
        tap(c.point);
        const std::string name = c.expected;
        EXPECT_EQ(takeLog(), name.empty() ? std::vector<std::string>{} : clicked(name))
            << "at " << c.point.x << "," << c.point.y;
    }
}

// "Ghost" has the same rectangle as "Under" and lies above it, so one point tells which of them is
// reachable. The modal panel is created last and stays off until the end.
TEST_F(Ui, AnInactivePanelsButtonsGetNothingAndAnActiveModalPanelBlocksWhatIsBeneath) {
    button("Under", root, {100, 400}, {200, 100});
    GameObject* panel = box("Hidden", root, {0, 0}, {1280, 720});
    panel->addComponent<UiPanel>();
    button("Ghost", panel, {100, 400}, {200, 100});
    GameObject* modal = box("Modal", root, {0, 0}, {1280, 720});
    modal->addComponent<UiPanel>(UiPanelDef{.background = true});
    modal->setActive(false);

    // Switching the panel off takes its button out too, although "Ghost" itself was not touched.
    panel->setActive(false);
    tap({150, 450});
    EXPECT_EQ(takeLog(), clicked("Under"));

    panel->setActive(true);
    tap({150, 450});
    EXPECT_EQ(takeLog(), clicked("Ghost"));

    // A panel without a background lets the pointer through to what it does not cover.
    tap({1000, 650});
    EXPECT_TRUE(takeLog().empty());
    EXPECT_FALSE(UiSystem::instance().isPointerOverUi());

    // Both buttons are active now and neither is clicked, as the modal panel lies above them and
    // takes the pointer.
    modal->setActive(true);
    tap({150, 450});
    EXPECT_TRUE(takeLog().empty());
    EXPECT_TRUE(UiSystem::instance().isPointerOverUi());
}

TEST_F(Ui, ReleasingAwayFromTheButtonGivesPressAndReleaseButNoClick) {
    button("Hold", root, {100, 100}, {200, 100});
    button("Other", root, {500, 100}, {200, 100});

    pointerDown({150, 150});
    EXPECT_EQ(takeLog(), std::vector<std::string>{"press:Hold"});
    // The button counts as pressed between the two edges, before any click has been reported.
    EXPECT_TRUE(root->transform()->find("Hold")->gameObject()->getComponent<UiButton>()->isPressed());
    Input::mouseMoveEvent({550, 150});
    step(3);
    EXPECT_TRUE(takeLog().empty()) << "holding sends nothing more";
    // The release goes to the button that was pressed, not to the one under the pointer, and
    // "Other" gets nothing at all.
    pointerUp({550, 150});
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"release:Hold"})) << "released over another button";

    pointerDown({50, 50});
    pointerUp({150, 150});
    EXPECT_TRUE(takeLog().empty()) << "a press that began off every button";

    // Both edges between two frames still make a click.
    Input::mouseButtonEvent(0, true, {150, 150});
    Input::mouseButtonEvent(0, false, {150, 150});
    step();
    EXPECT_EQ(takeLog(), clicked("Hold"));

    // A touch is the pointer too.
    Input::touchEvent(1, eng::TouchPhase::Began, {550, 150});
    step();
    Input::touchEvent(1, eng::TouchPhase::Ended, {550, 150});
    step();
    EXPECT_EQ(takeLog(), clicked("Other"));
}

TEST_F(Ui, AHeldButtonIsReleasedOnceWhenItStopsBeingActive) {
    GameObject* panel = box("Hud", root, {0, 0}, {1280, 720});
    GameObject* hold = button("Hold", panel, {100, 100}, {200, 100});
    pointerDown({150, 150});
    // The release comes from setActive() itself, since the log is read before another step runs.
    panel->setActive(false);
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"press:Hold", "release:Hold"}));
    EXPECT_EQ(UiSystem::instance().pressedButton(), nullptr);
    panel->setActive(true);
    // The pointer was still down from before; the button is active again but has already had its
    // release, so this edge adds nothing.
    pointerUp({150, 150});
    EXPECT_TRUE(takeLog().empty());

    pointerDown({150, 150});
    // Here the step comes before the check, and the button's release is reported even though the
    // button is going away. `hold` must not be used after it.
    GameObject::destroy(hold);
    step();
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"press:Hold", "release:Hold"}));
    pointerUp({150, 150});
    EXPECT_TRUE(takeLog().empty());
}

TEST_F(Ui, ClicksReportTheButtonObjectsNameToTheHandlerBoundPerButton) {
    GameObject* play = button("Play", root, {100, 100}, {100, 100});
    GameObject* store = button("Store", root, {300, 100}, {100, 100});
    GameObject* exit = button("Exit", root, {500, 100}, {100, 100});
    store->getComponent<UiButton>()->onClick.bind<&Menu::OnButtonClick>(menu);
    exit->getComponent<UiButton>()->onClick.bind<&Menu::OnButtonClic>(menu);
    // With press and release cleared, each tap leaves just its click entry, and the tags show
    // which handler ran.
    for (GameObject* o : {play, store, exit}) o->getComponent<UiButton>()->onPress.clear();
    for (GameObject* o : {play, store, exit}) o->getComponent<UiButton>()->onRelease.clear();

    tap({150, 150});
    tap({350, 150});
    tap({550, 150});
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"click:Play", "click2:Store", "click3:Exit"}));

    UiSystem& ui = UiSystem::instance();
    // Clicks by object or by name need no pointer and no step: the log is read straight away.
    EXPECT_TRUE(ui.click(store));
    EXPECT_TRUE(ui.click("Play"));
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"click2:Store", "click:Play"}));

    // A null object, an object without a button and an unknown name give false; the last two also
    // leave a warning that names them.
    EXPECT_FALSE(ui.click(static_cast<GameObject*>(nullptr)));
    EXPECT_FALSE(ui.click(root));
    EXPECT_FALSE(ui.click("Nope"));
    EXPECT_TRUE(eng::Log::contains("ui: no button 'Nope'", eng::LogLevel::Warning));
    EXPECT_TRUE(eng::Log::contains("ui: 'Canvas' is not a button", eng::LogLevel::Warning));

    // Not interactable: blocks the pointer, reacts to nothing, and bots cannot click it either.
    exit->getComponent<UiButton>()->interactable = false;
    tap({550, 150});
    EXPECT_TRUE(ui.isPointerOverUi());
    EXPECT_FALSE(ui.click(exit));
    // The last check is by name: an inactive button cannot be clicked that way either.
    exit->setActive(false);
    EXPECT_FALSE(ui.click("Exit"));
    EXPECT_TRUE(takeLog().empty());
}

// The click and release handlers live on a second Menu that is destroyed halfway, while the press
// handler stays on the fixture's menu. That keeps one live entry per tap to compare against.
TEST_F(Ui, AButtonWhoseHandlerWasDestroyedDoesNothingAndSaysSoOnce) {
    GameObject* play = button("Play", root, {100, 100}, {100, 100});
    auto* other = GameObject::create("Other")->addComponent<Menu>();
    UiButton* b = play->getComponent<UiButton>();
    b->onClick.bind<&Menu::OnButtunClick>(other);
    // The plain form of bind takes a target and a function that gets it back as void*, so the cast
    // has to name the type that was passed in.
    b->onRelease.bind(other, [](void* t, std::string_view) { static_cast<Menu*>(t)->log.push_back("plain"); });
    tap({150, 150});
    EXPECT_EQ(other->log, (std::vector<std::string>{"plain", "click:Play"}));
    GameObject::destroy(other->gameObject());
    // Lets the destruction take effect; `other` must not be read from here on.
    step();
    // Throws away the press from the first tap, which went to the fixture's menu.
    takeLog();
    for (int i = 0; i < 3; ++i) tap({150, 150});
    EXPECT_TRUE(b->onClick.targetGone());
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"press:Play", "press:Play", "press:Play"}));
    // One line for each delegate that lost its target, however often it is called.
    EXPECT_EQ(warningsContaining("ui: the handler of 'Play' was destroyed"), 2);

    // Rebinding to a live target works again.
    b->onClick.bind<&Menu::OnButtunClick>(menu);
    tap({150, 150});
    // Only the click was bound again, so the release is still missing between the two entries.
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"press:Play", "click:Play"}));
}

// Images and panels with a background catch the pointer; labels, panels without one and empty
// space do not. No button is involved, and moving the pointer is enough.
TEST_F(Ui, PointerIsOverUiOnlyAboveAWidgetThatCatchesIt) {
    image("Image", root, {100, 100}, {100, 100});
    box("Label", root, {300, 100}, {100, 100})->addComponent<UiLabel>()->setText("text");
    box("BarePanel", root, {500, 100}, {100, 100})->addComponent<UiPanel>();
    box("Backdrop", root, {700, 100}, {100, 100})->addComponent<UiPanel>(UiPanelDef{.background = true});
    GameObject* off = image("Switched", root, {900, 100}, {100, 100});
    // Switches off the image component only. The object stays active, but there is nothing left on
    // it to catch the pointer.
    off->getComponent<UiImage>()->setEnabled(false);

    struct Case {
        glm::vec2 point;
        bool over;
    };
    const Case cases[] = {{{150, 150}, true},  {{350, 150}, false}, {{550, 150}, false},
                          {{750, 150}, true},  {{950, 150}, false}, {{640, 600}, false}};
    for (const Case& c : cases) {
        Input::mouseMoveEvent(c.point);
        step();
        EXPECT_EQ(UiSystem::instance().isPointerOverUi(), c.over) << "at " << c.point.x;
    }
}

TEST_F(Ui, ACornerAnchoredButtonStaysInItsCornerOnOtherScreens) {
    GameObject* pause = GameObject::create("Pause", root->transform());
    // Anchors and pivot are all at the top right, so the position runs from the parent's corner to
    // the button's own: 20 units in and 20 down.
    auto* rect = pause->addComponent<RectTransform>(RectTransformDef{
        .anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .sizeDelta = {100, 50}, .position = glm::vec2(-20, -20)});
    pause->addComponent<UiImage>();
    pause->addComponent<UiButton>()->onClick.bind<&Menu::OnButtunClick>(menu);

    struct Case {
        int width, height;
        UiRect screen;     // expected, screen pixels
        glm::vec2 uiSize;  // the frame's canvas
    };
    // 1280x960 matches halfway between 1x wide and 1.33x tall: scale sqrt(4/3).
    const Case cases[] = {
        {2560, 1440, {2320.0f, 1300.0f, 200.0f, 100.0f}, {1280.0f, 720.0f}},
        {1280, 960, {1141.436f, 879.171f, 115.470f, 57.735f}, {1108.513f, 831.384f}},
    };
    for (const Case& c : cases) {
        Input::setScreenSize(c.width, c.height);
        const UiRect r = rect->screenRect();
        EXPECT_NEAR(r.x, c.screen.x, 0.01f);
        EXPECT_NEAR(r.y, c.screen.y, 0.01f);
        EXPECT_NEAR(r.width, c.screen.width, 0.01f);
        EXPECT_NEAR(r.height, c.screen.height, 0.01f);

        const glm::vec2 topRight{r.x + r.width, r.y + r.height};
        // Two pixels inside the corner hits, and two pixels past the right edge misses, so pointer
        // tests use the same scaled rectangle.
        tap(topRight - glm::vec2(2.0f));
        EXPECT_EQ(takeLog(), std::vector<std::string>{"click:Pause"}) << c.width << "x" << c.height;
        tap(topRight + glm::vec2(2.0f, -2.0f));
        EXPECT_TRUE(takeLog().empty());

        eng::RenderFrame frame;
        UiSystem::instance().fillFrame(frame);
        EXPECT_NEAR(frame.uiSize.x, c.uiSize.x, 0.01f);
        EXPECT_NEAR(frame.uiSize.y, c.uiSize.y, 0.01f);
        // The image is the only entry; the button adds none of its own.
        ASSERT_EQ(frame.ui.size(), 1u);
        // Frame rectangles are in canvas units, not screen pixels, so the margin reads 20 at
        // either scale.
        EXPECT_NEAR(frame.ui[0].rect.x + frame.ui[0].rect.width, c.uiSize.x - 20.0f, 0.01f);
        EXPECT_NEAR(frame.ui[0].rect.y + frame.ui[0].rect.height, c.uiSize.y - 20.0f, 0.01f);
    }
}

TEST_F(Ui, AShorterSideCanvasKeepsItsShortSideOnScreensTurnedEitherWay) {
    canvas->referenceResolution = {1280, 720};
    canvas->matchShorterSide = true;
    struct Case {
        glm::ivec2 screen;
        glm::vec2 size;
    };
    // The shorter screen side is mapped to 720 units and the other follows: 2400 x 1080 has a
    // scale of 1080 / 720 = 1.5, which makes it 1600 x 720. A square screen comes out as 720 x
    // 720, larger than its 640 pixels.
    const Case cases[] = {{{1280, 720}, {1280, 720}}, {{720, 1280}, {720, 1280}}, {{2400, 1080}, {1600, 720}},
                          {{1080, 2400}, {720, 1600}}, {{640, 640}, {720, 720}}};
    for (const Case& c : cases) {
        Input::setScreenSize(c.screen.x, c.screen.y);
        EXPECT_NEAR(canvas->size().x, c.size.x, 0.01f) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(canvas->size().y, c.size.y, 0.01f) << c.screen.x << "x" << c.screen.y;
    }
}

TEST_F(Ui, StretchedChildrenFollowTheirParentsTransformPositionAndScale) {
    GameObject* panel = GameObject::create("Popup", root->transform());
    panel->addComponent<RectTransform>(RectTransformDef{.sizeDelta = {400, 200}});  // centred
    GameObject* inner = GameObject::create("Inner", panel->transform());
    // The anchors span the whole parent, so sizeDelta is added to the parent's size and a negative
    // one shrinks it: 400 x 200 becomes 380 x 180.
    inner->addComponent<RectTransform>(
        RectTransformDef{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-20, -20}});  // 10 px margins
    const auto* rect = inner->getComponent<RectTransform>();

    struct Case {
        glm::vec3 position, scale;
        UiRect expected;
    };
    // The popup is centred on (640, 360), so its corner is at (440, 260) and the inner one 10
    // further in, at (450, 270). Half scale shrinks the margins as well: the popup starts at (540,
    // 310) and the inner rectangle 5 further in.
    const Case cases[] = {
        {{0, 0, 0}, {1, 1, 1}, {450, 270, 380, 180}},
        {{100, -50, 0}, {1, 1, 1}, {550, 220, 380, 180}},
        {{0, 0, 0}, {0.5f, 0.5f, 1}, {545, 315, 190, 90}},
    };
    for (const Case& c : cases) {
        panel->transform()->setLocalPosition(c.position);
        // The scale is applied to the parent only; the inner rectangle picks it up from there.
        panel->transform()->setLocalScale(c.scale);
        const UiRect r = rect->worldRect();
        EXPECT_FLOAT_EQ(r.x, c.expected.x);
        EXPECT_FLOAT_EQ(r.y, c.expected.y);
        EXPECT_FLOAT_EQ(r.width, c.expected.width);
        EXPECT_FLOAT_EQ(r.height, c.expected.height);
    }
}

TEST_F(Ui, FillAmountsAndSliderValuesStayBetweenZeroAndOne) {
    auto* clock = image("ClockFillBar", root, {0, 0}, {100, 100})->getComponent<UiImage>();
    clock->fillMethod = eng::FillMethod::Radial360;
    auto* slider = box("Mission1_Slider", root, {0, 200}, {300, 20})->addComponent<eng::UiSlider>();
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN is false in every ordered comparison, so it needs a row of its own; it is expected to
    // end at 0. The results are compared exactly, as a value within the range has to come back
    // unchanged.
    const struct {
        float in, out;
    } cases[] = {{-0.5f, 0.0f}, {0.0f, 0.0f}, {0.3f, 0.3f}, {1.0f, 1.0f}, {1.7f, 1.0f}, {inf, 1.0f}, {nan, 0.0f}};
    for (const auto& c : cases) {
        clock->setFillAmount(c.in);
        slider->setValue(c.in);
        EXPECT_EQ(clock->fillAmount(), c.out) << c.in;
        EXPECT_EQ(slider->value(), c.out) << c.in;
        eng::RenderFrame frame;
        UiSystem::instance().fillFrame(frame);
        // Entry 0 is the clock and entry 1 the slider's background. The fill is entry 2, read only
        // above zero, since an empty slider is not required to add one.
        ASSERT_GE(frame.ui.size(), 2u);
        EXPECT_EQ(frame.ui[0].fill, eng::FillMethod::Radial360);
        EXPECT_EQ(frame.ui[0].fillAmount, c.out);
        if (c.out > 0.0f) {
            EXPECT_EQ(frame.ui[2].fillAmount, c.out);  // background, then the cut fill
        }
    }
    // A fill amount given in the def is limited too, not just one passed to setFillAmount().
    EXPECT_EQ(UiImage(UiImageDef{.fillAmount = 4.0f}).fillAmount(), 1.0f);
}

TEST_F(Ui, TheFrameListsActiveWidgetsBackToFrontWithPanelAlphaMultipliedDown) {
    // Colours' red channel tags each entry.
    GameObject* screen = box("Screen", root, {0, 0}, {1280, 720});
    // The panel's own colour alpha applies to its background alone, giving 0.8 * 0.5 = 0.4, while
    // its group alpha of 0.5 also reaches the widgets inside.
    screen->addComponent<UiPanel>(UiPanelDef{.background = true, .colour = {0.1f, 0, 0, 0.8f}, .alpha = 0.5f});
    GameObject* a = image("A", screen, {10, 10}, {100, 100});
    // This alpha belongs to A alone: A is drawn at 0.5 * 0.5 = 0.25, and its child B at 1 * 0.5 =
    // 0.5.
    a->getComponent<UiImage>()->colour = {0.2f, 0, 0, 0.5f};
    image("B", a, {0, 0}, {50, 50})->getComponent<UiImage>()->colour = {0.3f, 0, 0, 1};
    auto* score = box("Score", screen, {200, 10}, {200, 50})->addComponent<UiLabel>();
    score->setNumber(1250);
    score->colour = {0.4f, 0, 0, 1};
    score->fontSize = 30.0f;
    GameObject* hidden = box("Hidden", root, {0, 0}, {1280, 720});
    hidden->addComponent<UiPanel>();
    image("C", hidden, {0, 0}, {10, 10})->getComponent<UiImage>()->colour = {0.9f, 0, 0, 1};
    hidden->setActive(false);
    GameObject* faded = box("Faded", root, {0, 0}, {1280, 720});
    // A group at alpha zero is left out altogether, so F adds no entry rather than an invisible
    // one.
    faded->addComponent<UiPanel>(UiPanelDef{.alpha = 0.0f});
    image("F", faded, {0, 0}, {10, 10});
    image("D", root, {500, 500}, {10, 10})->getComponent<UiImage>()->colour = {0.5f, 0, 0, 1};

    eng::RenderFrame frame;
    // The second pass shows that a cleared frame can be filled again with the same entries, text
    // index included.
    for (int pass = 0; pass < 2; ++pass) {
        frame.clear();
        UiSystem::instance().fillFrame(frame);
        ASSERT_EQ(frame.ui.size(), 5u);
        // Parents come before their children and siblings in the order they were created: the
        // panel, A, B inside A, the score, then D.
        const float red[] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f};
        const float alpha[] = {0.4f, 0.25f, 0.5f, 0.5f, 1.0f};
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_FLOAT_EQ(frame.ui[i].colour.r, red[i]) << i;
            EXPECT_FLOAT_EQ(frame.ui[i].colour.a, alpha[i]) << i;
        }
        // A text entry holds an index into frame.texts; this is the only label, so its index is 0.
        ASSERT_EQ(frame.ui[3].text, 0);
        EXPECT_EQ(frame.text(frame.texts[0]), "1250");
        EXPECT_FLOAT_EQ(frame.texts[0].fontSize, 30.0f);
    }

    // Installed, the renderer's own frame gets the same entries.
    eng::RenderSystem::instance().buildFrames = true;
    step();
    EXPECT_EQ(eng::RenderSystem::instance().frame().ui.size(), 5u);
}

TEST_F(Ui, ATextureWidgetHandsItsTextureAndItsOwnTurnToTheFrame) {
    GameObject* spinner = box("Spinner", root, {100, 100}, {80, 80});
    // The texture number only has to arrive in the frame unchanged; nothing here loads or draws
    // it.
    auto* tex = spinner->addComponent<eng::UiTexture>(eng::UiTextureDef{.texture = 0x80000003u, .uvOffset = {0.25f, 0.0f}});
    GameObject* child = image("Child", spinner, {0, 0}, {10, 10});
    spinner->transform()->setLocalEulerAngles({0.0f, 0.0f, -30.0f});
    eng::RenderFrame frame;
    UiSystem::instance().fillFrame(frame);
    ASSERT_EQ(frame.ui.size(), 2u);
    EXPECT_EQ(frame.ui[0].texture, tex->texture);
    EXPECT_EQ(frame.ui[0].uvOffset, glm::vec2(0.25f, 0.0f));
    // The angle arrives in radians and in the range the transform stores, so it is compared with
    // 330 degrees rather than -30.
    EXPECT_NEAR(frame.ui[0].rotation, glm::radians(330.0f), 1e-5f);  // -30, as the transform keeps it
    EXPECT_FLOAT_EQ(frame.ui[0].rect.width, 80.0f) << "the rectangle itself is laid out unturned";
    EXPECT_EQ(frame.ui[1].texture, 0u);
    EXPECT_FLOAT_EQ(frame.ui[1].rotation, 0.0f) << "only the texture's own quad turns";
    (void)child;
}

TEST_F(Ui, CanvasesDrawInSortOrderAndTheTopOneTakesThePointer) {
    GameObject* overlay = GameObject::create("Overlay");
    // Half the reference size: twice the scale, so its pixels are converted into the first canvas's.
    overlay->addComponent<Canvas>(eng::CanvasDef{.referenceResolution = {640, 360}, .sortOrder = 1});
    button("Below", root, {100, 100}, {200, 100})->getComponent<UiImage>()->colour = {0.1f, 0, 0, 1};
    // At twice the scale, 100 x 50 at (50, 50) covers the same screen pixels as "Below", so a
    // single tap point decides between the canvases.
    button("Above", overlay, {50, 50}, {100, 50})->getComponent<UiImage>()->colour = {0.2f, 0, 0, 1};
    // Raised after creation, from here on above the overlay's 1; the tap that follows goes by the
    // new order.
    root->getComponent<Canvas>()->sortOrder = 2;
    tap({150, 150});
    EXPECT_EQ(takeLog(), clicked("Below"));

    eng::RenderFrame frame;
    UiSystem::instance().fillFrame(frame);
    ASSERT_EQ(frame.ui.size(), 2u);
    EXPECT_FLOAT_EQ(frame.ui[0].colour.r, 0.2f);
    EXPECT_FLOAT_EQ(frame.ui[1].colour.r, 0.1f);
    // The first canvas drawn sets the frame's size; the other's rects are converted into it.
    EXPECT_EQ(frame.uiSize, glm::vec2(640, 360));
    // "Below" is at 100 and 200 wide in its own canvas, and halves to 50 and 100 in the overlay's
    // units.
    EXPECT_FLOAT_EQ(frame.ui[1].rect.x, 50.0f);
    EXPECT_FLOAT_EQ(frame.ui[1].rect.width, 100.0f);
    // Lowering the order again puts the overlay on top, and the same tap now reaches "Above".
    root->getComponent<Canvas>()->sortOrder = 0;
    tap({150, 150});
    EXPECT_EQ(takeLog(), clicked("Above"));
}

TEST_F(Ui, UnknownSpriteNamesDrawPlainAndWarnOncePerName) {
    auto* known = image("Known", root, {0, 0}, {10, 10})->getComponent<UiImage>();
    auto* first = image("First", root, {0, 0}, {10, 10})->getComponent<UiImage>();
    auto* second = image("Second", root, {0, 0}, {10, 10})->getComponent<UiImage>();
    // The names are set before a resolver exists and are looked up again later, since the frame
    // below shows "coin" as 7.
    known->setSprite("coin");
    first->setSprite("nope");
    second->setSprite("nope");
    EXPECT_EQ(known->spriteId(), -1) << "no resolver yet: plain, and no warning";

    eng::UiSprites::setResolver([](std::string_view name) { return name == "coin" ? 7 : -1; });
    eng::RenderFrame frame;
    // Three fills with two images asking for "nope" are six chances to warn, of which one is used.
    for (int pass = 0; pass < 3; ++pass) {
        frame.clear();
        UiSystem::instance().fillFrame(frame);
    }
    ASSERT_EQ(frame.ui.size(), 3u);
    EXPECT_EQ(frame.ui[0].sprite, 7);
    EXPECT_EQ(frame.ui[1].sprite, -1);
    EXPECT_EQ(frame.ui[2].sprite, -1);
    EXPECT_EQ(warningsContaining("ui: no sprite 'nope'"), 1);
    EXPECT_EQ(warningsContaining("ui: no sprite 'coin'"), 0);
}

TEST_F(Ui, ATweenReachesItsEndValueAndReportsFinishingOnce) {
    GameObject* target = box("Notice", root, {0, 0}, {100, 100});
    auto* panel = target->addComponent<UiPanel>();
    struct Case {
        UiTweenDef def;
        glm::vec3 end;
    };
    // The first two eases do not run straight to their end value, so these rows check that the
    // tween still stops exactly on it. The longest case takes 0.2 + 0.5 = 0.7 seconds, well inside
    // the two seconds advanced below.
    const Case cases[] = {
        {{.property = eng::TweenProperty::Position, .from = {0, -100, 0}, .to = {40, 60, 0}, .duration = 0.5f,
          .delay = 0.2f, .ease = eng::TweenEase::OutBack},
         {40, 60, 0}},
        {{.property = eng::TweenProperty::Scale, .from = {0, 0, 1}, .to = {2, 2, 1}, .duration = 0.3f,
          .ease = eng::TweenEase::OutBounce},
         {2, 2, 1}},
        {{.property = eng::TweenProperty::Alpha, .from = {1, 0, 0}, .to = {0, 0, 0}, .duration = 0.4f,
          .unscaledTime = true},
         {0, 0, 0}},
        // Ping-pong with one repeat: there and back.
        {{.property = eng::TweenProperty::Position, .from = {5, 5, 0}, .to = {50, 5, 0}, .duration = 0.2f,
          .loop = eng::TweenLoop::PingPong, .repeats = 1},
         {5, 5, 0}},
    };
    for (const Case& c : cases) {
        // Every case starts from the same state, so a value left by the previous tween cannot pass
        // for this one's result.
        target->transform()->setLocalPosition({0, 0, 0});
        target->transform()->setLocalScale({1, 1, 1});
        panel->alpha = 1.0f;
        auto* tween = target->addComponent<UiTween>(c.def);
        tween->onFinished.bind<&Menu::OnTweenDone>(menu);
        // With game time stopped, only a tween that runs on real time can get to its end.
        if (c.def.unscaledTime) eng::Time::setTimeScale(0.0f);
        step();
        EXPECT_TRUE(tween->playing());
        advance(2.0);
        eng::Time::setTimeScale(1.0f);
        // Alpha is a single number, so it is put in x and the other two parts are zero, as in that
        // row's `end`.
        const glm::vec3 got = c.def.property == eng::TweenProperty::Position ? target->transform()->localPosition()
                              : c.def.property == eng::TweenProperty::Scale
                                  ? target->transform()->localScale()
                                  : glm::vec3(panel->alpha, 0, 0);
        EXPECT_NEAR(got.x, c.end.x, 1e-4f);
        EXPECT_NEAR(got.y, c.end.y, 1e-4f);
        EXPECT_NEAR(got.z, c.end.z, 1e-4f);
        EXPECT_EQ(takeLog(), std::vector<std::string>{"done:Notice"});
        // Destroys the component, not the object; the step lets it go before the next case adds
        // another tween to the same target.
        GameObject::destroy(tween);
        step();
    }

    // An endless loop never finishes, and its value stays within its range.
    auto* loop = target->addComponent<UiTween>(UiTweenDef{.property = eng::TweenProperty::Scale,
        .from = {1, 1, 1}, .to = {1.2f, 1.2f, 1}, .duration = 0.25f, .loop = eng::TweenLoop::PingPong});
    loop->onFinished.bind<&Menu::OnTweenDone>(menu);
    // Ten seconds are forty passes of 0.25 seconds. Without a repeat count the tween is still
    // playing after them.
    advance(10.0);
    EXPECT_TRUE(loop->playing());
    EXPECT_TRUE(takeLog().empty());
    EXPECT_GE(target->transform()->localScale().x, 1.0f);
    EXPECT_LE(target->transform()->localScale().x, 1.2f);
}

TEST_F(Ui, ACrossFadeMultipliesTheDrawnAlphaAndLeavesTheColourAlone) {
    auto* icon = image("Icon", root, {0, 0}, {10, 10})->getComponent<UiImage>();
    icon->colour.a = 0.8f;
    auto* title = box("Title", root, {0, 20}, {100, 30})->addComponent<UiLabel>();
    title->setText("Best");
    // Fills a new frame on each call. The icon is the first UI entry and the title the first text,
    // and at() throws if either is missing instead of reading past the end.
    auto drawnAlphas = [] {
        eng::RenderFrame frame;
        UiSystem::instance().fillFrame(frame);
        return std::vector<float>{frame.ui.at(0).colour.a, frame.texts.at(0).colour.a};
    };
    EXPECT_EQ(icon->fadeAlpha(), 1.0f);

    // A duration of zero takes effect at once: the frame is read with no step in between. The last
    // argument chooses real time (true) or game time (false).
    icon->crossFadeAlpha(0.0f, 0.0f, true);
    title->crossFadeAlpha(0.0f, 0.0f, false);
    EXPECT_EQ(drawnAlphas(), (std::vector<float>{0.0f, 0.0f}));
    EXPECT_FLOAT_EQ(icon->colour.a, 0.8f);

    // Real time runs while the game is stopped; game time does not.
    eng::Time::setTimeScale(0.0f);
    // Both fades are the same but for their clock, so after a second the icon is halfway and the
    // title has not moved.
    icon->crossFadeAlpha(1.0f, 2.0f, true);
    title->crossFadeAlpha(1.0f, 2.0f, false);
    advance(1.0);
    EXPECT_NEAR(icon->fadeAlpha(), 0.5f, 1e-4f);
    EXPECT_EQ(title->fadeAlpha(), 0.0f);
    // The colour's own 0.8 times the fade's 0.5.
    EXPECT_NEAR(drawnAlphas()[0], 0.4f, 1e-4f);

    // A new fade starts from where the old one is now.
    icon->crossFadeAlpha(0.0f, 1.0f, true);
    advance(0.5);
    EXPECT_NEAR(icon->fadeAlpha(), 0.25f, 1e-4f);
    // Game time runs again, and three seconds are enough for the title's two-second fade that had
    // been waiting at zero.
    eng::Time::setTimeScale(1.0f);
    advance(3.0);
    EXPECT_EQ(icon->fadeAlpha(), 0.0f);
    EXPECT_EQ(title->fadeAlpha(), 1.0f);
    EXPECT_EQ(drawnAlphas(), (std::vector<float>{0.0f, 1.0f}));
}

}  // namespace
