// Handles to scene objects and components kept across frames. Every object and component holds a
// slot in one table; destruction bumps the slot's generation, so a handle made before reads as
// empty afterwards instead of pointing into freed memory. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace eng {

class GameObject;
class Transform;
class Component;

struct HandleId {
    uint32_t index = 0;  // 0 is "no target"
    uint32_t generation = 0;
    bool operator==(const HandleId&) const = default;
};

class HandleSlots {
public:
    static HandleId acquire(void* target);
    // Ends the target's handles; the slot is reused with a new generation.
    static void release(HandleId id);
    static void* resolve(HandleId id) {
        if (id.index == 0 || id.index >= sSlots.size()) return nullptr;
        const Slot& s = sSlots[id.index];
        return s.generation == id.generation ? s.target : nullptr;
    }
    static std::size_t liveCount() { return sLive; }

private:
    struct Slot {
        void* target;
        uint32_t generation;
        uint32_t nextFree;
    };
    static inline std::vector<Slot> sSlots{Slot{nullptr, 0, 0}};
    static inline uint32_t sFreeHead = 0;
    static inline std::size_t sLive = 0;
};

namespace detail {
HandleId handleIdOf(const GameObject* o);
HandleId handleIdOf(const Component* c);
HandleId handleIdOfTransform(const Transform* t);
Transform* transformOfObject(void* object);
}  // namespace detail

// A weak reference to a GameObject, a Transform (through its object) or a component of type T.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) { *this = target; }
    Handle& operator=(T* target) {
        if (!target) {
            mId = {};
        } else if constexpr (std::is_same_v<T, Transform>) {
            mId = detail::handleIdOfTransform(target);
        } else {
            mId = detail::handleIdOf(target);
        }
        return *this;
    }

    // The target, or nullptr once it is destroyed.
    T* get() const {
        void* p = HandleSlots::resolve(mId);
        if (!p) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            return static_cast<GameObject*>(p);
        } else if constexpr (std::is_same_v<T, Transform>) {
            return detail::transformOfObject(p);
        } else {
            static_assert(std::is_base_of_v<Component, T>, "handles point at objects, transforms or components");
            return static_cast<T*>(static_cast<Component*>(p));
        }
    }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { mId = {}; }
    bool operator==(const Handle& o) const { return mId == o.mId; }
    bool operator==(const T* p) const { return get() == p; }

private:
    HandleId mId;
};

}  // namespace eng
