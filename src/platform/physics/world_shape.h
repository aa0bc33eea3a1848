// A collider in world space, in one form for every shape: a yaw-oriented box core grown by a
// radius. A box has radius 0, a sphere a point core, a capsule a vertical segment core. Because
// cores are boxes turned about +y only, two shapes combine into one grown box in either's frame.
#pragma once
#include <glm/vec3.hpp>

#include "platform/physics/collider_desc.h"

namespace eng {

struct WorldShape {
    ShapeType type = ShapeType::Box;
    glm::vec3 center{0.0f};
    glm::vec3 core{0.0f};  // half extents of the box core along the shape's own axes
    float radius = 0.0f;   // grows the core on every side
    float cosYaw = 1.0f;
    float sinYaw = 0.0f;

    // World direction or offset into the shape's own axes, and back.
    glm::vec3 toLocal(glm::vec3 world) const;
    glm::vec3 toWorld(glm::vec3 local) const;
    // Half extents of the world-aligned bounding box around center.
    glm::vec3 boundsHalf() const;
};

// Local centre and size are scaled, turned by yaw (degrees, about +y), then moved to position.
WorldShape makeWorldShape(const ShapeDesc& shape, glm::vec3 position, float yawDegrees, glm::vec3 scale);

// Signed distance from p to the box [-half, half]; normal gets the unit outward direction.
float boxDistance(glm::vec3 p, glm::vec3 half, glm::vec3& normal);

// True when the shapes are no more than `margin` apart (touching counts).
bool shapesOverlap(const WorldShape& a, const WorldShape& b, float margin);

// Ray p + t * dir (unit dir, 0 <= t <= maxT) against the points within `radius` of the box
// [-half, half]. p must lie outside that set. Gives the first t and the outward unit normal.
bool rayRoundedBox(glm::vec3 p, glm::vec3 dir, glm::vec3 half, float radius, float maxT, float& t,
                   glm::vec3& normal);

}  // namespace eng
