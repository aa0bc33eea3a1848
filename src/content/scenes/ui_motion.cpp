#include "content/scenes/ui_motion.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/math_util.h"
#include "platform/core/time.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_panel.h"

namespace content {

void UiStatePose::addState(std::string_view fullPath, UiPose from, UiPose to, eng::TweenEase ease) {
    Entry e;
    e.hash = eng::Animator::stringToHash(fullPath);
    e.from = from;
    e.to = to;
    e.ease = ease;
    if (animator && animator->runtime().controller()) {
        const eng::AnimatorController* c = animator->runtime().controller();
        const int index = c->findState(e.hash);
        if (index >= 0) e.loops = c->states()[static_cast<std::size_t>(index)].loop;
    }
    mStates.push_back(e);
}

void UiStatePose::Awake() {
    if (const auto* rect = gameObject()->getComponent<eng::RectTransform>()) mRest = rect->anchoredPosition();
}

void UiStatePose::LateUpdate() {
    if (!animator) return;
    const uint32_t state = animator->currentStateFullPathHash();
    const auto it = std::find_if(mStates.begin(), mStates.end(), [state](const Entry& e) { return e.hash == state; });
    if (it == mStates.end()) return;
    float t = animator->normalizedTime();
    t = it->loops ? t - std::floor(t) : eng::clamp01(t);
    const float k = eng::UiTween::ease(it->ease, t);
    const glm::vec2 offset = glm::mix(it->from.offset, it->to.offset, k);
    const float scale = it->from.scale + (it->to.scale - it->from.scale) * k;
    const glm::vec3 p = transform()->localPosition();
    transform()->setLocalPosition({mRest.x + offset.x, mRest.y + offset.y, p.z});
    transform()->setLocalScale(glm::vec3(scale, scale, 1.0f));
    if (panel) panel->alpha = eng::clamp01(it->from.alpha + (it->to.alpha - it->from.alpha) * k);
}

void ButtonPressLook::Awake() {
    if (faceImage) mColour = faceImage->colour;
}

void ButtonPressLook::LateUpdate() {
    const float target = button && button->isPressed() ? 1.0f : 0.0f;
    // Real time, so the buttons of the pause menu answer while the game is stopped.
    const float rate = 18.0f * eng::Time::unscaledDeltaTime();
    mAmount += std::clamp(target - mAmount, -rate, rate);
    const float s = 1.0f + (pressedScale - 1.0f) * mAmount;
    if (face) face->setLocalScale(glm::vec3(s, s, 1.0f));
    if (faceImage) {
        const float shade = 1.0f + (pressedShade - 1.0f) * mAmount;
        faceImage->colour = glm::vec4(glm::vec3(mColour) * shade, mColour.a);
    }
}

void ButtonPressLook::OnDisable() {
    mAmount = 0.0f;
    if (face) face->setLocalScale(glm::vec3(1.0f));
    if (faceImage) faceImage->colour = mColour;
}

void UiStack::LateUpdate() {
    glm::vec2 at = first;
    for (eng::Transform* child : transform()->children()) {
        if (!child->gameObject()->activeSelf()) continue;
        const glm::vec3 p = child->localPosition();
        child->setLocalPosition({at.x, at.y, p.z});
        at += step;
    }
}

}  // namespace content
