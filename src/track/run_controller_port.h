// What the track asks of the run controller, which sits above it: whether the run is paused, its
// state, handing back a segment the runner has left, and the pool builder the run was given.
// GameController implements it and registers where it claims GameController::Static; the slot
// holds a handle to the registering component, so it reads empty once that one is torn down.
#pragma once
#include "common/run_types.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/static_reset.h"

namespace eng {
class Transform;
}

class CreatePoolTerrains;

class RunControllerPort {
public:
    // The registered run controller, or nullptr (none yet, or it has been torn down).
    static RunControllerPort* current() { return sOwner ? sPort : nullptr; }

    virtual bool runPaused() const = 0;
    virtual GameState runState() const = 0;
    // Returns a segment to its pool (or destroys it when the run does not pool segments).
    virtual void despawnSegment(eng::Transform* segmentRoot) = 0;
    // Holds the obstacle pool; nullptr when the run has none.
    virtual CreatePoolTerrains* poolBuilder() const = 0;

    static void resetStatics() {
        sOwner.reset();
        sPort = nullptr;
    }

protected:
    ~RunControllerPort() = default;
    // `owner` is the component that implements the port; the latest registration wins.
    static void registerPort(eng::Component* owner, RunControllerPort* port) {
        sOwner = owner;
        sPort = port;
    }

private:
    static inline eng::Handle<eng::Component> sOwner;
    static inline RunControllerPort* sPort = nullptr;
};

ENG_RESET_STATICS(&RunControllerPort::resetStatics);
