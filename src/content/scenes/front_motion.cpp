/*
 * Drives two looping effects from per-frame clocks on game time. Each Update turns elapsed time
 * into a fraction, then works out position, alpha and scale afresh from it, so nothing accumulates
 * but the clock. CountDownPunch also asks its CountDown for the next step when its own runs out.
 */
#include "content/scenes/front_motion.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/math_util.h"
#include "platform/core/time.h"
#include "platform/ui/ui_texture.h"
#include "platform/ui/ui_tween.h"
#include "screens/count_down.h"

namespace content {

void HintSwipe::OnEnable() { mTime = 0.0f; }

void HintSwipe::Update() {
    if (!hand || period <= 0.0f) return;
    mTime += eng::Time::deltaTime();
    // Takes off whole periods, so a long frame still lands inside the cycle: 3.0 s with a period
    // of 1.3 leaves 0.4.
    if (mTime >= period) mTime -= period * static_cast<float>(static_cast<int>(mTime / period));
    const float t = mTime / period;
    // In, slide, out: the hand lands, drags, lifts, and a short rest before the next.
    const float slide = eng::UiTween::ease(eng::TweenEase::InOutQuad, eng::clamp01((t - 0.12f) / 0.6f));
    const glm::vec2 p = glm::mix(from, to, slide);
    hand->setLocalPosition({p.x, p.y, 0.0f});
    const float alpha = std::min(eng::clamp01(t / 0.12f), eng::clamp01((0.9f - t) / 0.14f));
    if (handImage) handImage->setAlpha(alpha);
    hand->setLocalScale(glm::vec3(1.0f + 0.12f * (1.0f - eng::clamp01(t / 0.12f))));
}

void CountDownPunch::Update() {
    if (!countDown || gameObject()->isDestroyed()) return;
    if (mBase <= 0.0f) mBase = transform()->localScale().x;
    mTime += eng::Time::deltaTime();
    if (mTime >= step) {
        mTime = 0.0f;
        countDown->tweenPunch();
        // Read again after tweenPunch, so a resting size set there becomes the base.
        mBase = transform()->localScale().x;
    }
    const float k = eng::UiTween::ease(eng::TweenEase::OutBack, eng::clamp01(mTime / pop));
    transform()->setLocalScale(glm::vec3(mBase * (1.0f + punch * (1.0f - k))));
    if (image) image->setAlpha(std::min(eng::clamp01(mTime / 0.06f), eng::clamp01((step - mTime) / fade)));
}

}  // namespace content
