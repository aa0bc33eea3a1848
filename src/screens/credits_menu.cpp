/*
 * Swaps two panels on the one name it accepts; the click plays after the swap, and null panels are
 * skipped.
 */
#include "screens/credits_menu.h"

#include "common/sound_controller.h"
#include "platform/core/game_object.h"

void CreditsMenu::OnButtonClick(std::string_view ButtonName) {
    if (ButtonName != "Back") return;
    if (CreditsMenuParent) CreditsMenuParent->setActive(false);
    if (MainMenuParent) MainMenuParent->setActive(true);
    if (SoundController::Static) SoundController::Static->playSoundFromName("Click");
}
