// The menu layer's switchboard: shows and hides the panels over the 3D world, keeps the
// process-wide record of the current menu screen, starts a run with the chosen cat and carries
// out the in-run choices (pause, give up, continue with coins or a video, results, play again).
// Buttons reach it by name through OnButtunClick. Focus loss during a run pauses it.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "common/menu_state.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace eng {
class GameObject;
}

class PlayerController;

class MainMenuScreens : public eng::Component {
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
    // Resumes the run after a paid continue.
    void OnRespwan();
    // Swaps the continue screen for the not-enough-coins-to-continue panel.
    void UnsufficeCoins();
    // Hides the ten menu panels (not the HUD, pause, results, continue, rewarded coins or cats).
    void DeActive();
    // Signs in to the social network; the invite button replaces the sign-in button once done.
    void FBLogin();
    void FacebookProfile_OnLoginFinished(void* sender, const eng::EventArgs& args);

    // The share chooser's message: the store link of this game between the two fixed texts.
    static std::string shareMessage();

    // The menu start.
    void Start() override;
    // Losing focus or going to the background during a run goes through "Pause".
    void OnApplicationPause(bool paused) override;

    ENG_METHODS(MainMenuScreens, eng::Component, ENG_METHOD(MainMenuScreens, ReadyGo),
                ENG_METHOD(MainMenuScreens, PlayAgain), ENG_METHOD(MainMenuScreens, ShowHudMenu),
                ENG_METHOD(MainMenuScreens, OnRespwan), ENG_METHOD(MainMenuScreens, UnsufficeCoins),
                ENG_METHOD(MainMenuScreens, DeActive), ENG_METHOD(MainMenuScreens, FBLogin))

private:
    PlayerController* findRunner() const;
    void ContinueWithCoins();
    void ContinueWithVideo();
};
