// The tutorial of the first two runs: when its object becomes active it shows the left-swipe
// hint, then waits for the player's left, right and up swipes (read and cleared on the swipe
// input), moving the hint and its label on at each, and after the jump starts the run proper
// (ActivateCountDown: HUD back, run controller's ON_GAME_Start). From the third run on it skips
// itself at once. The saved "tutorials" count grows each time it is shown.
#pragma once
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace eng {
class GameObject;
class UiLabel;
}  // namespace eng

class GameController;

class Tutorials : public eng::Component {
public:
    eng::UiLabel* swipeInfo = nullptr;
    eng::GameObject* tutorialParent = nullptr;
    eng::GameObject* hud = nullptr;
    // The gesture hints.
    eng::GameObject* swipeUp_Obj = nullptr;
    eng::GameObject* swipeDown_Obj = nullptr;
    eng::GameObject* swiperight_Obj = nullptr;
    eng::GameObject* swipeLeft_Obj = nullptr;
    // Step flags: the gesture the tutorial waits for.
    bool swipeRight = false;
    bool swipeLeft = false;
    bool swipeUp = false;
    bool swipeDown = false;
    bool doubleTap = false;
    bool showTuto = false;
    // The run controller; found when the tutorial opens if not set.
    eng::Handle<GameController> GCScript;

    // Ends the tutorial and starts the run: HUD shown, tutorial hidden, ON_GAME_Start, no more frames.
    void ActivateCountDown();

    void OnEnable() override;
    void Update() override;

    ENG_METHODS(Tutorials, eng::Component, ENG_METHOD(Tutorials, ActivateCountDown))
};
