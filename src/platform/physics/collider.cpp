/*
 * Keeps one physics world entry per component in step with its enabled state, pose, layer and
 * shape. The first enable adds the entry; disabling only switches it off, so the id lasts until
 * OnDestroy removes it. Setters store their value first and forward it only when an id exists,
 * since attach() reads the stored fields when it adds the entry.
 */
#include "platform/physics/collider.h"

#include "platform/core/game_object.h"
#include "platform/physics/physics.h"

namespace eng {

void Collider::attach() {
    PhysicsWorld& w = Physics::world();
    if (mId == 0) {
        const ShapeDesc s = shapeDesc();
        ColliderDesc d;
        d.type = s.type;
        d.center = s.center;
        d.size = s.size;
        d.radius = s.radius;
        d.height = s.height;
        d.isTrigger = mIsTrigger;
        d.isDynamic = mIsDynamic;
        d.layer = gameObject()->layer();
        d.owner = this;
        mLayer = d.layer;
        mId = w.add(d);
        // With no id there is nothing to watch or sync; the next enable tries to add again.
        if (mId == 0) return;
    } else {
        w.setEnabled(mId, true);
    }
    // The flag pairs each added watcher with one removal, even if attach() or detach() runs twice
    // in a row.
    if (!mWatching) {
        transform()->addPoseWatcher();
        mWatching = true;
    }
    // ColliderDesc carries no pose, and a disabled collider's transform may have moved, so both
    // paths push it.
    syncPose();
}

void Collider::detach() {
    if (mId != 0) Physics::world().setEnabled(mId, false);
    if (mWatching) {
        transform()->removePoseWatcher();
        mWatching = false;
    }
}

void Collider::syncPose() {
    if (mId == 0) return;
    PhysicsWorld& w = Physics::world();
    const Transform* t = transform();
    // A layer change reaches the world here, so it waits for the next sync.
    if (gameObject()->layer() != mLayer) {
        mLayer = gameObject()->layer();
        w.setLayer(mId, mLayer);
    }
    // Only yaw is passed on; pitch and roll don't tilt the shape.
    w.setPose(mId, t->position(), t->eulerAngles().y, t->lossyScale());
}

void Collider::shapeChanged() {
    if (mId != 0) Physics::world().setShape(mId, shapeDesc());
}

void Collider::setTrigger(bool trigger) {
    mIsTrigger = trigger;
    if (mId != 0) Physics::world().setTrigger(mId, trigger);
}

void Collider::setDynamic(bool dynamic) {
    mIsDynamic = dynamic;
    if (mId != 0) Physics::world().setDynamic(mId, dynamic);
}

void Collider::OnEnable() { attach(); }
void Collider::OnDisable() { detach(); }
void Collider::OnDestroy() {
    detach();
    if (mId != 0) {
        Physics::world().remove(mId);
        mId = 0;
    }
}

BoxCollider::BoxCollider(const BoxColliderDef& def) : mCenter(def.center), mSize(def.size) {
    mIsTrigger = def.isTrigger;
    mIsDynamic = def.isDynamic;
}
void BoxCollider::setCenter(glm::vec3 c) {
    mCenter = c;
    shapeChanged();
}
void BoxCollider::setSize(glm::vec3 s) {
    mSize = s;
    shapeChanged();
}
ShapeDesc BoxCollider::shapeDesc() const { return ShapeDesc{ShapeType::Box, mCenter, mSize, 0.5f, 2.0f}; }

SphereCollider::SphereCollider(const SphereColliderDef& def) : mCenter(def.center), mRadius(def.radius) {
    mIsTrigger = def.isTrigger;
    mIsDynamic = def.isDynamic;
}
void SphereCollider::setCenter(glm::vec3 c) {
    mCenter = c;
    shapeChanged();
}
void SphereCollider::setRadius(float r) {
    mRadius = r;
    shapeChanged();
}
ShapeDesc SphereCollider::shapeDesc() const { return ShapeDesc{ShapeType::Sphere, mCenter, glm::vec3(1.0f), mRadius, 2.0f}; }

}  // namespace eng
