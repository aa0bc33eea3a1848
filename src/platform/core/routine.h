// Routines: C++20 coroutines started on a component, resumed by the frame loop after Update.
// A routine co_awaits WaitNextFrame{}, WaitSeconds{s} (game time), WaitRealSeconds{s}
// (unscaled time) or another Routine (runs it to its end first). A routine's body runs at once
// up to its first wait when it is started.
#pragma once
#include <cstdint>
#include <exception>
#include <utility>

#include "platform/core/compat.h"

namespace eng {

struct WaitNextFrame {};
struct WaitSeconds {
    float seconds;
};
struct WaitRealSeconds {
    float seconds;
};

enum class WaitKind : uint8_t { None, NextFrame, GameTime, RealTime };

class Routine {
public:
    struct promise_type;
    using Handle = compat::coroutine_handle<promise_type>;

    // Links `child` under `parent` and runs it up to its first wait (scheduler.cpp).
    static void startChild(Handle parent, Handle child) noexcept;

    struct promise_type {
        WaitKind kind = WaitKind::None;
        double wakeAt = 0.0;
        int resumeFrame = 0;
        Handle child{};
        Handle parent{};

        ~promise_type() {
            if (child) child.destroy();
        }
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        compat::suspend_always initial_suspend() noexcept { return {}; }
        compat::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        compat::suspend_always await_transform(WaitNextFrame);
        compat::suspend_always await_transform(WaitSeconds w);
        compat::suspend_always await_transform(WaitRealSeconds w);

        struct ChildAwaiter {
            Handle child;
            bool await_ready() const noexcept { return !child; }
            // Runs the child up to its first wait from here instead of by symmetric transfer,
            // which needs tail calls that WebAssembly (the browser build) does not have; the
            // resume sits out of line so the compiler cannot turn it into one either.
            void await_suspend(Handle self) noexcept { startChild(self, child); }
            void await_resume() const noexcept {}
        };
        ChildAwaiter await_transform(Routine&& r) { return ChildAwaiter{r.release()}; }
        ChildAwaiter await_transform(Routine& r) { return ChildAwaiter{r.release()}; }
    };

    Routine() = default;
    explicit Routine(Handle h) : mHandle(h) {}
    Routine(Routine&& o) noexcept : mHandle(std::exchange(o.mHandle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (mHandle) mHandle.destroy();
            mHandle = std::exchange(o.mHandle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (mHandle) mHandle.destroy();
    }
    Handle release() { return std::exchange(mHandle, {}); }
    bool valid() const { return static_cast<bool>(mHandle); }

private:
    Handle mHandle{};
};

}  // namespace eng
