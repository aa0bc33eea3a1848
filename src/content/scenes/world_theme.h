// The look of each track theme: sky (the camera's clear colour), fog and sunlight, applied to the
// renderer's frame when a run scene loads. Indexed by start world 0..3 (world1 street, world2
// beach, world3 farm, world4 trains); other indices log a warning and get the street's.
#pragma once
#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/render/render_frame.h"

namespace eng {
class Camera;
}

namespace content {

struct WorldTheme {
    glm::vec4 sky{0.55f, 0.75f, 0.95f, 1.0f};
    eng::FogSettings fog{};
    eng::LightSettings light{};
};

const WorldTheme& worldTheme(int startWorld);

// Sets the frame's light and fog and the camera's sky (camera may be null).
void applyWorldTheme(int startWorld, eng::Camera* camera);

// On each opening track section: when the menu start shows it, it becomes the run controller's
// StartingWorldGroup and its theme's sky, fog and light take over.
class StartWorldLook : public eng::Component {
public:
    int startWorld = 0;
    eng::Camera* camera = nullptr;

    void OnEnable() override;
};

}  // namespace content
