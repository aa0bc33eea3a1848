// Scene objects: a name, a tag, a layer, an activation flag, a transform and components.
// Objects belong to the current scene unless marked to survive scene loads; destruction is
// deferred to the end of the frame. Finds skip objects that are being destroyed.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/transform.h"

namespace eng {

class GameObject {
public:
    // Creates an active object in the current scene (under `parent` when given).
    static GameObject* create(std::string_view name = "GameObject", Transform* parent = nullptr);

    const std::string& name() const { return mName; }
    void setName(std::string_view name) { mName = name; }
    const std::string& tag() const { return mTag; }
    void setTag(std::string_view tag) { mTag = tag; }
    bool compareTag(std::string_view tag) const { return mTag == tag; }
    int layer() const { return mLayer; }
    void setLayer(int layer) {
        mLayer = layer < 0 ? 0 : (layer > 31 ? 31 : layer);
        mTransform.notifyWatchers();
    }

    bool activeSelf() const { return mActiveSelf; }
    bool activeInHierarchy() const { return mActiveInHierarchy; }
    // Activation runs Awake (first time), OnEnable and OnDisable down the hierarchy.
    void setActive(bool active);

    Transform* transform() { return &mTransform; }
    const Transform* transform() const { return &mTransform; }

    template <class T, class... Args>
    T* addComponent(Args&&... args);
    template <class T>
    T* getComponent() const;
    template <class T>
    void getComponents(std::vector<T*>& out) const;
    // Searches this object, then its descendants depth first.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return mComponents; }

    // Calls `method` on every component of this object whose class lists it; returns how many.
    int sendMessage(MethodName method);
    // The same on this object and all its descendants.
    int broadcastMessage(MethodName method);

    HandleId handleId() const { return mHandle; }

    bool isDestroyed() const { return mDestroyPending || mDestroyed; }
    bool survivesSceneLoad() const;

    // The first active object with this name ('/' separates a path from a root); nullptr when none.
    static GameObject* find(std::string_view name);
    static GameObject* findWithTag(std::string_view tag);
    static void findGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out);
    template <class T>
    static T* findObjectOfType(bool includeInactive = false);
    template <class T>
    static void findObjectsOfType(std::vector<T*>& out, bool includeInactive = false);
    // Destroys the object and its descendants at the end of the frame (after `delay` game seconds).
    static void destroy(GameObject* object, float delay = 0.0f);
    // Removes one component at the end of the frame.
    static void destroy(Component* component);
    // Destroys the object and its descendants at once: hooks run now, memory goes at the end of
    // the frame (a scene load rebuilding what it keeps across loads).
    static void destroyNow(GameObject* object);
    // Keeps the object (a root; a child's root is kept) across scene loads.
    static void dontDestroyOnLoad(GameObject* object);

    void onParentChanged();

private:
    friend class World;
    friend class Transform;
    GameObject() = default;
    void attach(Component* c, unsigned hooks);
    void refreshActive(bool parentActive);

    std::string mName;
    std::string mTag = "Untagged";
    int mLayer = 0;
    bool mActiveSelf = true;
    bool mActiveInHierarchy = true;
    bool mDestroyPending = false;
    bool mDestroyed = false;
    bool mSurvives = false;
    bool mBatched = false;  // created inside a template or scene build; Awake waits for its end
    Transform mTransform;
    std::vector<std::unique_ptr<Component>> mComponents;
    HandleId mHandle;
};

// Which per-frame hooks a class overrides, so the loop only visits those that do something.
enum HookBits : unsigned { kHookUpdate = 1, kHookFixedUpdate = 2, kHookLateUpdate = 4 };

template <class T>
constexpr unsigned hookBitsOf() {
    unsigned bits = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) bits |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) bits |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) bits |= kHookLateUpdate;
    return bits;
}

template <class T, class... Args>
T* GameObject::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    T* c = new T(std::forward<Args>(args)...);
    attach(c, hookBitsOf<T>());
    return c;
}

template <class T>
T* GameObject::getComponent() const {
    for (const auto& c : mComponents)
        if (!c->isDestroyed())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
void GameObject::getComponents(std::vector<T*>& out) const {
    for (const auto& c : mComponents)
        if (!c->isDestroyed())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !mActiveInHierarchy) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (Transform* child : mTransform.children())
        if (T* t = child->gameObject()->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::getComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !mActiveInHierarchy) return;
    getComponents<T>(out);
    for (Transform* child : mTransform.children())
        child->gameObject()->getComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* GameObject::getComponentInParent() const {
    for (const Transform* t = &mTransform; t; t = t->parent())
        if (T* c = t->gameObject()->getComponent<T>()) return c;
    return nullptr;
}

}  // namespace eng

#include "platform/core/world.h"

namespace eng {

template <class T>
T* GameObject::findObjectOfType(bool includeInactive) {
    for (GameObject* o : World::objects()) {
        if (o->isDestroyed() || (!includeInactive && !o->mActiveInHierarchy)) continue;
        if (T* t = o->getComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
void GameObject::findObjectsOfType(std::vector<T*>& out, bool includeInactive) {
    for (GameObject* o : World::objects()) {
        if (o->isDestroyed() || (!includeInactive && !o->mActiveInHierarchy)) continue;
        o->getComponents<T>(out);
    }
}

}  // namespace eng
