#include "screens/exit_parent.h"

#include "common/sound_controller.h"
#include "platform/app/engine.h"
#include "platform/core/game_object.h"

namespace {

void setShown(eng::GameObject* o, bool shown) {
    if (o) o->setActive(shown);
}

void click() {
    if (SoundController::Static) SoundController::Static->playSoundFromName("Click");
}

}  // namespace

void ExitParent::OnButtonClick(std::string_view buttonName) {
    if (buttonName == "Yes") {
        click();
        eng::Engine::quit();
    } else if (buttonName == "No") {
        click();
        setShown(exitParent, false);
        setShown(mainMenuParent, true);
        setShown(totalCoinsParent, true);
    }
}
