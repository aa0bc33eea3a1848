/*
 * Turns button names into panel switches; both mode names share one branch, and a panel that is
 * not set is skipped.
 */
#include "screens/control_selection.h"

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

void ControlSelection::OnButtonClic(std::string_view buttonName) {
    if (buttonName == "AccelarationMode" || buttonName == "ButtonMode") {
        click();
        setShown(LoadingMenuParent, true);
        setShown(ControlSelectionParent, false);
        // The coin display is hidden for loading; "Back" leaves it as it stands.
        setShown(TotalCoinsParent, false);
    } else if (buttonName == "Back") {
        click();
        setShown(ControlSelectionParent, false);
        setShown(LevelSelectionParent, true);
    }
}
