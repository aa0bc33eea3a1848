#include "screens/exit_parent.h"

#include "common/menu_state.h"
#include "common/sound_controller.h"
#include "platform/core/game_object.h"
#include "screens/app_quit.h"

namespace {

void setShown(eng::GameObject* o, bool shown) {
    if (o) o->setActive(shown);
}

void click() {
    if (SoundController::Static) SoundController::Static->playSoundFromName("Click");
}

}  // namespace

void ExitParent::OnButtonClick(std::string_view ButtonName) {
    if (ButtonName == "Yes") {
        click();
        AppQuit::request();
    } else if (ButtonName == "No") {
        click();
        setShown(exitParent, false);
        setShown(mainMenuParent, true);
        setShown(totalCoinsParent, true);
        // The question is gone, so the main menu is the screen again: the back key and the cat
        // carousel would otherwise go on treating the menu as covered.
        MenuShared::currentScreen = MenuScreens::MainMenu;
    }
}
