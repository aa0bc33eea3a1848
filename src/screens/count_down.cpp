/*
 * Each tweenPunch shows the image for step i and advances i, so the pace comes from the caller;
 * the call after the last image schedules removal, and OnDisable hands over to the run.
 */
#include "screens/count_down.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/ui_texture.h"
#include "run/game_controller.h"

namespace {

constexpr int kImages = 4;
constexpr float kScale = 6.0f;
constexpr float kLastScale = 3.0f;
constexpr float kRemoveDelay = 0.1f;

}  // namespace

void CountDown::Start() {
    if (eng::GameObject* tagged = eng::GameObject::findWithTag("GameController"))
        gameControllerScript = tagged->getComponent<GameController>();
    tweenPunch();
}

void CountDown::tweenPunch() {
    transform()->setLocalScale(glm::vec3(kScale));
    eng::UiTexture* image = gameObject()->getComponent<eng::UiTexture>();
    // Steps 0 to 2 show at scale 6 and step 3 at 3; step 4 hides the image at once, before the
    // delayed removal.
    if (i >= kImages) {
        if (image) image->setEnabled(false);
        eng::GameObject::destroy(gameObject(), kRemoveDelay);
    } else {
        if (i == kImages - 1) transform()->setLocalScale(glm::vec3(kLastScale));
        if (image && i < static_cast<int>(CountDownTextures.size())) {
            image->texture = CountDownTextures[static_cast<std::size_t>(i)];
        } else {
            // Also reached when the object has no UiTexture; the step still counts, so the run is
            // not held up.
            ENG_WARN_ONCE("countdown: no image for every step");
        }
    }
    ++i;
}

void CountDown::OnDisable() {
    if (hudParent) hudParent->setActive(true);
    // A scene load can take the run controller first; there is no run left to start then.
    if (GameController* gc = gameControllerScript.get(); gc && !gc->isDestroyed()) gc->ON_GAME_Start();
}
