// What a collider is made of: its shape in the owner's local space and how it takes part.
// The physics world copies these; the owner is an opaque pointer the world never dereferences.
#pragma once
#include <cstdint>

#include <glm/vec3.hpp>

namespace eng {

// 0 means "no collider"; a removed collider's id is never handed out again for the same slot
// until its generation counter wraps (4,096 reuses).
using ColliderId = uint32_t;

// Box: oriented by yaw only. Sphere and capsule: scaled by the largest axis. Capsule: vertical,
// and it is a character body (moveCharacter drives it and it counts as moving for contacts).
enum class ShapeType { Box, Sphere, Capsule };

struct ShapeDesc {
    ShapeType type = ShapeType::Box;
    glm::vec3 center{0.0f};  // local offset from the owner's position, before scale and yaw
    glm::vec3 size{1.0f};    // box edge lengths
    float radius = 0.5f;     // sphere and capsule
    float height = 2.0f;     // capsule, total including both caps; below 2 * radius it is a sphere
};

struct ColliderDesc {
    ShapeType type = ShapeType::Box;
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    float radius = 0.5f;
    float height = 2.0f;
    bool isTrigger = false;  // reports overlaps, blocks nothing
    bool isDynamic = false;  // moved by code every step: its overlaps are tracked for contact events
    int layer = 0;           // 0..31
    void* owner = nullptr;   // handed back in hits and events, never dereferenced
    uint32_t userData = 0;

    ShapeDesc shape() const { return {type, center, size, radius, height}; }
};

}  // namespace eng
