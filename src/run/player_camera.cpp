/*
 * Moves the camera rig in two phases. CameraReadyGo blends it frame by frame from where it stands
 * to the chase pose and stores the final position in camPositionX, camPositionY and camPositionZ.
 * While the game is Playing, FixedUpdate eases those same three values toward the target that
 * CameraReadyGo looked up, so the follow starts from where the entrance ended, without a jump.
 */
#include "run/player_camera.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/app/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/math_util.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "run/game_controller.h"
#include "run/player_controller.h"

namespace {

const glm::vec3 kEntranceStartEuler{0.0f, -90.0f, 0.0f};
const glm::vec3 kChaseEuler{17.0f, 0.0f, 0.0f};
constexpr float kEntranceEndY = 2.85f;

// Linear interpolation with the fraction clamped to 0..1.
float lerp01(float a, float b, float f) { return a + (b - a) * eng::clamp01(f); }

}  // namespace

void PlayerCamera::Start() {
    registerInstance();
    if (!thisTransform) thisTransform = transform();
}

eng::Transform* PlayerCamera::Rig() { return thisTransform ? thisTransform : transform(); }

eng::Routine PlayerCamera::CameraReadyGo(PlayerController* runner) {
    targetTrans = runner ? runner->transform()->find("CameraTarget") : nullptr;
    eng::Log::info("targetTrans = " + (targetTrans ? targetTrans->gameObject()->name() : std::string()));
    eng::Transform* rig = Rig();
    float t = 0.0f;
    const glm::vec3 startPosition = rig->position();
    const glm::vec3 endPosition(0.0f, kEntranceEndY, camPositionZ);
    while (t < 1.0f) {
        // The rate runs from 0.25 per second at t = 0 to 2.75 at t = 0.5 and falls again toward 1.
        // Without the 0.05 the first step would be zero and the loop would never end.
        t += (0.5f - std::fabs(0.5f - t) + 0.05f) * eng::Time::unscaledDeltaTime() * 5.0f;
        // The angles use t unclamped, so the last step can overshoot slightly; the assignment of
        // kChaseEuler after the loop corrects that.
        rig->setEulerAngles(kEntranceStartEuler + (kChaseEuler - kEntranceStartEuler) * t);
        rig->setPosition(glm::mix(startPosition, endPosition, eng::clamp01(t)));
        co_await eng::WaitNextFrame{};
    }
    const glm::vec3 p = rig->position();
    camPositionX = p.x;
    camPositionY = p.y;
    camPositionZ = p.z;
    rig->setEulerAngles(kChaseEuler);
    if (uiCanvas) uiCanvas->setActive(true);
}

void PlayerCamera::FixedUpdate() {
    if (!GameController::Static || GameController::Static->currentGameState != GameState::Playing) return;
    if (!targetTrans) return;
    const glm::vec3 target = targetTrans->position();
    switch (currentCam) {
        case Cam::NormalCam:
            // Closes a fixed share of the gap per physics step: at 0.1, with the target at 2.5, x
            // goes 0, 0.25, 0.475. A different step length would therefore change how tightly the
            // camera follows.
            camPositionX = lerp01(camPositionX, target.x, camChangeSpeedX);
            camPositionY = lerp01(camPositionY, target.y + offset.y, camChangeSpeedY);
            camPositionZ = lerp01(camPositionZ, target.z, camChangeSpeedZ);
            Rig()->setPosition({camPositionX, camPositionY, camPositionZ});
            break;
        case Cam::flyModeCam:
            camPositionX = lerp01(camPositionX, target.x, camChangeSpeedX);
            camPositionY = lerp01(camPositionY, target.y + offset.y, flyCamChangeY);
            camPositionZ = lerp01(camPositionZ, target.z - flyModeOffset.z, camChangeSpeedZ);
            // The depth follows rigidly in flight; the smoothed depth still moves so the way back eases.
            Rig()->setPosition({camPositionX, camPositionY + flyModeOffset.y, target.z - flyModeOffset.z});
            break;
        case Cam::StartingCam:
        case Cam::none:
            break;
    }
}

