// The store and the roster as the run scene builds them: opened through the debug screens (what
// the main menu's "Store" and "Pets" do), clicked by their buttons' names.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/menu_state.h"
#include "common/run_types.h"
#include "common/saved_keys.h"
#include "content/scenes/hud_scene_events.h"
#include "content/scenes/scene_builders.h"
#include "content/scenes/scenes.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/input/input.h"
#include "platform/storage/save_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_widget.h"
#include "progress/playerselection.h"
#include "progress/show_current_player.h"
#include "progress/total_coins.h"
#include "run/game_controller.h"
#include "screens/main_menu_screens.h"
#include "support/menu_play.h"
#include "support/engine_fixture.h"

namespace {

// Short fixed frames, so that waits such as the 0.3 s between roster steps are measured finely.
constexpr double kFrame = 1.0 / 60.0;

class ShopScreens : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Each test starts with an empty save: no coins, no upgrades and no bought cats.
        eng::SaveStore::openInMemory();
        content::registerAll();
    }
    // The run scene with `screen` opened on its menu, half a second after the load.
    void openOnMenu(content::DebugScreen screen) {
        // Must come before the load, which is when the scene picks the screen to open. The choice
        // stays set for later loads until it is changed, so a test that wants the plain main menu
        // has to set None.
        content::setDebugScreen(screen);
        eng::SceneManager::loadScene(content::kRunScene);
        advance(0.5, kFrame);
    }
    // Looked up on each call because every load builds a new menu.
    static MainMenuScreens* menu() { return eng::GameObject::findObjectOfType<MainMenuScreens>(); }
    static void setCoins(int coins) {
        Saved::set(Keys::TotalCoins, coins);
        // The save alone would leave a running scene with its old total, so the live counter is
        // refreshed as well. Before a scene has made one there is nothing to refresh.
        if (TotalCoins::Static) TotalCoins::Static->UpdateCoins();
    }
    static bool click(std::string_view name) { return eng::UiSystem::instance().click(name); }
    // True only for a button that would answer a click now. One that is hidden, or covered by
    // another panel, counts as missing.
    static bool clickable(std::string_view name) { return eng::UiSystem::instance().findButton(name) != nullptr; }
    // Adds the object itself and then its children, depth first. Inactive ones are included, so
    // the caller has to filter.
    static void walk(eng::GameObject* o, std::vector<eng::GameObject*>& out) {
        out.push_back(o);
        for (eng::Transform* t : o->transform()->children()) walk(t->gameObject(), out);
    }
    // The roster model shown (-1 none, 99 more than one).
    static int rosterCatShown() {
        // Null while the roster is closed, which is how the store case gets its -1.
        eng::GameObject* cats = eng::GameObject::find("RosterCats");
        if (!cats) return -1;
        // The first active child sets its index and any further one turns the result into 99. With
        // children 0 and 4 active it goes from -1 to 0 to 99, so a model left standing can't pass
        // for the right one.
        int shown = -1;
        const auto& children = cats->transform()->children();
        for (std::size_t i = 0; i < children.size(); ++i)
            if (children[i]->gameObject()->activeSelf()) shown = shown < 0 ? static_cast<int>(i) : 99;
        return shown;
    }
};

TEST_F(ShopScreens, TheDebugScreensOpenTheStoreOrTheRosterAndNoRunStarts) {
    struct Case {
        content::DebugScreen screen;
        MenuScreens current;
        // Names that must be clickable while the screen is open. The roster's "1" to "7" are its
        // dots, one for each cat.
        std::vector<const char*> buttons;
    };
    const Case cases[] = {
        {content::DebugScreen::Store, MenuScreens::StoreMenu,
         {"BuyMagnet", "BuyMultiplier", "BuyFlyPower", "BuyJumpPower", "CloseStore"}},
        {content::DebugScreen::Pets, MenuScreens::SelectPlayer,
         {"Previous", "Next", "Select", "BackMainPanel", "1", "2", "3", "4", "5", "6", "7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.current));
        openOnMenu(c.screen);
        // Two seconds after the load in all, long enough for a run that started by itself to show
        // in the state below.
        advance(1.5, kFrame);
        EXPECT_EQ(GameController::Static->currentGameState, GameState::SelectPlayer);
        EXPECT_EQ(MainMenuScreens::currentScreen, c.current);
        MainMenuScreens* m = menu();
        ASSERT_NE(m, nullptr);
        const bool store = c.screen == content::DebugScreen::Store;
        EXPECT_EQ(m->StoreMenuParent->activeSelf(), store);
        EXPECT_EQ(m->PlayerSelectParent->activeSelf(), !store);
        EXPECT_FALSE(m->UnSufficentCoinsMenuParent->activeSelf());
        EXPECT_FALSE(m->UnSufficentCoinsForPlayerSelect->activeSelf());
        // The roster's cat stands in the menu cats' place while they are hidden.
        EXPECT_EQ(m->PlayersParent->activeSelf(), store);
        // With an empty save the roster opens on cat 0.
        EXPECT_EQ(rosterCatShown(), store ? -1 : 0);
        for (const char* b : c.buttons) EXPECT_TRUE(clickable(b)) << b;
        EXPECT_FALSE(clickable("Buy"));  // cat 0 is free and owned
    }
}

TEST_F(ShopScreens, TheStoresButtonsBuyAndItsNotEnoughPanelLeadsBack) {
    openOnMenu(content::DebugScreen::Store);
    setCoins(1000);
    ASSERT_TRUE(click("BuyMagnet"));
    // The first level costs 1000, so exactly that much buys level 1 and leaves nothing.
    EXPECT_EQ(Saved::get(Keys::MagnetPower), 1);
    EXPECT_EQ(Saved::get(Keys::TotalCoins), 0);
    eng::GameObject* firstMark = eng::GameObject::find("MenuCanvas/StoreMenu/Card/Magnet/Levels/Mark");
    ASSERT_NE(firstMark, nullptr);  // the first level's mark shows now

    ASSERT_TRUE(click("BuyMagnet"));  // 2000 wanted, none left
    MainMenuScreens* m = menu();
    EXPECT_FALSE(m->StoreMenuParent->activeSelf());
    EXPECT_TRUE(m->UnSufficentCoinsMenuParent->activeSelf());
    EXPECT_EQ(MainMenuScreens::currentScreen, MenuScreens::UnSufficentCoinsMenu);
    // This panel's button is "Ok" and the roster's is "ok". They are two different names.
    ASSERT_TRUE(click("Ok"));
    EXPECT_TRUE(m->StoreMenuParent->activeSelf());
    EXPECT_FALSE(m->UnSufficentCoinsMenuParent->activeSelf());
}

TEST_F(ShopScreens, TheArrowsBringTheNextCatUpAndTheDotsJumpToACat) {
    openOnMenu(content::DebugScreen::Pets);
    ASSERT_TRUE(click("Next"));
    EXPECT_EQ(Playerselection::PlayerIndex, 1);
    EXPECT_EQ(rosterCatShown(), 1);
    EXPECT_TRUE(clickable("Buy"));
    EXPECT_FALSE(clickable("Select"));
    // The click reports true because the button did answer, but the step is ignored this soon
    // after the last one, so cat 1 stays up.
    ASSERT_TRUE(click("Next"));  // within 0.3 s of the last step
    EXPECT_EQ(rosterCatShown(), 1);
    // The dots count from 1 and the cats from 0, so "6" brings up cat 5. A dot isn't held back by
    // the wait that stopped the arrow.
    ASSERT_TRUE(click("6"));
    EXPECT_EQ(Playerselection::PlayerIndex, 5);
    EXPECT_EQ(rosterCatShown(), 5);
    // Longer than the 0.3 s between steps, so this arrow counts and goes from 5 to 4.
    advance(0.4, kFrame);
    ASSERT_TRUE(click("Previous"));
    EXPECT_EQ(rosterCatShown(), 4);
}

TEST_F(ShopScreens, ACatBoughtAndSelectedInTheRosterRunsAfterAReload) {
    openOnMenu(content::DebugScreen::Pets);
    // Dot 3 is cat 2, which is the index used in the save and in the checks below.
    ASSERT_TRUE(click("3"));
    ASSERT_TRUE(clickable("Buy"));
    ASSERT_TRUE(click("Buy"));  // 3000 wanted, none there
    MainMenuScreens* m = menu();
    EXPECT_TRUE(m->UnSufficentCoinsForPlayerSelect->activeSelf());
    EXPECT_FALSE(m->PlayerSelectParent->activeSelf());
    ASSERT_TRUE(click("ok"));
    EXPECT_TRUE(m->PlayerSelectParent->activeSelf());

    setCoins(3000);
    // With enough coins Buy only asks for confirmation. The coins are spent and the cat is marked
    // as bought on YES.
    ASSERT_TRUE(click("Buy"));
    ASSERT_TRUE(clickable("YES"));
    EXPECT_FALSE(clickable("Select"));  // the confirmation covers the roster
    ASSERT_TRUE(click("YES"));
    EXPECT_EQ(Saved::get(Keys::TotalCoins), 0);
    // Buying and selecting are saved under separate keys, so both are checked. One without the
    // other would lose the cat on the next launch.
    EXPECT_EQ(eng::SaveStore::getInt(Keys::isPlayerPurchased(2), 0), 1);
    ASSERT_TRUE(click("Select"));
    EXPECT_EQ(GameData::CurrentScenePlayer, 2);
    EXPECT_EQ(Saved::get(Keys::SelectedPlayer), 2);

    // A later launch: the process-wide copy is gone, the save remembers.
    GameData::CurrentScenePlayer = 0;
    // Otherwise the roster would open again and there would be no play button to press.
    content::setDebugScreen(content::DebugScreen::None);
    eng::SceneManager::loadScene(content::kRunScene);
    step(1, kFrame);
    ShowCurrentPlayer* cats = ShowCurrentPlayer::main;
    ASSERT_NE(cats, nullptr);
    EXPECT_EQ(GameData::CurrentScenePlayer, 2);
    // Exactly one model may stand, the saved one. The cat that runs is then required to be that
    // same object.
    for (int i = 0; i < Playerselection::kCatCount; ++i) EXPECT_EQ(cats->player(i)->activeSelf(), i == 2) << i;
    step(1, kFrame);
    ASSERT_TRUE(testsupport::pressPlayIfShown());
    advance(2.0, kFrame);
    ASSERT_EQ(GameController::Static->currentGameState, GameState::Playing);
    EXPECT_EQ(GameController::Static->player, cats->player(2));
}

TEST_F(ShopScreens, EveryShopScreenFitsALandscapeWindowAndAPortraitPhone) {
    // The fatal assertion inside returns from this lambda only, so the test goes on to its next
    // screen after a failure here.
    const auto fits = [&](const char* screenName) {
        SCOPED_TRACE(screenName);
        std::vector<eng::GameObject*> all;
        eng::GameObject* canvas = eng::GameObject::find("MenuCanvas");
        ASSERT_NE(canvas, nullptr);
        // Collected once and reused for all four sizes. What is shown is decided again for each
        // size in the loop.
        walk(canvas, all);
        int shown = 0;
        for (const glm::ivec2 screen : {glm::ivec2(1280, 720), glm::ivec2(720, 1280), glm::ivec2(2400, 1080), glm::ivec2(1080, 2400)}) {
            eng::Input::setScreenSize(screen.x, screen.y);
            // Read after the screen size is set, because the canvas follows it. Widgets are
            // measured in canvas units, not in screen pixels.
            const glm::vec2 size = canvas->getComponent<eng::Canvas>()->size();
            for (eng::GameObject* o : all) {
                // Objects that are hidden, or that have no widget of their own such as plain
                // groups, may lie anywhere.
                if (!o->activeInHierarchy() || !o->getComponent<eng::UiWidget>()) continue;
                ++shown;
                const eng::UiRect r = o->getComponent<eng::RectTransform>()->worldRect();
                const std::string where = o->name() + " under " + o->transform()->parent()->gameObject()->name() + " at " +
                                          std::to_string(screen.x) + "x" + std::to_string(screen.y);
                // Half a unit of slack on each side keeps rounding from failing a widget that sits
                // right on the edge.
                EXPECT_GE(r.x, -0.5f) << where;
                EXPECT_GE(r.y, -0.5f) << where;
                EXPECT_LE(r.x + r.width, size.x + 0.5f) << where;
                EXPECT_LE(r.y + r.height, size.y + 0.5f) << where;
            }
        }
        // Guards against passing with nothing to look at. The count runs over all four sizes, so
        // more than 20 means over five widgets a size on average.
        EXPECT_GT(shown, 20);
        // Puts the usual window back, so that the clicks that follow meet the normal layout.
        eng::Input::setScreenSize(1280, 720);
    };
    openOnMenu(content::DebugScreen::Store);
    advance(0.5, kFrame);  // the card's pop-in is over
    fits("store");
    // The save holds no coins here, so the purchase is refused and the panel to be measured comes
    // up.
    ASSERT_TRUE(click("BuyMagnet"));
    advance(0.5, kFrame);
    fits("store, not enough coins");

    openOnMenu(content::DebugScreen::Pets);
    // Cat 4 is made both owned and selected, so dot 5 leads to a cat that offers Select and shows
    // the ribbon, the fullest form of the roster card.
    eng::SaveStore::setInt(Keys::isPlayerPurchased(4), 1);
    Saved::set(Keys::SelectedPlayer, 4);
    ASSERT_TRUE(click("5"));
    ASSERT_TRUE(click("Select"));  // the "selected" ribbon shows
    advance(0.5, kFrame);
    fits("roster");
    ASSERT_TRUE(click("7"));
    setCoins(7000);
    ASSERT_TRUE(click("Buy"));
    advance(0.5, kFrame);
    fits("purchase confirmation");
    // Declining brings the roster back with the cat still unbought, so Buy can be pressed again,
    // this time with no coins, to reach the last panel.
    ASSERT_TRUE(click("NO"));
    setCoins(0);
    ASSERT_TRUE(click("Buy"));
    advance(0.5, kFrame);
    fits("roster, not enough coins");
}

}  // namespace
