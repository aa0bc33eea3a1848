/*
 * Holds callbacks with a due time on the unscaled clock and runs them when the frame loop begins a
 * frame. post() appends to one static list; deliverDue() moves the due entries out, sorts them and
 * calls them. post() works before attach(), but then entries sit in the list until the queue is
 * attached or deliverDue() is called directly.
 */
#include "platform/services/service_queue.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/app/frame_loop.h"
#include "platform/app/frame_system.h"
#include "platform/core/log.h"
#include "platform/core/static_reset.h"
#include "platform/core/time.h"

namespace eng {
namespace {

struct Waiting {
    double due;
    std::uint64_t order;
    std::function<void()> fn;
};

struct QueueSystem final : FrameSystem {
    void beginFrame() override { ServiceQueue::deliverDue(); }
};

struct State {
    std::vector<Waiting> waiting;
    std::uint64_t nextOrder = 0;
    bool attached = false;
    QueueSystem system;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void ServiceQueue::post(float delaySeconds, std::function<void()> fn) {
    if (!fn) return;
    State& s = state();
    if (!s.attached) ENG_WARN_ONCE("services: an answer was posted but the service queue is not attached; it waits");
    // A negative or NaN delay fails the comparison and counts as 0.
    const double delay = delaySeconds > 0.0f ? static_cast<double>(delaySeconds) : 0.0;
    s.waiting.push_back(Waiting{Time::unscaledTimeExact() + delay, s.nextOrder++, std::move(fn)});
}

void ServiceQueue::attach() {
    State& s = state();
    // The loop gets a pointer into the static state, so it outlives this call.
    FrameLoop::addSystem(&s.system);
    s.attached = true;
}

bool ServiceQueue::attached() { return state().attached; }

std::size_t ServiceQueue::pending() { return state().waiting.size(); }

void ServiceQueue::deliverDue() {
    State& s = state();
    const double now = Time::unscaledTimeExact();
    // Take the due ones out first: an answer may post more, or reset the queue.
    std::vector<Waiting> due;
    for (std::size_t i = 0; i < s.waiting.size();) {
        if (s.waiting[i].due <= now + 1e-9) {
            due.push_back(std::move(s.waiting[i]));
            // The erase shifts the next entry into index i, so i must not advance here.
            s.waiting.erase(s.waiting.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    // Two answers due at the same moment run in posting order; std::sort is not stable, so the
    // counter has to break the tie.
    std::sort(due.begin(), due.end(), [](const Waiting& a, const Waiting& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (Waiting& w : due) w.fn();
}

void ServiceQueue::reset() {
    State& s = state();
    s.waiting.clear();
    s.attached = false;
}

ENG_RESET_STATICS(&ServiceQueue::reset);

}  // namespace eng
