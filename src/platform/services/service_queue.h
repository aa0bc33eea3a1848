// Answers of the outside services, delivered on the main thread at the start of a later frame,
// as a network's callbacks would arrive. Delays are real (unscaled) seconds, so a paused game
// still hears back. The queue joins the frame loop through attach(), which the services'
// install() calls outside any frame; Engine::reset drops whatever is still waiting.
#pragma once
#include <cstddef>
#include <functional>

namespace eng {

class ServiceQueue {
public:
    // Runs `fn` at the first frame start at least `delaySeconds` of real time from now (0: the
    // next frame). Posting from inside a delivered answer is fine; it waits for a later frame.
    static void post(float delaySeconds, std::function<void()> fn);
    // Joins the frame loop (idempotent). Call outside a frame: after Engine::addStandardSystems.
    static void attach();
    static bool attached();
    static std::size_t pending();
    // Delivers every answer that is due now (the frame loop does this; tests may too).
    static void deliverDue();
    static void reset();
};

}  // namespace eng
