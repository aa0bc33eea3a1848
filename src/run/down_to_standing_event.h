// Receives the cat animation's "back up from the roll" event. The event marks the moment in the
// clip; nothing in the run reacts to it, but a receiver keeps the animator from reporting a lost event.
#pragma once
#include "platform/core/component.h"

class DownToStandingEvent : public eng::Component {
public:
    void playerisNowOutOfBendDown() {}

    ENG_METHODS(DownToStandingEvent, eng::Component, ENG_METHOD(DownToStandingEvent, playerisNowOutOfBendDown))
};
