/*
 * Advances the enabled animators once a frame and passes their animation events to their objects
 * as messages. Enabling lists an animator and disabling or destroying it unlists it; its mIndex
 * holds its slot, or -1 while unlisted. Removal only empties the slot, and the next pass closes
 * the gaps.
 */
#include "platform/anim/animator.h"

#include <string>

#include "platform/app/engine.h"
#include "platform/app/frame_loop.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/static_reset.h"
#include "platform/core/time.h"

namespace eng {

ENG_RESET_STATICS(&AnimationSystem::reset);

void Animator::onAnimationEvent(std::string_view method) {
    if (gameObject()->sendMessage(MethodName::fromData(method)) == 0)
        ENG_WARN_ONCE("animator: event '", method, "' has no receiver on '", gameObject()->name(), "'");
}

void Animator::OnEnable() { AnimationSystem::instance().add(this); }
void Animator::OnDisable() { AnimationSystem::instance().remove(this); }
// Does nothing if OnDisable already unlisted it, since mIndex is then -1.
void Animator::OnDestroy() { AnimationSystem::instance().remove(this); }

namespace {
AnimationSystem* gAnimation = nullptr;
}

AnimationSystem& AnimationSystem::instance() {
    if (!gAnimation) {
        gAnimation = new AnimationSystem();
    }
    return *gAnimation;
}

void AnimationSystem::add(Animator* a) {
    if (a->mIndex >= 0) return;
    a->mIndex = static_cast<int>(mAnimators.size());
    mAnimators.push_back(a);
}

void AnimationSystem::remove(Animator* a) {
    if (a->mIndex < 0) return;
    // Keep the order: events of one animator may disable another during the pass.
    const int i = a->mIndex;
    mAnimators[i] = nullptr;
    a->mIndex = -1;
}

void AnimationSystem::animate() {
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    // Indexing with a fresh size() survives an add during the pass, which may reallocate the list;
    // the newcomer still advances this frame.
    for (std::size_t i = 0; i < mAnimators.size(); ++i) {
        Animator* a = mAnimators[i];
        if (a) a->advance(a->unscaledTime ? unscaled : scaled);
    }
    // Close the gaps left by removals.
    std::size_t w = 0;
    // With A, null, C, C moves to slot 1, its mIndex becomes 1 and the size 2.
    for (std::size_t r = 0; r < mAnimators.size(); ++r) {
        if (!mAnimators[r]) continue;
        mAnimators[w] = mAnimators[r];
        mAnimators[w]->mIndex = static_cast<int>(w);
        ++w;
    }
    mAnimators.resize(w);
}

void AnimationSystem::reset() {
    if (!gAnimation) return;
    // Without this, add() would refuse a surviving animator as already listed.
    for (Animator* a : gAnimation->mAnimators)
        if (a) a->mIndex = -1;
    gAnimation->mAnimators.clear();
}

}  // namespace eng
