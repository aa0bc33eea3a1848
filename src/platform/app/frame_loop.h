// The one place that defines the order of a frame:
//   input → fixed steps (FixedUpdate, then contacts) → Update (Start first) → delayed calls and
//   routines → animators → LateUpdate → culling → render → scene loads → destruction → save flush.
// Driven by a clock: the real backend's, or a test's manual steps.
#pragma once
#include <vector>

namespace eng {

class FrameSystem;

class FrameLoop {
public:
    // Runs one frame that took `realDeltaSeconds` of wall time.
    static void frame(double realDeltaSeconds);
    // Fixed steps the last frame ran.
    static int lastFixedSteps() { return sLastFixedSteps; }

    static void addSystem(FrameSystem* system);
    static void removeSystem(FrameSystem* system);
    static void reset();

private:
    static inline std::vector<FrameSystem*> sSystems;
    static inline double sAccumulator = 0.0;
    static inline int sLastFixedSteps = 0;
};

}  // namespace eng
