// The countdown that can open a run: four images, 3, 2, 1 at six times its size and "go" at
// three, one per tweenPunch() (called once when it starts and then by the object's per-step
// punch), after which it removes itself. Going away, it shows the HUD and starts the run proper
// (the run controller's ON_GAME_Start).
#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/render/render_frame.h"

namespace eng {
class GameObject;
}

class GameController;

class CountDown : public eng::Component {
public:
    // The images, in showing order (texture library ids).
    std::vector<eng::TextureId> CountDownTextures;
    // The run controller, taken from the object tagged "GameController" when the countdown starts.
    eng::Handle<GameController> gameControllerScript;
    eng::GameObject* hudParent = nullptr;
    // The next step.
    int i = 0;

    // Shows the next image (scale 6, the last at 3); the fifth call hides it and removes the object.
    void tweenPunch();

    void Start() override;
    void OnDisable() override;

    ENG_METHODS(CountDown, eng::Component, ENG_METHOD(CountDown, tweenPunch))
};
