/*
 * Turns the widget's sprite, tint and fill into one quad per draw; the fill amount passes through
 * setFillAmount() even when built from a def, so -0.5 is stored as 0 and 1.5 as 1.
 */
#include "platform/ui/ui_image.h"

#include <algorithm>

namespace eng {

UiImage::UiImage(const UiImageDef& def) : sprite(def.sprite), fillMethod(def.fillMethod), sliced(def.sliced) {
    colour = def.colour;
    raycastTarget = def.raycastTarget;
    setFillAmount(def.fillAmount);
}

void UiImage::setFillAmount(float amount) { mFillAmount = amount >= 0.0f ? std::min(amount, 1.0f) : 0.0f; }

void UiImage::draw(UiDrawContext& ctx) {
    UiQuad q;
    q.rect = ctx.rect;
    q.colour = faded(colour, ctx.alpha);
    q.sprite = sprite.id();
    q.sliced = sliced;
    q.fill = fillMethod;
    q.fillAmount = mFillAmount;
    ctx.frame.add(q);
}

}  // namespace eng
