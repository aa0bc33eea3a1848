// The run scene's front panels as the game builds them: the main menu's buttons and wallet, the
// settings with their switches and credits, the exit question and the video offer, reached with
// clicks and the back key, and laid out for landscape and portrait screens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/menu_state.h"
#include "common/run_types.h"
#include "common/saved_keys.h"
#include "content/scenes/scene_builders.h"
#include "content/scenes/scenes.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/input/input.h"
#include "platform/storage/save_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_widget.h"
#include "progress/total_coins.h"
#include "run/game_controller.h"
#include "screens/app_quit.h"
#include "screens/main_menu_screens.h"
#include "support/engine_fixture.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A global, because the quit handler is a plain function pointer and cannot capture a counter. It
// is set back to zero before each test.
int gQuits = 0;
void countQuit() { ++gQuits; }
// Stands in for the check that asks whether a rewarded video can be shown.
bool alwaysReady() { return true; }

// Loads the scene as far as the main menu and gives the tests clicks, the back key and lookups by
// name. Each test starts with an in-memory save, so it writes the coins or records it needs before
// it calls menuScene.
class FrontPanels : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::SaveStore::openInMemory();
        content::registerAll();
        gQuits = 0;
        // Takes the place of the real quit, so that answering Yes is counted and the test program
        // keeps running.
        AppQuit::set(&countQuit);
    }
    void menuScene() {
        eng::SceneManager::loadScene(content::kRunScene);
        step(2, kFrame);
        // Looked up after every load, because the menu from the scene before does not outlive it.
        menu = eng::GameObject::findObjectOfType<MainMenuScreens>();
        ASSERT_NE(menu, nullptr);
    }
    static eng::GameObject* canvas() { return eng::GameObject::find("MenuCanvas"); }
    static void walk(eng::GameObject* o, std::vector<eng::GameObject*>& out) {
        out.push_back(o);
        for (eng::Transform* t : o->transform()->children()) walk(t->gameObject(), out);
    }
    // Returns the first match in tree order, hidden objects included, or null. A root narrows the
    // search where the same name could turn up elsewhere on the canvas.
    static eng::GameObject* named(std::string_view name, eng::GameObject* root = nullptr) {
        std::vector<eng::GameObject*> all;
        walk(root ? root : canvas(), all);
        for (eng::GameObject* o : all)
            if (o->name() == name) return o;
        return nullptr;
    }
    // Says just that the button is shown; whether something covers it is the question tappable
    // answers.
    static bool clickable(std::string_view name) { return eng::UiSystem::instance().findButton(name) != nullptr; }
    // Shown, and a tap on its middle reaches it (no panel lies over it).
    static bool tappable(std::string_view name) {
        // The middle is the rectangle's corner plus half its size: x 100 and width 60 give 130.
        // The button found at that point must be this very one, so a panel or another button on
        // top makes the result false.
        eng::GameObject* o = eng::UiSystem::instance().findButton(name);
        if (!o) return false;
        const eng::UiRect r = o->getComponent<eng::RectTransform>()->screenRect();
        const eng::UiButton* hit = eng::UiSystem::instance().buttonAt({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
        return hit && hit->gameObject() == o;
    }
    // Presses by name, then steps one frame so the panels have reacted before the caller looks.
    // The frame is stepped even when no button was found, and the result tells the two cases
    // apart.
    bool click(std::string_view name) {
        const bool ok = eng::UiSystem::instance().click(name);
        step(1, kFrame);
        return ok;
    }
    void pressBack() {
        // Escape plays the back key. It is let go in a frame of its own, so that a second call
        // counts as a new press.
        eng::Input::keyEvent(eng::Key::Escape, true);
        step(1, kFrame);
        eng::Input::keyEvent(eng::Key::Escape, false);
        step(1, kFrame);
    }
    // The rectangles of the shown buttons under `root` (canvas pixels).
    static std::vector<std::pair<std::string, eng::UiRect>> shownButtons(eng::GameObject* root) {
        // Walks from the given root and keeps the buttons active in the hierarchy, so those of a
        // closed subpanel do not count as overlapping the ones on show.
        std::vector<eng::GameObject*> all;
        walk(root, all);
        std::vector<std::pair<std::string, eng::UiRect>> out;
        for (eng::GameObject* o : all)
            if (o->activeInHierarchy() && o->getComponent<eng::UiButton>())
                out.emplace_back(o->name(), o->getComponent<eng::RectTransform>()->worldRect());
        return out;
    }

    // Belongs to the scene loaded last; null until menuScene has run.
    MainMenuScreens* menu = nullptr;
};

TEST_F(FrontPanels, TheSceneOpensOnTheMainMenuWithItsButtonsAndTheWallet) {
    // Saved before the scene is loaded, so the wallet and the record label pick the values up as
    // they are built.
    Saved::set(Keys::TotalCoins, 1234);
    Saved::set(Keys::BestDistance, 876.2f);
    menuScene();
    EXPECT_EQ(MainMenuScreens::currentScreen, MenuScreens::MainMenu);
    for (const void* field : {static_cast<const void*>(menu->MainMenuParent), static_cast<const void*>(menu->ExitParent),
                              static_cast<const void*>(menu->SettingParent), static_cast<const void*>(menu->VideoParent),
                              static_cast<const void*>(menu->FBLoginBtn), static_cast<const void*>(menu->FBInviteBtn)})
        EXPECT_NE(field, nullptr);
    EXPECT_TRUE(menu->MainMenuParent->activeSelf());
    // The main menu must come up alone; a panel left active would lie over it and take its taps.
    for (eng::GameObject* p : {menu->ExitParent, menu->SettingParent, menu->VideoParent, menu->HudMenuParent})
        EXPECT_FALSE(p->activeSelf()) << p->name();

    // Checked with tappable, so a button that is shown but covered fails too.
    for (const char* name : {"PlayButton", "Store", "Mission", "Pets", "Setting", "Exit", "Share", "Review", "More", "FBLoginBtn"})
        EXPECT_TRUE(tappable(name)) << name;
    EXPECT_FALSE(clickable("FBInviteBtn")) << "nobody is signed in";
    EXPECT_FALSE(clickable("FreeCoins")) << "no rewarded video is ready";

    ASSERT_NE(TotalCoins::Static, nullptr);
    ASSERT_NE(TotalCoins::Static->TotalCoinstext, nullptr);
    EXPECT_EQ(TotalCoins::Static->TotalCoinstext->text, "1234");
    EXPECT_TRUE(TotalCoins::Static->TotalCoinstext->gameObject()->activeInHierarchy());
    // Searched for below the main menu, so that a label of the same name on another screen cannot
    // be picked.
    eng::GameObject* best = named("Best", menu->MainMenuParent);
    ASSERT_NE(best, nullptr);
    // The distance is shown as a whole number, rounded up: 876.2 becomes 877, where rounding to
    // the nearest would give 876.
    EXPECT_EQ(best->transform()->find("Distance")->gameObject()->getComponent<eng::UiLabel>()->text, "877");

    // A purchase elsewhere goes through the wallet, and the display follows.
    TotalCoins::Static->SubtractCoins(234);
    // 1234 - 234 = 1000, and the label shows it without the scene being loaded again or a frame
    // being stepped.
    EXPECT_EQ(TotalCoins::Static->TotalCoinstext->text, "1000");
}

TEST_F(FrontPanels, TheSwitchesOfTheSettingsFlipSaveAndShowTheirState) {
    menuScene();
    ASSERT_TRUE(click("Setting"));
    ASSERT_TRUE(menu->SettingParent->activeSelf());
    EXPECT_TRUE(menu->MainMenuParent->activeSelf()) << "the settings lie over the menu";
    // These pointers stay good through the clicks below, since opening and closing panels hides
    // objects and does not load a scene.
    eng::GameObject* sound = named("SoundButton");
    eng::GameObject* music = named("MusicButton");
    ASSERT_TRUE(sound && music);
    // The icon is compared by its sprite name, the state by the text of the State label in the
    // same row.
    auto sprite = [](eng::GameObject* o) { return o->getComponent<eng::UiImage>()->sprite.name(); };
    auto state = [&](const char* row) { return named(row)->transform()->find("State")->gameObject()->getComponent<eng::UiLabel>()->text; };
    EXPECT_EQ(sprite(sound), "sound_on");
    EXPECT_EQ(sprite(music), "music");

    ASSERT_TRUE(click("SoundButton"));
    // One click has to change four things together: the live flag, the saved value, the icon and
    // the label.
    EXPECT_FALSE(GameData::Sound_state);
    EXPECT_EQ(Saved::get(Keys::SoundOn), 0);
    EXPECT_EQ(sprite(sound), "sound_off");
    EXPECT_EQ(state("SoundRow"), "OFF");
    // The sound switch must leave the music alone.
    EXPECT_TRUE(GameData::Music_state);

    ASSERT_TRUE(click("MusicButton"));
    EXPECT_FALSE(GameData::Music_state);
    EXPECT_EQ(Saved::get(Keys::MusicOn), 0);
    EXPECT_EQ(sprite(music), "music_off");
    EXPECT_EQ(state("MusicRow"), "OFF");
    // A second click has to undo the first, in the save as well as on the icon.
    ASSERT_TRUE(click("MusicButton"));
    EXPECT_EQ(Saved::get(Keys::MusicOn), 1);
    EXPECT_EQ(sprite(music), "music");

    ASSERT_TRUE(click("CloseSetting"));
    EXPECT_FALSE(menu->SettingParent->activeSelf());
    EXPECT_EQ(MainMenuScreens::currentScreen, MenuScreens::MainMenu);
}

// Covers both ways out of the credits: their own Back button, which returns to the settings, and
// the back key, which closes the settings with them.
TEST_F(FrontPanels, CreditsOpenFromTheSettingsAndGoWithThem) {
    menuScene();
    ASSERT_TRUE(click("Setting"));
    ASSERT_TRUE(click("Credits"));
    eng::GameObject* credits = named("CreditsPanel");
    ASSERT_NE(credits, nullptr);
    ASSERT_TRUE(credits->activeInHierarchy());
    EXPECT_TRUE(tappable("Back"));
    // The button is still shown underneath, so this turns on what lies at its middle and not on
    // whether it exists.
    EXPECT_FALSE(tappable("CloseSetting")) << "the credits cover the settings";
    ASSERT_TRUE(click("Back"));
    EXPECT_FALSE(credits->activeSelf());
    EXPECT_TRUE(menu->SettingParent->activeSelf());

    // Closing the settings with the back key while the credits are up takes both away; the
    // settings open again without them.
    ASSERT_TRUE(click("Credits"));
    pressBack();
    EXPECT_FALSE(menu->SettingParent->activeSelf());
    // Tests the panel's own flag. Being hidden through its parent would not be enough, because the
    // credits would then come back as soon as the settings opened.
    EXPECT_FALSE(credits->activeSelf());
    EXPECT_TRUE(menu->MainMenuParent->activeSelf());
    EXPECT_EQ(MainMenuScreens::currentScreen, MenuScreens::MainMenu);
    ASSERT_TRUE(click("Setting"));
    // Here the whole chain is tested, because the settings above the credits are open again.
    EXPECT_FALSE(credits->activeInHierarchy());
    EXPECT_TRUE(tappable("CloseSetting"));
}

// The two ways in differ: the back key lays the question over the main menu, while the Exit button
// hides the menu behind it.
TEST_F(FrontPanels, TheExitQuestionComesFromTheBackKeyOrTheExitButton) {
    menuScene();
    pressBack();
    ASSERT_TRUE(menu->ExitParent->activeSelf());
    EXPECT_TRUE(menu->MainMenuParent->activeSelf());
    EXPECT_TRUE(tappable("No") && tappable("Yes"));
    // The menu is still active here, so the question itself has to catch the taps.
    EXPECT_FALSE(tappable("PlayButton")) << "the question takes every tap";
    ASSERT_TRUE(click("No"));
    EXPECT_FALSE(menu->ExitParent->activeSelf());
    EXPECT_EQ(MainMenuScreens::currentScreen, MenuScreens::MainMenu);
    EXPECT_TRUE(tappable("PlayButton"));

    ASSERT_TRUE(click("Exit"));
    EXPECT_TRUE(menu->ExitParent->activeSelf());
    EXPECT_FALSE(menu->MainMenuParent->activeSelf());
    // Opening the question must not quit; the counter goes up with Yes alone.
    EXPECT_EQ(gQuits, 0);
    ASSERT_TRUE(click("Yes"));
    EXPECT_EQ(gQuits, 1);
}

TEST_F(FrontPanels, AReadyVideoOffersFreeCoinsOnTheWallet) {
    // Set before the scene is loaded, so the offer can appear while the menu comes up, without a
    // real video behind it.
    MainMenuScreens::rewardedReadyProbe = &alwaysReady;
    menuScene();
    step(1, kFrame);
    ASSERT_TRUE(tappable("FreeCoins"));
    ASSERT_TRUE(click("FreeCoins"));
    EXPECT_TRUE(menu->VideoParent->activeSelf());
    EXPECT_EQ(MainMenuScreens::currentScreen, MenuScreens::VideoPanel);
    EXPECT_TRUE(tappable("PlayVideo"));
    // Closing the offer without playing leads back to the main menu, and the current screen must
    // say so, since it is tracked apart from the panel's visibility.
    ASSERT_TRUE(click("CloseVideoPanel"));
    EXPECT_FALSE(menu->VideoParent->activeSelf());
    EXPECT_EQ(MainMenuScreens::currentScreen, MenuScreens::MainMenu);
}

TEST_F(FrontPanels, EachPanelFitsEveryScreenShapeAndNoButtonsOverlap) {
    // One row per panel: a label for failure messages, the clicks that lead to it and the object
    // whose buttons are compared with each other.
    struct Screen {
        const char* name;
        std::vector<const char*> clicks;  // from the main menu
        const char* root;                 // whose buttons must not overlap
    };
    const Screen screens[] = {
        {"main menu", {}, "MainMenu"},
        {"settings", {"Setting"}, "Settings"},
        {"credits", {"Setting", "Credits"}, "CreditsPanel"},
        {"exit question", {"Exit"}, "ExitQuestion"},
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.name);
        // Each row gets a new scene, so its clicks start from the main menu and no panel of the
        // row before is still open.
        menuScene();
        for (const char* c : s.clicks) ASSERT_TRUE(click(c)) << c;
        for (const glm::ivec2 screen : {glm::ivec2(1280, 720), glm::ivec2(720, 1280), glm::ivec2(2400, 1080), glm::ivec2(1080, 2400)}) {
            const std::string at = std::to_string(screen.x) + "x" + std::to_string(screen.y);
            eng::Input::setScreenSize(screen.x, screen.y);
            step(1, kFrame);  // the widgets that move with the screen's shape move
            const glm::vec2 size = canvas()->getComponent<eng::Canvas>()->size();
            std::vector<eng::GameObject*> all;
            walk(canvas(), all);
            for (eng::GameObject* o : all) {
                // The edge check covers everything shown on the canvas, including a menu that lies
                // under the panel; the overlap check further down is limited to the panel's own
                // root.
                if (!o->activeInHierarchy() || !o->getComponent<eng::UiWidget>()) continue;
                const eng::UiRect r = o->getComponent<eng::RectTransform>()->worldRect();
                const std::string where = o->name() + " under " + o->transform()->parent()->gameObject()->name() + " at " + at;
                EXPECT_GE(r.x, -0.5f) << where;
                EXPECT_GE(r.y, -0.5f) << where;
                EXPECT_LE(r.x + r.width, size.x + 0.5f) << where;
                EXPECT_LE(r.y + r.height, size.y + 0.5f) << where;
            }
            auto buttons = shownButtons(named(s.root));
            // The logo, the wallet and the record are not buttons, so shownButtons leaves them
            // out. They join the list here because a button must not cover them either.
            if (std::string(s.root) == "MainMenu")
                for (const char* part : {"Logo", "TotalCoins", "Best"})
                    buttons.emplace_back(part, named(part, menu->MainMenuParent)->getComponent<eng::RectTransform>()->worldRect());
            // Starting j after i compares each pair once and never a button with itself.
            for (std::size_t i = 0; i < buttons.size(); ++i)
                for (std::size_t j = i + 1; j < buttons.size(); ++j) {
                    const eng::UiRect& a = buttons[i].second;
                    const eng::UiRect& b = buttons[j].second;
                    // Two rectangles are apart if one ends before the other begins on either axis.
                    // Touching edges pass: a button at x 100 with width 200 ends at 300 and may
                    // stand next to one that starts at 300.
                    const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
                    EXPECT_TRUE(apart) << buttons[i].first << " and " << buttons[j].first << " at " << at;
                }
            // Guards against a pass with nothing to compare. For the main menu 11 means the three
            // parts added above and at least eight buttons; the other panels need one.
            EXPECT_GE(buttons.size(), std::string(s.root) == "MainMenu" ? 11u : 1u) << at;
        }
        // Restores the landscape size before the next row loads its scene and clicks through it.
        eng::Input::setScreenSize(1280, 720);
    }
}

}  // namespace
