// Starts a run by itself once the run scene has loaded, the way the menu's play button will:
// run state Ready, then the menu flow's ReadyGo. Stands in for the main menu until it exists. A
// "PlayAgain" reload needs no help: the menu start begins that run itself.
#pragma once

#include "platform/core/component.h"

class MainMenuScreens;

namespace content {

class RunStarter : public eng::Component {
public:
    // The menu flow of this scene (scene setting).
    MainMenuScreens* menu = nullptr;
    // Game seconds between the first frame and the start.
    float startDelay = 0.5f;

    // Starts the run unless one is already starting; logs and does nothing without a menu.
    void StartRun();

    void Start() override;

    ENG_METHODS(RunStarter, eng::Component, ENG_METHOD(RunStarter, StartRun))
};

}  // namespace content
