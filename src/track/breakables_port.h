// What the thrown ball, which sits in the track below the run, asks of the run controller: the
// broken pieces of a barrel or pot it has just hit. GameController implements it and registers
// where it claims GameController::Static; the slot reads empty once that component is torn down.
// The positions of the last barrel and pot a ball broke live here so both sides can see them.
#pragma once
#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/static_reset.h"

class BreakablesPort {
public:
    // The registered run controller, or nullptr (none yet, or it has been torn down).
    static BreakablesPort* current() { return sOwner ? sPort : nullptr; }

    // Where the ball broke its last barrel and its last pot (world space).
    static inline glm::vec3 brokenBarrrel{0.0f};
    static inline glm::vec3 brokenPot{0.0f};

    // One broken-barrel (broken-pot) effect for 1.0 s.
    virtual void GenerateBrokenBarrel() = 0;
    virtual void GenerateBrokenPots() = 0;

    static void resetStatics() {
        sOwner.reset();
        sPort = nullptr;
        brokenBarrrel = glm::vec3(0.0f);
        brokenPot = glm::vec3(0.0f);
    }

protected:
    ~BreakablesPort() = default;
    // `owner` is the component that implements the port; the latest registration wins.
    static void registerPort(eng::Component* owner, BreakablesPort* port) {
        sOwner = owner;
        sPort = port;
    }

private:
    static inline eng::Handle<eng::Component> sOwner;
    static inline BreakablesPort* sPort = nullptr;
};

ENG_RESET_STATICS(&BreakablesPort::resetStatics);
