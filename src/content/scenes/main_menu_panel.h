// The front panels of the run scene's menu layer: the main menu (logo, the play button, the cats,
// the store and the missions, share, review, more games, settings, exit, the coin wallet, the
// best distance and the sign-in and invite buttons), the exit question, the watch-a-video offer,
// and the settings with their credits (settings_panel.cpp). Every panel fits a 720 x 720 square
// or moves its parts as the screen turns, so it reads at 1280x720 and at 720x1280 alike.
#pragma once

class MainMenuScreens;
class TotalCoins;

namespace eng {
class GameObject;
class UiLabel;
}  // namespace eng

namespace content {

struct FrontPanels {
    eng::GameObject* mainMenu = nullptr;
    eng::GameObject* walletDisplay = nullptr;  // the coin pill of the main menu
    eng::GameObject* exitQuestion = nullptr;
    eng::GameObject* videoOffer = nullptr;
    eng::GameObject* settings = nullptr;
    eng::GameObject* credits = nullptr;
};

// Builds the panels under the menu canvas `root` (all hidden; the menu start shows the main menu), wires the menu
// flow's MainMenuParent, ExitParent, SettingParent, VideoParent, FBLoginBtn and FBInviteBtn, and
// makes the main menu's coin label the wallet's.
FrontPanels buildFrontPanels(eng::GameObject* root, MainMenuScreens* menu, TotalCoins* wallet);

// The settings panel: sound and music switches, the credits entry and, under it, the credits
// panel (`creditsOut`). `mainMenu` is what the credits' "Back" shows again.
eng::GameObject* buildSettingsPanel(eng::GameObject* root, MainMenuScreens* menu, eng::GameObject* mainMenu,
                                    eng::GameObject** creditsOut);

}  // namespace content
