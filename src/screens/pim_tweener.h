// Tweens its object's world position or local scale from tweenBegin to tweenFinish with an
// easing curve, after an optional delay, and tells a receiver by message when a play ends. Each
// re-activation plays it again; position tweens can fly in from a fraction of their resting
// place (OutX, OutY), scale tweens can pop from a fraction of their resting size.
#pragma once
#include <string>

#include <glm/vec3.hpp>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "screens/equations.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

enum class TweenerType { Position = 0, Scale = 1 };

class PimTweener : public eng::Component {
public:
    TweenerType selectedType = TweenerType::Position;
    glm::vec3 tweenBegin{0.0f};
    glm::vec3 tweenFinish{0.0f};
    // Game time of the current play's start.
    float startTime = 0.0f;
    float timetoFinishTween = 1.0f;
    // Seconds between a start and the movement.
    float delayTime = 0.0f;
    Ease ease = Ease::EaseOutBounce;
    eng::Transform* thisTransfrom = nullptr;
    int enabledCount = 0;
    // Position tweens: finish where the object stands, begin at (x * OutX, y * OutY, z).
    bool UseSlidersForPosition = true;
    float OutX = 1.0f;
    float OutY = 1.0f;
    // Begin at the local scale times ScaleAmount, finish at the local scale.
    bool useScaleAmount = false;
    float ScaleAmount = 0.0f;
    bool loopTween = false;
    // Scale tweens play this many times in a row (0 and 1 play once).
    int tweenRepeatCount = 0;
    int tweenRepeat = 0;
    // With tweenRepeatCount 1, the component disables itself once it has played.
    bool canDisableScript = false;
    // The completion message and its receiver (this object when none is set).
    std::string functionName = "OnComplete";
    eng::Handle<eng::GameObject> reciver;
    bool canSendMessageOnComplete = true;
    // Time since scene load of the last start.
    float lastTime = 0.0f;

    // Starts the tween over, unless the last start was less than 0.1 s ago.
    void beginTween();

    void OnEnable() override;
    void Start() override;
    void Update() override;

    ENG_METHODS(PimTweener, eng::Component, ENG_METHOD(PimTweener, beginTween))

private:
    void setup();
    void apply(const glm::vec3& v);
    bool mHasStarted = false;  // a first start has happened, so the restart guard applies
};
