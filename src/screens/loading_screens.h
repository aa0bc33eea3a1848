// The loading screens that open the run scene (build index 2) asynchronously. LoadingMenu, on
// the older panel chain's loading panel, loads 0.2 s after it starts, at most once. LoadingRotation,
// on the loading scene, spins its graphic 10 degrees a frame and loads after 2 s. loadingText
// cycles its label through the frames of TextArray at `speed` frames per second.
#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace eng {
class GameObject;
class UiLabel;
}  // namespace eng

class LoadingMenu : public eng::Component {
public:
    bool justOnce = false;

    // Starts the asynchronous load of build index 2 unless it has already been started.
    void PlayGame();

    void Start() override;

    ENG_METHODS(LoadingMenu, eng::Component, ENG_METHOD(LoadingMenu, PlayGame))
};

class LoadingRotation : public eng::Component {
public:
    // The spinning graphic (scene setting).
    eng::GameObject* LoadinBg = nullptr;

    // Starts the asynchronous load of build index 2.
    void StartGame();

    void Start() override;
    void Update() override;

    ENG_METHODS(LoadingRotation, eng::Component, ENG_METHOD(LoadingRotation, StartGame))
};

class loadingText : public eng::Component {
public:
    eng::UiLabel* loading = nullptr;
    // The animation frames ("Loading", "Loading.", ...).
    std::vector<std::string> TextArray;
    float index = 0.0f;
    // Frames per second.
    float speed = 5.0f;

    void Update() override;
};
