// Position, rotation and scale of a scene object within its parent, and the hierarchy itself.
// Rotations are quaternions; Euler angles are in degrees, applied z, then x, then y. +z is
// forward, +x right, +y up. World values are computed from the parents and cached.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

class GameObject;

enum class Space { Self, World };

class Transform {
public:
    GameObject* gameObject() const { return mObject; }
    Transform* parent() const { return mParent; }
    // Reparents; with worldPositionStays the world pose is kept, otherwise the local pose.
    void setParent(Transform* parent, bool worldPositionStays = true);
    std::size_t childCount() const { return mChildren.size(); }
    Transform* child(std::size_t index) const;
    const std::vector<Transform*>& children() const { return mChildren; }
    // Room for `count` children, so adding them later does not allocate.
    void reserveChildren(std::size_t count) { mChildren.reserve(count); }
    // A direct child by name, or a path of names separated by '/'; nullptr when absent.
    Transform* find(std::string_view path) const;
    Transform* root();
    bool isChildOf(const Transform* other) const;
    int siblingIndex() const;

    glm::vec3 localPosition() const { return mLocalPosition; }
    void setLocalPosition(const glm::vec3& p);
    glm::quat localRotation() const { return mLocalRotation; }
    void setLocalRotation(const glm::quat& q);
    glm::vec3 localScale() const { return mLocalScale; }
    void setLocalScale(const glm::vec3& s);
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 position() const;
    void setPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void setRotation(const glm::quat& q);
    glm::vec3 eulerAngles() const;
    void setEulerAngles(const glm::vec3& degrees);
    void setPositionAndRotation(const glm::vec3& p, const glm::quat& q);
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    // Moves by `delta`, measured along this object's axes (Self) or the world's.
    void translate(const glm::vec3& delta, Space space = Space::Self);
    // Rotates by Euler degrees about this object's axes (Self) or the world's.
    void rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
    void lookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    const glm::mat4& localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 transformPoint(const glm::vec3& p) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 transformDirection(const glm::vec3& d) const;

    // Changes whenever this transform's world pose may have changed (its own or a parent's move).
    uint32_t changeStamp() const { return mStamp; }

    // Pose watchers (colliders): a watched transform that moves is queued once until taken.
    void addPoseWatcher() { ++mWatchers; }
    void removePoseWatcher();
    // Queues this transform for its watchers without moving it (a layer change, say).
    void notifyWatchers() {
        if (mWatchers > 0 && !mQueued) {
            mQueued = true;
            sMovedWatched.push_back(this);
        }
    }
    // Transforms with watchers whose pose may have changed since the last call; clears the queue.
    static void takeMovedWatched(std::vector<Transform*>& out);

    static glm::quat fromEuler(const glm::vec3& degrees);
    static glm::vec3 toEuler(const glm::quat& q);

private:
    friend class GameObject;
    friend class World;
    void markDirty();
    void updateWorld() const;

    GameObject* mObject = nullptr;
    Transform* mParent = nullptr;
    std::vector<Transform*> mChildren;
    glm::vec3 mLocalPosition{0.0f};
    glm::quat mLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 mLocalScale{1.0f};
    mutable glm::mat4 mWorld{1.0f};
    mutable glm::quat mWorldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 mWorldPosition{0.0f};
    mutable bool mDirty = true;
    uint32_t mStamp = 1;
    uint16_t mWatchers = 0;
    bool mQueued = false;
    static inline uint32_t sNextStamp = 1;
    static inline std::vector<Transform*> sMovedWatched;
};

}  // namespace eng
