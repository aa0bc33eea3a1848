// What the older advert component needs of the menu flow above it: resuming the run after a
// watched continue. The menu flow (MainMenuScreens) implements it and registers itself in Static
// at its menu start; it clears Static when it is torn down.
#pragma once

#include "platform/core/static_reset.h"

class MenuFlowPort {
public:
    static inline MenuFlowPort* Static = nullptr;

    // The runner respawns and the continue screen gives way to the HUD.
    virtual void OnRespwan() = 0;

    static void reset() { Static = nullptr; }

protected:
    ~MenuFlowPort() = default;
};

ENG_RESET_STATICS(&MenuFlowPort::reset);
