// Turns a pickup's model about its up axis and bobs it gently, so power-ups read as things to
// grab from far down the track. Visual only; the pickup's trigger volume does not move.
#pragma once
#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace eng {
class Transform;
}

namespace content {

class PickupSpinner : public eng::Component {
public:
    eng::Handle<eng::Transform> model;  // the child that carries the look
    float degreesPerSecond = 120.0f;
    float bobHeight = 0.12f;  // up and down from the model's rest height
    float bobPerSecond = 1.4f;

    void Start() override;
    void Update() override;

private:
    glm::vec3 rest{0.0f};
    float phase = 0.0f;
};

}  // namespace content
