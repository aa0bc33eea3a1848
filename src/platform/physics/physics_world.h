// The game's collision world: yaw-oriented boxes, spheres and vertical character capsules, with
// collide-and-slide character moves, rays, triggers, layer switches and a broad phase along z.
// It knows nothing of scene objects (each collider carries an opaque owner) and does no dynamics:
// code moves everything. Deterministic; steady-state calls allocate nothing. Main thread only.
#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/physics/collider_desc.h"
#include "platform/physics/contact_event.h"
#include "platform/physics/controller_hit.h"
#include "platform/physics/move_result.h"
#include "platform/physics/physics_world_def.h"
#include "platform/physics/ray_hit.h"
#include "platform/physics/world_shape.h"
#include "platform/physics/z_bucket_grid.h"

namespace eng {

class PhysicsWorld {
public:
    static constexpr int kLayerCount = 32;

    explicit PhysicsWorld(const PhysicsWorldDef& def = {});

    // Adds a collider posed at the origin (no yaw, unit scale). Returns 0 and logs on a bad desc.
    ColliderId add(const ColliderDesc& desc);
    // The collider takes part in nothing from now on; overlaps it had end with an exit event at
    // the next updateContacts.
    void remove(ColliderId id);
    // False for 0, removed ids and ids from before a slot was reused.
    bool contains(ColliderId id) const;
    // The collider's current settings, or null for an unknown id. Valid until the next add().
    const ColliderDesc* find(ColliderId id) const;

    // World pose of the owner: the shape's local centre and size are scaled, turned by yaw
    // (degrees about +y), then moved to position.
    void setPose(ColliderId id, glm::vec3 position, float yawDegrees, glm::vec3 scale = glm::vec3(1.0f));
    // The owner position last set or reached by moveCharacter.
    glm::vec3 position(ColliderId id) const;
    // New shape, kept at the current pose; takes effect for the next query.
    void setShape(ColliderId id, const ShapeDesc& shape);
    // A disabled collider takes part in nothing, as if removed, but keeps its id and settings.
    // Disabling also ends its open overlaps with exit events at the next updateContacts.
    void setEnabled(ColliderId id, bool enabled);
    // Flags and layer as in ColliderDesc; seen by the next query or contact update.
    void setTrigger(ColliderId id, bool isTrigger);
    void setDynamic(ColliderId id, bool isDynamic);
    void setLayer(ColliderId id, int layer);

    // Moves a capsule by `motion` (world units), sliding along the solids it meets (triggers and
    // switched-off layers are passed through). hitsOut is cleared, then gets each collider touched
    // during this move once, in the order first met. The pose follows the capsule.
    MoveResult moveCharacter(ColliderId capsule, glm::vec3 motion, std::vector<ControllerHit>& hitsOut);

    // Nearest collider along the ray within maxDistance (world units; direction need not be unit).
    // Colliders the ray starts inside are not reported. layerMask has one bit per layer.
    bool raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RayHit& out,
                 uint32_t layerMask = ~0u, bool hitTriggers = false) const;

    // Run after the fixed step's moves. out is cleared, then gets the overlaps that started or ended
    // since the last call, once each, ordered by collider id pair. Tracked pairs: a trigger with any
    // collider when either side is dynamic or a capsule; two solids when either is dynamic (these
    // count when within the skin width). Layer switches apply to both.
    void updateContacts(std::vector<ContactEvent>& out);

    // Whether layers a and b (0..31) meet; symmetric, all pairs meet by default.
    void setLayerCollision(int a, int b, bool collide);
    bool layersCollide(int a, int b) const;

    // Colliders added and not removed, enabled or not.
    size_t colliderCount() const { return mLiveCount; }
    // With no collider left, forgets every slot, so new colliders get the ids a fresh world gives
    // (contacts come ordered by id: a run rebuilt on an empty world meets them in the same order
    // as in a fresh process). False, changing nothing, while any collider is there.
    bool renumberIfEmpty();

private:
    struct Collider {
        ColliderId id = 0;  // 0 while the slot is free
        uint32_t generation = 0;
        ColliderDesc desc;
        bool enabled = true;
        glm::vec3 position{0.0f};
        float yawDegrees = 0.0f;
        glm::vec3 scale{1.0f};
        WorldShape shape;
    };
    // What broad phase candidates are filtered on, packed apart so rejects touch little memory.
    struct Hot {
        glm::vec3 boundsMin{0.0f};
        glm::vec3 boundsMax{0.0f};
        uint32_t layerBit = 0;  // 1 << layer; 0 while the slot is free or the collider disabled
        bool trigger = false;
        bool driver = false;  // a capsule or dynamic: its overlaps are looked for
    };
    struct Pair {
        uint64_t key = 0;  // lower id in the high half
        bool trigger = false;
        void* ownerA = nullptr;
        void* ownerB = nullptr;
        uint32_t userDataA = 0;
        uint32_t userDataB = 0;
    };
    struct Sweep {
        float t = 0.0f;
        glm::vec3 normal{0.0f};
        uint32_t slot = 0;
    };

    // Null for an unknown or stale id; callers log it with their own action named.
    Collider* lookup(ColliderId id);
    const Collider* lookup(ColliderId id) const;
    void refresh(uint32_t slot);
    void syncHot(uint32_t slot);
    void updateDriver(uint32_t slot);
    bool sweep(const WorldShape& body, glm::vec3 center, glm::vec3 dir, float length, Sweep& best) const;
    void depenetrate(const WorldShape& body, glm::vec3& center, glm::vec3 motion, std::vector<ControllerHit>& hits,
                     MoveResult& result);
    void recordHit(uint32_t slot, const WorldShape& body, glm::vec3 center, glm::vec3 normal, glm::vec3 motion,
                   std::vector<ControllerHit>& hits, MoveResult& result) const;
    static int sanitizeLayer(int layer, const char* action);
    static bool pairLess(const Pair& x, const Pair& y);

    PhysicsWorldDef mDef;
    std::vector<Collider> mColliders;
    std::vector<Hot> mHot;  // parallel to mColliders
    std::vector<uint32_t> mFreeSlots;
    std::vector<uint32_t> mDrivers;     // slots of capsules and dynamic colliders, ascending
    std::vector<uint32_t> mCandidates;  // scratch for moveCharacter
    std::vector<Pair> mPreviousPairs;
    std::vector<Pair> mCurrentPairs;
    ZBucketGrid mGrid;
    uint32_t mLayerMasks[kLayerCount];
    size_t mLiveCount = 0;
};

}  // namespace eng
