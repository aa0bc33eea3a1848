#include "screens/gamepad_pause.h"

#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "run/game_controller.h"
#include "screens/main_menu_screens.h"
#include "screens/pim_ingame_ui_control.h"

void GamepadPause::Update() {
    if (!eng::Input::getPadButtonDown(eng::PadButton::Start)) return;
    MainMenuScreens* menu = gameObject()->getComponent<MainMenuScreens>();
    if (!menu) return;
    const GameState state = GameController::Static ? GameController::Static->currentGameState : GameState::SelectPlayer;
    // The same moments the pause button is there to press: the HUD up over a live run.
    if (state == GameState::Playing && !Pim_IngameUiControl::isGameEnd &&
        MainMenuScreens::currentScreen == MenuScreens::HudMenu) {
        menu->OnButtunClick("Pause");
        return;
    }
    // Only from the pause menu itself: giving up leaves the screen record at the pause menu.
    const bool pauseShown = menu->PauseMenuParent && menu->PauseMenuParent->activeInHierarchy();
    if (state == GameState::Pause && pauseShown) menu->OnButtunClick("NoGiveUp");
}
