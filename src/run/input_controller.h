// The throw control and the on-screen run buttons. A throw plays "Shuriken" and asks the run
// controller for a ball while the runner runs. The buttons only record which one is held: no
// movement reads these flags.
#pragma once
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/static_reset.h"

class PlayerController;

class InputController : public eng::Component {
public:
    ENG_STATIC_INSTANCE(InputController, Static)

    eng::Handle<PlayerController> playerScript;  // the runner it acts on; empty once it is destroyed
    bool stopTutorial = false;                   // set when a ball is thrown
    bool isLeft = false;
    bool isRight = false;
    bool isJump = false;
    bool isDown = false;

    // The throw control: always sets stopTutorial; the sound and the ball only while running.
    void ThrowShuriken();
    // The same roll as PlayGameManager::RollPlayer, for a button.
    void RollPlayer();
    // Button press and release by button object name ("Left", "Right", "Jump", "Down").
    void OnButtonPress(std::string_view name);
    void OnButtonRelease(std::string_view name);

    void Start() override;

    ENG_METHODS(InputController, eng::Component, ENG_METHOD(InputController, ThrowShuriken),
                ENG_METHOD(InputController, RollPlayer))

private:
    bool RunnerIsRunning() const;
};
