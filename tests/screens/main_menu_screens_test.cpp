/*
 * Presses menu buttons by name through OnButtunClick and checks what follows in the time scale,
 * the run state, the panels, the saved coins and the scene loads. MenuTest works on the menu, hud
 * and game its base fixture supplies, while MenuStartTest builds a second menu and watches its
 * first frames. Panel and state changes can be read right after a click, but countdowns and scene
 * loads need frames run by step or advance. Much of the state is static, so tests and table rows
 * first set the values they depend on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/pim_events.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "progress/show_current_player.h"
#include "screens/hud_fixture.h"

namespace {

using screentest::HudTest;
using screentest::kFrame;

class MenuTest : public HudTest {
protected:
    // Opens the continue screen straight from the hud, with no collision needed, then runs one
    // frame. The run state stays Playing, so the end of the run shows in isGameEnd and not in
    // currentGameState.
    void crashed() {
        playing();
        hud->ContinueScreen();
        step(1, kFrame);
    }
};

TEST_F(MenuTest, PauseResumeAndGiveUpSwitchTheTimeTheRunStateAndThePanels) {
    playing();
    menu->OnButtunClick("Pause");
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    EXPECT_EQ(game->currentGameState, GameState::Pause);
    EXPECT_EQ(MainMenuScreens::currentScreen, MenuScreens::PauseMenu);
    EXPECT_FALSE(hudPanel->activeSelf());
    EXPECT_TRUE(pausePanel->activeSelf());
    EXPECT_EQ(lastSound(), "Click");

    // Read after the pause click, so the 30 frames that follow run wholly at a time scale of 0.
    const float distance = hud->inGameDistance;
    step(30, kFrame);
    EXPECT_FLOAT_EQ(hud->inGameDistance, distance);  // the world stands still

    // Drops the sound of the Pause click, so the Click found below has to come from NoGiveUp.
    mixer().clear();
    menu->OnButtunClick("NoGiveUp");
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_EQ(game->currentGameState, GameState::Playing);
    EXPECT_EQ(MainMenuScreens::currentScreen, MenuScreens::HudMenu);
    EXPECT_TRUE(hudPanel->activeSelf());
    EXPECT_FALSE(pausePanel->activeSelf());
    EXPECT_EQ(lastSound(), "Click");

    menu->OnButtunClick("Pause");
    // Set by hand so that the Idle expected below is a change made by GiveUp and not a leftover.
    runner->CurrentState = PlayerStates::PlayerAlive;
    menu->OnButtunClick("GiveUp");
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_EQ(game->currentGameState, GameState::GameOver);
    EXPECT_TRUE(Pim_IngameUiControl::isGameEnd);
    EXPECT_EQ(runner->CurrentState, PlayerStates::Idle);
    EXPECT_FALSE(pausePanel->activeSelf());
    EXPECT_TRUE(resultsPanel->activeSelf());
}

TEST_F(MenuTest, TheContinueScreensButtonsLeadToTheResultsOrTheNotEnoughCoinsPanel) {
    struct Row {
        const char* button;
        const char* then;  // a second button, or null
        GameState state;
        bool results, noCoins;
    };
    const Row rows[] = {
        {"CloseContinuePanel", nullptr, GameState::Playing, true, false},  // the crash's state stays
        {"CoinsContinues", nullptr, GameState::Playing, false, true},       // no coins at all
        {"CoinsContinues", "NoCoinsGameOver", GameState::GameOver, true, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.button) + (r.then ? std::string(" then ") + r.then : ""));
        // The rows share one set of panels, so a panel left open by the row before could pass for
        // this row's result.
        for (eng::GameObject* p : {continuePanel, noCoinsPanel, resultsPanel}) p->setActive(false);
        crashed();
        // 1.2 differs from the normal 1, which tells a scale left alone from one that was reset.
        // The first two rows keep 1.2, and only NoCoinsGameOver brings it to 1.
        eng::Time::setTimeScale(1.2f);
        menu->OnButtunClick(r.button);
        if (r.then) menu->OnButtunClick(r.then);
        EXPECT_FALSE(continuePanel->activeSelf());
        EXPECT_EQ(game->currentGameState, r.state);
        EXPECT_EQ(resultsPanel->activeSelf(), r.results);
        EXPECT_EQ(noCoinsPanel->activeSelf(), r.noCoins);
        EXPECT_EQ(eng::Time::timeScale(), r.then ? 1.0f : 1.2f);
    }
}

TEST_F(MenuTest, AContinueCosts50CoinsSyncedAndFortyNineAreNotEnough) {
    struct Row {
        int coins;
        bool paid;
        int left;
    };
    // The rows sit on both sides of the price: 49 is one short and stays, 50 leaves 0, and 120
    // leaves 70. A negative total is refused as well and is not changed.
    const Row rows[] = {{49, false, 49}, {50, true, 0}, {120, true, 70}, {-30, false, -30}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.coins);
        Saved::set(Keys::TotalCoins, r.coins);
        step(1, kFrame);
        for (eng::GameObject* p : {continuePanel, noCoinsPanel, hudPanel}) p->setActive(false);
        crashed();
        // Counted after the crash, so only a sync made by the click can raise it. No frame is
        // stepped after the click either, so savedCoins has to find the new total already written.
        const int syncs = save->syncs;
        menu->OnButtunClick("CoinsContinues");
        EXPECT_EQ(Saved::get(Keys::TotalCoins), r.left);
        EXPECT_FALSE(continuePanel->activeSelf());
        EXPECT_EQ(hudPanel->activeSelf(), r.paid);
        EXPECT_EQ(noCoinsPanel->activeSelf(), !r.paid);
        if (r.paid) {
            EXPECT_EQ(savedCoins(), r.left);  // on the disk before the frame ends
            EXPECT_GT(save->syncs, syncs);
        }
    }
}

TEST_F(MenuTest, TwoContinuesInOneRunCostFiftyEach) {
    // 130 - 50 - 50 = 30, so the second continue costs no more than the first.
    Saved::set(Keys::TotalCoins, 130);
    crashed();
    menu->OnButtunClick("CoinsContinues");
    Pim_IngameUiControl::isGameEnd = false;  // the runner is back
    advance(2.0, kFrame);
    crashed();
    menu->OnButtunClick("CoinsContinues");
    EXPECT_EQ(Saved::get(Keys::TotalCoins), 30);
}

TEST_F(MenuTest, AContinuePaidAsTheClockRunsOutDoesNotEndTheRun) {
    Saved::set(Keys::TotalCoins, 50);
    crashed();
    // A quarter of a second before the five-second countdown ends. The assert makes sure the
    // results are not up yet, as otherwise the click would come too late to prove anything. The
    // further second then carries the time past the point where an unpaid screen would end the
    // run.
    advance(4.75, kFrame);
    ASSERT_FALSE(hud->isShowGameEndMenu);
    menu->OnButtunClick("CoinsContinues");
    // The runner clears isGameEnd only once it is alive again, a second later.
    advance(1.0, kFrame);
    EXPECT_FALSE(hud->isShowGameEndMenu);
    EXPECT_FALSE(resultsPanel->activeSelf());
    EXPECT_TRUE(hudPanel->activeSelf());
}

// The click must leave the continue screen as it was: the run still ended, the panel still up and
// the countdown still going, so that the results appear within five seconds.
TEST_F(MenuTest, AVideoContinueWithNobodyToShowItLeavesTheClockToDecide) {
    crashed();
    menu->OnButtunClick("VideoContinue");
    EXPECT_TRUE(Pim_IngameUiControl::isGameEnd);
    EXPECT_FALSE(menu->isShowAds);
    EXPECT_TRUE(continuePanel->activeSelf());
    advance(5.0, kFrame);
    EXPECT_TRUE(resultsPanel->activeSelf());
}

TEST_F(MenuTest, HomeAndPlayAgainReloadTheActiveSceneAndOnlyPlayAgainAsksForTheNextRun) {
    int loads = 0;
    // Each load builds a new menu and points live at it, so the next button goes to the menu of
    // the current scene and not to the one that was replaced. Both locals are captured by
    // reference, so scene 7 may be loaded only while this test runs.
    MainMenuScreens* live = nullptr;
    eng::SceneManager::registerScene(7, "Game", [&] {
        ++loads;
        live = eng::GameObject::create("Menu")->addComponent<MainMenuScreens>();
    });
    eng::SceneManager::loadScene(7);
    step(1, kFrame);
    for (const char* button : {"Home", "PlayAgain"}) {
        SCOPED_TRACE(button);
        // Cleared for each button, so a true value afterwards can only come from that click.
        GameData::PlayAgain = false;
        const int before = loads;
        live->OnButtunClick(button);
        EXPECT_EQ(loads, before);  // at the end of the frame
        step(1, kFrame);
        EXPECT_EQ(loads, before + 1);
        EXPECT_EQ(eng::SceneManager::activeSceneName(), "Game");
        EXPECT_EQ(GameData::PlayAgain, std::string(button) == "PlayAgain");
    }
}

TEST_F(MenuTest, UnknownButtonsAreIgnored) {
    playing();
    mixer().clear();
    // Names must match whole and in case: a small first letter, a trailing space or an extra
    // letter makes a name unknown. Such a press does not even play the click.
    for (const char* name : {"", "pause", "Store ", "PlayButtonX"}) menu->OnButtunClick(name);
    EXPECT_EQ(soundsPlayed(), 0);
    EXPECT_TRUE(hudPanel->activeSelf());
    EXPECT_EQ(game->currentGameState, GameState::Playing);
}

TEST_F(MenuTest, LosingFocusPausesARunningRunAndNothingElse) {
    struct Row {
        const char* what;
        GameState state;
        bool gameEnd;
        MenuScreens screen;
        bool pauses;
    };
    // Only the first row combines Playing, a run not ended and the HUD screen. The continue screen
    // row differs from it in isGameEnd alone, which shows that the flag by itself prevents the
    // pause.
    const Row rows[] = {
        {"running", GameState::Playing, false, MenuScreens::HudMenu, true},
        {"entrance", GameState::Ready, false, MenuScreens::MainMenu, false},
        {"continue screen", GameState::Playing, true, MenuScreens::HudMenu, false},
        {"paused already", GameState::Pause, false, MenuScreens::PauseMenu, false},
        {"given up", GameState::GameOver, true, MenuScreens::PauseMenu, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // The running row leaves the scale at 0, so each row starts again from 1 with the pause
        // panel hidden. For the row that is paused already, a scale of 1 and a hidden panel
        // therefore mean that the call did nothing.
        eng::Time::setTimeScale(1.0f);
        game->currentGameState = r.state;
        Pim_IngameUiControl::isGameEnd = r.gameEnd;
        MainMenuScreens::currentScreen = r.screen;
        pausePanel->setActive(false);
        menu->OnApplicationPause(true);
        menu->OnApplicationPause(false);  // coming back leaves the pause menu up
        EXPECT_EQ(pausePanel->activeSelf(), r.pauses);
        EXPECT_EQ(eng::Time::timeScale(), r.pauses ? 0.0f : 1.0f);
    }
}

class MenuStartTest : public HudTest {
protected:
    // Builds a menu with four hidden openings and a hidden main menu panel. Its start work waits
    // for the next frame, so the caller can still fill in more fields before stepping.
    MainMenuScreens* startMenu() {
        eng::GameObject* o = eng::GameObject::create("Menu2");
        auto* m = o->addComponent<MainMenuScreens>();
        for (int i = 0; i < 4; ++i) {
            eng::GameObject* w = eng::GameObject::create("Opening" + std::to_string(i));
            w->setActive(false);
            m->StartWorlds.push_back(w);
        }
        m->MainMenuParent = panel("MainMenu", false);
        m->PlayersParent = eng::GameObject::create("PlayersParent");
        return m;
    }
    // Gives the index of the opening that is shown, -1 for none and 99 for more than one. With 1
    // and 3 shown, the loop first holds 1 and then 99, which matches no real index.
    int shownOpening(const MainMenuScreens* m) const {
        int shown = -1;
        for (std::size_t i = 0; i < m->StartWorlds.size(); ++i)
            if (m->StartWorlds[i]->activeSelf()) shown = shown < 0 ? static_cast<int>(i) : 99;
        return shown;
    }
};

TEST_F(MenuStartTest, AFreshMenuStartShowsTheMainMenuAndOneRandomOpening) {
    // Leftovers of an earlier run that a fresh start has to replace. The 9 lies outside the four
    // openings, so an index from 0 to 3 proves that a new one was picked.
    eng::Time::setTimeScale(0.0f);
    MainMenuScreens::currentScreen = MenuScreens::PauseMenu;
    GameData::CurrentStartWorld = 9;
    MainMenuScreens* m = startMenu();
    step(1, kFrame);
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_EQ(MainMenuScreens::currentScreen, MenuScreens::MainMenu);
    EXPECT_TRUE(m->MainMenuParent->activeSelf());
    ASSERT_GE(GameData::CurrentStartWorld, 0);
    ASSERT_LT(GameData::CurrentStartWorld, 4);
    EXPECT_EQ(shownOpening(m), GameData::CurrentStartWorld);
    // Twice the half second after which a play-again start would begin by itself.
    advance(1.0, kFrame);
    EXPECT_EQ(game->currentGameState, GameState::SelectPlayer);  // waits for the play button
}

TEST_F(MenuStartTest, APlayAgainReloadKeepsTheOpeningAndStartsTheRunHalfASecondLater) {
    GameData::PlayAgain = true;
    GameData::CurrentStartWorld = 2;
    MainMenuScreens* m = startMenu();
    // The runner becomes a child of PlayersParent and the sole entry in Players, so index 0
    // selects it. The menu, the game and PlayGameManager must all end up pointing at it.
    runner->transform()->setParent(m->PlayersParent->transform(), true);
    m->PlayersParent->addComponent<ShowCurrentPlayer>()->Players = {runner->gameObject()};
    GameData::CurrentScenePlayer = 0;
    step(1, kFrame);
    EXPECT_EQ(shownOpening(m), 2);
    EXPECT_EQ(GameData::CurrentStartWorld, 2);
    EXPECT_TRUE(m->MainMenuParent->activeSelf());
    // One frame and 0.45 seconds fall just short of the half second, and the next 0.1 goes past
    // it.
    advance(0.45, kFrame);
    EXPECT_EQ(game->currentGameState, GameState::SelectPlayer);
    advance(0.1, kFrame);
    // The start uses up the request, so a later reload does not begin a run unasked.
    EXPECT_FALSE(GameData::PlayAgain);
    EXPECT_EQ(game->currentGameState, GameState::Ready);
    EXPECT_FALSE(m->MainMenuParent->activeSelf());
    EXPECT_EQ(m->PC.get(), runner);
    EXPECT_EQ(game->player, runner->gameObject());
    EXPECT_EQ(PlayGameManager::Static->playerScript, runner);
    EXPECT_EQ(lastSound(), "Event");
    EXPECT_EQ(GameData::restartGameNum, 0);
}

}  // namespace
