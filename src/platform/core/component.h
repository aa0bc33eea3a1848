// Behaviour components: the base class every game behaviour derives from. The frame loop calls
// the lifecycle hooks (Awake, OnEnable, Start, FixedUpdate, Update, LateUpdate, OnDisable,
// OnDestroy) and the contact and visibility hooks. A component is owned by its object and dies
// with it; destruction is deferred to the end of the frame.
#pragma once
#include <cstdint>
#include <string_view>

#include "platform/core/method_table.h"

namespace eng {

class GameObject;
class Transform;
class Collider;
class Routine;
struct ControllerColliderHit;
struct Collision;

using RoutineId = uint32_t;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject* gameObject() const { return mObject; }
    Transform* transform() const;
    bool enabled() const { return mEnabled; }
    // Disabling calls OnDisable and stops Update; routines and delayed calls go on, as in a host engine.
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool isDestroyed() const { return mDestroyed; }
    bool started() const { return mStarted; }
    bool compareTag(std::string_view tag) const;

    // Delayed calls by method name, in game time (seconds). Unknown names log a warning and do nothing.
    void invoke(std::string_view method, float delay);
    void invokeRepeating(std::string_view method, float delay, float rate);
    void cancelInvoke(std::string_view method);
    void cancelInvoke();
    bool isInvoking(std::string_view method) const;
    bool isInvoking() const;

    // Routines run until they finish, this component is destroyed or its object is deactivated.
    RoutineId startCoroutine(Routine&& routine);
    void stopCoroutine(RoutineId id);
    void stopAllCoroutines();

    // Calls `method` on this component if its class lists it; returns whether it did.
    bool callMethod(std::string_view method);

    static const MethodTable& staticMethodTable() {
        static const MethodTable table{};
        return table;
    }
    virtual const MethodTable* methodTable() const { return &staticMethodTable(); }

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Contact hooks (physics).
    virtual void OnTriggerEnter(Collider*) {}
    virtual void OnTriggerExit(Collider*) {}
    virtual void OnControllerColliderHit(const ControllerColliderHit&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    // Visibility and camera hooks.
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    virtual void OnPreCull() {}
    virtual void OnPreRender() {}
    // Application hooks: paused is true when the app goes to the background or loses focus.
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class World;
    GameObject* mObject = nullptr;
    bool mEnabled = true;
    bool mAwoken = false;
    bool mStarted = false;
    bool mEnabledCalled = false;  // OnEnable ran and OnDisable has not yet
    bool mDestroyed = false;
};

}  // namespace eng
