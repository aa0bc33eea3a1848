/*
 * Makes the shop screens' widgets by stacking plain nodes, images and labels, with the parts that
 * lie behind created first. Taps are steered by raycastTarget: decorative panels and button faces
 * turn it off, so a touch reaches the button's root or the dimmer behind a card.
 */
#include "content/scenes/shop_widgets.h"

#include "content/scenes/ui_motion.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_tween.h"

namespace content::shop {

using eng::GameObject;
using eng::RectTransformDef;
using glm::vec2;
using glm::vec4;

void title(GameObject* parent, const char* name, std::string_view text, float size, vec4 tint, const RectTransformDef& rect) {
    GameObject* holder = node(name, parent, rect);
    // The shadow moves with the text size: at size 50 it falls 3 right and 3 down.
    const float drop = size * 0.06f;
    label(holder, "Shadow", text, size, {0.0f, 0.0f, 0.05f, 0.55f},
          RectTransformDef{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}, .position = vec2(drop, -drop)});
    label(holder, "Text", text, size, tint, fill());
}

GameObject* pill(GameObject* parent, const char* name, const RectTransformDef& rect, vec4 tint) {
    GameObject* o = node(name, parent, rect);
    o->addComponent<eng::UiPanel>(
        eng::UiPanelDef{.background = true, .colour = tint, .sprite = "panel", .sliced = true, .raycastTarget = false});
    return o;
}

// Leaves raycastTarget at its default, unlike pill and card, because this panel is there to catch
// taps.
GameObject* modal(GameObject* parent, const char* name) {
    GameObject* o = node(name, parent, fill());
    o->addComponent<eng::UiPanel>(eng::UiPanelDef{.background = true, .colour = colour::dim});
    return o;
}

GameObject* card(GameObject* parent, const char* name, vec2 size, vec2 offset) {
    GameObject* o = node(name, parent, at({0.5f, 0.5f}, size, offset));
    o->addComponent<eng::UiPanel>(
        eng::UiPanelDef{.background = true, .colour = colour::card, .sprite = "panel", .sliced = true, .raycastTarget = false});
    image(o, "Edge", "panel_outline", colour::cardEdge, fill(), true);
    // Grows from 85 percent, overshooting slightly before it settles. Unscaled time lets it play
    // even while the game clock is stopped.
    o->addComponent<eng::UiTween>(eng::UiTweenDef{.property = eng::TweenProperty::Scale, .from = {0.85f, 0.85f, 1.0f},
                                                  .to = {1.0f, 1.0f, 1.0f}, .duration = 0.3f,
                                                  .ease = eng::TweenEase::OutBack, .unscaledTime = true});
    return o;
}

// The root holds the click and the face only the picture, so shrinking the face on a press leaves
// the touch area at full size. Only the box sprite is sliced; a circle is drawn whole.
Button button(GameObject* parent, const char* name, const RectTransformDef& rect, vec4 tint, bool round) {
    Button b;
    b.root = node(name, parent, rect);
    b.ui = b.root->addComponent<eng::UiButton>();
    if (round) image(b.root, "Rim", "circle", {0.0f, 0.0f, 0.05f, 0.35f}, fill({-4.0f, -4.0f}));
    b.face = node("Face", b.root, fill());
    auto* faceImage = b.face->addComponent<eng::UiImage>(
        eng::UiImageDef{.sprite = round ? "circle" : "button", .colour = tint, .sliced = !round, .raycastTarget = false});
    auto* look = b.root->addComponent<ButtonPressLook>();
    look->button = b.ui;
    look->face = b.face->transform();
    look->faceImage = faceImage;
    look->focusRing = addFocusRing(b.root, round);
    return b;
}

// Returns the number's label so the caller can update it. With textSize 30 the icon is 36 wide and
// spans 10 to 46; the label is 70 narrower than the pill and shifted by 35, so it starts at 70 and
// reaches the right edge.
eng::UiLabel* coinPill(GameObject* parent, const char* name, const RectTransformDef& rect, float textSize) {
    GameObject* p = pill(parent, name, rect);
    const float icon = textSize * 1.2f;
    image(p, "Icon", "coin", colour::white, at({0.0f, 0.5f}, {icon, icon}, {icon * 0.5f + 10.0f, 0.0f}));
    return label(p, "Count", "0", textSize, colour::gold,
                 RectTransformDef{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-(icon + 34.0f), 0.0f},
                                  .position = vec2((icon + 34.0f) * 0.5f, 0.0f)},
                 eng::TextAlign::MiddleLeft);
}

}  // namespace content::shop
