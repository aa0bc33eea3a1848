// The nearest collider a ray met. Rays that start inside a collider do not report it, so a
// probe cast from inside the character's own capsule sees what lies beyond.
#pragma once
#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/physics/collider_desc.h"

namespace eng {

struct RayHit {
    ColliderId collider = 0;
    void* owner = nullptr;
    uint32_t userData = 0;
    glm::vec3 point{0.0f};   // world position on the collider's surface
    glm::vec3 normal{0.0f};  // unit, pointing out of the collider
    float distance = 0.0f;   // from the ray origin, world units
};

}  // namespace eng
