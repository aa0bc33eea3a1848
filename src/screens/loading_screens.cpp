/*
 * Two components queue a delayed call in Start and then ask for the run scene asynchronously, so
 * frames, and with them the spinner and the text, can go on while it loads. The third keeps a
 * float position that its Update rounds to a text.
 */
#include "screens/loading_screens.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/ui/ui_label.h"

namespace {

constexpr int kRunScene = 2;
constexpr float kLoadingMenuDelay = 0.2f;
constexpr float kLoadingRotationDelay = 2.0f;
// Degrees a frame about the graphic's forward axis; a fixed step, not scaled by frame time.
constexpr float kSpinStep = -10.0f;

}  // namespace

void LoadingMenu::Start() { invoke(ENG_SELF(PlayGame), kLoadingMenuDelay); }

void LoadingMenu::PlayGame() {
    if (!justOnce) eng::SceneManager::loadSceneAsync(kRunScene);
    justOnce = true;
}

void LoadingRotation::Start() { invoke(ENG_SELF(StartGame), kLoadingRotationDelay); }

void LoadingRotation::StartGame() { eng::SceneManager::loadSceneAsync(kRunScene); }

void LoadingRotation::Update() {
    if (LoadinBg) LoadinBg->transform()->rotate({0.0f, 0.0f, kSpinStep});
}

void loadingText::Update() {
    if (TextArray.empty()) return;
    const std::size_t last = TextArray.size() - 1;
    const long nearest = std::lround(index);
    // With 4 texts, index 1.4 shows entry 1 and 1.5 shows entry 2; the two bounds keep the
    // subscript within 0 to 3.
    const std::size_t shown = nearest <= 0 ? 0 : std::min(static_cast<std::size_t>(nearest), last);
    if (loading) loading->setText(TextArray[shown]);
    index += speed * eng::Time::deltaTime();
    if (index > static_cast<float>(last)) index = 0.0f;
}
