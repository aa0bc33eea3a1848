// The splash of the boot scene: the logo fades up (its colour's alpha climbs towards 255, so it
// is fully opaque at once), and after 1 s, or as soon as the screen is touched, the loading scene
// (build index 1) loads. Holding the back key quits.
#pragma once
#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace eng {
class GameObject;
}

class SpalshScreen : public eng::Component {
public:
    // Working copy of the logo's colour.
    glm::vec4 c{1.0f};
    // The logo: an object whose widget (its renderer) carries the colour (scene setting).
    eng::GameObject* logo = nullptr;
    float alphaValue = 0.0f;

    // Loads build index 1.
    void loadMenuLevel();

    void Start() override;
    void Update() override;

    ENG_METHODS(SpalshScreen, eng::Component, ENG_METHOD(SpalshScreen, loadMenuLevel))
};
