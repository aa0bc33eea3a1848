#include "screens/spalsh_screen.h"

#include <glm/common.hpp>

#include "platform/app/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/input/input.h"
#include "platform/ui/ui_widget.h"

namespace {

constexpr float kLoadDelay = 1.0f;
constexpr int kLoadingScene = 1;

// NOTE: a desktop window keeps the display awake by itself (SDL turns the screen saver off while
// it is open); a phone backend takes its wake lock here.
void keepScreenAwake() {}

}  // namespace

void SpalshScreen::Start() {
    invoke(ENG_SELF(loadMenuLevel), kLoadDelay);
    keepScreenAwake();
}

void SpalshScreen::Update() {
    if (eng::UiWidget* art = logo ? logo->getComponent<eng::UiWidget>() : nullptr) {
        c = art->colour;
        alphaValue = glm::mix(alphaValue, 255.0f, 0.01f);
        c.a = alphaValue;  // drawn clamped: above 1 is fully opaque
        art->colour = c;
    }
    if (eng::Input::getMouseButton(0) || eng::Input::touchCount() > 0) {
        loadMenuLevel();
        return;
    }
    if (eng::Input::getKey(eng::Key::Escape)) eng::Engine::quit();
}

void SpalshScreen::loadMenuLevel() { eng::SceneManager::loadScene(kLoadingScene); }
