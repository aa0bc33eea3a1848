// What the app needs from the machine: a clock, events and a place to present frames. The
// headless backend runs on a manual clock; the window backend (sdl_gles3) on the real one.
#pragma once

namespace eng {

class AppBackend {
public:
    virtual ~AppBackend() = default;
    // Handles pending OS events; false once the user asked to quit.
    virtual bool pumpEvents() = 0;
    // Seconds since some fixed point, monotonic.
    virtual double now() = 0;
    // Waits while the app is minimised or in the background (never spins); returns the seconds
    // spent waiting, which the run loop leaves out of the next frame. Default: no wait.
    virtual double waitWhileHidden() { return 0.0; }
    // Seconds every frame advances when the backend steps a fixed amount (headless); 0 when the
    // clock decides. A fixed step is taken as it is, not as a difference of clock readings, so
    // each frame is exactly that long.
    virtual double frameSeconds() const { return 0.0; }
    virtual bool headless() const = 0;
};

}  // namespace eng
