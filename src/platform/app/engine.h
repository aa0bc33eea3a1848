// Whole-engine helpers: the one reset that puts every process-wide static back to its start
// (tests call it between cases), and the run loop over a backend.
#pragma once
#include <functional>

namespace eng {

class AppBackend;

class Engine {
public:
    // Resets world, scheduler, time, scenes, templates, frame systems, random, input, mixer, save
    // store and the once-per-site warnings (capture and level stay: see Log::reset), then every
    // registered static (StaticResets).
    static void reset();
    // Adds the engine's own frame systems in their order: physics contacts, animators, culling
    // and frame building, particles, then the UI (pointer dispatch, and its share of the frame). Backends add theirs (drawing, presenting) after these.
    static void addStandardSystems();
    // Runs frames until the backend quits, `maxFrames` (> 0) have run, or quit() is called.
    // Returns the number of frames run.
    static int run(AppBackend& backend, int maxFrames = -1);
    // run() one frame at a time, for hosts that own the loop and call back once per shown frame
    // (a browser): startSteps(), then step() per callback until it returns false.
    static void startSteps(AppBackend& backend);
    // Pumps the backend's events and runs one frame; false (and no frame) once it quits.
    static bool step(AppBackend& backend);
    static void quit() { sQuit = true; }

private:
    static inline bool sQuit = false;
    static inline double sLastFrameAt = 0.0;
};

}  // namespace eng
