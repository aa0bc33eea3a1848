// The menu layer's switchboard: shows and hides the panels over the 3D world, keeps the
// process-wide record of the current menu screen, answers the back key (Escape), starts a run
// from the main menu with the chosen cat and carries out the in-run choices (pause, give up,
// continue with coins or a video, results, play again). Buttons reach it by name through
// OnButtunClick. Focus loss during a run pauses it.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "common/menu_state.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/services/video_network.h"
#include "services/menu_flow_port.h"

namespace eng {
class GameObject;
}

class PlayerController;

class MainMenuScreens : public eng::Component, public MenuFlowPort {
public:
    using MenuScreens = ::MenuScreens;
    // Process-wide, outlives scene reloads; every menu start sets it back to MainMenu.
    static inline MenuScreens& currentScreen = MenuShared::currentScreen;

    // A rewarded-video continue was asked for (nothing reads it).
    bool isShowAds = false;
    // Panel roots (scene settings; a missing one is skipped).
    eng::GameObject* MainMenuParent = nullptr;
    eng::GameObject* LoadingMenuParent = nullptr;
    eng::GameObject* UnSufficentCoinsMenuParent = nullptr;
    eng::GameObject* StoreMenuParent = nullptr;
    eng::GameObject* missionsParent = nullptr;
    eng::GameObject* SettingParent = nullptr;
    eng::GameObject* ExitParent = nullptr;
    eng::GameObject* HudMenuParent = nullptr;
    eng::GameObject* PauseMenuParent = nullptr;
    eng::GameObject* GameEndMenuParent = nullptr;
    eng::GameObject* ContinueScreeParent = nullptr;
    eng::GameObject* UnSufficentCoisGameOverParent = nullptr;
    eng::GameObject* PlayerSelectParent = nullptr;
    eng::GameObject* UnSufficentCoinsForPlayerSelect = nullptr;
    // The cats standing in the menu, one child per roster index.
    eng::GameObject* PlayersParent = nullptr;
    eng::GameObject* RewardedCoinsParent = nullptr;
    eng::GameObject* VideoParent = nullptr;
    // The runner of this run, resolved by ReadyGo.
    eng::Handle<PlayerController> PC;
    // Alternative opening track sections; each menu start activates exactly one.
    std::vector<eng::GameObject*> StartWorlds;
    // The world-bending controller, activated when a run starts.
    eng::GameObject* CurvedController = nullptr;
    std::vector<eng::GameObject*> VideoGift;
    bool isShowVideoGift = false;
    eng::GameObject* FBLoginBtn = nullptr;
    eng::GameObject* FBInviteBtn = nullptr;

    // The button dispatch: names it does not know are ignored.
    void OnButtunClick(std::string_view ButtonName);
    // Starts a run with the cat at GameData::CurrentScenePlayer.
    void ReadyGo();
    // Starts the next run at once after a "PlayAgain" reload.
    void PlayAgain();
    // Run music on, HUD up; a second after ReadyGo.
    void ShowHudMenu();
    // Resumes the run after a paid continue (and, for the older advert component, a watched one).
    void OnRespwan() override;
    // Swaps the continue screen for the not-enough-coins-to-continue panel.
    void UnsufficeCoins();
    // Hides the ten menu panels (not the HUD, pause, results, continue, rewarded coins or cats).
    void DeActive();
    // The rewarded-coins panel after a video watched in the menu (PimEvents.showRewardedCoinPanel).
    void showRewardedCoinPanel(void* sender, const eng::EventArgs& args);
    // The watch-a-video panel's control: a rewarded video if one is ready, paid by HandleShowResult.
    void PlayVideo();
    void HandleShowResult(eng::ShowResult result);

    // The back key, by the current screen: closes the panel over the main menu, opens or closes
    // the exit question, and does nothing during a run.
    void OnBackKey();
    // Opens the watch-a-video panel, unless the pointer is over the UI (a tap meant for a button).
    void ShowVideoPanel();
    // The same without the pointer test (for buttons).
    void ShowVideoPanelBtn();
    // Whether the pointer is over a UI element that catches it.
    static bool IsMouseOverUI();

    // Until the advert component answers, whether a rewarded video is ready comes from here
    // (null: never); tests set it.
    static inline bool (*rewardedReadyProbe)() = nullptr;
    // Signs in to the social network; the invite button replaces the sign-in button once done.
    void FBLogin();
    void FacebookProfile_OnLoginFinished(void* sender, const eng::EventArgs& args);

    // The share chooser's message: the store link of this game between the two fixed texts.
    static std::string shareMessage();

    // The menu start.
    void Start() override;
    // The video gift markers and the back key.
    void Update() override;
    void OnDestroy() override;
    // Losing focus or going to the background during a run goes through "Pause".
    void OnApplicationPause(bool paused) override;

    ENG_METHODS(MainMenuScreens, eng::Component, ENG_METHOD(MainMenuScreens, ReadyGo),
                ENG_METHOD(MainMenuScreens, PlayAgain), ENG_METHOD(MainMenuScreens, ShowHudMenu),
                ENG_METHOD(MainMenuScreens, OnRespwan), ENG_METHOD(MainMenuScreens, UnsufficeCoins),
                ENG_METHOD(MainMenuScreens, DeActive), ENG_METHOD(MainMenuScreens, ShowVideoPanel),
                ENG_METHOD(MainMenuScreens, ShowVideoPanelBtn), ENG_METHOD(MainMenuScreens, PlayVideo),
                ENG_METHOD(MainMenuScreens, FBLogin))

private:
    PlayerController* findRunner() const;
    void ContinueWithCoins();
    void ContinueWithVideo();
    void UpdateVideoGifts();
    void backToMainMenu();
};
