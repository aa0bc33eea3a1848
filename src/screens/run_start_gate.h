// Opens the run proper, once per run scene, through exactly one of its two gates: the tutorial
// on the first two runs (saved "tutorials" count at most 1), the countdown on every later run.
// The menu flow calls OpenGate() when the HUD comes up after "PlayButton" (and after a
// play-again start); both gates end with the run controller's ON_GAME_Start and the HUD shown.
#pragma once
#include "platform/core/component.h"
#include "platform/core/static_reset.h"

namespace eng {
class GameObject;
}

class RunStartGate : public eng::Component {
public:
    ENG_STATIC_INSTANCE(RunStartGate, main)

    // The tutorial's object (its Tutorials component starts when it becomes active) and the
    // countdown's (its CountDown starts with its first frame); both inactive until opened.
    eng::GameObject* tutorialObject = nullptr;
    eng::GameObject* countDownObject = nullptr;

    // Activates the gate this run opens with; later calls in the same scene do nothing.
    void OpenGate();
    bool opened() const { return mOpened; }

    void Awake() override;

    ENG_METHODS(RunStartGate, eng::Component, ENG_METHOD(RunStartGate, OpenGate))

private:
    bool mOpened = false;
};
