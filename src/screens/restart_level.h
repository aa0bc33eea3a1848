// A debugging aid: reloads the active scene by its name when R goes down. The game's scenes
// carry it only in debug runs (--debug-screen).
#pragma once
#include "platform/core/component.h"

class RestartLevel : public eng::Component {
public:
    void Update() override;
};
