// Behaviour components: the base class every game behaviour derives from. The frame loop calls
// the lifecycle hooks (Awake, OnEnable, Start, FixedUpdate, Update, LateUpdate, OnDisable,
// OnDestroy) and the contact and visibility hooks. A component is owned by its object and dies
// with it; destruction is deferred to the end of the frame.
#pragma once
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/handle.h"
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
    // Has Start run again before this component's next Update, as for a new component: for pooled
    // instances that set themselves up once per use. Call it while the object is inactive; its
    // next activation then queues Start where a new object's would be queued.
    void startAgain();
    bool compareTag(std::string_view tag) const;

    // Delayed calls by method name (ENG_SELF(Method)), in game time (seconds). Names the class
    // does not list log a warning and do nothing.
    void invoke(MethodName method, float delay);
    void invokeRepeating(MethodName method, float delay, float rate);
    void cancelInvoke(MethodName method);
    void cancelInvoke();
    bool isInvoking(MethodName method) const;
    bool isInvoking() const;

    // Routines run until they finish, this component is destroyed or its object is deactivated.
    RoutineId startCoroutine(Routine&& routine);
    void stopCoroutine(RoutineId id);
    void stopAllCoroutines();

    // Calls `method` on this component if its class lists it; returns whether it did.
    bool callMethod(MethodName method);

    // Subscribes `method` of this component to `channel`; the subscription belongs to this
    // component: unlisten ends it, and tear-down ends every one that is left.
    template <class Args, class T>
    void listen(Event<Args>& channel, void (T::*method)(void*, const Args&)) {
        static_assert(std::is_base_of_v<Component, T>, "listen takes a method of the component's own class");
        channel.addOwned(static_cast<T*>(this), this, method);
        mChannels.push_back(&channel);
    }
    template <class Args, class T>
    void unlisten(Event<Args>& channel, void (T::*method)(void*, const Args&)) {
        if (!channel.removeOwned(static_cast<T*>(this), method)) return;
        for (std::size_t i = mChannels.size(); i-- > 0;)
            if (mChannels[i] == &channel) {
                mChannels.erase(mChannels.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
    }
    std::size_t listenCount() const { return mChannels.size(); }

    HandleId handleId() const { return mHandle; }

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
    virtual void OnCollisionExit(const Collision&) {}
    // Visibility and camera hooks.
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    virtual void OnPreCull() {}
    virtual void OnPreRender() {}
    // Application hooks: paused is true when the app goes to the background or loses focus.
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}

protected:
    // Clears the class-wide instance pointer this component claimed (ENG_STATIC_INSTANCE).
    virtual void releaseInstance() {}

private:
    friend class GameObject;
    friend class World;
    friend void detail::channelGone(Component* owner, EventChannel* channel);
    void dropSubscriptions();
    GameObject* mObject = nullptr;
    std::vector<EventChannel*> mChannels;  // one entry per live owned subscription
    HandleId mHandle;
    bool mEnabled = true;
    bool mAwoken = false;
    bool mStarted = false;
    bool mEnabledCalled = false;  // OnEnable ran and OnDisable has not yet
    bool mDestroyed = false;
};

}  // namespace eng
