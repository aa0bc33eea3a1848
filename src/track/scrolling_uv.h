// Scrolls a texture of its object's renderer: after every other per-frame step the offset grows by
// `uvAnimationRate` x frame time, and while the renderer is enabled it is written to the texture
// `textureName` of material `materialIndex`. A disabled renderer keeps the offset growing, so on
// enabling it the texture jumps to where it would have been.
#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace eng {
class MeshRenderer;
}

class ScrollingUv : public eng::Component {
public:
    int materialIndex = 0;
    glm::vec2 uvAnimationRate{1.0f, 0.0f};  // offset change per second
    std::string textureName = "_MainTex";
    glm::vec2 uvOffset{0.0f};

    void Awake() override;
    void LateUpdate() override;

private:
    eng::Handle<eng::MeshRenderer> mRenderer;
};
