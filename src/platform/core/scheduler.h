// Delayed calls by method name and running routines, advanced once a frame after Update.
// Delayed calls live until they fire, are cancelled or their component is destroyed; they keep
// running while the object is inactive. Routines stop when their object is deactivated.
#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace eng {

class Component;
struct MethodEntry;

class Scheduler {
public:
    static void invoke(Component* target, std::string_view method, float delay, float rate, bool repeating);
    static void cancel(Component* target, std::string_view method);
    static void cancelAll(Component* target);
    static bool isInvoking(const Component* target, std::string_view method);
    static bool isInvoking(const Component* target);
    static std::size_t pendingCalls();

    static RoutineId start(Component* owner, Routine&& routine);
    static void stop(RoutineId id);
    static void stopAll(Component* owner);
    static std::size_t runningRoutines();

    // Runs due delayed calls, then resumes routines whose wait is over.
    static void tick();
    static void forget(Component* c);
    static void reset();

private:
    struct Call {
        Component* target;
        const MethodEntry* method;
        double due;
        float rate;
        bool repeating;
        bool dead;
    };
    struct Slot {
        Component* owner;
        Routine::Handle top;
        RoutineId id;
        bool running;
        bool stopped;
    };
    static void drive(std::size_t index);
    static bool ready(const Routine::promise_type& p);
    static void compactRoutines();
    static inline std::vector<Call> sCalls;
    static inline std::vector<Slot> sSlots;
    static inline RoutineId sNextId = 1;
    static inline int sTickDepth = 0;
    static inline bool sSlotsDirty = false;
};

}  // namespace eng
