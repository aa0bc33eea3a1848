/*
 * Eases the camera's pitch and yaw towards the device's sideways tilt, yaw turning five times as
 * far as pitch.
 */
#include "run/rotate_camera_on_acceleration.h"

#include <algorithm>

#include "common/player_settings.h"

#include "platform/core/math_util.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"

void rotateCameraOnAcceleration::Update() {
    // Reduced motion: the view stays level, whatever the phone's tilt.
    const float wanted = PlayerSettings::reducedMotion() ? 0.0f : 5.0f * eng::Input::acceleration().x;
    // Levels the view at once instead of easing it back.
    if (PlayerSettings::reducedMotion()) target = 0.0f;
    // The clamp stops a very long frame from overshooting.
    target += (wanted - target) * eng::clamp01(0.1f * eng::Time::deltaTime());
    transform()->setLocalEulerAngles({-target, 5.0f * target, 0.0f});
}
