/*
 * Stores each object's pose relative to its parent and derives the world pose on demand. Setters
 * write local values and call markDirty(), which flags the subtree; the position, rotation and
 * matrix getters go through updateWorld(), which refreshes the ancestors first and caches the
 * result. World setters convert into the parent's space before storing. A dirty transform has only
 * dirty descendants, so marking can stop early. Moved transforms that have watchers also enter a
 * shared queue, emptied by takeMovedWatched().
 */
#include "platform/core/transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/game_object.h"

namespace eng {

Transform* Transform::child(std::size_t index) const {
    return index < mChildren.size() ? mChildren[index] : nullptr;
}

// Walks one name per step: "Arm/Hand" finds the child Arm, then Hand below it. The first live
// child of that name is taken, with no backtracking. An empty path gives nullptr, and "Arm/" gives
// Arm.
Transform* Transform::find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->mChildren) {
            if (!c->mObject->isDestroyed() && c->mObject->name() == name) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->mParent) t = t->mParent;
    return t;
}

bool Transform::isChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->mParent)
        if (t == other) return true;
    return false;
}

int Transform::siblingIndex() const {
    if (!mParent) return 0;
    const auto& v = mParent->mChildren;
    return static_cast<int>(std::find(v.begin(), v.end(), this) - v.begin());
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == mParent) return;
    if (parent && parent->isChildOf(this)) return;  // would make a cycle
    // Read before unlinking, while the old parent chain still defines them. Reading also leaves
    // this transform clean, so markDirty() below reaches the children.
    const glm::vec3 wp = position();
    const glm::quat wr = rotation();
    const glm::vec3 ws = lossyScale();
    if (mParent) {
        auto& v = mParent->mChildren;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
    mParent = parent;
    if (parent) parent->mChildren.push_back(this);
    if (worldPositionStays) {
        if (parent) {
            const glm::quat pr = parent->rotation();
            const glm::vec3 ps = parent->lossyScale();
            mLocalPosition = parent->inverseTransformPoint(wp);
            mLocalRotation = glm::normalize(glm::inverse(pr) * wr);
            // Per axis: world scale 6 under a parent scale of 2 gives 3. A zero parent axis keeps
            // the world value to avoid dividing by zero.
            mLocalScale = glm::vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                                    ps.z != 0 ? ws.z / ps.z : ws.z);
        } else {
            mLocalPosition = wp;
            mLocalRotation = wr;
            mLocalScale = ws;
        }
    }
    markDirty();
    mObject->onParentChanged();
}

void Transform::markDirty() {
    // A dirty transform's descendants are dirty already, and no one has read its new pose yet.
    if (mWatchers > 0 && !mQueued) {
        mQueued = true;
        sMovedWatched.push_back(this);
    }
    // Comes after the queue step, so a transform that is still dirty but was already taken from
    // the queue is queued again.
    if (mDirty) return;
    mDirty = true;
    // Drawn from one counter for all transforms; several moves with no read in between change it
    // once.
    mStamp = ++sNextStamp;
    for (Transform* c : mChildren) c->markDirty();
}

void Transform::removePoseWatcher() {
    if (mWatchers > 0) --mWatchers;
    // The last watcher is gone, so a queued entry must not reach takeMovedWatched().
    if (mWatchers == 0 && mQueued) {
        sMovedWatched.erase(std::remove(sMovedWatched.begin(), sMovedWatched.end(), this), sMovedWatched.end());
        mQueued = false;
    }
}

void Transform::takeMovedWatched(std::vector<Transform*>& out) {
    out.clear();
    out.swap(sMovedWatched);
    for (Transform* t : out) t->mQueued = false;
}

void Transform::updateWorld() const {
    if (!mDirty) return;
    glm::mat4 local = glm::translate(glm::mat4(1.0f), mLocalPosition) * glm::mat4_cast(mLocalRotation);
    local = glm::scale(local, mLocalScale);
    if (mParent) {
        // Recursion ends at the first clean ancestor, whose own ancestors are clean too.
        mParent->updateWorld();
        mWorld = mParent->mWorld * local;
        // Built from rotations alone, because the matrix also contains scale.
        mWorldRotation = glm::normalize(mParent->mWorldRotation * mLocalRotation);
    } else {
        mWorld = local;
        mWorldRotation = mLocalRotation;
    }
    mWorldPosition = glm::vec3(mWorld[3]);
    mDirty = false;
}

void Transform::setLocalPosition(const glm::vec3& p) {
    mLocalPosition = p;
    markDirty();
}
void Transform::setLocalRotation(const glm::quat& q) {
    mLocalRotation = glm::normalize(q);
    markDirty();
}
void Transform::setLocalScale(const glm::vec3& s) {
    mLocalScale = s;
    markDirty();
}
glm::vec3 Transform::localEulerAngles() const { return toEuler(mLocalRotation); }
void Transform::setLocalEulerAngles(const glm::vec3& degrees) { setLocalRotation(fromEuler(degrees)); }

glm::vec3 Transform::position() const {
    updateWorld();
    return mWorldPosition;
}
void Transform::setPosition(const glm::vec3& p) {
    if (mParent) {
        mLocalPosition = mParent->inverseTransformPoint(p);
    } else {
        mLocalPosition = p;
    }
    markDirty();
}
glm::quat Transform::rotation() const {
    updateWorld();
    return mWorldRotation;
}
void Transform::setRotation(const glm::quat& q) {
    if (mParent) {
        // World = parent * local, so local = inverse(parent) * world.
        mLocalRotation = glm::normalize(glm::inverse(mParent->rotation()) * q);
    } else {
        mLocalRotation = glm::normalize(q);
    }
    markDirty();
}
glm::vec3 Transform::eulerAngles() const { return toEuler(rotation()); }
void Transform::setEulerAngles(const glm::vec3& degrees) { setRotation(fromEuler(degrees)); }
void Transform::setPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    setPosition(p);
    setRotation(q);
}
// Multiplies local scales up the chain and ignores rotation, so it is not exact when a rotated
// child sits under a non-uniformly scaled parent.
glm::vec3 Transform::lossyScale() const {
    glm::vec3 s = mLocalScale;
    for (const Transform* t = mParent; t; t = t->mParent) s *= t->mLocalScale;
    return s;
}

void Transform::translate(const glm::vec3& delta, Space space) {
    // Rotation only, so scale does not stretch the step: turned 90 degrees about y, (0, 0, 1)
    // becomes (1, 0, 0).
    const glm::vec3 d = space == Space::Self ? rotation() * delta : delta;
    setPosition(position() + d);
}

void Transform::rotate(const glm::vec3& eulerDegrees, Space space) {
    const glm::quat r = fromEuler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; on the left, as below, about
        // the world's.
        setLocalRotation(mLocalRotation * r);
    } else {
        setRotation(r * rotation());
    }
}

void Transform::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 dir = target - position();
    // Closer than about 1e-6 there is no usable direction, so the rotation stays.
    if (glm::dot(dir, dir) < 1e-12f) return;
    const glm::vec3 f = glm::normalize(dir);
    glm::vec3 upv = worldUp;
    // Looking almost straight along the default up would make the cross product vanish, so z
    // stands in. For f = (0, 1, 0) this gives r = (-1, 0, 0) and u = (0, 0, 1).
    if (std::fabs(glm::dot(f, glm::normalize(upv))) > 0.9999f) upv = glm::vec3(0, 0, 1);
    const glm::vec3 r = glm::normalize(glm::cross(upv, f));
    const glm::vec3 u = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = u;
    m[2] = f;
    setRotation(glm::quat_cast(m));
}

const glm::mat4& Transform::localToWorldMatrix() const {
    updateWorld();
    return mWorld;
}
glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
glm::vec3 Transform::transformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::inverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::transformDirection(const glm::vec3& d) const { return rotation() * d; }

// The rightmost factor applies first: z, then x, then y. toEuler() relies on this order.
glm::quat Transform::fromEuler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

glm::vec3 Transform::toEuler(const glm::quat& qIn) {
    // Inverse of fromEuler: R = Ry * Rx * Rz.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    // m[col][row]; element (row 1, col 2) = -sin(x).
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x near 90 or -90 degrees, y and z turn about the same axis, so z is set to 0 and y
        // carries the whole turn.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        // Brings each angle into the range from 0 up to 360: -90 becomes 270.
        if (deg[i] < 0.0f) deg[i] += 360.0f;
        if (deg[i] >= 360.0f) deg[i] -= 360.0f;
        // Rounding noise around a full turn is snapped, so 359.99995 reads as 0.
        if (std::fabs(deg[i] - 360.0f) < 1e-4f || std::fabs(deg[i]) < 1e-4f) deg[i] = 0.0f;
    }
    return deg;
}

}  // namespace eng
