/*
 * Draws an optional background quad and switches the whole subtree by activating its object. The
 * group alpha is clamped on each read, because the public field can hold any number: 1.4 reads as
 * 1, NaN as 0.
 */
#include "platform/ui/ui_panel.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace eng {

UiPanel::UiPanel(const UiPanelDef& def)
    : background(def.background), sprite(def.sprite), sliced(def.sliced), alpha(def.alpha) {
    colour = def.colour;
    raycastTarget = def.raycastTarget;
}

void UiPanel::show() { gameObject()->setActive(true); }

void UiPanel::hide() { gameObject()->setActive(false); }

float UiPanel::groupAlpha() const { return alpha >= 0.0f ? std::min(alpha, 1.0f) : 0.0f; }

void UiPanel::draw(UiDrawContext& ctx) {
    if (!background) return;
    UiQuad q;
    q.rect = ctx.rect;
    q.colour = faded(colour, ctx.alpha);
    q.sprite = sprite.id();
    q.sliced = sliced;
    ctx.frame.add(q);
}

}  // namespace eng
