#include "content/art/dog_poser.h"

#include <cmath>

#include "content/art/dog_rig.h"
#include "platform/anim/animator.h"
#include "platform/core/math_util.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace content {
namespace {

using eng::Animator;

constexpr float kTwoPi = 6.28318531f;
constexpr float kPi = 3.14159265f;
constexpr uint32_t kRun = Animator::stringToHash(kDogRunState);
constexpr uint32_t kAttack = Animator::stringToHash(kDogAttackState);
constexpr uint32_t kBark = Animator::stringToHash(kDogBarkState);

float fract(float x) { return x - std::floor(x); }
float smooth(float from, float to, float x) {
    const float t = eng::clamp01((x - from) / (to - from));
    return t * t * (3.0f - 2.0f * t);
}

DogPose stand(float clock) {
    DogPose p;
    const float a = kTwoPi * fract(clock * 0.6f);
    p.head = {-8.0f, 10.0f * std::sin(0.5f * a), 0.0f};
    p.tail = {-55.0f, 0.0f, 25.0f * std::sin(2.0f * a)};
    p.jaw = 6.0f;
    return p;
}

// The bound: front pair then back pair, the back flexing, ears streaming, mouth open.
DogPose gallop(float phase) {
    DogPose p;
    const float a = kTwoPi * phase;
    p.legPitch = {46.0f * std::sin(a), 46.0f * std::sin(a + 0.4f), 44.0f * std::sin(a + kPi),
                  44.0f * std::sin(a + kPi + 0.4f)};
    p.offset.y = 0.07f * std::fabs(std::sin(a));
    p.bodyPitch = 6.0f * std::cos(a);
    p.head = {-6.0f * std::cos(a) - 4.0f, 0.0f, 0.0f};
    p.jaw = 14.0f + 4.0f * std::sin(2.0f * a);
    p.earPitch = 35.0f + 15.0f * std::sin(a);
    p.tail = {-45.0f + 10.0f * std::sin(a), 0.0f, 12.0f * std::sin(0.5f * a)};
    return p;
}

// Where the dog ends up after its lunge: beside the runner it caught, turned to bark at it, so
// the crashed cat stays in view.
constexpr float kBesideX = 0.9f;
constexpr float kBesideTurn = -28.0f;

// Crouches, springs forward with the front paws reaching and the jaws snapping, lands beside.
DogPose lunge(float nt) {
    DogPose p;
    const float crouch = smooth(0.0f, 0.25f, nt) * (1.0f - smooth(0.25f, 0.4f, nt));
    const float spring = smooth(0.25f, 0.5f, nt) * (1.0f - smooth(0.7f, 1.0f, nt));
    const float aside = smooth(0.3f, 0.9f, nt);
    p.offset = {kBesideX * aside, -0.12f * crouch + 0.18f * spring, -0.1f * crouch + 0.35f * spring};
    p.turn = kBesideTurn * aside;
    p.bodyPitch = 10.0f * crouch - 14.0f * spring;
    p.legPitch = {20.0f * crouch - 70.0f * spring, 20.0f * crouch - 62.0f * spring, -15.0f * crouch + 45.0f * spring,
                  -15.0f * crouch + 40.0f * spring};
    p.head = {-12.0f * spring + 8.0f * crouch, 0.0f, 0.0f};
    p.jaw = 6.0f + 32.0f * spring * (0.5f + 0.5f * std::sin(10.0f * kPi * nt));
    p.earPitch = 45.0f * spring - 10.0f * crouch;
    p.tail = {-80.0f, 0.0f, 0.0f};
    return p;
}

// Stands four-square, front paws planted forward, barking with a jerk of the head.
DogPose bark(float nt, float clock) {
    DogPose p;
    const float woof = std::pow(std::sin(kPi * fract(nt)), 6.0f);
    p.legPitch = {-12.0f, -12.0f, 8.0f, 8.0f};
    p.bodyPitch = 4.0f + 4.0f * woof;
    p.offset = {kBesideX, -0.04f, 0.06f * woof};
    p.turn = kBesideTurn;
    p.head = {-18.0f * woof + 4.0f, 0.0f, 0.0f};
    p.jaw = 5.0f + 34.0f * woof;
    p.earPitch = 15.0f * woof;
    p.tail = {-20.0f, 0.0f, 30.0f * std::sin(kTwoPi * fract(clock * 2.5f))};
    return p;
}

}  // namespace

DogPose DogPoser::poseFor(uint32_t stateHash, float nt, float clock) {
    switch (stateHash) {
        case kRun: return gallop(fract(nt));
        case kAttack: return lunge(eng::clamp01(nt));
        case kBark: return bark(nt, clock);
        default: return stand(clock);
    }
}

DogPose DogPoser::target() const {
    const float clock = eng::Time::time();
    if (!animator) return stand(clock);
    return poseFor(animator->currentStateFullPathHash(), animator->normalizedTime(), clock);
}

void DogPoser::Start() {
    mPose = target();
    apply();
}

void DogPoser::LateUpdate() {
    const DogPose goal = target();
    const float f = 1.0f - std::exp(-followRate * eng::Time::deltaTime());
    auto ease = [f](auto& value, const auto& to) { value += (to - value) * f; };
    ease(mPose.offset, goal.offset);
    ease(mPose.bodyPitch, goal.bodyPitch);
    ease(mPose.bodyRoll, goal.bodyRoll);
    ease(mPose.turn, goal.turn);
    ease(mPose.head, goal.head);
    ease(mPose.jaw, goal.jaw);
    ease(mPose.earPitch, goal.earPitch);
    ease(mPose.tail, goal.tail);
    for (std::size_t i = 0; i < 4; ++i) ease(mPose.legPitch[i], goal.legPitch[i]);
    apply();
}

void DogPoser::apply() {
    const DogPose& p = mPose;
    if (spin) {
        spin->setLocalPosition(DogRig::kSpin + p.offset);
        spin->setLocalEulerAngles({p.bodyPitch, p.turn, p.bodyRoll});
    }
    if (head) head->setLocalEulerAngles(p.head);
    if (jaw) jaw->setLocalEulerAngles({p.jaw, 0.0f, 0.0f});
    if (tail) tail->setLocalEulerAngles(p.tail);
    // Ears hang from their roots and swing out a little to the sides.
    if (earLeft) earLeft->setLocalEulerAngles({p.earPitch, 0.0f, -10.0f});
    if (earRight) earRight->setLocalEulerAngles({p.earPitch, 0.0f, 10.0f});
    for (std::size_t i = 0; i < legs.size(); ++i)
        if (legs[i]) legs[i]->setLocalEulerAngles({p.legPitch[i], 0.0f, 0.0f});
}

}  // namespace content
