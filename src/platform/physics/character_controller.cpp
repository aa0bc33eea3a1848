/*
 * Moves a capsule through the physics world and reports what it hit to the mover's components. The
 * world works out the motion; the resulting position, grounded state and flags are stored before
 * the hooks run, so a hook reads the new values. The setters send a new shape to the world only
 * when the value differs.
 */
#include "platform/physics/character_controller.h"

#include "platform/core/game_object.h"
#include "platform/physics/physics.h"

namespace eng {

CharacterController::CharacterController(const CharacterControllerDef& def)
    : mCenter(def.center), mHeight(def.height), mRadius(def.radius) {}

void CharacterController::setCenter(glm::vec3 c) {
    if (c == mCenter) return;
    mCenter = c;
    shapeChanged();
}
void CharacterController::setHeight(float h) {
    if (h == mHeight) return;
    mHeight = h;
    shapeChanged();
}
void CharacterController::setRadius(float r) {
    if (r == mRadius) return;
    mRadius = r;
    shapeChanged();
}

ShapeDesc CharacterController::shapeDesc() const {
    return ShapeDesc{ShapeType::Capsule, mCenter, glm::vec3(1.0f), mRadius, mHeight};
}

unsigned CharacterController::move(glm::vec3 motion) {
    if (id() == 0 || !isActiveAndEnabled()) return CollidedNone;
    Physics::syncTransforms();
    PhysicsWorld& w = Physics::world();
    const MoveResult r = w.moveCharacter(id(), motion, mHits);
    transform()->setPosition(r.position);
    mGrounded = r.grounded;
    // Flags combine: a move that ends grounded against a wall gives 1 | 4 = 5.
    mFlags = (r.touchedSides ? CollidedSides : 0u) | (r.touchedAbove ? CollidedAbove : 0u) |
             (r.grounded ? CollidedBelow : 0u);
    // Hooks may move or destroy things; the hit list is ours until the next move.
    GameObject* self = gameObject();
    for (std::size_t i = 0; i < mHits.size(); ++i) {
        const ControllerHit& h = mHits[i];
        // An earlier hook may have removed this collider, so its id is checked before the owner
        // pointer is used.
        if (!w.contains(h.collider)) continue;
        auto* other = static_cast<Collider*>(h.owner);
        ControllerColliderHit hit{other, other->gameObject(), h.point, h.normal, h.moveDirection, h.moveLength};
        // Indexed, with the size reread each pass, because a hook may add components and
        // invalidate iterators.
        for (std::size_t k = 0; k < self->components().size(); ++k) {
            Component* c = self->components()[k].get();
            if (!c->isDestroyed()) c->OnControllerColliderHit(hit);
        }
        if (self->isDestroyed()) break;
    }
    return mFlags;
}

}  // namespace eng
