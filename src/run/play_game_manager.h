// Gesture input: the pointer's press, hold and release on the run's touch surface become lane
// changes, jumps and rolls, one gesture per touch, with thresholds scaled to the screen.
#pragma once
#include <glm/glm.hpp>

#include "platform/core/component.h"

class PlayerController;

class PlayGameManager : public eng::Component {
public:
    static inline PlayGameManager* Static = nullptr;

    PlayerController* playerScript = nullptr;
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

    void InputButtonDown();
    void InputButtonStay();
    void InputButtonUp();
    void RollPlayer();

    void Start() override;
    void Update() override;

    static void resetStatics();
};
