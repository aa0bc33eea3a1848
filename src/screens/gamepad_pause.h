// A gamepad's Start button pauses a running run through the menu flow's own "Pause", as the HUD's
// pause button does, and on the pause menu resumes it ("NoGiveUp"), as the resume button does.
// It sits beside MainMenuScreens on the menu layer's control object.
#pragma once
#include "platform/core/component.h"

class GamepadPause : public eng::Component {
public:
    void Update() override;
};
