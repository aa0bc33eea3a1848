/*
 * Draws one run of text per frame, scaled and faded by the context; empty text adds nothing.
 */
#include "platform/ui/ui_label.h"

#include <charconv>

namespace eng {

UiLabel::UiLabel(const UiLabelDef& def)
    : text(def.text), fontSize(def.fontSize), alignment(def.alignment), wrap(def.wrap) {
    colour = def.colour;
    raycastTarget = def.raycastTarget;
}

void UiLabel::setNumber(long long value) {
    // The longest value, -9223372036854775808, takes 20 characters, so to_chars() cannot run out
    // of room here.
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof(digits), value);
    text.assign(digits, result.ptr);
}

void UiLabel::draw(UiDrawContext& ctx) {
    if (text.empty()) return;
    UiTextDef def;
    def.fontSize = fontSize * ctx.scale;
    def.colour = faded(colour, ctx.alpha);
    def.align = alignment;
    def.rect = ctx.rect;
    def.wrap = wrap;
    ctx.frame.addText(text, def);
}

}  // namespace eng
