// The look of each track theme: sky (the camera's clear colour), fog and sunlight, applied to the
// renderer's frame when a run scene loads. Indexed by start world 0..3 (world1 street, world2
// beach, world3 farm, world4 trains); other indices log a warning and get the street's.
#pragma once
#include <glm/glm.hpp>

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

}  // namespace content
