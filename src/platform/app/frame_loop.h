// The one place that defines the order of a frame:
//   input → fixed steps (FixedUpdate, then contacts) → Update (Start first) → delayed calls and
//   routines → animators → LateUpdate → culling → render → scene loads → destruction → save flush.
// Driven by a clock: the real backend's, or a test's manual steps. A frame tap (the replay
// recorder or player) sees each frame's real time first and may replace it.
#pragma once
#include <vector>

namespace eng {

class FrameSystem;

// Sees every frame's real time before the frame uses it: a recorder keeps it (and may round it
// to what it can write down), a player hands back the recorded time instead.
class FrameTap {
public:
    virtual ~FrameTap() = default;
    // Returns the real seconds this frame is to take.
    virtual double frameStarts(double realDeltaSeconds) = 0;
};

class FrameLoop {
public:
    // The clocks a frame advances and the fixed-step backlog between frames: what a recording
    // notes at its start, and its replay puts back, so the fixed steps fall where they fell.
    struct Clock {
        double time = 0.0;
        double unscaledTime = 0.0;
        double fixedTime = 0.0;
        double accumulator = 0.0;
        float timeScale = 1.0f;
        float fixedDeltaTime = 0.02f;
        float maximumDeltaTime = 0.3333f;
    };

    // Runs one frame that took `realDeltaSeconds` of wall time.
    static void frame(double realDeltaSeconds);
    // Fixed steps the last frame ran.
    static int lastFixedSteps() { return sLastFixedSteps; }
    // True from the start of frame() to its end (input fed then comes from inside the frame).
    static bool inFrame() { return sInFrame; }

    static Clock clock();
    static void restoreClock(const Clock& clock);
    // Null for none. Not owned.
    static void setTap(FrameTap* tap) { sTap = tap; }

    static void addSystem(FrameSystem* system);
    static void removeSystem(FrameSystem* system);
    static void reset();

private:
    static inline std::vector<FrameSystem*> sSystems;
    static inline double sAccumulator = 0.0;
    static inline int sLastFixedSteps = 0;
    static inline bool sInFrame = false;
    static inline FrameTap* sTap = nullptr;
};

}  // namespace eng
