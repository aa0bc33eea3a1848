// The character controller: a vertical capsule moved by code with collide-and-slide. Each move
// reports the colliders it touched once each through OnControllerColliderHit on the mover's
// components, and leaves a grounded flag until the next move.
#pragma once
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/controller_hit.h"

namespace eng {

struct CharacterControllerDef {
    glm::vec3 center{0.0f, 1.0f, 0.0f};
    float height = 2.0f;
    float radius = 0.5f;
};

enum CollisionFlags : unsigned { CollidedNone = 0, CollidedSides = 1, CollidedAbove = 2, CollidedBelow = 4 };

class CharacterController : public Collider {
public:
    CharacterController() = default;
    explicit CharacterController(const CharacterControllerDef& def);

    glm::vec3 center() const { return mCenter; }
    float height() const { return mHeight; }
    float radius() const { return mRadius; }
    void setCenter(glm::vec3 c);
    void setHeight(float h);
    void setRadius(float r);

    // Moves by `motion` (world units) and returns what the move ran into.
    unsigned move(glm::vec3 motion);
    bool isGrounded() const { return mGrounded; }
    unsigned collisionFlags() const { return mFlags; }

protected:
    ShapeDesc shapeDesc() const override;

private:
    glm::vec3 mCenter{0.0f, 1.0f, 0.0f};
    float mHeight = 2.0f;
    float mRadius = 0.5f;
    bool mGrounded = false;
    unsigned mFlags = 0;
    std::vector<ControllerHit> mHits;
};

}  // namespace eng
