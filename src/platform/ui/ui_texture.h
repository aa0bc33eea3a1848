// A widget showing a whole texture (a downloaded picture, a countdown image) with a uv offset.
// NOTE: the frame's UI entries carry atlas sprites only, so for now it draws its tint as a plain
// rectangle and says so once in the log; the texture id and offset are kept for the renderer.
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

    TextureId texture = 0;  // renderer handle; 0 is plain white
    glm::vec2 uvOffset{0.0f};

    void draw(UiDrawContext& ctx) override;
};

}  // namespace eng
