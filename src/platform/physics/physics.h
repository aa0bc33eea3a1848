// Scene-level physics: the process's collision world, ray casts that answer in components, layer
// switches, and the frame system that turns overlaps into trigger and collision callbacks after
// every fixed step. Rays ignore triggers unless asked.
#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/app/frame_system.h"
#include "platform/physics/contact_event.h"
#include "platform/physics/physics_world.h"

namespace eng {

class Collider;
class GameObject;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

class Physics {
public:
    static PhysicsWorld& world();
    // Nearest collider along the ray (direction need not be unit); false when nothing is hit.
    static bool raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance,
                        uint32_t layerMask = ~0u, bool hitTriggers = false);
    static void ignoreLayerCollision(int a, int b, bool ignore = true);
    static bool getIgnoreLayerCollision(int a, int b);
    // Brings every moved collider's pose up to date (queries call it themselves).
    static void syncTransforms();
    static void reset();
};

class PhysicsSystem : public FrameSystem {
public:
    static PhysicsSystem& instance();
    void afterFixedStep() override;
    // Runs the contact update now (tests, and the frame after each fixed step).
    void dispatchContacts();

private:
    std::vector<ContactEvent> mEvents;
};

}  // namespace eng
