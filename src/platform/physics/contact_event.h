// Start or end of an overlap between two colliders, reported by PhysicsWorld::updateContacts.
// One event per pair: the receiver tells both sides. Exits carry the owners as they were when the
// pair last overlapped, so a removed collider still reports who it belonged to.
#pragma once
#include <cstdint>

#include "platform/physics/collider_desc.h"

namespace eng {

enum class ContactKind { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit };

struct ContactEvent {
    ContactKind kind = ContactKind::TriggerEnter;
    ColliderId a = 0;  // a < b
    ColliderId b = 0;
    void* ownerA = nullptr;
    void* ownerB = nullptr;
    uint32_t userDataA = 0;
    uint32_t userDataB = 0;
};

}  // namespace eng
