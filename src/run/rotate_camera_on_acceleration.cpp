#include "run/rotate_camera_on_acceleration.h"

#include <algorithm>

#include "platform/core/math_util.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"

void rotateCameraOnAcceleration::Update() {
    const float wanted = 5.0f * eng::Input::acceleration().x;
    target += (wanted - target) * eng::clamp01(0.1f * eng::Time::deltaTime());
    transform()->setLocalEulerAngles({-target, 5.0f * target, 0.0f});
}
