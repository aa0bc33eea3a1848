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
#include "platform/storage/save_store.h"
#include "progress/progress_bar.h"
#include "progress/total_coins.h"
#include "run/game_controller.h"
#include "run/input_controller.h"
#include "run/play_game_manager.h"
#include "run/player_camera.h"
#include "run/player_controller.h"
#include "screens/pim_ingame_ui_control.h"
#include "services/mobile_ads_manager.h"

namespace {

constexpr float kPlayAgainDelay = 0.5f;
constexpr float kHudDelay = 1.0f;
constexpr int kRunMusic = 1;
constexpr int kVideoReward = 50;
constexpr const char* kRewardedPlacement = "rewardedVideo";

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

void bannerOn() {
    if (MobileAdsManager::main) MobileAdsManager::main->ShowBannerAds();
}
void bannerOff() {
    if (MobileAdsManager::main) MobileAdsManager::main->HideBannerAds();
}
bool rewardedAdReady() { return MobileAdsManager::main && MobileAdsManager::main->isRewardedAdReady(); }

void reloadActiveScene() { eng::SceneManager::loadSceneAsync(eng::SceneManager::activeSceneName()); }

}  // namespace

void MainMenuScreens::Start() {
    eng::Time::setTimeScale(1.0f);
    // NOTE: the daily notification, the screen-sleep setting and the social buttons join the
    // menu start with the main menu.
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
    // Only the live menu hears it: a reload tears this component, and its subscription, down.
    listen(PimEvents::showRewardedCoinPanel, &MainMenuScreens::showRewardedCoinPanel);
    MenuFlowPort::Static = this;
}

void MainMenuScreens::OnDestroy() {
    if (MenuFlowPort::Static == this) MenuFlowPort::Static = nullptr;
}

void MainMenuScreens::showRewardedCoinPanel(void*, const eng::EventArgs&) {
    setShown(VideoParent, false);
    setShown(RewardedCoinsParent, true);
    currentScreen = MenuScreens::RewardedCoinsPanel;
}

void MainMenuScreens::PlayVideo() {
    eng::VideoNetwork& video = eng::VideoNetwork::get();
    if (!video.isReady(kRewardedPlacement)) return;
    eng::Handle<MainMenuScreens> self(this);
    video.show(kRewardedPlacement, [self](eng::ShowResult result) {
        if (MainMenuScreens* menu = self.get()) menu->HandleShowResult(result);
    });
}

void MainMenuScreens::HandleShowResult(eng::ShowResult result) {
    if (result != eng::ShowResult::Finished) return;
    eng::Log::info("The ad was successfully shown.");
    if (PimEvents::showRewardedCoinPanel.hasSubscribers()) PimEvents::showRewardedCoinPanel.raise();
    if (::TotalCoins::Static) {
        ::TotalCoins::Static->AddCoins(kVideoReward);
        eng::SaveStore::flushDurable();
    }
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
    }
}

void MainMenuScreens::OnApplicationPause(bool paused) {
    // Only a running run pauses: not the entrance, the continue screen (also while its video
    // plays, when the clock cannot end the run), the results or a pause.
    const bool continueUp = ContinueScreeParent && ContinueScreeParent->activeInHierarchy();
    if (paused && runState() == GameState::Playing && !Pim_IngameUiControl::isGameEnd && !continueUp &&
        currentScreen == MenuScreens::HudMenu)
        OnButtunClick("Pause");
}
