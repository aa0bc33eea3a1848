#include "progress/buy_pop_up.h"

#include "common/menu_state.h"
#include "common/sound_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "progress/playerselection.h"

namespace {

void setShown(eng::GameObject* o, bool shown) {
    if (o) o->setActive(shown);
}

void click() {
    if (SoundController::Static) SoundController::Static->playSoundFromName("Click");
}

}  // namespace

void buyPopUP::OnButtonClick(std::string_view buttonName) {
    if (buttonName == "YES") {
        // The roster tests the balance: too few coins bring its not-enough-coins panel instead.
        bool bought = false;
        if (roster) {
            bought = roster->payForShownCat(PlayerCost);
        } else {
            ENG_WARN_ONCE("roster: the purchase panel has no roster to buy through");
        }
        if (bought) {
            setShown(SelectBtn, true);
            setShown(BuyBtn, false);
            setShown(PlayerSelectionMenuParent, true);
        }
        setShown(buyPopUpMenuParent, false);
        click();
    } else if (buttonName == "NO") {
        click();
        setShown(PlayerSelectionMenuParent, true);
        setShown(buyPopUpMenuParent, false);
    }
}

void buyPopUP::Update() {
    if (!eng::Input::backPressed()) return;
    setShown(buyPopUpMenuParent, false);
    // The menu flow may have taken the same key press to leave the roster for the main menu.
    if (MenuShared::currentScreen == MenuScreens::SelectPlayer) setShown(PlayerSelectionMenuParent, true);
}
