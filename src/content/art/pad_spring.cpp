/*
 * Drives a pad's vertical stretch from its animator: the controller supplies the timing, and
 * Update turns progress through Launch into a scale.
 */
#include "content/art/pad_spring.h"

#include <cmath>

#include "platform/anim/animator.h"
#include "platform/anim/animator_controller_builder.h"
#include "platform/core/transform.h"

namespace content {

std::shared_ptr<const eng::AnimatorController> padAnimatorController() {
    // Built on the first call, then shared by all callers.
    static const std::shared_ptr<const eng::AnimatorController> controller = [] {
        eng::AnimatorControllerBuilder b;
        b.trigger("DoubleJumpTrigger");
        const auto ready = b.state("Base Layer", "Ready", {.length = 1.0f, .loop = true});
        const auto launch = b.state("Base Layer", "Launch", {.length = 0.45f});
        b.transition(ready, launch).onTrigger("DoubleJumpTrigger");
        b.transition(launch, ready).exitTime(1.0f);
        return b.build();
    }();
    return controller;
}

void PadSpring::Update() {
    eng::Animator* a = animator.get();
    eng::Transform* t = look.get();
    if (!a || !t) return;
    float stretch = 0.0f;
    if (a->isInState("Base Layer.Launch")) {
        // Up fast, then a small wobble down to rest.
        const float u = std::fmin(a->normalizedTime(), 1.0f);
        // At u = 0.25 this gives 0.675, at 0.75 it gives -0.225, and both ends are zero.
        stretch = std::sin(u * 3.14159265f * 2.0f) * (1.0f - u) * 0.9f;
    }
    t->setLocalScale({1.0f - 0.2f * stretch, 1.0f + stretch, 1.0f - 0.2f * stretch});
}

}  // namespace content
