/*
 * Draws a bar as up to three quads in order: background, fill, thumb. Both the fill's cut and the
 * thumb's centre come from the clamped value, so they agree, and the def constructor goes through
 * setValue() too.
 */
#include "platform/ui/ui_slider.h"

#include <algorithm>

namespace eng {

UiSlider::UiSlider(const UiSliderDef& def)
    : fillColour(def.fillColour),
      thumbColour(def.thumbColour),
      backgroundSprite(def.backgroundSprite),
      fillSprite(def.fillSprite),
      thumbSprite(def.thumbSprite),
      sliced(def.sliced),
      vertical(def.vertical),
      showThumb(def.showThumb),
      thumbSize(def.thumbSize) {
    colour = def.backgroundColour;
    raycastTarget = def.raycastTarget;
    setValue(def.value);
}

void UiSlider::setValue(float v) { mValue = v >= 0.0f ? std::min(v, 1.0f) : 0.0f; }

void UiSlider::draw(UiDrawContext& ctx) {
    UiQuad back;
    back.rect = ctx.rect;
    back.colour = faded(colour, ctx.alpha);
    back.sprite = backgroundSprite.id();
    back.sliced = sliced;
    ctx.frame.add(back);

    // The fill covers the whole bar and is cut at the value, so a sliced sprite keeps its ends.
    UiQuad fill = back;
    fill.colour = faded(fillColour, ctx.alpha);
    fill.sprite = fillSprite.id();
    fill.fill = vertical ? FillMethod::Vertical : FillMethod::Horizontal;
    fill.fillAmount = mValue;
    if (mValue > 0.0f) ctx.frame.add(fill);

    if (!showThumb) return;
    const UiRect& r = ctx.rect;
    // A set thumbSize needs ctx.scale; the bar's thickness is already in frame pixels.
    const float side = thumbSize > 0.0f ? thumbSize * ctx.scale : (vertical ? r.width : r.height);
    UiQuad thumb;
    thumb.colour = faded(thumbColour, ctx.alpha);
    thumb.sprite = thumbSprite.id();
    // At value 0.25 a horizontal bar at x 100, 200 wide, centres the thumb on x 150. At 0 and 1
    // the centre sits on the bar's edge, so half of the thumb hangs over.
    const glm::vec2 centre = vertical ? glm::vec2(r.x + r.width * 0.5f, r.y + r.height * mValue)
                                      : glm::vec2(r.x + r.width * mValue, r.y + r.height * 0.5f);
    thumb.rect = UiRect{centre.x - side * 0.5f, centre.y - side * 0.5f, side, side};
    ctx.frame.add(thumb);
}

}  // namespace eng
