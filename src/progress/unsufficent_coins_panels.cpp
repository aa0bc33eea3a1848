/*
 * Answers the confirm button of either not-enough-coins panel by hiding the panel, showing its
 * follow-up and playing a click. An unset panel or follow-up is skipped.
 */
#include "progress/unsufficent_coins_panels.h"

#include "common/sound_controller.h"
#include "platform/core/game_object.h"

namespace {

void setShown(eng::GameObject* o, bool shown) {
    if (o) o->setActive(shown);
}

void click() {
    if (SoundController::Static) SoundController::Static->playSoundFromName("Click");
}

}  // namespace

void UnsufficentCoinsForPlayerselection::OnButtonClick(std::string_view buttonName) {
    if (buttonName != "ok") return;
    click();
    setShown(UnsufficentCoinsForPlayerselectionMenu, false);
    setShown(followUp, true);
}

void UnsufficentCoinsMenu::OnButtonClick(std::string_view buttonName) {
    // The match is case-sensitive, so the roster panel's "ok" does nothing here.
    if (buttonName != "Ok") return;
    setShown(followUp, true);
    setShown(UnsufficentMenu, false);
    click();
}
