/*
 * Drives idle motion from game time alone: nothing carries over between frames, so a late or
 * skipped frame leaves no error.
 */
#include "content/art/creature_wiggle.h"

#include <cmath>

#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace content {
namespace {
constexpr float kTwoPi = 6.28318531f;
}  // namespace

void CreatureWiggle::LateUpdate() {
    const float t = eng::Time::time();
    for (const Swing& s : swings)
        if (s.joint) s.joint->setLocalEulerAngles(s.rest + s.swing * std::sin(kTwoPi * (s.rate * t + s.phase)));
    // The absolute value folds the sine, giving two bobs per cycle.
    if (bobber)
        bobber->setLocalPosition(bobRest +
                                 glm::vec3(0.0f, bobHeight * std::fabs(std::sin(kTwoPi * bobRate * t)), 0.0f));
}

}  // namespace content
