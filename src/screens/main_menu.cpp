/*
 * Turns a button's name into panel switches, a click sound and, for two of the names, a page
 * opened outside the game. Panels are swapped in pairs, the new one shown and the main one hidden.
 * Only the store and missions branches also record the screen in the shared
 * MenuShared::currentScreen.
 */
#include "screens/main_menu.h"

#include "common/menu_state.h"
#include "common/sound_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/services/service_settings.h"
#include "platform/services/system_share.h"

namespace {

void setShown(eng::GameObject* o, bool shown) {
    if (o) o->setActive(shown);
}

void click() {
    if (SoundController::Static) SoundController::Static->playSoundFromName("Click");
}

// The reduced menu has its own address for the maker's games.
void openMoreGamesPage() { eng::SystemShare::get().openAddress(eng::ServiceSettings::get().moreGamesAddressMenu); }
// The application id is appended with nothing in between, so the configured address has to end
// exactly where the id begins.
void openReviewPage() {
    const eng::ServiceSettings& s = eng::ServiceSettings::get();
    eng::SystemShare::get().openAddress(s.storeDetailsAddress + s.applicationId);
}

}  // namespace

// The time scale is global: a 0 left by a paused run would otherwise carry over into this menu.
void MainMenu::Start() { eng::Time::setTimeScale(1.0f); }

void MainMenu::OnButtunClick(std::string_view ButtonName) {
    if (ButtonName == "Play") {
        click();
        setShown(MainMenuParent, false);
    } else if (ButtonName == "More") {
        openMoreGamesPage();
        click();
    } else if (ButtonName == "Review") {
        openReviewPage();
        click();
    } else if (ButtonName == "Exit") {
        click();
        setShown(exitParent, true);
        setShown(MainMenuParent, false);
    } else if (ButtonName == "Store") {
        setShown(StoreMunuParent, true);
        setShown(MainMenuParent, false);
        click();
        MenuShared::currentScreen = MenuScreens::StoreMenu;
    } else if (ButtonName == "Missions") {
        setShown(missionsParent, true);
        setShown(MainMenuParent, false);
        click();
        // The back key treats the store and the missions alike.
        MenuShared::currentScreen = MenuScreens::StoreMenu;
    }
}
