/*
 * Drives the missions panel of the run scene's menu from the save and checks what it then
 * displays, pays and stores. A typical test seeds the saved counters, calls load() to build the
 * scene, then open() to show the panel for a frame, and reads the labels, bars and banner through
 * look(). Seeding comes before load(), and load() before panel(), look(), open() or child(), which
 * all go through the menu pointer it fills in. One test carries on into a run to watch the HUD
 * notice, and the last checks the debug screen parser without a scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/run_types.h"
#include "common/saved_keys.h"
#include "content/scenes/hud_scene_events.h"
#include "content/scenes/missions_panel.h"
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
#include "platform/ui/ui_slider.h"
#include "platform/ui/ui_widget.h"
#include "progress/missions.h"
#include "progress/total_coins.h"
#include "run/game_controller.h"
#include "screens/main_menu_screens.h"
#include "screens/pim_ingame_ui_control.h"
#include "support/menu_play.h"
#include "support/engine_fixture.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

class MissionsPanelScene : public testsupport::EngineTest {
protected:
    // The base fixture is set up first, then the content is registered, so that load() has a run
    // scene to load by its id.
    void SetUp() override {
        EngineTest::SetUp();
        content::registerAll();
    }
    // The run scene just loaded, its menu up and no run started yet.
    MainMenuScreens* load() {
        eng::SceneManager::loadScene(content::kRunScene);
        step(1, kFrame);
        menu = eng::GameObject::findObjectOfType<MainMenuScreens>();
        return menu;
    }
    // Dereferences menu unchecked, so a test must have called load() successfully first.
    eng::GameObject* panel() const { return menu->missionsParent; }
    content::MissionsPanelLook* look() const { return panel()->getComponent<content::MissionsPanelLook>(); }
    void open() {
        panel()->setActive(true);
        step(1, kFrame);
    }
    // Appends the object itself before its descendants, depth first. Hidden objects are included,
    // which lets tests reach parts of the panel while it is closed.
    static void walk(eng::GameObject* o, std::vector<eng::GameObject*>& out) {
        out.push_back(o);
        for (eng::Transform* t : o->transform()->children()) walk(t->gameObject(), out);
    }
    // Returns the first object with that name in walk order, the panel itself included, or nullptr
    // when there is none.
    eng::GameObject* child(const char* name) const {
        std::vector<eng::GameObject*> all;
        walk(panel(), all);
        for (eng::GameObject* o : all)
            if (o->name() == name) return o;
        return nullptr;
    }

    // Null until load() runs. It points into the loaded scene and isn't owned here, so another
    // scene load needs a new lookup.
    MainMenuScreens* menu = nullptr;
};

TEST_F(MissionsPanelScene, TheMenuLayerCarriesAWiredHiddenPanelWithACloseButtonForTheMenuFlow) {
    ASSERT_NE(load(), nullptr);
    ASSERT_NE(panel(), nullptr);
    EXPECT_FALSE(panel()->activeSelf());
    EXPECT_EQ(Saved::get(Keys::Mission), 0);  // building the scene starts nothing
    Missions* m = panel()->getComponent<Missions>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->MissionParent, panel());
    // The casts to const void* let labels, tick marks and sliders of different types share one
    // list for a single null check.
    for (const void* field :
         {static_cast<const void*>(m->task1), static_cast<const void*>(m->task2), static_cast<const void*>(m->task3),
          static_cast<const void*>(m->task1_Tickmark), static_cast<const void*>(m->task2_Tickmark),
          static_cast<const void*>(m->task3_Tickmark), static_cast<const void*>(m->Mission1_Slider),
          static_cast<const void*>(m->Mission2_Slider), static_cast<const void*>(m->Mission3_Slider),
          static_cast<const void*>(m->Mission1_Value), static_cast<const void*>(m->Mission2_Value),
          static_cast<const void*>(m->Mission3_Value)})
        EXPECT_NE(field, nullptr);
    EXPECT_EQ(m->CoinIcon, "jinbi");
    eng::GameObject* close = child("CloseMission");
    ASSERT_NE(close, nullptr);
    ASSERT_NE(close->getComponent<eng::UiButton>(), nullptr);
    // The click goes to the menu component, not to Missions, so closing the panel is the menu's
    // job.
    EXPECT_TRUE(close->getComponent<eng::UiButton>()->onClick.isBoundTo(menu));

    open();
    EXPECT_EQ(Missions::Static, m);
    EXPECT_EQ(m->task1->text, "Collect 3000 coins ");
    EXPECT_EQ(m->Mission3_Value->text, "0/100");
    EXPECT_EQ(look()->tierText->text, "TIER 1 OF 10");
    EXPECT_EQ(look()->rewardText->text, "+100");
    EXPECT_FALSE(look()->paidBanner->activeSelf());  // starting the ladder pays nothing
}

TEST_F(MissionsPanelScene, OpeningOnAFinishedTierShowsThePaymentAndTheNextTier) {
    // With startDailes already 1 and a tier stored, the showing carries on from tier 2; the first
    // test leaves both unset and gets tier 1.
    Saved::set(Keys::startDailes, 1);
    Saved::set(Keys::Mission, 2);
    Saved::set(Keys::AddMissionCoins, 100);
    Saved::set(Keys::TotalCoins, 30);
    // A row counts down to zero, so clearing the three remaining counts makes tier 2 finished
    // before the panel is shown.
    for (const MissionRow& r : missionTier(2)->rows) Saved::set(r.remaining, 0);
    load();
    open();
    EXPECT_EQ(Saved::get(Keys::Mission), 3);
    // Mission credit adds up across tiers: the 100 already there plus tier 2's 400 gives 500. The
    // +500 shown further down is tier 3's own reward, not this total.
    EXPECT_EQ(Saved::get(Keys::AddMissionCoins), 500);
    ASSERT_TRUE(look()->paidBanner->activeSelf());
    EXPECT_EQ(look()->paidText->text, "TIER 2 COMPLETE!  +400");
    EXPECT_EQ(look()->tierText->text, "TIER 3 OF 10");
    EXPECT_EQ(look()->rewardText->text, "+500");
    // Tier 3: coins, jet packs, jumps.
    EXPECT_EQ(look()->rowIcons[0]->sprite.name(), "coin");
    EXPECT_EQ(look()->rowIcons[1]->sprite.name(), "jetpack");
    EXPECT_EQ(look()->rowIcons[2]->sprite.name(), "arrow_up");
    // Empty bars draw no fill, not even their rounded starts.
    EXPECT_FALSE(look()->rowBars[0]->showThumb);
    EXPECT_FALSE(look()->rowBarStarts[0]->gameObject()->activeSelf());

    // The wallet counts the new credit as spendable; the coin label does not show it.
    ASSERT_NE(TotalCoins::Static, nullptr);
    // totalCoins is read after this refresh: 30 saved coins plus 500 mission credit make 530,
    // while getCoinCount() stays at the 30.
    TotalCoins::Static->UpdateCoins();
    EXPECT_EQ(TotalCoins::Static->totalCoins, 530);
    EXPECT_EQ(TotalCoins::Static->getCoinCount(), 30);

    // Shown again in the same scene: nothing more is paid and the banner stays away.
    panel()->setActive(false);
    // Tier 3 is now current and its counts have not run out, so this showing has no finished tier
    // to pay.
    open();
    EXPECT_FALSE(look()->paidBanner->activeSelf());
    EXPECT_EQ(Saved::get(Keys::AddMissionCoins), 500);
}

TEST_F(MissionsPanelScene, AfterTheLastTierTheRowsGiveWayToTheTrophy) {
    Saved::set(Keys::startDailes, 1);
    Saved::set(Keys::Mission, kMissionLadderDone);
    load();
    open();
    // child() still finds the rows here because walk() does not skip inactive objects.
    EXPECT_FALSE(child("Rows")->activeSelf());
    EXPECT_TRUE(look()->ladderDone->activeSelf());
    EXPECT_FALSE(look()->rewardGroup->activeSelf());
    EXPECT_EQ(look()->tierText->text, "ALL DONE");
}

TEST_F(MissionsPanelScene, ARowShownUnfinishedBringsTheHudNoticeWhenItsCountRunsOutInARun) {
    Saved::set(Keys::startDailes, 1);
    Saved::set(Keys::Mission, 1);
    // One coin short of done, so a single decrement during the run finishes this row. The magnet
    // row stays at 5 and must remain silent.
    Saved::set(Keys::MissionCoinsCount, 1);
    Saved::set(Keys::MissionMagnetPowerCount, 5);
    Saved::set(Keys::MissionJumpCount, 0);  // finished before this showing: armed by nobody
    load();
    open();
    panel()->setActive(false);
    step(1, kFrame);
    ASSERT_TRUE(testsupport::pressPlayIfShown());
    advance(2.0, kFrame);
    ASSERT_EQ(GameController::Static->currentGameState, GameState::Playing);
    Pim_IngameUiControl* hud = Pim_IngameUiControl::Static;
    ASSERT_NE(hud, nullptr);
    // The empty text is the baseline: it shows that the notice below comes from the decrement and
    // not from opening the panel or starting the run.
    EXPECT_EQ(hud->missionCompletedText->text, "");

    Saved::decrement(Keys::MissionCoinsCount);  // the last coin
    step(1, kFrame);
    EXPECT_EQ(hud->missionCompletedText->text, "Collect Coins Completed");
    EXPECT_EQ(Saved::get(Keys::CollectCoins), 2);
    // The jump row was already at zero when shown, so its state stays 0 while the coin row's moves
    // to 2.
    EXPECT_EQ(Saved::get(Keys::JumpCount), 0);
    // Further frames give a late jump notice time to replace the coin text, which would fail the
    // check below.
    step(3, kFrame);
    EXPECT_EQ(hud->missionCompletedText->text, "Collect Coins Completed");  // no jump notice
}

TEST_F(MissionsPanelScene, ThePanelFitsALandscapeWindowAndAPortraitPhone) {
    Saved::set(Keys::startDailes, 1);
    Saved::set(Keys::Mission, 8);
    // Tier 8's three counts are at zero so that opening pays it, which puts the banner on screen
    // along with the rows and gives the layout more to fit.
    Saved::set(Keys::MissionRollSlideCount, 0);
    Saved::set(Keys::MissionJumpCount, 0);
    Saved::set(Keys::MissionCoinsCount, 0);
    load();
    open();  // pays tier 8: the banner and tier 9's rows
    ASSERT_TRUE(look()->paidBanner->activeSelf());
    advance(0.5, kFrame);  // the pop-in tweens have settled
    eng::GameObject* canvas = eng::GameObject::find("MenuCanvas");
    std::vector<eng::GameObject*> all;
    walk(panel(), all);
    for (const glm::ivec2 screen : {glm::ivec2(1280, 720), glm::ivec2(720, 1280), glm::ivec2(2400, 1080), glm::ivec2(1080, 2400)}) {
        eng::Input::setScreenSize(screen.x, screen.y);
        // Read again after each resize, since the bounds below are in canvas units and not in
        // screen pixels. No frame runs in between, so the layout has to follow the new size when
        // queried.
        const glm::vec2 size = canvas->getComponent<eng::Canvas>()->size();
        int shown = 0;
        for (eng::GameObject* o : all) {
            // Activity is tested through the whole hierarchy, so a widget under a hidden parent is
            // skipped even if its own flag is on.
            if (!o->activeInHierarchy() || !o->getComponent<eng::UiWidget>()) continue;
            ++shown;
            const eng::UiRect r = o->getComponent<eng::RectTransform>()->worldRect();
            const std::string where = o->name() + " at " + std::to_string(screen.x) + "x" + std::to_string(screen.y);
            // Half a unit of slack absorbs rounding: a left edge at -0.4 passes, one at -0.6
            // fails.
            EXPECT_GE(r.x, -0.5f) << where;
            EXPECT_GE(r.y, -0.5f) << where;
            EXPECT_LE(r.x + r.width, size.x + 0.5f) << where;
            EXPECT_LE(r.y + r.height, size.y + 0.5f) << where;
        }
        // Guards against an empty pass: with few or no widgets visible, the bounds checks above
        // would hardly test anything.
        EXPECT_GT(shown, 30);
    }
    // The screen size is set through a static call, so the last portrait size would otherwise
    // still be in force when the body ends.
    eng::Input::setScreenSize(1280, 720);
}

TEST(MissionsDebugScreen, TheDriverKnowsTheMissionsTarget) {
    // Starts at None so that the final check proves the parser wrote its result through the second
    // argument.
    content::DebugScreen s = content::DebugScreen::None;
    ASSERT_TRUE(content::parseDebugScreen("missions", s));
    EXPECT_EQ(s, content::DebugScreen::Missions);
}

}  // namespace
