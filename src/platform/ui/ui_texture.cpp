#include "platform/ui/ui_texture.h"

#include "platform/core/log.h"

namespace eng {

UiTexture::UiTexture(const UiTextureDef& def) : texture(def.texture), uvOffset(def.uvOffset) {
    colour = def.colour;
    raycastTarget = def.raycastTarget;
}

void UiTexture::draw(UiDrawContext& ctx) {
    if (texture != 0) ENG_WARN_ONCE("ui: textures in the UI draw as plain rectangles (the frame has no UI texture slot)");
    UiQuad q;
    q.rect = ctx.rect;
    q.colour = faded(colour, ctx.alpha);
    ctx.frame.add(q);
}

}  // namespace eng
