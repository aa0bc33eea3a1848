// Tuning of a PhysicsWorld, fixed at construction. The defaults suit a lane runner whose
// character moves at most a couple of units per fixed step among obstacles of a unit or so.
#pragma once
#include <cstdint>

namespace eng {

struct PhysicsWorldDef {
    float skinWidth = 0.01f;           // gap the character keeps from solids, world units
    int maxSlideIterations = 4;        // collide-and-slide passes per move
    float groundProbeDistance = 0.05f; // how far below the capsule support still counts as ground
    float groundMinNormalY = 0.7f;     // a contact this steep or flatter supports the capsule
    float cellSize = 4.0f;             // broad phase cell length along z
    uint32_t bucketCount = 512;        // broad phase ring size (rounded up to a power of two)
};

}  // namespace eng
