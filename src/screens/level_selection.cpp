/*
 * Swaps panels by button name: the three level branches share one lambda, which stores the scene
 * name and then trades the level panel for the control panel. A missing panel or sound controller
 * is passed over, so the rest of the branch still runs.
 */
#include "screens/level_selection.h"

#include "common/sound_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/static_reset.h"

namespace {

void setShown(eng::GameObject* o, bool shown) {
    if (o) o->setActive(shown);
}

void click() {
    if (SoundController::Static) SoundController::Static->playSoundFromName("Click");
}

}  // namespace

// levelName is static and outlives any one component, so its clearing is registered here.
ENG_RESET_STATICS(&levelSelection::reset);

void levelSelection::OnButtonClick(std::string_view buttonName) {
    const auto chooseLevel = [&](const char* scene) {
        levelName = scene;
        setShown(ControlSelection, true);
        setShown(LevelSelectionParent, false);
    };
    if (buttonName == "BACK") {
        setShown(LevelSelectionParent, false);
        setShown(PlayerSelectionMenu, true);
        click();
    } else if (buttonName == "Level1") {
        chooseLevel("GamePlay");
        click();
    } else if (buttonName == "Level2") {
        chooseLevel("cityGameplay");
        click();
    } else if (buttonName == "Level3") {
        click();
        chooseLevel("NightGameplay");
    }
}
