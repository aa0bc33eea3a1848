/*
 * Keeps two lists, delayed method calls and running routines, and advances both from tick().
 * Cancelling or stopping only flags an entry, because methods and routine bodies can re-enter
 * these functions while a loop is walking the lists; removal waits until the walk is over.
 * Routines form chains: a slot holds the outermost one, and the innermost child is the one that
 * gets resumed. sTickDepth counts nested tick() and drive() calls, and stopped slots are compacted
 * once it is back at 0.
 */
#include "platform/core/scheduler.h"

#include <algorithm>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace eng {

compat::suspend_always Routine::promise_type::await_transform(WaitNextFrame) {
    kind = WaitKind::NextFrame;
    resumeFrame = Time::frameCount() + 1;
    return {};
}
compat::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
    kind = WaitKind::GameTime;
    wakeAt = Time::timeExact() + w.seconds;
    // At least one frame passes even for a wait of 0 seconds: set on frame 10, it cannot resume
    // before frame 11.
    resumeFrame = Time::frameCount() + 1;
    return {};
}
compat::suspend_always Routine::promise_type::await_transform(WaitRealSeconds w) {
    kind = WaitKind::RealTime;
    wakeAt = Time::unscaledTimeExact() + w.seconds;
    resumeFrame = Time::frameCount() + 1;
    return {};
}

void Routine::startChild(Handle parent, Handle child) noexcept {
    parent.promise().child = child;
    child.promise().parent = parent;
    child.resume();
}

void Scheduler::invoke(Component* target, std::string_view method, float delay, float rate, bool repeating) {
    if (!target || target->isDestroyed()) return;
    const MethodEntry* entry = target->methodTable()->find(method);
    // A misnamed invoke repeats every time its caller runs; the first line says all there is to say.
    ENG_CHECK(entry, , "invoke: no method '", method, "' on object '",
              target->gameObject() ? target->gameObject()->name() : std::string("?"), "'");
    // Written as a negation so that a NaN rate is caught too.
    if (repeating && !(rate > 0.0f)) {
        ENG_WARN_ONCE("invoke: repeat rate must be above zero; calling once");
        repeating = false;
    }
    sCalls.push_back(Call{target, entry, Time::timeExact() + std::max(0.0f, delay), rate, repeating, false});
}

void Scheduler::cancel(Component* target, std::string_view method) {
    for (Call& c : sCalls)
        if (!c.dead && c.target == target && method == c.method->name) c.dead = true;
}

void Scheduler::cancelAll(Component* target) {
    for (Call& c : sCalls)
        if (c.target == target) c.dead = true;
}

bool Scheduler::isInvoking(const Component* target, std::string_view method) {
    for (const Call& c : sCalls)
        if (!c.dead && c.target == target && method == c.method->name) return true;
    return false;
}

bool Scheduler::isInvoking(const Component* target) {
    for (const Call& c : sCalls)
        if (!c.dead && c.target == target) return true;
    return false;
}

std::size_t Scheduler::pendingCalls() {
    std::size_t n = 0;
    for (const Call& c : sCalls) n += c.dead ? 0 : 1;
    return n;
}

RoutineId Scheduler::start(Component* owner, Routine&& routine) {
    Routine::Handle h = routine.release();
    if (!h) return 0;
    if (!owner || owner->isDestroyed() || !owner->gameObject()->activeInHierarchy()) {
        ENG_WARN_ONCE("routine: cannot start on an inactive or destroyed object");
        h.destroy();
        return 0;
    }
    const RoutineId id = sNextId++;
    sSlots.push_back(Slot{owner, h, id, false, false});
    drive(sSlots.size() - 1);
    // The routine may already have finished inside drive(), so a returned id need not be running.
    return id;
}

void Scheduler::stop(RoutineId id) {
    for (Slot& s : sSlots)
        if (s.id == id) {
            s.stopped = true;
            sSlotsDirty = true;
        }
    if (sTickDepth == 0) compactRoutines();
}

void Scheduler::stopAll(Component* owner) {
    bool any = false;
    for (Slot& s : sSlots)
        if (s.owner == owner && !s.stopped) {
            s.stopped = true;
            any = true;
        }
    if (any) {
        sSlotsDirty = true;
        if (sTickDepth == 0) compactRoutines();
    }
}

std::size_t Scheduler::runningRoutines() {
    std::size_t n = 0;
    for (const Slot& s : sSlots) n += s.stopped ? 0 : 1;
    return n;
}

bool Scheduler::ready(const Routine::promise_type& p) {
    if (Time::frameCount() < p.resumeFrame) return false;
    switch (p.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame: return true;
        case WaitKind::GameTime: return Time::timeExact() >= p.wakeAt;
        case WaitKind::RealTime: return Time::unscaledTimeExact() >= p.wakeAt;
    }
    return true;
}

namespace {
Routine::Handle innermost(Routine::Handle h) {
    while (h.promise().child) h = h.promise().child;
    return h;
}
}  // namespace

// Resumes the innermost routine of a slot, then unwinds finished children. Works by index, not by
// reference, because a resumed body may start routines and make sSlots reallocate.
void Scheduler::drive(std::size_t index) {
    ++sTickDepth;
    sSlots[index].running = true;
    Routine::Handle h = innermost(sSlots[index].top);
    h.resume();
    // A finished child hands control back to its parent within the same frame.
    for (;;) {
        // The body may have stopped its own routine; compactRoutines() destroys the frame later.
        if (sSlots[index].stopped) break;
        Routine::Handle top = sSlots[index].top;
        h = innermost(top);
        if (!h.done()) break;
        if (h == top) {
            sSlots[index].stopped = true;
            break;
        }
        Routine::Handle parent = h.promise().parent;
        // Unlinked first: the parent's promise destroys its child, so a stale handle would be
        // destroyed a second time.
        parent.promise().child = {};
        h.destroy();
        // The parent runs to its next wait, starts another child or ends; the loop then looks
        // again.
        parent.resume();
    }
    sSlots[index].running = false;
    if (sSlots[index].stopped) sSlotsDirty = true;
    --sTickDepth;
    if (sTickDepth == 0) compactRoutines();
}

void Scheduler::compactRoutines() {
    if (!sSlotsDirty) return;
    sSlotsDirty = false;
    std::size_t w = 0;
    for (std::size_t r = 0; r < sSlots.size(); ++r) {
        // A slot still being driven keeps its coroutine, since destroying one that is not
        // suspended is undefined.
        if (sSlots[r].stopped && !sSlots[r].running) {
            sSlots[r].top.destroy();
            continue;
        }
        if (w != r) sSlots[w] = sSlots[r];
        ++w;
    }
    sSlots.resize(w);
}

void Scheduler::tick() {
    ++sTickDepth;
    const double now = Time::timeExact();
    // Calls added by the methods below land past this count and wait for the next tick.
    const std::size_t calls = sCalls.size();
    for (std::size_t i = 0; i < calls; ++i) {
        if (sCalls[i].dead || sCalls[i].due > now) continue;
        Component* target = sCalls[i].target;
        const MethodEntry* method = sCalls[i].method;
        if (sCalls[i].repeating) {
            // Steps from the due time, not from now, so lateness does not add up: due 2.0 at rate
            // 0.5 and run at 2.1 gives 2.5. A call fires at most once per tick.
            sCalls[i].due += sCalls[i].rate;
        } else {
            // Flagged before the call, so the method can invoke itself again and isInvoking() no
            // longer counts this one.
            sCalls[i].dead = true;
        }
        if (!target->isDestroyed()) method->call(target);
    }
    sCalls.erase(std::remove_if(sCalls.begin(), sCalls.end(), [](const Call& c) { return c.dead; }), sCalls.end());

    // Routines started from here on have already run to their first wait in start().
    const std::size_t slots = sSlots.size();
    for (std::size_t i = 0; i < slots; ++i) {
        if (sSlots[i].stopped) continue;
        if (!ready(innermost(sSlots[i].top).promise())) continue;
        drive(i);
    }
    --sTickDepth;
    compactRoutines();
}

void Scheduler::forget(Component* c) {
    cancelAll(c);
    stopAll(c);
}

void Scheduler::reset() {
    for (Slot& s : sSlots) {
        s.stopped = true;
        // Otherwise compactRoutines() would skip the slot and keep its coroutine.
        s.running = false;
    }
    sSlotsDirty = true;
    sTickDepth = 0;
    compactRoutines();
    sCalls.clear();
    sNextId = 1;
}

}  // namespace eng
