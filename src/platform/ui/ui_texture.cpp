/*
 * Emits one quad per draw, with its rotation taken from the object's local z angle alone, so a
 * parent's turn is not added to it here.
 */
#include "platform/ui/ui_texture.h"

#include <glm/gtc/constants.hpp>

#include "platform/core/game_object.h"

namespace eng {

UiTexture::UiTexture(const UiTextureDef& def) : texture(def.texture), uvOffset(def.uvOffset) {
    colour = def.colour;
    raycastTarget = def.raycastTarget;
}

void UiTexture::draw(UiDrawContext& ctx) {
    UiQuad q;
    q.rect = ctx.rect;
    q.colour = faded(colour, ctx.alpha);
    q.texture = texture;
    q.uvOffset = uvOffset;
    q.rotation = glm::radians(transform()->localEulerAngles().z);
    ctx.frame.add(q);
}

}  // namespace eng
