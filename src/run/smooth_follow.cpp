/*
 * Eases yaw and height starting from the camera's own transform, which is the one place the
 * smoothed values live, and recomputes the horizontal distance exactly.
 */
#include "run/smooth_follow.h"

#include <algorithm>
#include <cmath>

#include "platform/core/math_util.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace Cat {
namespace {

// Interpolates angles in degrees along the shorter arc; the fraction is clamped to 0..1.
float lerpAngle(float from, float to, float f) {
    // fmod keeps the sign, so a turn from 350 to 10 gives -340, then 20: the short way round.
    float delta = std::fmod(to - from, 360.0f);
    if (delta < 0.0f) delta += 360.0f;
    if (delta > 180.0f) delta -= 360.0f;
    return from + delta * eng::clamp01(f);
}

}  // namespace

void SmoothFollow::LateUpdate() {
    if (!target) return;
    const float dt = eng::Time::deltaTime();
    const glm::vec3 targetPosition = target->position();
    const float wantedYaw = target->eulerAngles().y;
    const float wantedHeight = targetPosition.y + height;
    eng::Transform* self = transform();
    // With damping 3 and a 0.02 s frame, 6% of the remaining turn is taken.
    const float yaw = lerpAngle(self->eulerAngles().y, wantedYaw, rotationDamping * dt);
    const float h = self->position().y + (wantedHeight - self->position().y) * eng::clamp01(heightDamping * dt);
    const glm::quat turn = eng::Transform::fromEuler({0.0f, yaw, 0.0f});
    glm::vec3 p = targetPosition - turn * glm::vec3(0.0f, 0.0f, 1.0f) * distance;
    p.y = h;
    self->setPosition(p);
    self->lookAt(targetPosition);
}

}  // namespace Cat
