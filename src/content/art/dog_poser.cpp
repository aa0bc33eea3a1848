/*
 * Turns the animator's state and normalized time into a goal pose, eases the kept pose mPose
 * towards it and writes that to the joints. The sideways step has its own eased value, mAside, and
 * moves the model's root instead.
 */
#include "content/art/dog_poser.h"

#include <cmath>

#include "content/art/dog_art.h"
#include "platform/anim/animator.h"
#include "platform/core/math_util.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace content {
namespace {

constexpr uint32_t kRun = eng::Animator::stringToHash(kDogRunState);
constexpr uint32_t kAttack = eng::Animator::stringToHash(kDogAttackState);
// Where the attack ends up: beside the runner and turned in towards it.
constexpr float kBesideX = 0.9f;
constexpr float kBesideTurn = -28.0f;

float smooth(float from, float to, float x) {
    const float t = eng::clamp01((x - from) / (to - from));
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

art::ArtPose DogPoser::target(uint32_t state, float nt, float clock) const {
    // One stride per pass of the run clip.
    if (state == kRun) return dog_art::dogRunPose(nt);
    if (state == kAttack) return dog_art::dogAttackPose(nt, clock);
    return dog_art::dogIdlePose(clock);
}

void DogPoser::Start() {
    // Starts on the goal pose itself, so the first frame doesn't ease in from the default pose.
    if (animator) mPose = target(animator->currentStateFullPathHash(), animator->normalizedTime(), eng::Time::time());
    art::applyArtPose(parts, mPose, joints);
}

void DogPoser::LateUpdate() {
    const uint32_t state = animator ? animator->currentStateFullPathHash() : 0u;
    const float nt = animator ? animator->normalizedTime() : 0.0f;
    const art::ArtPose goal = target(state, nt, eng::Time::time());
    // The exponential makes the easing independent of frame rate: at a followRate of 20, a frame
    // of 1/60 s closes about 28 percent of the gap.
    const float f = 1.0f - std::exp(-followRate * eng::Time::deltaTime());
    for (std::size_t i = 0; i < static_cast<std::size_t>(parts.count); ++i) {
        mPose.turn[i] += (goal.turn[i] - mPose.turn[i]) * f;
        mPose.move[i] += (goal.move[i] - mPose.move[i]) * f;
    }
    art::applyArtPose(parts, mPose, joints);

    // Outside the attack the goal is 0, so the dog eases back to modelRest rather than jumping.
    const float aside = state == kAttack ? smooth(0.3f, 0.9f, nt) : 0.0f;
    mAside += (aside - mAside) * f;
    if (model) {
        model->setLocalPosition(modelRest + glm::vec3(kBesideX * mAside, 0.0f, 0.0f));
        model->setLocalEulerAngles({0.0f, kBesideTurn * mAside, 0.0f});
    }
}

}  // namespace content
