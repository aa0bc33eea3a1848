#include "run/rotate_camera_on_acceleration.h"

#include <algorithm>

#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"

void rotateCameraOnAcceleration::Update() {
    const float wanted = 5.0f * eng::Input::acceleration().x;
    target += (wanted - target) * std::clamp(0.1f * eng::Time::deltaTime(), 0.0f, 1.0f);
    transform()->setLocalEulerAngles({-target, 5.0f * target, 0.0f});
}
