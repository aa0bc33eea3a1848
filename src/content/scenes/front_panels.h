// The two gates that open a run (the tutorial with its swipe hints, and the 3-2-1-GO countdown)
// under a RunStartGate, in the menu layer. Both start hidden; the menu flow opens the gate
// (RunStartGate::main->OpenGate()) once the HUD is up.
#pragma once

class RunStartGate;

namespace eng {
class GameObject;
}

namespace content {

struct GatePanels {
    RunStartGate* gate = nullptr;
    eng::GameObject* tutorial = nullptr;
    eng::GameObject* countDown = nullptr;
};

// Builds them under `canvas` (the menu layer's); `hud` is the HUD's root, which the tutorial
// hides while it teaches and both gates show at their end.
GatePanels buildGatePanels(eng::GameObject* canvas, eng::GameObject* hud);

}  // namespace content
