/*
 * Steps the local position straight towards targetPosition each frame, disabling the component on
 * arrival.
 */
#include "run/cam_target_movement.h"

#include <glm/geometric.hpp>

#include "platform/core/time.h"
#include "platform/core/transform.h"

void camTargetMovement::Awake() { thisTransform = transform(); }

void camTargetMovement::Update() {
    const glm::vec3 p = thisTransform->localPosition();
    const glm::vec3 toTarget = targetPosition - p;
    const float step = speed * eng::Time::deltaTime();
    const float remaining = glm::length(toTarget);
    // Landing exactly on the target avoids overshoot and a division by zero, and lets the equality
    // test below succeed.
    const glm::vec3 next = remaining <= step || remaining == 0.0f ? targetPosition : p + toTarget / remaining * step;
    thisTransform->setLocalPosition(next);
    if (next == targetPosition) setEnabled(false);
}
