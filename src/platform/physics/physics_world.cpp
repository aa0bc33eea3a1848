/*
 * Keeps colliders in numbered slots and works out how far a capsule can slide, what a ray meets
 * first and which overlaps began or ended. A change to a collider must be followed by its derived
 * data: refresh rebuilds the world shape, bounds and grid entry, while syncHot and updateDriver
 * renew the filter flags. Queries narrow down in the same order, from the grid's z range to the
 * bounds and flags in mHot to an exact test. That test treats a shape as a box core grown by a
 * radius, which lets one set of distance routines serve all shape types.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "platform/core/log.h"

namespace eng {
namespace {
// An id holds slot + 1 in its low 20 bits and the slot's generation in the 12 bits above. Slot 4
// in generation 3 gives (3 << 20) | 5 = 3145733. The + 1 keeps 0 free to mean no collider.
constexpr uint32_t kIndexBits = 20;
constexpr uint32_t kIndexMask = (1u << kIndexBits) - 1;
constexpr uint32_t kGenerationMask = (1u << (32 - kIndexBits)) - 1;
// A move this short is treated as no move at all.
constexpr float kMinMove = 1e-6f;
// A sweep that starts within the skin only blocks motion heading into the surface by more than
// this (cosine); motion along the surface must not stall on rounding noise.
constexpr float kInward = 1e-4f;
// Rays longer than this are cut; no track is anywhere near as long.
constexpr float kLongestRay = 1e6f;

bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Keeps a shape usable: non-finite values reject it, negative sizes are clamped to zero.
bool sanitizeShape(ShapeDesc& s, const char* action) {
    // Runs before the clamp below, because comparisons with NaN are false and would let it through
    // as a valid size.
    ENG_CHECK(finite(s.center) && finite(s.size) && std::isfinite(s.radius) && std::isfinite(s.height), false,
              "physics: non-finite shape rejected (", action, ")");
    ENG_CHECK(s.type == ShapeType::Box || s.type == ShapeType::Sphere || s.type == ShapeType::Capsule, false,
              "physics: unknown shape type rejected (", action, ")");
    if (s.size.x < 0.0f || s.size.y < 0.0f || s.size.z < 0.0f || s.radius < 0.0f || s.height < 0.0f) {
        ENG_WARN_ONCE("physics: negative shape size clamped to zero (", action, ")");
        s.size = glm::max(s.size, glm::vec3(0.0f));
        s.radius = std::max(s.radius, 0.0f);
        s.height = std::max(s.height, 0.0f);
    }
    return true;
}

void applyShape(ColliderDesc& d, const ShapeDesc& s) {
    d.type = s.type;
    d.center = s.center;
    d.size = s.size;
    d.radius = s.radius;
    d.height = s.height;
}

// Bounds that merely touch count as meeting, so the exact test gets to decide those cases.
bool boundsMeet(glm::vec3 aMin, glm::vec3 aMax, glm::vec3 bMin, glm::vec3 bMax) {
    return aMin.x <= bMax.x && bMin.x <= aMax.x && aMin.y <= bMax.y && bMin.y <= aMax.y && aMin.z <= bMax.z &&
           bMin.z <= aMax.z;
}

// Nearest point of [lo, hi] in [-half, half]: the middle of their overlap, or the closer end.
float nearestInRange(float lo, float hi, float half) {
    // With half = 1, the range [-3, -2] gives -1, and [-0.5, 1.5] overlaps in [-0.5, 1] and gives
    // 0.25. Taking the middle puts the contact point of two upright sides halfway along their
    // shared height.
    if (hi < -half) return -half;
    if (lo > half) return half;
    return 0.5f * (std::max(lo, -half) + std::min(hi, half));
}
}  // namespace

PhysicsWorld::PhysicsWorld(const PhysicsWorldDef& def) : mDef(def), mGrid(def.cellSize, def.bucketCount) {
    // The negated comparisons here also catch NaN, which a plain <= test would let pass.
    if (!(mDef.skinWidth > 0.0f)) mDef.skinWidth = 0.01f;
    if (mDef.maxSlideIterations < 1) mDef.maxSlideIterations = 1;
    if (!(mDef.groundProbeDistance >= 0.0f)) mDef.groundProbeDistance = 0.0f;
    std::fill(std::begin(mLayerMasks), std::end(mLayerMasks), ~0u);
}

ColliderId PhysicsWorld::add(const ColliderDesc& desc) {
    ShapeDesc shape = desc.shape();
    // Checked before a slot is taken, so a refused shape uses up nothing.
    if (!sanitizeShape(shape, "add")) return 0;
    uint32_t slot;
    if (!mFreeSlots.empty()) {
        slot = mFreeSlots.back();
        mFreeSlots.pop_back();
    } else {
        // The highest slot handed out is kIndexMask - 1, whose slot + 1 still fits the index bits.
        // One more would spill into the generation.
        if (mColliders.size() >= kIndexMask) {
            Log::error("physics: collider limit reached, add refused");
            return 0;
        }
        slot = static_cast<uint32_t>(mColliders.size());
        // Both arrays grow together, since a slot number indexes either one.
        mColliders.emplace_back();
        mHot.emplace_back();
    }
    Collider& c = mColliders[slot];
    c.desc = desc;
    applyShape(c.desc, shape);
    c.desc.layer = sanitizeLayer(desc.layer, "add");
    // The generation was already advanced when the slot was freed, so ids from its earlier use no
    // longer match.
    c.id = (c.generation << kIndexBits) | (slot + 1);
    c.enabled = true;
    // A reused slot still holds the pose of its last collider, so the pose is set back before
    // refresh builds the shape from it.
    c.position = glm::vec3(0.0f);
    c.yawDegrees = 0.0f;
    c.scale = glm::vec3(1.0f);
    refresh(slot);
    updateDriver(slot);
    ++mLiveCount;
    return c.id;
}

void PhysicsWorld::remove(ColliderId id) {
    Collider* c = lookup(id);
    ENG_CHECK(c, , "physics: no collider ", id, " (remove)");
    const uint32_t slot = static_cast<uint32_t>(c - mColliders.data());
    mGrid.erase(slot);
    c->desc = ColliderDesc{};
    // The id must be zero before updateDriver runs: that is what clears the layer bit and takes
    // the slot out of mDrivers. Pairs already in mPreviousPairs stay, and produce the exit events.
    c->id = 0;
    // Wraps to 0 after 4096 removals from the same slot, at which point its ids start to repeat.
    c->generation = (c->generation + 1) & kGenerationMask;
    updateDriver(slot);
    mFreeSlots.push_back(slot);
    --mLiveCount;
}

// Forgets the generations as well, so ids handed out earlier may become valid again for new
// colliders. Open pairs are dropped without exit events, while the layer switches are kept.
bool PhysicsWorld::renumberIfEmpty() {
    if (mLiveCount != 0) return false;
    mColliders.clear();
    mHot.clear();
    mFreeSlots.clear();
    mDrivers.clear();
    mPreviousPairs.clear();
    mCurrentPairs.clear();
    mGrid = ZBucketGrid(mDef.cellSize, mDef.bucketCount);
    return true;
}

bool PhysicsWorld::contains(ColliderId id) const {
    const uint32_t index = id & kIndexMask;
    // The index test comes first: a zero index would wrap around in index - 1, and a free slot
    // stores id 0, which would otherwise match a zero id.
    return index != 0 && index <= mColliders.size() && mColliders[index - 1].id == id;
}

const ColliderDesc* PhysicsWorld::find(ColliderId id) const {
    return contains(id) ? &mColliders[(id & kIndexMask) - 1].desc : nullptr;
}

void PhysicsWorld::setPose(ColliderId id, glm::vec3 position, float yawDegrees, glm::vec3 scale) {
    Collider* c = lookup(id);
    ENG_CHECK(c, , "physics: no collider ", id, " (setPose)");
    // A rejected pose leaves the old one in force, so no NaN reaches the bounds or the grid.
    ENG_CHECK(finite(position) && std::isfinite(yawDegrees) && finite(scale), ,
              "physics: non-finite pose ignored for collider ", id);
    c->position = position;
    c->yawDegrees = yawDegrees;
    c->scale = scale;
    refresh(static_cast<uint32_t>(c - mColliders.data()));
}

glm::vec3 PhysicsWorld::position(ColliderId id) const {
    const Collider* c = lookup(id);
    ENG_CHECK(c, glm::vec3(0.0f), "physics: no collider ", id, " (position)");
    return c->position;
}

void PhysicsWorld::setShape(ColliderId id, const ShapeDesc& shape) {
    Collider* c = lookup(id);
    ENG_CHECK(c, , "physics: no collider ", id, " (setShape)");
    ShapeDesc s = shape;
    // The work is done on a copy, so a rejected shape leaves the collider exactly as it was.
    if (!sanitizeShape(s, "setShape")) return;
    applyShape(c->desc, s);
    const uint32_t slot = static_cast<uint32_t>(c - mColliders.data());
    refresh(slot);
    // Changing to or from a capsule can change whether the slot belongs in mDrivers, which syncHot
    // alone would not update.
    updateDriver(slot);
}

void PhysicsWorld::setEnabled(ColliderId id, bool enabled) {
    Collider* c = lookup(id);
    ENG_CHECK(c, , "physics: no collider ", id, " (setEnabled)");
    c->enabled = enabled;
    // Being a driver does not depend on being enabled, so mDrivers needs no change; updateContacts
    // skips a driver whose layer bit is 0.
    syncHot(static_cast<uint32_t>(c - mColliders.data()));
}

void PhysicsWorld::setTrigger(ColliderId id, bool isTrigger) {
    Collider* c = lookup(id);
    ENG_CHECK(c, , "physics: no collider ", id, " (setTrigger)");
    c->desc.isTrigger = isTrigger;
    syncHot(static_cast<uint32_t>(c - mColliders.data()));
}

void PhysicsWorld::setDynamic(ColliderId id, bool isDynamic) {
    Collider* c = lookup(id);
    ENG_CHECK(c, , "physics: no collider ", id, " (setDynamic)");
    c->desc.isDynamic = isDynamic;
    updateDriver(static_cast<uint32_t>(c - mColliders.data()));
}

void PhysicsWorld::setLayer(ColliderId id, int layer) {
    Collider* c = lookup(id);
    ENG_CHECK(c, , "physics: no collider ", id, " (setLayer)");
    c->desc.layer = sanitizeLayer(layer, "setLayer");
    syncHot(static_cast<uint32_t>(c - mColliders.data()));
}

MoveResult PhysicsWorld::moveCharacter(ColliderId capsule, glm::vec3 motion, std::vector<ControllerHit>& hitsOut) {
    hitsOut.clear();
    MoveResult result;
    Collider* c = lookup(capsule);
    ENG_CHECK(c, result, "physics: no collider ", capsule, " (moveCharacter)");
    // Set before the remaining checks, so a refused move reports the place where the collider
    // already stands.
    result.position = c->position;
    ENG_CHECK(c->desc.type == ShapeType::Capsule, result, "physics: moveCharacter needs a capsule, collider ", capsule,
              " is not one");
    ENG_CHECK(c->enabled, result, "physics: moveCharacter on disabled collider ", capsule);
    ENG_CHECK(finite(motion), result, "physics: non-finite move ignored for collider ", capsule);
    const uint32_t self = static_cast<uint32_t>(c - mColliders.data());
    const WorldShape body = c->shape;
    const glm::vec3 start = body.center;

    // Everything the slide, the depenetration and the ground probe could reach.
    const float pad = body.radius + mDef.skinWidth * 2.0f + mDef.groundProbeDistance;
    // With radius 0.4, skin 0.01 and probe 0.1 the pad is 0.52, so a move from z = 10 to z = 13
    // gathers colliders between 9.48 and 13.52. The core's half length is added in y only, as the
    // capsule stands upright.
    const glm::vec3 reach(pad, pad + body.core.y, pad);
    const glm::vec3 lo = glm::min(start, start + motion) - reach;
    const glm::vec3 hi = glm::max(start, start + motion) + reach;
    const uint32_t meets = mLayerMasks[c->desc.layer];
    mCandidates.clear();
    mGrid.forEach(lo.z, hi.z, [&](uint32_t s) {
        const Hot& o = mHot[s];
        if (s == self || !(o.layerBit & meets) || o.trigger || !boundsMeet(lo, hi, o.boundsMin, o.boundsMax)) return;
        mCandidates.push_back(s);
    });
    // Sorting by id makes the result independent of the order in which the grid yields slots. Both
    // sweep and depenetrate walk this list, so it must be filled before either is called.
    std::sort(mCandidates.begin(), mCandidates.end(),
              [this](uint32_t a, uint32_t b) { return mColliders[a].id < mColliders[b].id; });

    glm::vec3 center = start;
    // Runs before the slide, so a capsule that begins inside a solid is pushed out even when the
    // motion is zero.
    depenetrate(body, center, motion, hitsOut, result);

    glm::vec3 remaining = motion;
    glm::vec3 previousNormal(0.0f);
    bool havePrevious = false;
    // Each turn moves up to the next surface and bends what is left of the motion. Whatever
    // remains after the last permitted turn is dropped.
    for (int i = 0; i < mDef.maxSlideIterations; ++i) {
        const float length = glm::length(remaining);
        if (length < kMinMove) break;
        const glm::vec3 dir = remaining / length;
        Sweep hit;
        if (!sweep(body, center, dir, length, hit)) {
            center += remaining;
            break;
        }
        center += dir * hit.t;
        recordHit(hit.slot, body, center, hit.normal, motion, hitsOut, result);
        // Only the part of the rest that runs along the surface survives. A motion of (3, 0, 4)
        // stopped halfway by a wall with normal (0, 0, -1) leaves (1.5, 0, 2), which becomes (1.5,
        // 0, 0).
        remaining = dir * (length - hit.t);
        remaining -= hit.normal * glm::dot(remaining, hit.normal);
        // Between two surfaces the only way on is along their crease.
        if (havePrevious && glm::dot(remaining, previousNormal) < 0.0f) {
            const glm::vec3 crease = glm::cross(previousNormal, hit.normal);
            const float creaseLength2 = glm::dot(crease, crease);
            // Nearly parallel normals give no usable crease. The motion then becomes zero and the
            // next turn ends the loop.
            remaining = creaseLength2 > kMinMove ? crease * (glm::dot(remaining, crease) / creaseLength2) : glm::vec3(0.0f);
        }
        previousNormal = hit.normal;
        havePrevious = true;
    }

    // Standing still or walking on flat ground may not touch it this move: look just below.
    if (!result.grounded && motion.y <= 0.0f && mDef.groundProbeDistance > 0.0f) {
        // The probe only sets the flag: it neither moves the capsule down nor records a hit. An
        // upward move skips it, so a jump is not reported as grounded by the floor it is leaving.
        Sweep probe;
        if (sweep(body, center, glm::vec3(0.0f, -1.0f, 0.0f), mDef.groundProbeDistance, probe) &&
            probe.normal.y > mDef.groundMinNormalY)
            result.grounded = true;
    }

    // The slide worked on the shape's centre, so the owner's position gets the same displacement
    // and keeps its offset from the shape. The refresh lets later queries see the capsule at its
    // new place.
    c->position += center - start;
    refresh(self);
    result.position = c->position;
    return result;
}

bool PhysicsWorld::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RayHit& out,
                           uint32_t layerMask, bool hitTriggers) const {
    ENG_CHECK(finite(origin) && finite(direction) && !std::isnan(maxDistance), false, "physics: non-finite ray ignored");
    const float length = glm::length(direction);
    ENG_CHECK(length > 0.0f, false, "physics: ray without a direction ignored");
    if (maxDistance <= 0.0f) return false;
    // Also makes an infinite distance finite. Otherwise a zero direction component times infinity
    // would put NaN into the ray's bounds.
    maxDistance = std::min(maxDistance, kLongestRay);
    const glm::vec3 dir = direction / length;
    const glm::vec3 end = origin + dir * maxDistance;
    const glm::vec3 lo = glm::min(origin, end), hi = glm::max(origin, end);

    // Serves as both the nearest distance so far and the limit for the next test, so farther
    // colliders drop out early.
    float best = maxDistance;
    bool found = false;
    uint32_t bestSlot = 0;
    glm::vec3 bestNormal(0.0f);
    mGrid.forEach(lo.z, hi.z, [&](uint32_t s) {
        const Hot& h = mHot[s];
        if (!(h.layerBit & layerMask) || (h.trigger && !hitTriggers) || !boundsMeet(lo, hi, h.boundsMin, h.boundsMax))
            return;
        const Collider& o = mColliders[s];
        const WorldShape& shape = o.shape;
        const glm::vec3 p = shape.toLocal(origin - shape.center);
        glm::vec3 n;
        // A negative distance means the origin lies inside this collider, which is then passed
        // over in favour of those beyond it.
        if (boxDistance(p, shape.core, n) - shape.radius < 0.0f) return;
        float t;
        if (!rayRoundedBox(p, shape.toLocal(dir), shape.core, shape.radius, best, t, n)) return;
        // The grid's order is not id order, so equal distances are settled here in favour of the
        // lower id.
        if (found && (t > best || (t == best && o.id > mColliders[bestSlot].id))) return;
        best = t;
        bestSlot = s;
        bestNormal = shape.toWorld(n);
        found = true;
    });
    if (!found) return false;
    const Collider& o = mColliders[bestSlot];
    out.collider = o.id;
    out.owner = o.desc.owner;
    out.userData = o.desc.userData;
    out.distance = best;
    out.point = origin + dir * best;
    out.normal = bestNormal;
    return true;
}

// Builds the sorted list of current overlaps and compares it with the list from the previous call.
// Only pairs with at least one driver are looked for, so two static boxes never meet here, even if
// one is a trigger.
void PhysicsWorld::updateContacts(std::vector<ContactEvent>& out) {
    out.clear();
    mCurrentPairs.clear();
    const float margin = mDef.skinWidth;
    for (uint32_t d : mDrivers) {
        const Hot& moverHot = mHot[d];
        if (moverHot.layerBit == 0) continue;
        const Collider& mover = mColliders[d];
        // Testing the mover's mask alone is enough because setLayerCollision keeps the masks
        // symmetric.
        const uint32_t meets = mLayerMasks[mover.desc.layer];
        const glm::vec3 lo = moverHot.boundsMin - margin, hi = moverHot.boundsMax + margin;
        mGrid.forEach(lo.z, hi.z, [&](uint32_t s) {
            const Hot& h = mHot[s];
            if (s == d || !(h.layerBit & meets) || !boundsMeet(lo, hi, h.boundsMin, h.boundsMax)) return;
            // Without this, two drivers would be listed twice, once from each side. For slots 2
            // and 5 the pass of slot 2 adds the pair and the pass of slot 5 skips it.
            if (h.driver && s < d) return;  // that driver's own pass finds this pair
            const Collider& other = mColliders[s];
            const bool trigger = moverHot.trigger || h.trigger;
            if (!trigger && !mover.desc.isDynamic && !other.desc.isDynamic) return;
            // A slide halts about a skin width short of a solid, so solids are compared with that
            // margin or a resting capsule would not count as touching. Triggers need a real
            // overlap.
            if (!shapesOverlap(mover.shape, other.shape, trigger ? 0.0f : margin)) return;
            const bool moverFirst = mover.id < other.id;
            const Collider& a = moverFirst ? mover : other;
            const Collider& b = moverFirst ? other : mover;
            // Ids 3 and 7 give the key (3 << 32) | 7 whichever of them is the mover, so the same
            // pair can be recognised in the next call. Owners and user data are stored because the
            // colliders may be gone when the exit is reported.
            mCurrentPairs.push_back({(static_cast<uint64_t>(a.id) << 32) | b.id, trigger, a.desc.owner,
                                     b.desc.owner, a.desc.userData, b.desc.userData});
        });
    }
    std::sort(mCurrentPairs.begin(), mCurrentPairs.end(), pairLess);

    auto emit = [&out](const Pair& p, bool enter) {
        ContactKind kind = p.trigger ? (enter ? ContactKind::TriggerEnter : ContactKind::TriggerExit)
                                     : (enter ? ContactKind::CollisionEnter : ContactKind::CollisionExit);
        out.push_back({kind, static_cast<ColliderId>(p.key >> 32), static_cast<ColliderId>(p.key & 0xffffffffu),
                       p.ownerA, p.ownerB, p.userDataA, p.userDataB});
    };
    size_t i = 0, j = 0;
    // Walks both sorted lists in step. Previous pairs P, Q and current pairs Q, R give an exit for
    // P, nothing for Q and an enter for R. A pair that turned from solid to trigger differs in its
    // trigger flag, so it yields a collision exit and a trigger enter.
    while (i < mPreviousPairs.size() || j < mCurrentPairs.size()) {
        if (j == mCurrentPairs.size() || (i < mPreviousPairs.size() && pairLess(mPreviousPairs[i], mCurrentPairs[j]))) {
            emit(mPreviousPairs[i++], false);
        } else if (i == mPreviousPairs.size() || pairLess(mCurrentPairs[j], mPreviousPairs[i])) {
            emit(mCurrentPairs[j++], true);
        } else {
            ++i;
            ++j;
        }
    }
    // Swapping makes the current list the next call's reference and keeps both buffers' capacity
    // for reuse.
    mPreviousPairs.swap(mCurrentPairs);
}

void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
    ENG_CHECK(a >= 0 && a < kLayerCount && b >= 0 && b < kLayerCount, , "physics: layer pair ", a, "/", b,
              " out of range, ignored");
    if (collide) {
        // Both directions are written together, since the queries look at one side's mask only.
        mLayerMasks[a] |= 1u << b;
        mLayerMasks[b] |= 1u << a;
    } else {
        mLayerMasks[a] &= ~(1u << b);
        mLayerMasks[b] &= ~(1u << a);
    }
}

bool PhysicsWorld::layersCollide(int a, int b) const {
    // An invalid layer meets nothing; the test also keeps the index and the shift in range.
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
    return (mLayerMasks[a] >> b) & 1u;
}

PhysicsWorld::Collider* PhysicsWorld::lookup(ColliderId id) {
    // The cast is sound because this overload runs on a non-const world, so the collider itself is
    // writable.
    return const_cast<Collider*>(static_cast<const PhysicsWorld*>(this)->lookup(id));
}

const PhysicsWorld::Collider* PhysicsWorld::lookup(ColliderId id) const {
    return contains(id) ? &mColliders[(id & kIndexMask) - 1] : nullptr;
}

// Must follow every change of shape, pose or scale. It works for disabled colliders too, so
// enabling one again needs no new pose.
void PhysicsWorld::refresh(uint32_t slot) {
    Collider& c = mColliders[slot];
    c.shape = makeWorldShape(c.desc.shape(), c.position, c.yawDegrees, c.scale);
    const glm::vec3 half = c.shape.boundsHalf();
    Hot& h = mHot[slot];
    h.boundsMin = c.shape.center - half;
    h.boundsMax = c.shape.center + half;
    mGrid.set(slot, h.boundsMin.z, h.boundsMax.z);
}

void PhysicsWorld::syncHot(uint32_t slot) {
    const Collider& c = mColliders[slot];
    Hot& h = mHot[slot];
    // A zero bit fails every mask test, which lets the queries reject free and disabled slots
    // without a check of their own.
    h.layerBit = c.id != 0 && c.enabled ? 1u << c.desc.layer : 0u;
    h.trigger = c.desc.isTrigger;
    h.driver = c.id != 0 && (c.desc.type == ShapeType::Capsule || c.desc.isDynamic);
}

void PhysicsWorld::updateDriver(uint32_t slot) {
    syncHot(slot);
    const bool wanted = mHot[slot].driver;
    // The binary search depends on mDrivers being ascending, and inserting at the position found
    // keeps it so.
    auto it = std::lower_bound(mDrivers.begin(), mDrivers.end(), slot);
    const bool present = it != mDrivers.end() && *it == slot;
    if (wanted && !present) mDrivers.insert(it, slot);
    if (!wanted && present) mDrivers.erase(it);
}

// Finds the first candidate that stops the body within length, by shrinking the body to a point
// and growing each target by it. For a box of half height 0.5, a capsule with core 0.6 and radius
// 0.4, and skin 0.01, the grown core reaches 1.1, and the centre halts at 1.1 + 0.41 = 1.51 above
// the box's centre. On false, only best.t has been set.
bool PhysicsWorld::sweep(const WorldShape& body, glm::vec3 center, glm::vec3 dir, float length, Sweep& best) const {
    bool found = false;
    best.t = length;
    for (uint32_t s : mCandidates) {
        const WorldShape& shape = mColliders[s].shape;
        // The capsule's vertical core lengthens the target's core; the radii add up.
        const glm::vec3 half = shape.core + glm::vec3(0.0f, body.core.y, 0.0f);
        const float reach = body.radius + shape.radius;
        // Position and direction are turned into the target's frame, where its core is
        // axis-aligned. Yaw leaves the vertical alone, so the core can be lengthened in y whatever
        // way the target faces.
        const glm::vec3 p = shape.toLocal(center - shape.center);
        const glm::vec3 v = shape.toLocal(dir);
        glm::vec3 n;
        float t;
        if (boxDistance(p, half, n) - reach <= mDef.skinWidth) {
            // After a hit the capsule rests at the edge of the skin, so the next turn of the slide
            // usually starts here. Motion along or away from the surface passes, and only motion
            // into it is blocked, at distance 0.
            if (glm::dot(v, n) >= -kInward) continue;
            t = 0.0f;
        } else if (!rayRoundedBox(p, v, half, reach + mDef.skinWidth, best.t, t, n)) {
            continue;
        }
        if (found && t >= best.t) continue;  // candidates come in id order: ties go to the lower id
        best.t = t;
        best.normal = shape.toWorld(n);
        best.slot = s;
        found = true;
    }
    return found;
}

void PhysicsWorld::depenetrate(const WorldShape& body, glm::vec3& center, glm::vec3 motion,
                               std::vector<ControllerHit>& hits, MoveResult& result) {
    // Two passes settle a capsule wedged between neighbours; deeper tangles resolve over later moves.
    for (int pass = 0; pass < 2; ++pass) {
        bool moved = false;
        for (uint32_t s : mCandidates) {
            const WorldShape& shape = mColliders[s].shape;
            const glm::vec3 half = shape.core + glm::vec3(0.0f, body.core.y, 0.0f);
            glm::vec3 n;
            const float depth = boxDistance(shape.toLocal(center - shape.center), half, n) - body.radius - shape.radius;
            if (depth >= 0.0f) continue;
            const glm::vec3 normal = shape.toWorld(n);
            // With a skin of 0.01 and a depth of -0.2 the centre moves 0.21, which leaves it a
            // full skin width outside. The centre is updated at once, so later candidates are
            // tested from the corrected place, and a push into an earlier one is caught by the
            // second pass.
            center += normal * (mDef.skinWidth - depth);
            recordHit(s, body, center, normal, motion, hits, result);
            moved = true;
        }
        if (!moved) break;
    }
}

void PhysicsWorld::recordHit(uint32_t slot, const WorldShape& body, glm::vec3 center, glm::vec3 normal,
                             glm::vec3 motion, std::vector<ControllerHit>& hits, MoveResult& result) const {
    // The flags are set before the duplicate check, so meeting the same collider again on another
    // side still counts. With a threshold of 0.7, a normal.y of 0.8 is ground, -0.8 is above and
    // 0.3 is a side.
    if (normal.y > mDef.groundMinNormalY)
        result.grounded = true;
    else if (normal.y < -mDef.groundMinNormalY)
        result.touchedAbove = true;
    else
        result.touchedSides = true;
    const Collider& o = mColliders[slot];
    // The first touch wins: its point and normal are kept for the rest of the move.
    for (const ControllerHit& h : hits)
        if (h.collider == o.id) return;
    const WorldShape& shape = o.shape;
    const glm::vec3 p = shape.toLocal(center - shape.center);
    // Finds the point of the target's core nearest to the capsule. The y value is replaced because
    // the capsule's core is an upright segment rather than a point; the radius is then added along
    // the normal to reach the surface.
    glm::vec3 q = glm::clamp(p, -shape.core, shape.core);
    q.y = nearestInRange(p.y - body.core.y, p.y + body.core.y, shape.core.y);
    ControllerHit hit;
    hit.collider = o.id;
    hit.owner = o.desc.owner;
    hit.userData = o.desc.userData;
    hit.normal = normal;
    hit.point = shape.center + shape.toWorld(q) + normal * shape.radius;
    hit.moveLength = glm::length(motion);
    // Pushing out a capsule that was given no motion also records hits, and dividing by a zero
    // length would fill the direction with NaN.
    hit.moveDirection = hit.moveLength > 0.0f ? motion / hit.moveLength : glm::vec3(0.0f);
    hits.push_back(hit);
}

int PhysicsWorld::sanitizeLayer(int layer, const char* action) {
    // A bad layer falls back to 0 instead of refusing the collider, which keeps later shifts and
    // mask lookups in range.
    ENG_CHECK(layer >= 0 && layer < kLayerCount, 0, "physics: layer ", layer, " out of range, using 0 (", action, ")");
    return layer;
}

bool PhysicsWorld::pairLess(const Pair& x, const Pair& y) {
    // Sorting and merging in updateContacts must share this order. Comparing the trigger flag as
    // well makes a pair that changed its kind count as two different pairs.
    if (x.key != y.key) return x.key < y.key;
    return x.trigger < y.trigger;
}

}  // namespace eng
