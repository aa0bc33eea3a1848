/*
 * Moves, scales and tints menu widgets once a frame, in LateUpdate. UiStatePose looks up the
 * animator's current state among its registered poses and blends between the two ends.
 * ButtonPressLook runs two amounts from 0 to 1, pressed and focused, and derives the face's scale,
 * its shade and the ring from them. Both write results computed from a remembered rest value, not
 * from the last frame's result, so nothing drifts. UiStack only repositions active children.
 */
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

// Set `animator` before calling this: the loop flag is read from its controller here, once.
// Without a controller or a matching state the entry counts as not looping. If a path is added
// twice, the first entry wins.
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
    // A state with no entry leaves the object in the pose written last.
    if (it == mStates.end()) return;
    float t = animator->normalizedTime();
    // At normalized time 2.25 a looping state is at 0.25 of its pass, while any other state holds
    // its end at 1.
    t = it->loops ? t - std::floor(t) : eng::clamp01(t);
    const float k = eng::UiTween::ease(it->ease, t);
    const glm::vec2 offset = glm::mix(it->from.offset, it->to.offset, k);
    const float scale = it->from.scale + (it->to.scale - it->from.scale) * k;
    const glm::vec3 p = transform()->localPosition();
    transform()->setLocalPosition({mRest.x + offset.x, mRest.y + offset.y, p.z});
    transform()->setLocalScale(glm::vec3(scale, scale, 1.0f));
    // Only alpha is clamped; an ease that overshoots may carry offset and scale past their ends.
    if (panel) panel->alpha = eng::clamp01(it->from.alpha + (it->to.alpha - it->from.alpha) * k);
}

// Samples the resting colours that later frames multiply and OnDisable restores.
void ButtonPressLook::Awake() {
    if (faceImage) mColour = faceImage->colour;
    if (focusRing) {
        mRingColour = focusRing->colour;
        focusRing->gameObject()->setActive(false);
    }
}

void ButtonPressLook::LateUpdate() {
    const float target = button && button->isPressed() ? 1.0f : 0.0f;
    // Real time, so the buttons of the pause menu answer while the game is stopped.
    const float dt = eng::Time::unscaledDeltaTime();
    // Full travel takes 1/18 s. At 60 frames a second the amount goes 0, 0.3, 0.6, 0.9, 1.
    const float rate = 18.0f * dt;
    mAmount += std::clamp(target - mAmount, -rate, rate);
    const float focusTarget = button && button->isFocused() ? 1.0f : 0.0f;
    const float focusRate = 9.0f * dt;
    mFocus += std::clamp(focusTarget - mFocus, -focusRate, focusRate);
    const float eased = eng::UiTween::ease(eng::TweenEase::OutQuad, mFocus);
    // The two looks multiply: held and focused with the default scales gives 0.92 * 1.06 = 0.975.
    const float s = (1.0f + (pressedScale - 1.0f) * mAmount) * (1.0f + (focusedScale - 1.0f) * eased);
    if (face) face->setLocalScale(glm::vec3(s, s, 1.0f));
    if (faceImage) {
        const float shade = 1.0f + (pressedShade - 1.0f) * mAmount;
        faceImage->colour = glm::vec4(glm::vec3(mColour) * shade, mColour.a);
    }
    if (!focusRing) return;
    eng::GameObject* ring = focusRing->gameObject();
    // The ring stays active until the focus amount has run back to 0, so it fades out instead of
    // vanishing.
    if (ring->activeSelf() != (mFocus > 0.0f)) ring->setActive(mFocus > 0.0f);
    if (mFocus <= 0.0f) return;
    // A slow breath, about one a second, so the eye finds it without it flashing.
    const float breath = 0.5f + 0.5f * std::sin(static_cast<float>(eng::Time::unscaledTime()) * 5.5f);
    // The ring is not a child of the face, so it must apply the face's scale itself.
    const float ringScale = s * (1.0f + 0.025f * breath);
    ring->transform()->setLocalScale(glm::vec3(ringScale, ringScale, 1.0f));
    focusRing->colour = glm::vec4(glm::vec3(mRingColour), mRingColour.a * eased * (0.75f + 0.25f * breath));
}

// No LateUpdate runs while disabled, so the look is put back at once; otherwise the button would
// reappear half pressed.
void ButtonPressLook::OnDisable() {
    mAmount = 0.0f;
    mFocus = 0.0f;
    if (face) face->setLocalScale(glm::vec3(1.0f));
    if (faceImage) faceImage->colour = mColour;
    if (focusRing) {
        focusRing->colour = mRingColour;
        focusRing->gameObject()->setActive(false);
    }
}

eng::UiImage* addFocusRing(eng::GameObject* buttonRoot, bool round) {
    // Gold like the titles, standing a little clear of the face (and of a round button's rim).
    const float inset = round ? -11.0f : -9.0f;
    eng::GameObject* o = eng::GameObject::create("FocusRing", buttonRoot->transform());
    // A negative inset enlarges the ring: -9 gives a sizeDelta of 18, or 9 beyond each edge.
    o->addComponent<eng::RectTransform>(eng::RectTransformDef{
        .anchorMin = {0.0f, 0.0f}, .anchorMax = {1.0f, 1.0f}, .sizeDelta = glm::vec2(-2.0f * inset)});
    return o->addComponent<eng::UiImage>(eng::UiImageDef{.sprite = round ? "ring_thin" : "panel_outline",
                                                         .colour = {1.0f, 0.83f, 0.24f, 1.0f},
                                                         .sliced = !round,
                                                         .raycastTarget = false});
}

void UiStack::LateUpdate() {
    glm::vec2 at = first;
    for (eng::Transform* child : transform()->children()) {
        // A hidden child takes no slot: with the default step and the second of three hidden, the
        // others sit at 0 and -74.
        if (!child->gameObject()->activeSelf()) continue;
        const glm::vec3 p = child->localPosition();
        child->setLocalPosition({at.x, at.y, p.z});
        at += step;
    }
}

}  // namespace content
