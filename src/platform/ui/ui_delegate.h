// The UI's callback: a target pointer and a thunk, bound once to a handler that takes an object's
// name (`void(std::string_view)`). No std::function and no allocation, so binding in content and
// calling in the frame path cost nothing. It does not track the target's lifetime.
#pragma once
#include <string_view>

namespace eng {

class UiDelegate {
public:
    using Thunk = void (*)(void* target, std::string_view name);

    // Binds target->Method(name); e.g. onClick.bind<&MainMenu::OnButtunClick>(menu).
    // WARNING: the target must outlive the binding (or be unbound first): nothing tracks it.
    template <auto Method, class T>
    void bind(T* target) {
        mTarget = target;
        mThunk = &memberThunk<Method, T>;
    }
    // Binds a free function `void fn(std::string_view)`.
    template <auto Function>
    void bind() {
        mTarget = nullptr;
        mThunk = &freeThunk<Function>;
    }
    // Binds a plain thunk with its own target (tools and tests).
    void bind(void* target, Thunk thunk) {
        mTarget = target;
        mThunk = thunk;
    }
    void clear() {
        mTarget = nullptr;
        mThunk = nullptr;
    }

    bool bound() const { return mThunk != nullptr; }
    explicit operator bool() const { return bound(); }
    bool isBoundTo(const void* target) const { return mThunk && mTarget == target; }

    // Calls the handler; does nothing when unbound.
    void operator()(std::string_view name) const {
        if (mThunk) mThunk(mTarget, name);
    }

private:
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
};

}  // namespace eng
