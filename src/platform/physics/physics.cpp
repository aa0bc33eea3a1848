/*
 * Joins scene components to one process-wide collision world. Ray casts and contact updates first
 * push the poses of moved colliders into that world, then query it and cast the opaque owner
 * pointers it returns back to Collider, so whatever is added to this world must carry its Collider
 * as owner. Contact events are collected completely before the first callback runs, and each is
 * then told to both objects in turn.
 */
#include "platform/physics/physics.h"

#include <memory>

#include "platform/app/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/static_reset.h"
#include "platform/physics/collider.h"

namespace eng {

ENG_RESET_STATICS(&Physics::reset);
namespace {
std::unique_ptr<PhysicsWorld>& worldSlot() {
    static std::unique_ptr<PhysicsWorld> w;
    return w;
}
std::vector<Transform*>& movedScratch() {
    static std::vector<Transform*> v;
    return v;
}

// Only the receiving side must be active and alive; the state of the other side is not looked at
// here.
void tell(Collider* self, Collider* other, ContactKind kind) {
    GameObject* o = self->gameObject();
    if (!o->activeInHierarchy() || o->isDestroyed()) return;
    // Indexing and rereading the size each turn keeps the loop valid when a callback adds
    // components and the list reallocates.
    for (std::size_t k = 0; k < o->components().size(); ++k) {
        Component* c = o->components()[k].get();
        if (c->isDestroyed()) continue;
        switch (kind) {
            case ContactKind::TriggerEnter: c->OnTriggerEnter(other); break;
            case ContactKind::TriggerExit: c->OnTriggerExit(other); break;
            case ContactKind::CollisionEnter: c->OnCollisionEnter(Collision{other, other->gameObject()}); break;
            case ContactKind::CollisionExit: c->OnCollisionExit(Collision{other, other->gameObject()}); break;
        }
    }
}
}  // namespace

PhysicsWorld& Physics::world() {
    auto& w = worldSlot();
    if (!w) {
        w = std::make_unique<PhysicsWorld>();
    }
    return *w;
}

// A new world also voids all earlier collider ids and restores the default layer switches. The
// scratch list is emptied because it holds raw Transform pointers.
void Physics::reset() {
    worldSlot() = std::make_unique<PhysicsWorld>();
    movedScratch().clear();
}

void Physics::syncTransforms() {
    auto& moved = movedScratch();
    Transform::takeMovedWatched(moved);
    for (Transform* t : moved) {
        GameObject* o = t->gameObject();
        for (std::size_t k = 0; k < o->components().size(); ++k)
            if (auto* col = dynamic_cast<Collider*>(o->components()[k].get()))
                if (!col->isDestroyed() && col->isActiveAndEnabled()) col->syncPose();
    }
}

bool Physics::raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                      bool hitTriggers) {
    syncTransforms();
    RayHit r;
    if (!world().raycast(origin, direction, maxDistance, r, layerMask, hitTriggers)) return false;
    auto* c = static_cast<Collider*>(r.owner);
    hit = RaycastHit{c, c ? c->gameObject() : nullptr, r.point, r.normal, r.distance};
    // A hit on a collider without an owner counts as a miss, although hit has been written by
    // then.
    return c != nullptr;
}

void Physics::ignoreLayerCollision(int a, int b, bool ignore) { world().setLayerCollision(a, b, !ignore); }
// A layer outside the valid range reads as ignored, since layersCollide answers false for it.
bool Physics::getIgnoreLayerCollision(int a, int b) { return !world().layersCollide(a, b); }

PhysicsSystem& PhysicsSystem::instance() {
    static PhysicsSystem s;
    return s;
}

void PhysicsSystem::afterFixedStep() { dispatchContacts(); }

void PhysicsSystem::dispatchContacts() {
    Physics::syncTransforms();
    PhysicsWorld& w = Physics::world();
    // mEvents is refilled in place, so a callback must not call dispatchContacts while the loop
    // below walks it.
    w.updateContacts(mEvents);
    for (const ContactEvent& e : mEvents) {
        // A side that was destroyed since is gone: its component is being freed.
        if (!w.contains(e.a) || !w.contains(e.b)) continue;
        auto* a = static_cast<Collider*>(e.ownerA);
        auto* b = static_cast<Collider*>(e.ownerB);
        tell(a, b, e.kind);
        tell(b, a, e.kind);
    }
}

}  // namespace eng
