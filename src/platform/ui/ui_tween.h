// A small tween for UI objects: the Transform's local position or scale, or the alpha of the
// object's panel (else of its widgets), from one value to another over a duration after a delay,
// with a few easings and optional restart or ping-pong repeats. The game's own tweener is
// separate; this one is for content that needs a simple slide, pop or fade.
#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/ui/ui_delegate.h"

namespace eng {

enum class TweenProperty : uint8_t { Position, Scale, Alpha };
enum class TweenEase : uint8_t { Linear, InQuad, OutQuad, InOutQuad, OutCubic, OutBack, OutBounce };
enum class TweenLoop : uint8_t { None, Restart, PingPong };

struct UiTweenDef {
    TweenProperty property = TweenProperty::Position;
    glm::vec3 from{0.0f};  // alpha uses x
    glm::vec3 to{0.0f};
    float duration = 1.0f;  // seconds of one leg
    float delay = 0.0f;     // seconds before the first leg; the start value holds meanwhile
    TweenEase ease = TweenEase::Linear;
    TweenLoop loop = TweenLoop::None;
    int repeats = -1;            // legs after the first when looping; negative repeats forever
    bool unscaledTime = false;   // real seconds, so it runs while the game is paused
    bool playOnEnable = true;    // (re)starts each time the object becomes active
};

class UiTween : public Component {
public:
    UiTween() = default;
    explicit UiTween(const UiTweenDef& def) : def(def) {}

    UiTweenDef def;
    // Called once when the last leg ends, with this object's name; never for endless loops.
    UiDelegate onFinished;

    // Starts from the beginning: applies the start value now.
    void play();
    // Stops where it is, without onFinished.
    void stop() { mPlaying = false; }
    // True from play() until the last leg ends or stop().
    bool playing() const { return mPlaying; }

    // 0..1 to 0..1 (overshoot allowed for OutBack).
    static float ease(TweenEase ease, float t);

    void OnEnable() override;
    void Update() override;

private:
    void apply(float t);

    double mElapsed = 0.0;
    bool mPlaying = false;
};

}  // namespace eng
