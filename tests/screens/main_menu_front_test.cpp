// The menu flow's front half: the back key by screen, the main menu's buttons and their panels,
// starting a run with "PlayButton", the video gift markers and the video panel, and the small
// exit, credits and reduced-menu components.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/headless/headless_backend.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_panel.h"
#include "platform/services/service_settings.h"
#include "platform/services/system_share.h"
#include "progress/show_current_player.h"
#include "screens/app_quit.h"
#include "screens/credits_menu.h"
#include "screens/exit_parent.h"
#include "screens/hud_fixture.h"
#include "screens/main_menu.h"

namespace {

using screentest::HudTest;
using screentest::kFrame;

// The panels the front half switches, in one order for the tables.
enum P { Main, Loading, UnSufCoins, Store, Missions, Setting, Exit, PlayerSelect, UnSufPlayerSelect, Video, Players, Rewarded, kPanels };
// Indexed by P, so the names have to stay in the same order as the enumerators; they only label
// the objects.
const char* const kPanelNames[kPanels] = {"MainMenu", "Loading", "NoCoinsStore", "Store", "Missions", "Setting",
                                          "Exit", "PlayerSelect", "NoCoinsRoster", "Video", "Players", "Rewarded"};

// File-level because the quit and video hooks take plain functions, which cannot hold state of
// their own; SetUp resets both between tests.
int gQuits = 0;
void countQuit() { ++gQuits; }

bool gVideoReady = false;
bool videoReady() { return gVideoReady; }

// Extends the in-run scene with the front panels. All of them start hidden and the menu is put on
// MainMenu, so a test that needs some shown calls setPanels before it presses anything.
class MenuFront : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        gQuits = 0;
        gVideoReady = false;
        // Counts the requests instead of ending the test program.
        AppQuit::set(&countQuit);
        for (int i = 0; i < kPanels; ++i) panels[i] = panel(kPanelNames[i], false);
        menu->MainMenuParent = panels[Main];
        menu->LoadingMenuParent = panels[Loading];
        menu->UnSufficentCoinsMenuParent = panels[UnSufCoins];
        menu->StoreMenuParent = panels[Store];
        menu->missionsParent = panels[Missions];
        menu->SettingParent = panels[Setting];
        menu->ExitParent = panels[Exit];
        menu->PlayerSelectParent = panels[PlayerSelect];
        menu->UnSufficentCoinsForPlayerSelect = panels[UnSufPlayerSelect];
        menu->VideoParent = panels[Video];
        menu->PlayersParent = panels[Players];
        menu->RewardedCoinsParent = panels[Rewarded];
        // The runner stands under the Players panel, so hiding that panel takes the cat off the
        // stage with it.
        runner->transform()->setParent(panels[Players]->transform(), true);
        // The menu finds the runner through the roster's list of cats.
        eng::GameObject::create("Cats")->addComponent<ShowCurrentPlayer>()->Players = {runner->gameObject()};
        MainMenuScreens::currentScreen = MenuScreens::MainMenu;
    }

    // Sets each panel from a string of '0' and '1' in the order of P.
    void setPanels(const std::string& shown) {
        // The string needs one character for each of the twelve panels; its length is not checked,
        // and any character but '1' hides.
        for (int i = 0; i < kPanels; ++i) panels[i]->setActive(shown[static_cast<std::size_t>(i)] == '1');
    }
    // The inverse of setPanels, built from each panel's own flag, so that a whole picture can be
    // compared as one string.
    std::string panelState() const {
        std::string s;
        for (eng::GameObject* p : panels) s += p->activeSelf() ? '1' : '0';
        return s;
    }
    void pressBack() {
        // Held for one frame and released for another, so that the next call is a fresh press and
        // not a held key.
        eng::Input::keyEvent(eng::Key::Escape, true);
        step(1, kFrame);
        eng::Input::keyEvent(eng::Key::Escape, false);
        step(1, kFrame);
    }

    std::array<eng::GameObject*, kPanels> panels{};
};

TEST_F(MenuFront, TheBackKeyActsByTheCurrentScreen) {
    // Main, exit and the cats hidden, everything else shown: each row shows what it changes.
    const std::string before = "011111011101";
    struct Row {
        MenuScreens screen;
        const char* after;  // the panels afterwards, in the order of P
        MenuScreens next;
    };
    // In the rows ending in 100000000001, everything from Loading to Video is hidden and Main
    // shown, whichever screen was open. Rewarded is left as it was, and Players changes only for
    // SelectPlayer. From the HudMenu row on, the key does nothing.
    const Row rows[] = {
        {MenuScreens::MainMenu, "011111111101", MenuScreens::ExitPanel},  // the question over the menu
        {MenuScreens::UnSufficentCoinsMenu, "100000000001", MenuScreens::MainMenu},
        {MenuScreens::StoreMenu, "100000000001", MenuScreens::MainMenu},
        {MenuScreens::Missions, "100000000001", MenuScreens::MainMenu},
        {MenuScreens::SettingPanel, "100000000001", MenuScreens::MainMenu},
        {MenuScreens::ExitPanel, "111111011101", MenuScreens::MainMenu},  // the menu comes back under it
        {MenuScreens::SelectPlayer, "100000000011", MenuScreens::MainMenu},  // the cats stand again
        {MenuScreens::MoreAppFullScene, "100000000001", MenuScreens::MainMenu},
        {MenuScreens::VideoPanel, "100000000001", MenuScreens::MainMenu},
        {MenuScreens::HudMenu, "011111011101", MenuScreens::HudMenu},
        {MenuScreens::PauseMenu, "011111011101", MenuScreens::PauseMenu},
        {MenuScreens::GameEndMenu, "011111011101", MenuScreens::GameEndMenu},
        {MenuScreens::ContinueScreen, "011111011101", MenuScreens::ContinueScreen},
        {MenuScreens::Tutorials, "011111011101", MenuScreens::Tutorials},
        {MenuScreens::UnSufficentCoisGameOver, "011111011101", MenuScreens::UnSufficentCoisGameOver},
        {MenuScreens::RewardedCoinsPanel, "011111011101", MenuScreens::RewardedCoinsPanel},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.screen));
        setPanels(before);
        MainMenuScreens::currentScreen = r.screen;
        // Emptied per row so the count below covers this press only; the back key makes no click.
        mixer().clear();
        pressBack();
        EXPECT_EQ(panelState(), r.after);
        EXPECT_EQ(MainMenuScreens::currentScreen, r.next);
        EXPECT_EQ(soundsPlayed(), 0);
    }
}

TEST_F(MenuFront, TheBackKeyOnTheMainMenuOpensTheQuestionAndASecondClosesIt) {
    setPanels("100000000011");
    pressBack();
    EXPECT_TRUE(panels[Exit]->activeSelf());
    EXPECT_TRUE(panels[Main]->activeSelf()) << "the main menu stays visible";
    // The first press moved the screen to ExitPanel, which is why the same key now closes the
    // question.
    pressBack();
    EXPECT_FALSE(panels[Exit]->activeSelf());
    EXPECT_TRUE(panels[Main]->activeSelf());
    EXPECT_EQ(MainMenuScreens::currentScreen, MenuScreens::MainMenu);
    EXPECT_EQ(gQuits, 0);
}

TEST_F(MenuFront, TheBackKeyLeavesAStartingRunAlone) {
    // The play button has been pressed, or a play-again reload is about to start the run: the
    // screen is still MainMenu, but a question raised now would stay up over the run.
    for (const bool reload : {false, true}) {
        SCOPED_TRACE(reload);
        setPanels("100000000011");
        // Either sign is enough to block the key: the state Ready with no reload, or the reload
        // flag while the state is still SelectPlayer.
        game->currentGameState = reload ? GameState::SelectPlayer : GameState::Ready;
        GameData::PlayAgain = reload;
        pressBack();
        EXPECT_FALSE(panels[Exit]->activeSelf());
        EXPECT_EQ(MainMenuScreens::currentScreen, MenuScreens::MainMenu);
    }
}

// Each row names only the panels a button changes; the rest must keep their planted value. For
// Store, 101010101010 becomes 001110101010: Main goes off, Store comes on, the other ten stay.
TEST_F(MenuFront, EachMainMenuButtonSwitchesItsPanelsAndTheCurrentScreen) {
    struct Row {
        const char* button;
        std::vector<P> shows, hides;
        MenuScreens from, to;
        bool clicks;
    };
    const Row rows[] = {
        {"Store", {Store}, {Main}, MenuScreens::MainMenu, MenuScreens::StoreMenu, true},
        {"Mission", {Missions}, {Main}, MenuScreens::MainMenu, MenuScreens::Missions, true},
        {"Setting", {Setting}, {}, MenuScreens::MainMenu, MenuScreens::SettingPanel, true},  // over the menu
        {"Pets", {PlayerSelect}, {Main, Players}, MenuScreens::MainMenu, MenuScreens::SelectPlayer, true},
        {"Exit", {Exit}, {Main}, MenuScreens::SettingPanel, MenuScreens::SettingPanel, true},  // screen kept
        {"CloseExit", {Main}, {Exit}, MenuScreens::ExitPanel, MenuScreens::MainMenu, true},
        {"CloseSetting", {}, {Setting}, MenuScreens::SettingPanel, MenuScreens::MainMenu, true},
        {"CloseStore", {Main}, {Store}, MenuScreens::StoreMenu, MenuScreens::MainMenu, true},
        {"CloseMission", {Main}, {Missions}, MenuScreens::Missions, MenuScreens::MainMenu, true},
        {"CloseUnSufficentCoinsPanel", {Main}, {UnSufCoins}, MenuScreens::UnSufficentCoinsMenu, MenuScreens::MainMenu, true},
        {"CloseUnSufficentCoinsPlayerselectPanel", {Main, Players}, {UnSufPlayerSelect}, MenuScreens::SelectPlayer,
         MenuScreens::MainMenu, true},
        {"CloseRewardCoinPanel", {}, {Rewarded}, MenuScreens::RewardedCoinsPanel, MenuScreens::MainMenu, false},
        {"CloseVideoPanel", {}, {Video}, MenuScreens::VideoPanel, MenuScreens::MainMenu, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.button);
        // A mixed start, with what the button shows hidden and what it hides shown.
        std::string start = "101010101010";
        // Forced to the opposite of the expected result, since the alternating pattern alone could
        // already match it and hide a button that does nothing.
        for (P p : r.shows) start[p] = '0';
        for (P p : r.hides) start[p] = '1';
        std::string expected = start;
        for (P p : r.shows) expected[p] = '1';
        for (P p : r.hides) expected[p] = '0';
        setPanels(start);
        MainMenuScreens::currentScreen = r.from;
        mixer().clear();
        menu->OnButtunClick(r.button);
        EXPECT_EQ(panelState(), expected);
        EXPECT_EQ(MainMenuScreens::currentScreen, r.to);
        // The two silent rows are the closers of the rewarded-coins and video panels.
        EXPECT_EQ(soundsPlayed(), r.clicks ? 1 : 0);
        if (r.clicks) {
            EXPECT_EQ(lastSound(), "Click");
        }
        EXPECT_EQ(gQuits, 0);
    }
}

TEST_F(MenuFront, PetsPutsTheRunBackToChoosingACat) {
    // Starts from Ready so the change to SelectPlayer can be seen.
    game->currentGameState = GameState::Ready;
    menu->OnButtunClick("Pets");
    EXPECT_EQ(game->currentGameState, GameState::SelectPlayer);
}

TEST_F(MenuFront, ThePlayButtonStartsARunWithTheChosenCatAndTheHudFollowsASecondLater) {
    // Players is shown here because the runner is its child and would otherwise be hidden along
    // with it.
    setPanels("100000000011");
    // A leftover count, so that the 0 below shows the button cleared it.
    GameData::restartGameNum = 3;
    // Position 0 in the roster's list, whose only entry is the runner.
    GameData::CurrentScenePlayer = 0;
    mixer().clear();
    menu->OnButtunClick("PlayButton");
    EXPECT_TRUE(logged("----PlayButton---"));
    EXPECT_TRUE(logged("currentPlayer = 0"));
    EXPECT_EQ(GameData::restartGameNum, 0);
    EXPECT_FALSE(panels[Main]->activeSelf());
    EXPECT_EQ(game->currentGameState, GameState::Ready);
    EXPECT_EQ(menu->PC.get(), runner);
    EXPECT_EQ(game->player, runner->gameObject());
    EXPECT_EQ(PlayGameManager::Static->playerScript, runner);
    EXPECT_EQ(lastSound(), "Event");  // after the click
    EXPECT_EQ(soundsPlayed(), 2);
    EXPECT_EQ(MainMenuScreens::currentScreen, MenuScreens::MainMenu);

    // The HUD is due after one second: absent at 0.95 s, up at 1.05 s. Until then the screen
    // record stays MainMenu, and the run itself counts as Playing by 1.55 s.
    advance(0.95, kFrame);
    EXPECT_FALSE(hudPanel->activeSelf());
    advance(0.1, kFrame);
    EXPECT_TRUE(hudPanel->activeSelf());
    EXPECT_EQ(MainMenuScreens::currentScreen, MenuScreens::HudMenu);
    advance(0.5, kFrame);
    EXPECT_EQ(game->currentGameState, GameState::Playing);
    EXPECT_EQ(runner->CurrentState, PlayerStates::PlayerAlive);
}

TEST_F(MenuFront, ThePlayButtonStartsOneRunOnly) {
    // A second tap during the entrance, or a tap while a play-again reload waits to start its own
    // run, would start the run twice.
    menu->OnButtunClick("PlayButton");
    // The first press made its own sounds; once they are cleared, silence shows the second was
    // refused.
    mixer().clear();
    menu->OnButtunClick("PlayButton");
    EXPECT_EQ(soundsPlayed(), 0);
    EXPECT_EQ(game->currentGameState, GameState::Ready);

    // With the state back at SelectPlayer, only PlayAgain is left to stop the press.
    game->currentGameState = GameState::SelectPlayer;
    GameData::PlayAgain = true;
    menu->OnButtunClick("PlayButton");
    EXPECT_EQ(soundsPlayed(), 0);
    EXPECT_EQ(game->currentGameState, GameState::SelectPlayer);
}

TEST_F(MenuFront, ExitThenYesQuitsAndNoBringsTheMenuBack) {
    auto* question = panels[Exit]->addComponent<ExitParent>();
    question->exitParent = panels[Exit];
    question->mainMenuParent = panels[Main];
    question->totalCoinsParent = panels[Rewarded];  // any object: the coin display
    // Rewarded starts hidden, so finding it shown after "No" means the answer brought the coin
    // display back.
    setPanels("100000000000");

    menu->OnButtunClick("Exit");
    ASSERT_TRUE(panels[Exit]->activeSelf());
    EXPECT_FALSE(panels[Main]->activeSelf());
    mixer().clear();
    question->OnButtonClick("No");
    EXPECT_FALSE(panels[Exit]->activeSelf());
    EXPECT_TRUE(panels[Main]->activeSelf());
    EXPECT_TRUE(panels[Rewarded]->activeSelf());
    EXPECT_EQ(lastSound(), "Click");
    EXPECT_EQ(gQuits, 0);

    // Opened by the back key, "No" makes the main menu the screen again.
    pressBack();
    // Exit opened by its button leaves the screen record alone, so only the back key's route can
    // show that "No" resets it.
    ASSERT_EQ(MainMenuScreens::currentScreen, MenuScreens::ExitPanel);
    question->OnButtonClick("No");
    EXPECT_EQ(MainMenuScreens::currentScreen, MenuScreens::MainMenu);

    menu->OnButtunClick("Exit");
    mixer().clear();
    // An unknown answer is ignored without a click and without a quit, as the count of 1 after
    // "Yes" confirms.
    question->OnButtonClick("Maybe");
    EXPECT_EQ(soundsPlayed(), 0);
    question->OnButtonClick("Yes");
    EXPECT_EQ(gQuits, 1);
    EXPECT_EQ(lastSound(), "Click");
    // Quits directly, without the question; the count goes from 1 to 2.
    menu->OnButtunClick("ExitGame");
    EXPECT_EQ(gQuits, 2);
}

// Presses "ExitGame" on its third frame.
class ExitPresser : public eng::Component {
public:
    MainMenuScreens* menu = nullptr;
    int frames = 0;
    void Update() override {
        // The increment comes first, so the third Update is the one that asks.
        if (++frames == 3) menu->OnButtunClick("ExitGame");
    }
};

TEST_F(MenuFront, WithoutAnInstalledQuitTheEngineStopsItsLoop) {
    // With the counting function removed, the request has to reach the engine's own loop, which
    // must then end on frame 3, the one ExitPresser acts on.
    AppQuit::set(nullptr);
    eng::GameObject::create("Presser")->addComponent<ExitPresser>()->menu = menu;
    eng::HeadlessBackend backend;
    EXPECT_EQ(eng::Engine::run(backend, 50), 3) << "the frame that asked was the last";
}

TEST_F(MenuFront, TheGiftMarkersFollowTheRewardedVideoInTheMenuOnly) {
    eng::GameObject* a = panel("GiftA", false);
    eng::GameObject* b = panel("GiftB", false);
    menu->VideoGift = {a, nullptr, b};  // a missing entry is skipped
    // The menu asks this function, so flipping gVideoReady is enough to change its answer.
    MainMenuScreens::rewardedReadyProbe = &videoReady;
    step(3, kFrame);
    EXPECT_FALSE(a->activeSelf());

    // The markers and isShowVideoGift follow the answer within one frame, in both directions.
    gVideoReady = true;
    step(1, kFrame);
    EXPECT_TRUE(a->activeSelf() && b->activeSelf());
    EXPECT_TRUE(menu->isShowVideoGift);
    gVideoReady = false;
    step(1, kFrame);
    EXPECT_FALSE(a->activeSelf() || b->activeSelf());
    EXPECT_FALSE(menu->isShowVideoGift);

    // During a run they keep whatever they showed.
    for (GameState state : {GameState::Ready, GameState::Playing, GameState::Pause, GameState::GameOver}) {
        SCOPED_TRACE(static_cast<int>(state));
        game->currentGameState = state;
        // The markers were hidden when the run began, so a ready video must not bring them out in
        // any of the four states.
        gVideoReady = true;
        step(2, kFrame);
        EXPECT_FALSE(a->activeSelf());
        gVideoReady = false;
    }
    // The opposite case: marker and flag are set by hand while the video is not ready, which in
    // the menu would hide them within a frame.
    game->currentGameState = GameState::Playing;
    a->setActive(true);
    menu->isShowVideoGift = true;
    step(2, kFrame);
    EXPECT_TRUE(a->activeSelf());
}

TEST_F(MenuFront, TheVideoPanelOpensFromTheWorldOnlyWhenThePointerIsNotOnTheUi) {
    // A full-screen panel that catches the pointer.
    eng::GameObject* canvas = eng::GameObject::create("Canvas");
    canvas->addComponent<eng::Canvas>();
    canvas->addComponent<eng::RectTransform>();
    eng::GameObject* cover = eng::GameObject::create("Cover", canvas->transform());
    // Anchors at both corners and no extra size stretch the cover over the whole canvas, so any
    // point on the canvas is on it.
    cover->addComponent<eng::RectTransform>(eng::RectTransformDef{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
    cover->addComponent<eng::UiPanel>(eng::UiPanelDef{.background = true});
    eng::Input::mouseMoveEvent({640.0f, 360.0f});
    // One frame passes before the check, so that the new panel and the moved pointer are both
    // taken in.
    step(1, kFrame);
    ASSERT_TRUE(MainMenuScreens::IsMouseOverUI());

    menu->ShowVideoPanel();
    EXPECT_FALSE(panels[Video]->activeSelf());
    EXPECT_EQ(MainMenuScreens::currentScreen, MenuScreens::MainMenu);
    // The button's own call skips the pointer test, as a pointer pressing a button is bound to be
    // on the UI.
    menu->ShowVideoPanelBtn();
    EXPECT_TRUE(panels[Video]->activeSelf());
    EXPECT_EQ(MainMenuScreens::currentScreen, MenuScreens::VideoPanel);

    menu->OnButtunClick("CloseVideoPanel");
    // Hiding the cover is what frees the pointer; the same ShowVideoPanel call now opens the
    // panel.
    cover->setActive(false);
    step(1, kFrame);
    ASSERT_FALSE(MainMenuScreens::IsMouseOverUI());
    menu->ShowVideoPanel();
    EXPECT_TRUE(panels[Video]->activeSelf());
    EXPECT_EQ(MainMenuScreens::currentScreen, MenuScreens::VideoPanel);
}

TEST_F(MenuFront, CreditsBackShowsThePanelUnderneath) {
    auto* credits = panels[Setting]->addComponent<CreditsMenu>();
    credits->CreditsMenuParent = panels[Setting];
    credits->MainMenuParent = panels[Main];
    setPanels("000001000000");
    // "Close" is not a name this menu acts on, so the panel stays until "Back".
    credits->OnButtonClick("Close");
    EXPECT_TRUE(panels[Setting]->activeSelf());
    credits->OnButtonClick("Back");
    EXPECT_FALSE(panels[Setting]->activeSelf());
    EXPECT_TRUE(panels[Main]->activeSelf());
    EXPECT_EQ(lastSound(), "Click");
}

TEST_F(MenuFront, TheReducedMainMenusButtons) {
    eng::GameObject* o = eng::GameObject::create("Reduced");
    auto* reduced = o->addComponent<MainMenu>();
    reduced->MainMenuParent = panels[Main];
    reduced->StoreMunuParent = panels[Store];
    reduced->missionsParent = panels[Missions];
    reduced->exitParent = panels[Exit];
    reduced->SettingParent = panels[Setting];
    // Set to 0, as a pause leaves it, to show that the menu puts time back to full speed when it
    // starts.
    eng::Time::setTimeScale(0.0f);
    step(1, kFrame);
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);

    struct Row {
        const char* button;
        std::vector<P> shows, hides;
        MenuScreens to;
    };
    const Row rows[] = {
        {"Play", {}, {Main}, MenuScreens::HudMenu},
        {"More", {}, {}, MenuScreens::HudMenu},
        {"Review", {}, {}, MenuScreens::HudMenu},
        {"Exit", {Exit}, {Main}, MenuScreens::HudMenu},
        {"Store", {Store}, {Main}, MenuScreens::StoreMenu},
        {"Missions", {Missions}, {Main}, MenuScreens::StoreMenu},  // the back key treats them alike
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.button);
        std::string start = "100000000000";
        for (P p : r.shows) start[p] = '0';
        for (P p : r.hides) start[p] = '1';
        std::string expected = start;
        for (P p : r.shows) expected[p] = '1';
        for (P p : r.hides) expected[p] = '0';
        setPanels(start);
        // Set again per row, so a row ending in HudMenu is one where the record reads as before,
        // and the two StoreMenu rows show a change.
        MainMenuScreens::currentScreen = MenuScreens::HudMenu;
        mixer().clear();
        reduced->OnButtunClick(r.button);
        EXPECT_EQ(panelState(), expected);
        EXPECT_EQ(MainMenuScreens::currentScreen, r.to);
        EXPECT_EQ(lastSound(), "Click");
    }
    mixer().clear();
    // Unlike the six names above, this one makes no sound, even though SettingParent is assigned.
    reduced->OnButtunClick("Setting");
    EXPECT_EQ(soundsPlayed(), 0);
}

TEST_F(MenuFront, TheReducedMenuOpensItsOwnMoreGamesPageAndTheReviewPage) {
    auto recorder = std::make_unique<eng::RecordingSystemShare>();
    eng::RecordingSystemShare* share = recorder.get();
    eng::SystemShare::install(std::move(recorder));
    eng::ServiceSettings settings;
    settings.moreGamesAddressMenu = "https://example.org/reduced-more";
    settings.storeDetailsAddress = "https://example.org/details?id=";
    settings.applicationId = "com.example.cats";
    // The settings go in before the presses that use them. The review address is the store address
    // with the application id appended; the other is opened as it is.
    eng::ServiceSettings::set(settings);
    auto* reduced = eng::GameObject::create("Reduced")->addComponent<MainMenu>();
    reduced->OnButtunClick("More");
    reduced->OnButtunClick("Review");
    EXPECT_EQ(share->opened, (std::vector<std::string>{"https://example.org/reduced-more",
                                                       "https://example.org/details?id=com.example.cats"}));
}

}  // namespace
