// The run scene's menu layer: one canvas (1280x720 reference whose shorter side matches the
// screen's, so the short side is always 720 reference pixels) with the in-run HUD, the pause menu,
// the continue screen, the not-enough-coins panel, the results and the front panels (main menu,
// settings, exit question: main_menu_panel.h), and the components that drive them
// (MainMenuScreens, Pim_IngameUiControl, ProgressBar, GameEnd, BeatDistance, TotalCoins).
// Every panel fits 720 x 720, so it reads on a landscape window and on a portrait phone alike.
#pragma once
#include <vector>

class CreditsMenu;
class GameEnd;
class MainMenuScreens;
class Pim_IngameUiControl;
class ProgressBar;
class RunStartGate;

namespace eng {
class GameObject;
}

namespace content {

struct MenuLayerDef {
    // The cats standing in the menu, one child per roster index.
    eng::GameObject* playersParent = nullptr;
    // The opening track sections, all inactive; the menu start shows one.
    std::vector<eng::GameObject*> startWorlds;
    // The world-bending controller's object.
    eng::GameObject* curvedController = nullptr;
    // The menu's video gift markers, inactive; shown while a rewarded video is ready.
    std::vector<eng::GameObject*> videoGifts;
};

// The results screen's social buttons, for the services' scene builder to bind.
struct SocialButtons {
    eng::GameObject* signIn = nullptr;       // "FBLogin" (the menu's FBLoginBtn)
    eng::GameObject* invite = nullptr;       // "FBInvite" (the menu's FBInviteBtn)
    eng::GameObject* leaderboard = nullptr;  // "Leaderboard"
    eng::GameObject* fbShare = nullptr;      // "FBShare"
};

struct MenuLayer {
    MainMenuScreens* menu = nullptr;
    Pim_IngameUiControl* hud = nullptr;
    ProgressBar* bars = nullptr;
    GameEnd* results = nullptr;
    SocialButtons social;
    // Opens the run proper (tutorial or countdown); the menu flow calls OpenGate().
    RunStartGate* gate = nullptr;
};

// Builds the canvas, its panels and components, and wires every field (call inside a scene build).
MenuLayer buildMenuLayer(const MenuLayerDef& def);

}  // namespace content
