/*
 * A play is kept as a start time and two end values. setup() works out the ends from the object's
 * present position or scale, beginTween() stamps the start, and Update() places the object from
 * the clock. The first activation leaves setup to Start; later ones run it from OnEnable.
 */
#include "screens/pim_tweener.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace {
// Restarts closer together than this are one start (a panel switched off and on in a flurry).
constexpr float kRestartGuard = 0.1f;
}  // namespace

void PimTweener::OnEnable() {
    tweenRepeat = tweenRepeatCount;
    thisTransfrom = transform();
    if (enabledCount == 0) {
        enabledCount = 1;  // Start sets the first play up
        return;
    }
    setup();
    ++enabledCount;
}

void PimTweener::Start() { setup(); }

void PimTweener::setup() {
    if (!thisTransfrom) thisTransfrom = transform();
    if (selectedType == TweenerType::Position && UseSlidersForPosition) {
        const glm::vec3 p = thisTransfrom->position();
        tweenFinish = p;
        // Measured from the world origin: with OutX 0.5 an object resting at x 200 begins at x
        // 100, and a factor of 1 leaves its axis still.
        tweenBegin = glm::vec3(p.x * OutX, p.y * OutY, p.z);
        // Waiting out a delay at the start, not at the resting place.
        if (delayTime != 0.0f) thisTransfrom->setPosition(tweenBegin);
    } else {
        UseSlidersForPosition = false;
    }
    if (useScaleAmount) {
        const glm::vec3 s = thisTransfrom->localScale();
        tweenBegin = s * ScaleAmount;
        tweenFinish = s;
    }
    beginTween();
}

void PimTweener::beginTween() {
    const float now = eng::Time::timeSinceLevelLoad();
    if (mHasStarted && now - lastTime < kRestartGuard) return;
    mHasStarted = true;
    lastTime = now;
    startTime = eng::Time::time();
    canSendMessageOnComplete = true;
}

void PimTweener::apply(const glm::vec3& v) {
    if (selectedType == TweenerType::Position) thisTransfrom->setPosition(v);
    else thisTransfrom->setLocalScale(v);
}

void PimTweener::Update() {
    if (!thisTransfrom) return;
    const glm::vec3 change = tweenFinish - tweenBegin;
    // A zero duration holds the object at its finish and returns before any repeat, message or
    // self-disabling.
    if (timetoFinishTween == 0.0f) {
        apply(tweenFinish);
        return;
    }
    const float now = eng::Time::time();
    const float moveFrom = startTime + delayTime;
    // With start 10, delay 0.5 and duration 1, nothing moves up to 10.5, easing runs to 11.5, and
    // later frames land here.
    if (now > moveFrom + timetoFinishTween) {
        apply(tweenFinish);
        if (loopTween) beginTween();
        if (tweenRepeat >= 2 && selectedType == TweenerType::Scale) {
            beginTween();
            tweenRepeat -= 1;
        }
        // A finished tween comes through here every frame, so the flag stops the message from
        // repeating.
        if (canSendMessageOnComplete) {
            if (!reciver) reciver = gameObject();
            reciver->sendMessage(eng::MethodName::fromData(functionName));
            canSendMessageOnComplete = false;
        }
        if (canDisableScript && tweenRepeatCount == 1) setEnabled(false);
    } else if (now > moveFrom) {
        apply(Equations::ChangeVector(now - moveFrom, tweenBegin, change, timetoFinishTween, ease));
    }
}
