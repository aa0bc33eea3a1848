/*
 * Animates the cat by formula instead of by clips: the animator's current state and normalised
 * time pick a goal pose, and the result is written to the joints. Start takes the first goal as it
 * is. After that, LateUpdate moves the stored pose part of the way to the new goal each frame,
 * which blends one state into the next with no transition code. The pose functions keep no state
 * and depend only on their arguments, so the stored pose is the only thing carried between frames.
 */
#include "content/art/cat_poser.h"

#include <algorithm>
#include <cmath>

#include "content/art/cat_rig.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/math_util.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace content {
namespace {

using eng::Animator;

constexpr float kTwoPi = 6.28318531f;
constexpr float kPi = 3.14159265f;
// The order is relied on elsewhere: setLegs gives slots 0 and 1 the front pitch and 2 and 3 the
// back pitch, and apply treats even slots as left.
enum Leg { FL = 0, FR = 1, BL = 2, BR = 3 };

// The hashes are made from full state paths, layer name included, and must match the animator's
// spelling exactly; a path that matches nothing here falls through to the standing pose. The
// standing state is "Run 0", one suffix away from the running one.
constexpr uint32_t kIdle = Animator::stringToHash("Base Layer.Run 0");
constexpr uint32_t kRun = Animator::stringToHash("Base Layer.Run");
constexpr uint32_t kJump = Animator::stringToHash("Base Layer.Jump");
constexpr uint32_t kDoubleJump = Animator::stringToHash("Base Layer.Double_Jump");
constexpr uint32_t kRoll = Animator::stringToHash("Base Layer.Roll");
constexpr uint32_t kSlide = Animator::stringToHash("Base Layer.Slide");
constexpr uint32_t kLeftTurn = Animator::stringToHash("Base Layer.LeftTurn");
constexpr uint32_t kRightTurn = Animator::stringToHash("Base Layer.RightTurn");
constexpr uint32_t kLeftSideHit = Animator::stringToHash("Base Layer.LeftSideHit");
constexpr uint32_t kRightSideHit = Animator::stringToHash("Base Layer.RightSideHit");
constexpr uint32_t kHitLeft = Animator::stringToHash("Base Layer.HitLeft");
constexpr uint32_t kHitRight = Animator::stringToHash("Base Layer.HitRight");
constexpr uint32_t kFall = Animator::stringToHash("Base Layer.Fall");
constexpr uint32_t kCrashBack = Animator::stringToHash("Base Layer.CrashBack");
constexpr uint32_t kCarCrash = Animator::stringToHash("Base Layer.zhuangfei");
constexpr uint32_t kJetPackJump = Animator::stringToHash("Base Layer.JetPackJump");
constexpr uint32_t kJetPackFly = Animator::stringToHash("Base Layer.JetPackFly");
constexpr uint32_t kJetPackLand = Animator::stringToHash("Base Layer.JetPackLand");
// The roaming cat's own states.
constexpr uint32_t kWalk = Animator::stringToHash("Base Layer.Walk");
constexpr uint32_t kSit = Animator::stringToHash("Base Layer.Sit");
constexpr uint32_t kGroom = Animator::stringToHash("Base Layer.Groom");
constexpr uint32_t kLie = Animator::stringToHash("Base Layer.Lie");
constexpr uint32_t kLookAround = Animator::stringToHash("Base Layer.LookAround");

// Wraps a growing time into 0..1 so that a cycle repeats: 2.3 gives 0.3. Rounding down also keeps
// negative input in range, so -0.25 gives 0.75.
float fract(float x) { return x - std::floor(x); }
// Eases from 0 to 1 with a gentle start and stop, and holds the end values outside the range. A
// quarter of the way gives 0.0625 * 2.5 = 0.16, halfway gives 0.5. `from` and `to` must differ, or
// this divides by zero.
float smooth(float from, float to, float x) {
    const float t = eng::clamp01((x - from) / (to - from));
    return t * t * (3.0f - 2.0f * t);
}
// Height the body centre must drop by to lie on the ground.
constexpr float kLieDown = CatRig::kBodyRadius + 0.02f - CatRig::kSpin.y;

// A negative pitch swings a leg forwards and a positive one backwards, so (-85, 85) stretches the
// cat out and (85, -85) folds the legs under it.
void setLegs(CatPose& p, float front, float back) {
    p.legPitch = {front, front, back, back};
}

CatPose stand(float clock) {
    CatPose p;
    // One cycle lasts two seconds. The head uses half the angle, so it turns to one side and back
    // once per cycle, and since sin(pi) is 0 there is no jump when the cycle wraps.
    const float a = kTwoPi * fract(clock * 0.5f);
    p.tail = {-30.0f, 0.0f, 18.0f * std::sin(a)};
    p.head = {-5.0f, 15.0f * std::sin(0.5f * a), 0.0f};
    p.offset.y = 0.01f * std::sin(2.0f * a);
    return p;
}

// The gallop: pairs of legs swing in opposition, the back bobs, the tail waves.
CatPose gallop(float phase, float stride = 38.0f) {
    CatPose p;
    const float a = kTwoPi * phase;
    // Back legs run half a cycle behind the front ones. The extra 0.35 radians sets the second leg
    // of each pair about 6% of a cycle apart, so the two do not move as one.
    p.legPitch = {stride * std::sin(a), stride * std::sin(a + 0.35f), stride * std::sin(a + kPi),
                  stride * std::sin(a + kPi + 0.35f)};
    p.offset.y = 0.045f * std::fabs(std::sin(a));
    p.bodyPitch = 5.0f * std::cos(a);
    p.head.x = -4.0f * std::cos(a);
    p.tail = {-45.0f + 12.0f * std::sin(a), 0.0f, 8.0f * std::sin(0.5f * a)};
    return p;
}

CatPose lean(float nt, float side) {
    // Keeps the legs running during the turn, through 0.3 / 0.45, or two thirds, of a stride over
    // the whole state.
    CatPose p = gallop(fract(nt * 0.3f / 0.45f));
    // Rises from 0 to 1 at the middle and falls back to 0, so the lean starts and ends level.
    // Without the clamp, a time of 1.5 would give -1 and lean the cat the other way.
    const float s = std::sin(kPi * eng::clamp01(nt));
    p.lean = {0.0f, -14.0f * side * s, 22.0f * side * s};
    return p;
}

CatPose sideHit(float nt, float side) {
    CatPose p = gallop(fract(nt * 0.4f / 0.45f), 20.0f);
    const float s = std::sin(kPi * eng::clamp01(nt));
    p.lean.z = -18.0f * side * s;
    p.offset.x = 0.12f * side * s;
    // One and a half swings over the state, back at 0 when it ends.
    p.head.y = 30.0f * std::sin(3.0f * kPi * nt);
    p.earPitch = -25.0f;
    return p;
}

CatPose stumble(float nt, float side) {
    CatPose p = gallop(fract(nt * 0.5f), 25.0f);
    const float s = std::sin(kPi * eng::clamp01(nt));
    p.bodyPitch = 18.0f * s;
    p.lean.z = 12.0f * side * s;
    p.head.y = -25.0f * side * std::sin(2.0f * kPi * nt);
    return p;
}

// The walk: diagonal pairs, a small bob, the tail held high.
CatPose walk(float phase) {
    CatPose p;
    const float a = kTwoPi * phase;
    // The first and last slots share a phase and the middle two run half a cycle behind, which
    // pairs each front leg with the opposite back leg.
    p.legPitch = {24.0f * std::sin(a), 24.0f * std::sin(a + kPi), 24.0f * std::sin(a + kPi), 24.0f * std::sin(a)};
    p.offset.y = 0.015f * std::fabs(std::sin(2.0f * a));
    p.head = {-3.0f, 6.0f * std::sin(a), 0.0f};
    p.tail = {-12.0f + 5.0f * std::sin(a), 0.0f, 10.0f * std::sin(a)};
    return p;
}

// Sitting up: the body tilted back onto the folded hind legs, front legs straight.
CatPose sit(float clock) {
    CatPose p;
    p.bodyPitch = -35.0f;
    p.offset = {0.0f, -0.2f, -0.05f};
    setLegs(p, 35.0f, -55.0f);
    p.head = {30.0f, 0.0f, 0.0f};
    p.tail = {-105.0f, 0.0f, 25.0f + 8.0f * std::sin(clock * 1.5f)};
    return p;
}

// Loafing: flat on the ground, paws tucked, tail wrapped round, breathing.
CatPose lie(float clock) {
    CatPose p;
    // The legs are folded and shortened to 0.4 so that they do not reach through the ground at
    // this height.
    p.offset.y = kLieDown + 0.04f;
    setLegs(p, 90.0f, -90.0f);
    p.legLength = 0.4f;
    p.bodyScale = {1.0f, 1.0f + 0.03f * std::sin(clock * 2.0f), 1.0f};
    p.head = {12.0f, 0.0f, 0.0f};
    p.tail = {-95.0f, 0.0f, 60.0f};
    p.earPitch = -8.0f;
    return p;
}

}  // namespace

// Fields a case does not set keep CatPose's defaults. Looping states wrap the raw time with fract,
// while one-shot states use the clamped `k` or a clamping helper, so they hold their last pose if
// the animator stays past 1.
CatPose CatPoser::poseFor(uint32_t stateHash, float nt, float clock) {
    const float k = eng::clamp01(nt);
    CatPose p;
    switch (stateHash) {
        case kRun: return gallop(fract(nt));
        case kJump:
            setLegs(p, -45.0f, 50.0f);
            // The nose starts up and ends down: -18 at the start, -3 halfway and 12 at the end.
            p.bodyPitch = -18.0f + 30.0f * k;
            p.tail = {-75.0f, 0.0f, 0.0f};
            p.head.x = 10.0f * k - 5.0f;
            return p;
        case kDoubleJump:
            setLegs(p, 70.0f, -70.0f);
            p.legLength = 0.7f;
            // The somersault lies between 5% and 75% of the state. It ends on a full 360, which
            // looks the same as 0, so the next state can start from no flip without a visible
            // jump.
            p.flip = 360.0f * smooth(0.05f, 0.75f, nt);
            p.head.x = 30.0f;
            p.tail = {-100.0f, 0.0f, 0.0f};
            return p;
        case kRoll:
            // A tucked ball low enough to pass under the high bars, turning over once.
            setLegs(p, 85.0f, -85.0f);
            p.legLength = 0.45f;
            // Turns at an even speed: 180 degrees at 0.45, and complete from 0.9 on.
            p.flip = 360.0f * eng::clamp01(nt / 0.9f);
            p.offset.y = -0.24f;
            p.bodyScale = {1.05f, 1.05f, 0.72f};
            p.head.x = 45.0f;
            p.tail = {100.0f, 0.0f, 0.0f};
            p.earPitch = -30.0f;
            return p;
        case kSlide:
            setLegs(p, -85.0f, 85.0f);
            p.offset.y = -0.3f;
            p.head.x = -10.0f;
            p.tail = {-88.0f, 0.0f, 0.0f};
            p.earPitch = -35.0f;
            return p;
        case kLeftTurn: return lean(nt, 1.0f);
        case kRightTurn: return lean(nt, -1.0f);
        case kLeftSideHit: return sideHit(nt, 1.0f);
        case kRightSideHit: return sideHit(nt, -1.0f);
        case kHitLeft: return stumble(nt, 1.0f);
        case kHitRight: return stumble(nt, -1.0f);
        case kFall:
            setLegs(p, -30.0f, 25.0f);
            p.legSpread = {15.0f, 15.0f, 15.0f, 15.0f};
            p.bodyPitch = 10.0f;
            p.tail = {-10.0f, 0.0f, 0.0f};
            p.earPitch = -15.0f;
            return p;
        case kCrashBack: {
            // Knocked back and flat on its side, legs stiff.
            const float d = smooth(0.0f, 0.45f, nt);
            p.lean.z = 90.0f * d;
            p.offset = {0.0f, kLieDown * d, -0.35f * d};
            setLegs(p, -20.0f * d, 20.0f * d);
            p.legSpread = {10.0f * d, 10.0f * d, 10.0f * d, 10.0f * d};
            p.head.z = 20.0f * d;
            p.tail = {-40.0f - 50.0f * d, 0.0f, 0.0f};
            p.earPitch = -40.0f * d;
            return p;
        }
        case kCarCrash: {
            // Flung up and over backwards, landing on its back.
            const float d = smooth(0.0f, 0.7f, nt);
            // One and a half turns backwards, which leaves the cat upside down.
            p.flip = -540.0f * d;
            // The sine lifts the cat by up to 1.6 halfway through and is back at 0 at the end,
            // where only the drop to the ground remains.
            p.offset = {0.0f, 1.6f * std::sin(kPi * d) + kLieDown * d, -1.2f * d};
            // The legs open steadily to 40 degrees while a wave fades out on top, so the flailing
            // has stopped by the time the cat lands at 70% of the state.
            const float flail = 40.0f * d + 15.0f * std::sin(6.0f * kPi * k) * (1.0f - d);
            p.legSpread = {flail, flail, flail, flail};
            p.tail = {-90.0f, 0.0f, 0.0f};
            p.earPitch = -40.0f;
            return p;
        }
        case kJetPackJump:
            setLegs(p, 30.0f, -30.0f);
            p.offset.y = -0.12f * std::sin(kPi * k);
            p.earPitch = -20.0f;
            return p;
        case kJetPackFly: {
            // Front legs spread out like wings, back legs streaming behind.
            const float a = kTwoPi * fract(nt);
            setLegs(p, -75.0f, 80.0f);
            p.legSpread = {40.0f, 40.0f, 10.0f, 10.0f};
            p.tail = {-88.0f, 0.0f, 10.0f * std::sin(a)};
            p.head.x = -12.0f;
            p.earPitch = -45.0f;
            p.offset.y = 0.05f * std::sin(a);
            return p;
        }
        // A fixed pose; the movement into it comes from the easing in LateUpdate.
        case kJetPackLand:
            setLegs(p, -15.0f, 10.0f);
            p.legSpread = {25.0f, 25.0f, 5.0f, 5.0f};
            p.bodyPitch = -5.0f;
            p.tail = {-20.0f, 0.0f, 0.0f};
            p.earPitch = -10.0f;
            return p;
        case kWalk: return walk(fract(nt));
        case kSit: return sit(clock);
        case kGroom: {
            // Sitting, licking a raised front paw.
            p = sit(clock);
            p.legPitch[FL] = -75.0f;
            p.head = {45.0f + 8.0f * std::sin(clock * 9.0f), 30.0f, 0.0f};
            p.earPitch = -10.0f;
            return p;
        }
        case kLie: return lie(clock);
        case kLookAround:
            p = stand(clock);
            // Looks once to each side and is back at the middle when the state ends, while the
            // ears twitch twice.
            p.head = {-8.0f, 50.0f * std::sin(kTwoPi * k), 0.0f};
            p.earPitch = 10.0f * std::sin(kTwoPi * 2.0f * k);
            return p;
        case kIdle:
        default: return stand(clock);
    }
}

// With no animator the cat just stands, so it can still be shown without one.
CatPose CatPoser::target() const {
    const float clock = eng::Time::time();
    if (!animator) return poseFor(kIdle, 0.0f, clock);
    return poseFor(animator->currentStateFullPathHash(), animator->normalizedTime(), clock);
}

// Taken without easing, or the cat would visibly drift from the default pose into its first one.
void CatPoser::Start() {
    mPose = target();
    apply();
}

void CatPoser::LateUpdate() {
    const CatPose goal = target();
    // The share of the remaining distance covered this frame. The exponential makes the blend
    // independent of frame rate, as two half-length frames leave the same remainder as one full
    // frame. A rate times delta of 1 covers 63%; a delta of 0 covers nothing.
    const float f = 1.0f - std::exp(-followRate * eng::Time::deltaTime());
    auto ease = [f](auto& value, const auto& to) { value += (to - value) * f; };
    ease(mPose.offset, goal.offset);
    ease(mPose.lean, goal.lean);
    ease(mPose.bodyPitch, goal.bodyPitch);
    ease(mPose.bodyScale, goal.bodyScale);
    ease(mPose.head, goal.head);
    ease(mPose.tail, goal.tail);
    ease(mPose.earPitch, goal.earPitch);
    ease(mPose.legLength, goal.legLength);
    for (int i = 0; i < 4; ++i) {
        ease(mPose.legPitch[static_cast<std::size_t>(i)], goal.legPitch[static_cast<std::size_t>(i)]);
        ease(mPose.legSpread[static_cast<std::size_t>(i)], goal.legSpread[static_cast<std::size_t>(i)]);
    }
    // Copied, not eased: a finished somersault goes from 360 to 0, and easing that would spin the
    // cat backwards through a whole turn.
    mPose.flip = goal.flip;
    apply();
    animateProps(eng::Time::time());
}

// Joints that are not set are skipped, so a partly built rig still poses.
void CatPoser::apply() {
    const CatPose& p = mPose;
    if (spin) {
        // Added to the fixed rest position and not to the current one, so offsets never build up
        // from frame to frame.
        spin->setLocalPosition(CatRig::kSpin + p.offset);
        spin->setLocalEulerAngles({p.lean.x + p.flip, p.lean.y, p.lean.z});
    }
    if (body) {
        body->setLocalEulerAngles({p.bodyPitch, 0.0f, 0.0f});
        body->setLocalScale(p.bodyScale);
    }
    if (head) head->setLocalEulerAngles(p.head);
    if (tail) tail->setLocalEulerAngles(p.tail);
    // The call replaces all three angles, so the ears' outward tilt of 12 degrees has to be given
    // again each time.
    if (earLeft) earLeft->setLocalEulerAngles({p.earPitch, 0.0f, 12.0f});
    if (earRight) earRight->setLocalEulerAngles({p.earPitch, 0.0f, -12.0f});
    for (std::size_t i = 0; i < legs.size(); ++i) {
        if (!legs[i]) continue;
        // Left legs (even slots) spread towards -x, right ones towards +x.
        const float outwards = (i % 2 == 0) ? -p.legSpread[i] : p.legSpread[i];
        legs[i]->setLocalEulerAngles({p.legPitch[i], 0.0f, outwards});
        // Scaling along y shortens the leg towards its joint, which draws the paw up.
        legs[i]->setLocalScale({1.0f, p.legLength, 1.0f});
    }
}

// Props follow the clock directly and are not eased; inactive ones are left alone.
void CatPoser::animateProps(float clock) {
    if (flames && flames->activeInHierarchy())
        flames->transform()->setLocalScale({1.0f, 1.0f, 0.8f + 0.35f * std::fabs(std::sin(clock * 37.0f))});
    if (magnet && magnet->activeInHierarchy()) {
        // One turn every four seconds.
        magnet->transform()->setLocalEulerAngles({0.0f, 90.0f * clock, 0.0f});
        magnet->transform()->setLocalPosition({0.0f, 0.42f + 0.03f * std::sin(clock * 5.0f), 0.05f});
    }
    if (sparkle && sparkle->activeInHierarchy()) {
        sparkle->transform()->setLocalEulerAngles({0.0f, 360.0f * clock, 0.0f});
        // Pulses between 0.8 and 1.1; taking the absolute value doubles the beat of the sine.
        const float s = 0.8f + 0.3f * std::fabs(std::sin(clock * 12.0f));
        sparkle->transform()->setLocalScale(glm::vec3(s));
    }
}

}  // namespace content
