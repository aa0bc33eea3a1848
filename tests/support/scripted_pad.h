// A gamepad for headless tests: plugs into an input slot and presses, holds, releases and tilts
// the way a controller's events would arrive between frames (the SDL backend feeds the same calls).
#pragma once
#include <glm/glm.hpp>

#include "platform/input/input.h"

namespace testsupport {

class ScriptedPad {
public:
    explicit ScriptedPad(int slot = 0) : mSlot(slot) {}

    void plug() { eng::Input::padConnectEvent(mSlot, true); }
    void unplug() { eng::Input::padConnectEvent(mSlot, false); }
    void press(eng::PadButton b) { eng::Input::padButtonEvent(mSlot, b, true); }
    void release(eng::PadButton b) { eng::Input::padButtonEvent(mSlot, b, false); }
    // Press and release before the next frame: both edges show in it.
    void tap(eng::PadButton b) {
        press(b);
        release(b);
    }
    // The left stick's raw position (-1..1, y up).
    void tilt(glm::vec2 raw) { eng::Input::padStickEvent(mSlot, raw); }
    void centre() { tilt({0.0f, 0.0f}); }
    int slot() const { return mSlot; }

private:
    int mSlot;
};

}  // namespace testsupport
