// Small movers for the tutorial and the countdown. HintSwipe slides the tutorial's hand along
// its arrow over and over, fading it in and out at the ends. CountDownPunch is the countdown's
// per-step callback: each image pops in from a larger size, holds, fades, and the next is asked
// for (CountDown::tweenPunch) when its step is over.
#pragma once
#include <glm/glm.hpp>

#include "platform/core/component.h"

class CountDown;

namespace eng {
class Transform;
class UiTexture;
}  // namespace eng

namespace content {

class HintSwipe : public eng::Component {
public:
    eng::Transform* hand = nullptr;
    eng::UiTexture* handImage = nullptr;
    // Where the fingertip starts and ends, reference pixels in the hint's space.
    glm::vec2 from{0.0f};
    glm::vec2 to{0.0f};
    // Seconds of one slide, pauses included.
    float period = 1.3f;

    void OnEnable() override;
    void Update() override;

private:
    float mTime = 0.0f;
};

class CountDownPunch : public eng::Component {
public:
    CountDown* countDown = nullptr;
    eng::UiTexture* image = nullptr;
    // Seconds each image stays (game time: a pause holds the count).
    float step = 0.8f;
    // Seconds of the pop and of the fade at the end of a step.
    float pop = 0.28f;
    float fade = 0.16f;
    // How much larger an image starts than its resting size.
    float punch = 0.5f;

    void Update() override;

private:
    float mTime = 0.0f;
    float mBase = 0.0f;
};

}  // namespace content
