/*
 * Update turns elapsed time into a leg number and a fraction of that leg, and apply() eases the
 * fraction and writes the blended value to the transform, panel or widgets. Nothing moves until
 * play() sets mPlaying, either from OnEnable or by a direct call. The clock includes the delay,
 * which is subtracted before legs are counted.
 */
#include "platform/ui/ui_tween.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/math_util.h"
#include "platform/core/time.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_widget.h"

namespace eng {
namespace {

// Four parabolas of equal curvature meet end to end, each shift centring one on its low point; t =
// 1 gives 7.5625 * (0.125 / 2.75)^2 + 0.984375 = 1.
float bounceOut(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float UiTween::ease(TweenEase ease, float t) {
    t = clamp01(t);
    switch (ease) {
        case TweenEase::Linear: return t;
        case TweenEase::InQuad: return t * t;
        case TweenEase::OutQuad: return t * (2.0f - t);
        case TweenEase::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case TweenEase::OutCubic: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case TweenEase::OutBack: {
            constexpr float s = 1.70158f;
            // u runs from -1 to 0, so the ends still give 0 and 1 while late values rise above 1.
            const float u = t - 1.0f;
            return 1.0f + u * u * ((s + 1.0f) * u + s);
        }
        case TweenEase::OutBounce: return bounceOut(t);
    }
    return t;
}

void UiTween::OnEnable() {
    if (def.playOnEnable) play();
}

void UiTween::play() {
    mElapsed = 0.0;
    mPlaying = true;
    apply(0.0f);
}

void UiTween::apply(float t) {
    const glm::vec3 v = def.from + (def.to - def.from) * ease(def.ease, t);
    switch (def.property) {
        case TweenProperty::Position: transform()->setLocalPosition(v); break;
        case TweenProperty::Scale: transform()->setLocalScale(v); break;
        case TweenProperty::Alpha: {
            GameObject* o = gameObject();
            if (UiPanel* panel = o->getComponent<UiPanel>()) {
                panel->alpha = v.x;
                break;
            }
            for (const auto& c : o->components())
                if (auto* w = dynamic_cast<UiWidget*>(c.get())) w->setAlpha(v.x);
            break;
        }
    }
}

void UiTween::Update() {
    if (!mPlaying) return;
    mElapsed += def.unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    const double t = mElapsed - std::max(0.0f, def.delay);
    if (t < 0.0) return;
    const bool looping = def.loop != TweenLoop::None;
    const bool endless = looping && def.repeats < 0;
    // Two repeats make three legs, so with a duration of 0.5 the tween ends at t = 1.5.
    const double legs = looping && !endless ? static_cast<double>(def.repeats) + 1.0 : 1.0;
    const double duration = def.duration;
    // A zero-length leg cannot loop: it jumps to its end.
    if (!(duration > 0.0) || (!endless && t >= legs * duration)) {
        const double last = duration > 0.0 ? legs - 1.0 : 0.0;
        // An odd last leg runs backwards: ping-pong with one repeat has last = 1 and finishes on
        // the start value.
        const bool backwards = def.loop == TweenLoop::PingPong && std::fmod(last, 2.0) == 1.0;
        apply(backwards ? 0.0f : 1.0f);
        // Cleared before the callback, so a handler that calls play() keeps its restart.
        mPlaying = false;
        onFinished(gameObject()->name());
        return;
    }
    double leg = std::floor(t / duration);
    const float frac = static_cast<float>((t - leg * duration) / duration);
    if (endless) {
        // Keep the clock small so float precision never drifts on long loops.
        const double cycle = def.loop == TweenLoop::PingPong ? 2.0 : 1.0;
        // Only whole cycles are dropped, which keeps the leg's parity: ping-pong at t = 5.25 with
        // duration 1 removes 4, leaving leg 1, played backwards at 0.75.
        const double whole = std::floor(leg / cycle) * cycle;
        mElapsed -= whole * duration;
        leg -= whole;
    }
    const bool backwards = def.loop == TweenLoop::PingPong && std::fmod(leg, 2.0) == 1.0;
    apply(backwards ? 1.0f - frac : frac);
}

}  // namespace eng
