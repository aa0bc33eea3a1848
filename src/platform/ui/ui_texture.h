// A widget showing a whole texture of the texture library (a downloaded picture, a countdown
// image, a logo) stretched over its rectangle, tinted by its colour, with a uv offset. Unlike
// other widgets it is turned by its own object's z rotation (degrees, counter-clockwise on
// screen), so a spinner can spin; hit tests keep the unturned rectangle. Texture 0 draws its
// tint as a plain rectangle.
#pragma once
#include <glm/glm.hpp>

#include "platform/ui/ui_widget.h"

namespace eng {

struct UiTextureDef {
    TextureId texture = 0;
    glm::vec2 uvOffset{0.0f};
    glm::vec4 colour{1.0f};
    bool raycastTarget = true;
};

class UiTexture : public UiWidget {
public:
    UiTexture() = default;
    explicit UiTexture(const UiTextureDef& def);

    TextureId texture = 0;  // texture library id (RenderSystem::textures()); 0 is plain white
    glm::vec2 uvOffset{0.0f};

    void draw(UiDrawContext& ctx) override;
};

}  // namespace eng
