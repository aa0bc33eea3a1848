// Gesture input: the pointer's press, hold and release on the run's touch surface become lane
// changes, jumps and rolls, one gesture per touch, with thresholds scaled to the screen. On
// desktop the arrow keys and WASD give the same four gestures, as do a gamepad's d-pad and left
// stick (one per push), and a tap, Space or the pad's A throws a ball. Acts only while the run is
// Playing with no menu panel over it; it tells the UI so, which navigates menus otherwise.
#pragma once
#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/static_reset.h"

class PlayerController;

class PlayGameManager : public eng::Component {
public:
    enum class SwipeDirection { Left, Right, Up, Down };

    ENG_STATIC_INSTANCE(PlayGameManager, Static)

    eng::Handle<PlayerController> playerScript;  // the runner; empty once it is destroyed
    glm::vec3 KTCScenes{1280.0f, 720.0f, 0.0f};
    float minSwipeDistX = 50.0f;
    float minSwipeDistY = 50.0f;
    glm::vec2 startPos{0.0f};
    bool firstSwipe = false;
    bool isJump = false;
    bool swipeLeft = false;
    bool swipeRight = false;
    bool swipeUp = false;
    bool swipeDown = false;
    bool stopTutorial = false;

    // Press, hold (every frame while down) and release of the pointer; pixels, y up.
    void InputButtonDown();
    void InputButtonStay();
    void InputButtonUp();
    // Roll with the roll mission count; only while the runner runs.
    void RollPlayer();
    // What a recognised gesture does, whichever device made it: flags, runner calls, counters.
    void ApplySwipe(SwipeDirection direction);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    ENG_METHODS(PlayGameManager, eng::Component, ENG_METHOD(PlayGameManager, InputButtonDown),
                ENG_METHOD(PlayGameManager, InputButtonStay), ENG_METHOD(PlayGameManager, InputButtonUp),
                ENG_METHOD(PlayGameManager, RollPlayer))

private:
    bool IsPlaying() const;
    glm::vec2 SwipeThreshold();
    void ReadKeys();

    float pressTime = 0.0f;  // real time of the current press
    bool warnedReferenceSize = false;
};
