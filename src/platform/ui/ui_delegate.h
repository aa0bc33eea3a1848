// The UI's callback: a target pointer and a thunk, bound once to a handler that takes an object's
// name (`void(std::string_view)`). No std::function and no allocation, so binding in content and
// calling in the frame path cost nothing. A component target is tracked through its handle: once
// it is destroyed the delegate does nothing (and says so once) instead of calling into freed memory.
#pragma once
#include <cstddef>
#include <string_view>
#include <type_traits>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace eng {

namespace detail {
// One warning per delegate that found its target gone.
void uiTargetGone(std::string_view name);
}  // namespace detail

class UiDelegate {
public:
    using Thunk = void (*)(void* target, std::string_view name);

    // Binds target->Method(name); e.g. onClick.bind<&MainMenu::OnButtunClick>(menu). A component
    // target may be destroyed first; any other target must outlive the binding.
    template <auto Method, class T>
    void bind(T* target) {
        set(target, &memberThunk<Method, T>);
    }
    // Binds a free function `void fn(std::string_view)`.
    template <auto Function>
    void bind() {
        set<void>(nullptr, &freeThunk<Function>);
    }
    // Binds a plain thunk with its own target (tools and tests); tracked when the target is a component.
    template <class T>
    void bind(T* target, Thunk thunk) {
        set(target, thunk);
    }
    void bind(std::nullptr_t, Thunk thunk) { set<void>(nullptr, thunk); }
    void clear() {
        mTarget = nullptr;
        mThunk = nullptr;
        mTracked = {};
        mWarned = false;
    }

    bool bound() const { return mThunk != nullptr; }
    explicit operator bool() const { return bound(); }
    bool isBoundTo(const void* target) const { return mThunk && mTarget == target; }
    // A component target that has been destroyed since binding.
    bool targetGone() const { return mTracked.index != 0 && !HandleSlots::resolve(mTracked); }

    // Calls the handler; does nothing when unbound or when its component target is gone.
    void operator()(std::string_view name) const {
        if (!mThunk) return;
        if (targetGone()) {
            if (!mWarned) detail::uiTargetGone(name);
            mWarned = true;
            return;
        }
        mThunk(mTarget, name);
    }

private:
    template <class T>
    void set(T* target, Thunk thunk) {
        mTarget = const_cast<void*>(static_cast<const void*>(target));
        mThunk = thunk;
        mWarned = false;
        if constexpr (std::is_base_of_v<Component, T>)
            mTracked = target ? static_cast<const Component*>(target)->handleId() : HandleId{};
        else
            mTracked = {};
    }
    template <auto Method, class T>
    static void memberThunk(void* target, std::string_view name) {
        (static_cast<T*>(target)->*Method)(name);
    }
    template <auto Function>
    static void freeThunk(void*, std::string_view name) {
        Function(name);
    }

    void* mTarget = nullptr;
    Thunk mThunk = nullptr;
    HandleId mTracked;
    mutable bool mWarned = false;
};

}  // namespace eng
