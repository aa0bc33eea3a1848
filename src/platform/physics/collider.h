// Collider components: boxes, spheres and the character capsule, mirrored into the physics world
// while enabled on an active object. Poses follow the object's transform (position, yaw,
// scale); moving a transform is seen by the next query or contact update.
#pragma once
#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/physics/collider_desc.h"

namespace eng {

class GameObject;

struct BoxColliderDef {
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    bool isTrigger = false;
    bool isDynamic = false;  // moved by code every step (a thrown ball): tracked for contacts
};

struct SphereColliderDef {
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    bool isTrigger = false;
    bool isDynamic = false;
};

class Collider : public Component {
public:
    bool isTrigger() const { return mIsTrigger; }
    void setTrigger(bool trigger);
    bool isDynamic() const { return mIsDynamic; }
    void setDynamic(bool dynamic);
    ColliderId id() const { return mId; }
    // Pushes the transform's pose into the physics world now.
    void syncPose();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    virtual ShapeDesc shapeDesc() const = 0;
    void shapeChanged();
    bool mIsTrigger = false;
    bool mIsDynamic = false;

private:
    friend class PhysicsSystem;
    void attach();
    void detach();
    ColliderId mId = 0;
    int mLayer = 0;
    bool mWatching = false;
};

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(const BoxColliderDef& def);
    glm::vec3 center() const { return mCenter; }
    glm::vec3 size() const { return mSize; }
    void setCenter(glm::vec3 c);
    void setSize(glm::vec3 s);

protected:
    ShapeDesc shapeDesc() const override;

private:
    glm::vec3 mCenter{0.0f};
    glm::vec3 mSize{1.0f};
};

class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(const SphereColliderDef& def);
    glm::vec3 center() const { return mCenter; }
    float radius() const { return mRadius; }
    void setCenter(glm::vec3 c);
    void setRadius(float r);

protected:
    ShapeDesc shapeDesc() const override;

private:
    glm::vec3 mCenter{0.0f};
    float mRadius = 0.5f;
};

// What a character controller touched during a move (sent to the mover's components).
struct ControllerColliderHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    glm::vec3 moveDirection{0.0f};
    float moveLength = 0.0f;
};

// A dynamic collider touching a solid (sent to both sides' components).
struct Collision {
    Collider* collider = nullptr;  // the other side
    GameObject* gameObject = nullptr;
};

}  // namespace eng
