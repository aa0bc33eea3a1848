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
#include "platform/core/random.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/services/service_settings.h"
#include "platform/services/system_share.h"
#include "platform/storage/save_store.h"
#include "progress/progress_bar.h"
#include "progress/total_coins.h"
#include "run/game_controller.h"
#include "run/input_controller.h"
#include "run/play_game_manager.h"
#include "run/player_camera.h"
#include "run/player_controller.h"
#include "screens/pim_ingame_ui_control.h"
#include "services/facebook_profile.h"

namespace {

constexpr float kPlayAgainDelay = 0.5f;
constexpr float kHudDelay = 1.0f;
constexpr int kRunMusic = 1;

void setShown(eng::GameObject* o, bool shown) {
    if (o) o->setActive(shown);
}

void playSound(const char* name) {
    if (SoundController::Static) SoundController::Static->playSoundFromName(name);
}

void click() { playSound("Click"); }

void setRunState(GameState state) {
    if (GameController::Static) GameController::Static->currentGameState = state;
}

GameState runState() { return GameController::Static ? GameController::Static->currentGameState : GameState::SelectPlayer; }

// NOTE: the advert component comes later; until then there is no banner and no rewarded video.
void bannerOn() {}
void bannerOff() {}
bool rewardedAdReady() { return false; }

void reloadActiveScene() { eng::SceneManager::loadSceneAsync(eng::SceneManager::activeSceneName()); }

bool socialSignedIn() { return FacebookProfile::main && FacebookProfile::main->IsLogin(); }

std::string storeDetailsLink() {
    const eng::ServiceSettings& s = eng::ServiceSettings::get();
    return s.storeDetailsAddress + s.applicationId;
}

}  // namespace

std::string MainMenuScreens::shareMessage() {
    return "I find a cool Runner Game, the link is " + storeDetailsLink() + " . Wish play with you. Come join me! ";
}

void MainMenuScreens::Start() {
    eng::Time::setTimeScale(1.0f);
    // NOTE: the daily notification, the screen-sleep setting and the rewarded-coins panel join
    // the menu start with the main menu.
    currentScreen = MenuScreens::MainMenu;
    DeActive();
    setShown(MainMenuParent, true);

    const int count = static_cast<int>(StartWorlds.size());
    if (GameData::PlayAgain) {
        const int world = GameData::CurrentStartWorld;
        if (world >= 0 && world < count) setShown(StartWorlds[static_cast<std::size_t>(world)], true);
        invoke(ENG_SELF(PlayAgain), kPlayAgainDelay);
    } else if (count > 0) {
        GameData::CurrentStartWorld = eng::Random::range(0, count);
        setShown(StartWorlds[static_cast<std::size_t>(GameData::CurrentStartWorld)], true);
    }

    const bool signedIn = socialSignedIn();
    setShown(FBInviteBtn, signedIn);
    setShown(FBLoginBtn, !signedIn);
}

void MainMenuScreens::FBLogin() {
    FacebookProfile* profile = FacebookProfile::main;
    if (!profile) return;
    // Once: a sign-in cancelled earlier left its subscription behind.
    unlisten(FacebookProfile::OnLoginFinished, &MainMenuScreens::FacebookProfile_OnLoginFinished);
    listen(FacebookProfile::OnLoginFinished, &MainMenuScreens::FacebookProfile_OnLoginFinished);
    profile->Login();
}

void MainMenuScreens::FacebookProfile_OnLoginFinished(void*, const eng::EventArgs&) {
    unlisten(FacebookProfile::OnLoginFinished, &MainMenuScreens::FacebookProfile_OnLoginFinished);
    setShown(FBInviteBtn, true);
    setShown(FBLoginBtn, false);
}

void MainMenuScreens::DeActive() {
    for (eng::GameObject* panel : {MainMenuParent, LoadingMenuParent, UnSufficentCoinsMenuParent, StoreMenuParent,
                                   missionsParent, SettingParent, ExitParent, PlayerSelectParent,
                                   UnSufficentCoinsForPlayerSelect, VideoParent})
        setShown(panel, false);
}

PlayerController* MainMenuScreens::findRunner() const {
    // TODO: the roster's ShowCurrentPlayer.main.Players replaces this walk when it lands.
    const int index = GameData::CurrentScenePlayer;
    if (!PlayersParent || index < 0) return nullptr;
    const auto& cats = PlayersParent->transform()->children();
    if (index >= static_cast<int>(cats.size())) return nullptr;
    return cats[static_cast<std::size_t>(index)]->gameObject()->getComponentInChildren<PlayerController>(true);
}

void MainMenuScreens::ReadyGo() {
    PlayerController* runner = findRunner();
    PC = runner;
    GameController* gc = GameController::Static;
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
    currentScreen = MenuScreens::HudMenu;
}

void MainMenuScreens::OnRespwan() {
    if (PlayerController* runner = PC.get()) runner->RespwanPlayer();
    // The clock of the continue just paid for must not end the run before the runner is back.
    if (Pim_IngameUiControl::Static) Pim_IngameUiControl::Static->stopContinueClock();
    setShown(ContinueScreeParent, false);
    setShown(HudMenuParent, true);
}

void MainMenuScreens::UnsufficeCoins() {
    setShown(ContinueScreeParent, false);
    setShown(UnSufficentCoisGameOverParent, true);
}

void MainMenuScreens::ContinueWithCoins() {
    const int price = GameData::Coin_relive;
    if (static_cast<int64_t>(Saved::get(Keys::TotalCoins)) - price < 0) {
        UnsufficeCoins();
        return;
    }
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
    if (!PimEvents::showVideo.hasSubscribers() || !rewardedAdReady()) return;  // the clock decides
    PimEvents::showVideo.raise();
    Pim_IngameUiControl::isGameEnd = false;
    isShowAds = true;
}

void MainMenuScreens::OnButtunClick(std::string_view ButtonName) {
    if (ButtonName == "Pause") {
        eng::Time::setTimeScale(0.0f);
        setShown(HudMenuParent, false);
        setShown(PauseMenuParent, true);
        bannerOn();
        click();
        currentScreen = MenuScreens::PauseMenu;
        setRunState(GameState::Pause);
    } else if (ButtonName == "NoGiveUp") {
        eng::Time::setTimeScale(1.0f);
        bannerOff();
        setShown(PauseMenuParent, false);
        setShown(HudMenuParent, true);
        currentScreen = MenuScreens::HudMenu;
        setRunState(GameState::Playing);
        click();
    } else if (ButtonName == "GiveUp") {
        eng::Time::setTimeScale(1.0f);
        setRunState(GameState::GameOver);
        setShown(PauseMenuParent, false);
        setShown(GameEndMenuParent, true);
        Pim_IngameUiControl::isGameEnd = true;
        if (PlayerController* runner = PC.get()) runner->CurrentState = PlayerStates::Idle;
        click();
    } else if (ButtonName == "Home") {
        bannerOff();
        click();
        reloadActiveScene();
    } else if (ButtonName == "PlayAgain") {
        bannerOff();
        click();
        reloadActiveScene();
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
    // Only a running run pauses: not the entrance, the continue screen, the results or a pause.
    if (paused && runState() == GameState::Playing && !Pim_IngameUiControl::isGameEnd &&
        currentScreen == MenuScreens::HudMenu)
        OnButtunClick("Pause");
}
