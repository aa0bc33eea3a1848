// The run camera rig on the main camera: swings from the menu view to the chase view at the start
// of a run, then follows the runner's "CameraTarget" with per-axis smoothing each physics step,
// with its own offsets during jet pack flight.
#pragma once
#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/static_reset.h"
#include "platform/core/routine.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

class PlayerController;

class PlayerCamera : public eng::Component {
public:
    enum class Cam { StartingCam = 0, NormalCam = 1, flyModeCam = 2, none = 3 };

    ENG_STATIC_INSTANCE(PlayerCamera, Static)

    eng::Handle<eng::Transform> targetTrans;  // the runner's "CameraTarget"; the runner may be replaced
    eng::Transform* thisTransform = nullptr;
    glm::vec3 offset{0.0f, 2.0f, 0.0f};
    glm::vec3 flyModeOffset{0.0f, 2.0f, 6.0f};
    float camChangeSpeedX = 0.1f;
    float camChangeSpeedY = 0.1f;
    float camChangeSpeedZ = 0.5f;
    float flyCamChangeY = 0.05f;
    float camPositionX = 0.0f;
    float camPositionY = 0.0f;
    float camPositionZ = -6.0f;
    Cam currentCam = Cam::NormalCam;
    eng::GameObject* uiCanvas = nullptr;

    // The entrance routine for `runner` (real time, about 0.96 s); the menu flow starts it when a
    // run starts, before it prepares the run.
    eng::Routine CameraReadyGo(PlayerController* runner);

    void Start() override;
    void FixedUpdate() override;

private:
    eng::Transform* Rig();
};
