// A piece of the engine that joins the frame at fixed points (input, physics contacts,
// animators, cameras, rendering, saving). The frame loop owns the order; systems own the work.
#pragma once

namespace eng {

class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    // Before anything else: poll input.
    virtual void beginFrame() {}
    // After each fixed step's FixedUpdate calls: contacts and trigger enter/exit.
    virtual void afterFixedStep() {}
    // After LateUpdate's predecessors: animators advance.
    virtual void animate() {}
    // After LateUpdate: cameras cull and raise visibility changes.
    virtual void cull() {}
    // Window backends draw and present.
    virtual void render() {}
    // After scene loads and destruction: flush the save, end-of-frame bookkeeping.
    virtual void endFrame() {}
};

}  // namespace eng
