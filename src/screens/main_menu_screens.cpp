/*
 * Drives the run scene's menu flow: button names, the back key and delayed calls show and hide
 * panel roots. Three things have to stay in step: the panels shown, currentScreen, which the back
 * key reads, and the run state in GameController, which gates starting and pausing. A run starts
 * from the play button or, after a reload with GameData::PlayAgain set, from Start; both ways set
 * the state to Ready before ReadyGo wires up the runner, and ShowHudMenu follows on a timer.
 * "Home" and "PlayAgain" reload the scene, so Start rebuilds the menu from nothing.
 */
#include "screens/main_menu_screens.h"

#include <cstdint>
#include <string>

#include "common/pim_events.h"
#include "common/run_types.h"
#include "common/saved_keys.h"
#include "common/sound_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/core/random.h"
#include "platform/core/scene_manager.h"
#include "platform/core/static_reset.h"
#include "platform/core/time.h"
#include "platform/services/local_notifications.h"
#include "platform/services/service_settings.h"
#include "platform/services/system_share.h"
#include "platform/storage/save_store.h"
#include "platform/ui/ui_system.h"
#include "progress/progress_bar.h"
#include "progress/show_current_player.h"
#include "progress/total_coins.h"
#include "run/game_controller.h"
#include "run/input_controller.h"
#include "run/play_game_manager.h"
#include "run/player_camera.h"
#include "run/player_controller.h"
#include "screens/app_quit.h"
#include "screens/pim_ingame_ui_control.h"
#include "screens/run_start_gate.h"
#include "services/mobile_ads_manager.h"
#include "services/facebook_profile.h"

namespace {

// In seconds. After a play-again reload the run is set going 0.5 s after Start and the HUD follows
// kHudDelay later, about 1.5 s after Start in all.
constexpr float kPlayAgainDelay = 0.5f;
constexpr float kHudDelay = 1.0f;
constexpr int kRunMusic = 1;
constexpr const char* kProductName = "Lane Cats";
constexpr int kVideoReward = 50;
constexpr const char* kRewardedPlacement = "rewardedVideo";

void setShown(eng::GameObject* o, bool shown) {
    if (o) o->setActive(shown);
}

void playSound(const char* name) {
    if (SoundController::Static) SoundController::Static->playSoundFromName(name);
}

void click() { playSound("Click"); }

// Does nothing without a run controller; runState() then keeps answering SelectPlayer, so the menu
// code behaves as if no run had begun.
void setRunState(GameState state) {
    if (GameController::Static) GameController::Static->currentGameState = state;
}

GameState runState() { return GameController::Static ? GameController::Static->currentGameState : GameState::SelectPlayer; }

void bannerOn() {
    if (MobileAdsManager::main) MobileAdsManager::main->ShowBannerAds();
}
void bannerOff() {
    if (MobileAdsManager::main) MobileAdsManager::main->HideBannerAds();
}
// Tests may answer for the advert component.
bool rewardedAdReady() {
    // A probe, when set, decides alone and the advert component is not asked. Without a probe, a
    // missing component counts as not ready.
    if (MainMenuScreens::rewardedReadyProbe) return MainMenuScreens::rewardedReadyProbe();
    return MobileAdsManager::main && MobileAdsManager::main->isRewardedAdReady();
}

// The probe is static, so it would go on answering for the advert component until something clears
// it.
void resetProbe() { MainMenuScreens::rewardedReadyProbe = nullptr; }
ENG_RESET_STATICS(&resetProbe);

// The desktop window keeps the screen awake by itself; a phone backend switches its sleep off here.
void keepScreenAwake() {}

// The load is asynchronous, so statements after this call still run in the old scene; the
// "PlayAgain" branch sets its flag there.
void reloadActiveScene() { eng::SceneManager::loadSceneAsync(eng::SceneManager::activeSceneName()); }

// The daily come-back reminder: a day from now and every day after, silent and without light.
eng::LocalNotificationRequest dailyNotification(int id) {
    // 24 * 60 * 60 seconds, used as the first delay and as the interval: set at 18:00, the
    // reminder is due about 18:00 the next day and daily from then on. Exact timing is not asked
    // for.
    constexpr double kDay = 86400.0;
    eng::LocalNotificationRequest r;
    r.id = id;
    r.delaySeconds = kDay;
    r.repeats = true;
    r.repeatSeconds = kDay;
    r.title = kProductName;
    r.message = "Come back, play with animals!";
    r.ticker = r.message;
    r.sound = false;
    r.vibrate = false;
    r.vibrationPatternMs.assign(6, 500);
    r.light = false;
    r.lightOnMs = 1000;
    r.lightOffMs = 1000;
    r.lightColour = {1.0f, 0.0f, 1.0f, 1.0f};
    r.smallIcon = eng::NotificationSmallIcon::Message;
    r.smallIconColour = {0.0f, 0.5f, 0.0f, 1.0f};
    r.largeIcon = "app_icon";
    r.exact = false;
    return r;
}

bool socialSignedIn() { return FacebookProfile::main && FacebookProfile::main->IsLogin(); }

std::string storeDetailsLink() {
    const eng::ServiceSettings& s = eng::ServiceSettings::get();
    // Plain joining with no separator: the address has to end where the id begins. The share
    // message and the "Review" button both use this link.
    return s.storeDetailsAddress + s.applicationId;
}

}  // namespace

std::string MainMenuScreens::shareMessage() {
    // The space before the full stop keeps the stop from being read as part of the link.
    return "I find a cool Runner Game, the link is " + storeDetailsLink() + " . Wish play with you. Come join me! ";
}

void MainMenuScreens::Start() {
    // "Pause" sets the global time scale to 0; resetting it here keeps a newly loaded scene from
    // starting frozen.
    eng::Time::setTimeScale(1.0f);
    // Once per process: reloads keep the reminder that is already set.
    if (!GameData::hasNotification) {
        GameData::hasNotification = true;
        eng::LocalNotifications& notifications = eng::LocalNotifications::get();
        // Reminders set by an earlier launch can still be pending, so they are cleared first;
        // otherwise each launch would add one more daily reminder.
        notifications.cancelAll();
        notifications.schedule(dailyNotification(notifications.nextId()));
    }
    currentScreen = MenuScreens::MainMenu;
    // Hiding comes first because DeActive hides the main menu too. It also makes the start
    // independent of which of these panels the scene was saved with.
    DeActive();
    setShown(MainMenuParent, true);

    const int count = static_cast<int>(StartWorlds.size());
    // The flag stays set until PlayAgain() clears it half a second later; meanwhile it holds off
    // the play button and the back key's exit question.
    if (GameData::PlayAgain) {
        const int world = GameData::CurrentStartWorld;
        // A replay brings back the world of the last run. An index outside the list shows no world
        // instead of reading past the end.
        if (world >= 0 && world < count) setShown(StartWorlds[static_cast<std::size_t>(world)], true);
        invoke(ENG_SELF(PlayAgain), kPlayAgainDelay);
    } else if (count > 0) {
        // The draw is used directly as an index, so with 3 worlds it has to be 0, 1 or 2. It is
        // kept in GameData for a later replay to find.
        GameData::CurrentStartWorld = eng::Random::range(0, count);
        setShown(StartWorlds[static_cast<std::size_t>(GameData::CurrentStartWorld)], true);
    }
    keepScreenAwake();
    // Only the live menu hears it: a reload tears this component, and its subscription, down.
    listen(PimEvents::showRewardedCoinPanel, &MainMenuScreens::showRewardedCoinPanel);
    MenuFlowPort::Static = this;
    const bool signedIn = socialSignedIn();
    setShown(FBInviteBtn, signedIn);
    setShown(FBLoginBtn, !signedIn);
}

void MainMenuScreens::Update() {
    UpdateVideoGifts();
    if (eng::Input::backPressed()) OnBackKey();
}

void MainMenuScreens::UpdateVideoGifts() {
    // Only in the menu: during a run the markers keep whatever they showed.
    if (runState() != GameState::SelectPlayer) return;
    const bool ready = rewardedAdReady();
    // isShowVideoGift remembers what the markers last showed, so they are switched only when
    // readiness changes, not on every frame.
    if (ready == isShowVideoGift) return;
    for (eng::GameObject* gift : VideoGift) setShown(gift, ready);
    isShowVideoGift = ready;
}

void MainMenuScreens::backToMainMenu() {
    DeActive();
    setShown(MainMenuParent, true);
    currentScreen = MenuScreens::MainMenu;
}

void MainMenuScreens::OnBackKey() {
    // The main menu asks whether to leave; the other listed screens lead back to the main menu. A
    // case has to restore both the panels and currentScreen, or the next press would act on the
    // wrong screen.
    switch (currentScreen) {
        case MenuScreens::MainMenu:
            // Not while a run is starting (the entrance, or a play-again reload about to start
            // one): the question would stay up over the run.
            if (GameData::PlayAgain || runState() != GameState::SelectPlayer) return;
            setShown(ExitParent, true);
            currentScreen = MenuScreens::ExitPanel;
            break;
        case MenuScreens::UnSufficentCoinsMenu:
        case MenuScreens::StoreMenu:
        case MenuScreens::Missions:
        case MenuScreens::SettingPanel:
            DeActive();
            // The "Mission" button turned the banner on, so leaving by the back key has to turn it
            // off as "CloseMission" does.
            bannerOff();
            setShown(MainMenuParent, true);
            currentScreen = MenuScreens::MainMenu;
            break;
        case MenuScreens::ExitPanel:
            setShown(ExitParent, false);
            // The "Exit" button hid the main menu under the question; it must come back.
            setShown(MainMenuParent, true);
            currentScreen = MenuScreens::MainMenu;
            break;
        case MenuScreens::SelectPlayer:
            backToMainMenu();
            // "Pets" hid this root and DeActive does not manage it, so nothing else on this path
            // would bring it back.
            setShown(PlayersParent, true);
            break;
        case MenuScreens::MoreAppFullScene:
        case MenuScreens::VideoPanel:
            backToMainMenu();
            break;
        default:
            break;  // in a run: the HUD, pause, results and continue screens ignore it
    }
}

void MainMenuScreens::OnDestroy() {
    // On a reload the new menu may register before the old one is destroyed. Clearing the port
    // without this test would then cut off the live menu.
    if (MenuFlowPort::Static == this) MenuFlowPort::Static = nullptr;
}

void MainMenuScreens::showRewardedCoinPanel(void*, const eng::EventArgs&) {
    setShown(VideoParent, false);
    setShown(RewardedCoinsParent, true);
    // OnBackKey has no case for this screen, so the back key is ignored until
    // "CloseRewardCoinPanel" sets the record back to MainMenu.
    currentScreen = MenuScreens::RewardedCoinsPanel;
}

void MainMenuScreens::PlayVideo() {
    eng::VideoNetwork& video = eng::VideoNetwork::get();
    if (!video.isReady(kRewardedPlacement)) return;
    // The result can arrive after a reload has destroyed this menu. The handle then gives null and
    // the result is dropped, where a captured this would dangle.
    eng::Handle<MainMenuScreens> self(this);
    video.show(kRewardedPlacement, [self](eng::ShowResult result) {
        if (MainMenuScreens* menu = self.get()) menu->HandleShowResult(result);
    });
}

void MainMenuScreens::HandleShowResult(eng::ShowResult result) {
    // A skipped or failed video ends here: no panel and no coins.
    if (result != eng::ShowResult::Finished) return;
    eng::Log::info("The ad was successfully shown.");
    // Start subscribed showRewardedCoinPanel to this event, so raising it comes back to this menu
    // and swaps the video panel for the reward panel.
    if (PimEvents::showRewardedCoinPanel.hasSubscribers()) PimEvents::showRewardedCoinPanel.raise();
    // The reward is added only while a coin counter is live. The flush follows at once, so coins
    // just earned are not lost if the app is closed soon after.
    if (::TotalCoins::Static) {
        ::TotalCoins::Static->AddCoins(kVideoReward);
        eng::SaveStore::flushDurable();
    }
}

bool MainMenuScreens::IsMouseOverUI() {
    return eng::UiSystem::instance().raycast(eng::Input::pointerPosition()) != nullptr;
}

void MainMenuScreens::ShowVideoPanel() {
    // Without this test one tap could press a UI element and open the video panel as well. A UI
    // button has to call ShowVideoPanelBtn instead, since the pointer is then over the UI and this
    // method would return.
    if (IsMouseOverUI()) return;
    ShowVideoPanelBtn();
}

void MainMenuScreens::ShowVideoPanelBtn() {
    // Opens over whatever is up and hides nothing, which is why "CloseVideoPanel" has only this
    // panel to put away.
    setShown(VideoParent, true);
    currentScreen = MenuScreens::VideoPanel;
}

void MainMenuScreens::FBLogin() {
    FacebookProfile* profile = FacebookProfile::main;
    if (!profile) return;
    // Once: a sign-in cancelled earlier left its subscription behind.
    unlisten(FacebookProfile::OnLoginFinished, &MainMenuScreens::FacebookProfile_OnLoginFinished);
    listen(FacebookProfile::OnLoginFinished, &MainMenuScreens::FacebookProfile_OnLoginFinished);
    // Comes after the subscription, so a sign-in that finishes within the call is still heard.
    profile->Login();
}

void MainMenuScreens::FacebookProfile_OnLoginFinished(void*, const eng::EventArgs&) {
    // Makes the subscription serve one sign-in only; FBLogin sets it up again for the next.
    unlisten(FacebookProfile::OnLoginFinished, &MainMenuScreens::FacebookProfile_OnLoginFinished);
    setShown(FBInviteBtn, true);
    setShown(FBLoginBtn, false);
}

void MainMenuScreens::DeActive() {
    // Only menu-side panels are listed. The HUD, pause, continue, results and reward panels and
    // PlayersParent keep their state, and so do currentScreen and the banner: a caller that needs
    // those changed has to do it itself.
    for (eng::GameObject* panel : {MainMenuParent, LoadingMenuParent, UnSufficentCoinsMenuParent, StoreMenuParent,
                                   missionsParent, SettingParent, ExitParent, PlayerSelectParent,
                                   UnSufficentCoinsForPlayerSelect, VideoParent})
        setShown(panel, false);
}

// Gives null when the cat list, the chosen cat or its PlayerController is missing; ReadyGo turns
// that into a logged refusal.
PlayerController* MainMenuScreens::findRunner() const {
    const ShowCurrentPlayer* cats = ShowCurrentPlayer::main;
    eng::GameObject* cat = cats ? cats->player(GameData::CurrentScenePlayer) : nullptr;
    return cat ? cat->getComponentInChildren<PlayerController>(true) : nullptr;
}

// Hands the chosen runner to the parts of the run that need it and starts the camera's and the
// runner's entrances as two coroutines side by side. The HUD comes up by its own one-second timer
// and waits for neither, so a longer entrance needs a longer kHudDelay.
void MainMenuScreens::ReadyGo() {
    PlayerController* runner = findRunner();
    PC = runner;
    GameController* gc = GameController::Static;
    // Tested before anything is handed over, so a refused start leaves the managers, the music and
    // the camera as they were.
    if (!runner || !gc) {
        eng::Log::error("menu: cannot start a run (cat " + std::to_string(GameData::CurrentScenePlayer) +
                        (gc ? ")" : ", no run controller)"));
        return;
    }
    if (PlayGameManager::Static) PlayGameManager::Static->playerScript = runner;
    if (InputController::Static) InputController::Static->playerScript = runner;
    if (SoundController::Static) SoundController::Static->ChangeBackgroundMusic(kRunMusic);
    setShown(CurvedController, true);
    if (PlayerCamera::Static) startCoroutine(PlayerCamera::Static->CameraReadyGo(runner));
    gc->GameReady(runner);
    startCoroutine(runner->PlayerReadyGo());
    if (ProgressBar::main) ProgressBar::main->SetPlayerScript(runner);
    playSound("Event");
    invoke(ENG_SELF(ShowHudMenu), kHudDelay);
}

void MainMenuScreens::PlayAgain() {
    // The guard changes hands here: until now the flag held off the play button and the exit
    // question, and from the next lines on the Ready state does. Left set, the flag would make
    // every later reload start a run.
    GameData::PlayAgain = false;
    setRunState(GameState::SelectPlayer);
    setRunState(GameState::Ready);
    setShown(MainMenuParent, false);
    ReadyGo();
}

void MainMenuScreens::ShowHudMenu() {
    if (SoundController::Static && SoundController::Static->bgSound) SoundController::Static->bgSound->play();
    setShown(HudMenuParent, true);
    setShown(MainMenuParent, false);
    // Pausing depends on this value: OnApplicationPause and the gamepad's Start button both
    // require HudMenu as well as the Playing state.
    currentScreen = MenuScreens::HudMenu;
    // The run proper opens with the tutorial (first runs) or the countdown, over the HUD.
    if (RunStartGate::main) RunStartGate::main->OpenGate();
}

// Takes the price as already paid: nothing is checked or charged here, so a caller has to settle
// it first.
void MainMenuScreens::OnRespwan() {
    if (PlayerController* runner = PC.get()) runner->RespwanPlayer();
    // The clock of the continue just paid for must not end the run before the runner is back.
    if (Pim_IngameUiControl::Static) Pim_IngameUiControl::Static->stopContinueClock();
    setShown(ContinueScreeParent, false);
    setShown(HudMenuParent, true);
}

// Charges nothing and does not end the run by itself; the panel's "NoCoinsGameOver" button sets
// GameOver and brings up the results.
void MainMenuScreens::UnsufficeCoins() {
    setShown(ContinueScreeParent, false);
    setShown(UnSufficentCoisGameOverParent, true);
}

void MainMenuScreens::ContinueWithCoins() {
    const int price = GameData::Coin_relive;
    // Widened to 64 bits so the subtraction cannot overflow. A balance equal to the price is
    // enough: 100 coins at a price of 100 leave 0 and the run goes on, while 99 give -1 and
    // nothing is charged.
    if (static_cast<int64_t>(Saved::get(Keys::TotalCoins)) - price < 0) {
        UnsufficeCoins();
        return;
    }
    // The live counter makes the charge when there is one; otherwise the saved balance is lowered
    // directly, so the continue is paid for either way.
    if (::TotalCoins::Static) {
        ::TotalCoins::Static->SubtractCoins(price);
    } else {
        Saved::set(Keys::TotalCoins, Saved::get(Keys::TotalCoins) - price);
    }
    // The charge reaches the disk before the run goes on.
    eng::SaveStore::flushDurable();
    OnRespwan();
}

void MainMenuScreens::ContinueWithVideo() {
    // Both are needed, a listener to play the video and an advert that is ready. Otherwise nothing
    // changes and the continue screen stays up.
    if (!PimEvents::showVideo.hasSubscribers() || !rewardedAdReady()) return;  // the clock decides
    PimEvents::showVideo.raise();
    Pim_IngameUiControl::isGameEnd = false;
    isShowAds = true;
}

// Names are compared exactly and an unknown one does nothing. OnApplicationPause and the gamepad
// code send "Pause" and "NoGiveUp" through here too, so renaming a button's string means changing
// those callers as well.
void MainMenuScreens::OnButtunClick(std::string_view ButtonName) {
    if (ButtonName == "PlayButton") {
        // Once: not again while this run is starting, nor before a play-again reload starts its own.
        if (GameData::PlayAgain || runState() != GameState::SelectPlayer) return;
        eng::Log::info("----PlayButton---");
        GameData::restartGameNum = 0;
        click();
        setShown(MainMenuParent, false);
        // Set before ReadyGo: with the state at Ready, a second press is turned away above, the
        // back key no longer offers to exit and the video markers stop changing.
        setRunState(GameState::Ready);
        eng::Log::info("currentPlayer = " + std::to_string(GameData::CurrentScenePlayer));
        ReadyGo();
    } else if (ButtonName == "Pause") {
        // Stops scaled game time while the pause menu is up; "NoGiveUp" and "GiveUp" both set it
        // back to 1.
        eng::Time::setTimeScale(0.0f);
        setShown(HudMenuParent, false);
        setShown(PauseMenuParent, true);
        bannerOn();
        click();
        currentScreen = MenuScreens::PauseMenu;
        setRunState(GameState::Pause);
    } else if (ButtonName == "NoGiveUp") {
        // Undoes "Pause" piece by piece: time, banner, panels, screen record and run state. A step
        // added there needs its counterpart here.
        eng::Time::setTimeScale(1.0f);
        bannerOff();
        setShown(PauseMenuParent, false);
        setShown(HudMenuParent, true);
        currentScreen = MenuScreens::HudMenu;
        setRunState(GameState::Playing);
        click();
    } else if (ButtonName == "GiveUp") {
        eng::Time::setTimeScale(1.0f);
        // currentScreen is left at PauseMenu, for which OnBackKey has no case, so the back key
        // stays without effect on the results. The GameOver state also keeps OnApplicationPause
        // from pausing.
        setRunState(GameState::GameOver);
        setShown(PauseMenuParent, false);
        setShown(GameEndMenuParent, true);
        Pim_IngameUiControl::isGameEnd = true;
        if (PlayerController* runner = PC.get()) runner->CurrentState = PlayerStates::Idle;
        click();
    } else if (ButtonName == "Home") {
        bannerOff();
        click();
        // GameData::PlayAgain is not set here, so the reloaded scene stops at the main menu and
        // draws a new start world.
        reloadActiveScene();
    } else if (ButtonName == "PlayAgain") {
        bannerOff();
        click();
        reloadActiveScene();
        // Read by Start in the reloaded scene, which then shows the same start world and begins
        // the run without waiting for the play button.
        GameData::PlayAgain = true;
    } else if (ButtonName == "CoinsContinues") {
        ContinueWithCoins();
    } else if (ButtonName == "VideoContinue") {
        ContinueWithVideo();
    } else if (ButtonName == "CloseContinuePanel") {
        setShown(ContinueScreeParent, false);
        setShown(GameEndMenuParent, true);
        click();
    } else if (ButtonName == "NoCoinsGameOver") {
        eng::Time::setTimeScale(1.0f);
        setRunState(GameState::GameOver);
        setShown(UnSufficentCoisGameOverParent, false);
        setShown(GameEndMenuParent, true);
        click();
    } else if (ButtonName == "Store") {
        setShown(StoreMenuParent, true);
        setShown(MainMenuParent, false);
        click();
        currentScreen = MenuScreens::StoreMenu;
    } else if (ButtonName == "Mission") {
        bannerOn();
        setShown(missionsParent, true);
        setShown(MainMenuParent, false);
        click();
        currentScreen = MenuScreens::Missions;
    } else if (ButtonName == "Setting") {
        setShown(SettingParent, true);  // over the main menu, which stays
        click();
        currentScreen = MenuScreens::SettingPanel;
    } else if (ButtonName == "Pets") {
        setRunState(GameState::SelectPlayer);
        setShown(PlayerSelectParent, true);
        setShown(MainMenuParent, false);
        setShown(PlayersParent, false);
        click();
        currentScreen = MenuScreens::SelectPlayer;
    } else if (ButtonName == "Exit") {
        click();
        setShown(ExitParent, true);
        setShown(MainMenuParent, false);
    } else if (ButtonName == "ExitGame") {
        AppQuit::request();
    } else if (ButtonName == "CloseExit") {
        setShown(ExitParent, false);
        setShown(MainMenuParent, true);  // "Exit" hid it under the question
        click();
        currentScreen = MenuScreens::MainMenu;
    } else if (ButtonName == "CloseSetting") {
        bannerOff();
        // The settings opened over a main menu that stayed visible, so only this panel has to go.
        setShown(SettingParent, false);
        click();
        currentScreen = MenuScreens::MainMenu;
    } else if (ButtonName == "CloseStore") {
        setShown(StoreMenuParent, false);
        setShown(MainMenuParent, true);
        click();
        currentScreen = MenuScreens::MainMenu;
    } else if (ButtonName == "CloseMission") {
        bannerOff();
        setShown(missionsParent, false);
        setShown(MainMenuParent, true);
        click();
        currentScreen = MenuScreens::MainMenu;
    } else if (ButtonName == "CloseUnSufficentCoinsPanel") {
        setShown(UnSufficentCoinsMenuParent, false);
        setShown(MainMenuParent, true);
        click();
        currentScreen = MenuScreens::MainMenu;
    } else if (ButtonName == "CloseUnSufficentCoinsPlayerselectPanel") {
        setShown(UnSufficentCoinsForPlayerSelect, false);
        // "Pets" hid both this root and the main menu, so both are shown again.
        setShown(PlayersParent, true);
        setShown(MainMenuParent, true);
        click();
        currentScreen = MenuScreens::MainMenu;
    } else if (ButtonName == "CloseRewardCoinPanel") {
        setShown(RewardedCoinsParent, false);
        // The coins were added when the video finished; closing pays nothing and only lets the
        // back key work again.
        currentScreen = MenuScreens::MainMenu;
    } else if (ButtonName == "CloseVideoPanel") {
        setShown(VideoParent, false);
        currentScreen = MenuScreens::MainMenu;
    } else if (ButtonName == "Share") {
        eng::SystemShare::get().shareText("Share to Friends", shareMessage(), "Share via...");
    } else if (ButtonName == "Review") {
        eng::SystemShare::get().openAddress(storeDetailsLink());
        click();
    } else if (ButtonName == "More") {
        eng::SystemShare::get().openAddress(eng::ServiceSettings::get().moreGamesAddress);
        click();
    }
}

void MainMenuScreens::OnApplicationPause(bool paused) {
    // Only a running run pauses: not the entrance, the continue screen (also while its video
    // plays, when the clock cannot end the run), the results or a pause.
    const bool continueUp = ContinueScreeParent && ContinueScreeParent->activeInHierarchy();
    // Only going to the background acts. On return the pause menu is still up and the player
    // resumes by hand. Using the "Pause" branch keeps time, panels, banner and state changing
    // together.
    if (paused && runState() == GameState::Playing && !Pim_IngameUiControl::isGameEnd && !continueUp &&
        currentScreen == MenuScreens::HudMenu)
        OnButtunClick("Pause");
}
