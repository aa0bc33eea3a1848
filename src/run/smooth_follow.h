// A damped follow camera: keeps `distance` behind its target at `height` above it, easing its
// yaw (along the shorter arc) and height per frame, then looks at the target. Runs late in the
// frame, after everything else has moved. Not used by other components.
#pragma once
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace eng {
class Transform;
}

namespace Cat {

class SmoothFollow : public eng::Component {
public:
    eng::Handle<eng::Transform> target;  // nothing happens while unset or once it is destroyed
    float distance = 10.0f;              // world units behind the target
    float height = 5.0f;                 // world units above the target
    float rotationDamping = 3.0f;        // per second
    float heightDamping = 2.0f;          // per second

    void LateUpdate() override;
};

}  // namespace Cat
