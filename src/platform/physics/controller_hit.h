// One solid collider the character capsule ran into during a move. Each collider is reported at
// most once per move even when the slide meets it several times.
#pragma once
#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/physics/collider_desc.h"

namespace eng {

struct ControllerHit {
    ColliderId collider = 0;
    void* owner = nullptr;
    uint32_t userData = 0;
    glm::vec3 point{0.0f};          // approximate contact point on the touched collider
    glm::vec3 normal{0.0f};         // unit, from the touched collider towards the capsule
    glm::vec3 moveDirection{0.0f};  // unit direction of the requested move
    float moveLength = 0.0f;        // length of the requested move
};

}  // namespace eng
