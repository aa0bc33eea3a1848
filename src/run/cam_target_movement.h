// Glides its object to a set local position at a fixed speed, then switches itself off.
// Placed on scene objects; nothing else refers to it.
#pragma once
#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace eng {
class Transform;
}

class camTargetMovement : public eng::Component {
public:
    glm::vec3 targetPosition{0.0f};  // local position to reach
    float speed = 1.0f;              // units per second of game time

    void Awake() override;
    void Update() override;

private:
    eng::Transform* thisTransform = nullptr;
};
