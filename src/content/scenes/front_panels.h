// The menu layer's front-end panels: the two gates that open a run (the tutorial with its swipe
// hints, and the 3-2-1-GO countdown) under a RunStartGate, and the credits panel. All start
// hidden; the gate is opened by the menu flow (RunStartGate::main->OpenGate()), the credits by
// whoever shows `credits` (the settings panel).
#pragma once

class CreditsMenu;
class RunStartGate;

namespace eng {
class GameObject;
}

namespace content {

struct FrontPanels {
    RunStartGate* gate = nullptr;
    eng::GameObject* tutorial = nullptr;
    eng::GameObject* countDown = nullptr;
    eng::GameObject* credits = nullptr;
    CreditsMenu* creditsMenu = nullptr;
};

// Builds them under `canvas` (the menu layer's); `hud` is the HUD's root, which the tutorial
// hides while it teaches and both gates show at their end.
FrontPanels buildFrontPanels(eng::GameObject* canvas, eng::GameObject* hud);

}  // namespace content
