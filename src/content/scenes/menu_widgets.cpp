/*
 * Makes the shared pieces of the menu: shadowed titles, pills, dimmed modals, cards, buttons and a
 * pulse. Each builder creates an object under the given parent, adds its components and returns
 * what the caller needs to fill it or bind it. AspectPlacement stores two placements for a widget
 * and rewrites its rectangle when the screen changes between wide and tall. The tweens run on real
 * time, so they don't depend on the game clock.
 */
#include "content/scenes/menu_widgets.h"

#include "content/scenes/ui_motion.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_tween.h"

namespace content::menu {

using eng::GameObject;
using eng::RectTransformDef;
using glm::vec2;
using glm::vec4;

eng::UiLabel* title(GameObject* parent, const char* name, std::string_view text, float size, vec4 tint,
                    const RectTransformDef& rect, eng::TextAlign align) {
    GameObject* holder = node(name, parent, rect);
    // The shadow moves right and down in proportion to the text: at size 72, by 4.32.
    const float drop = size * 0.06f;
    label(holder, "Shadow", text, size, {0.0f, 0.0f, 0.05f, 0.55f},
          RectTransformDef{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}, .position = vec2(drop, -drop)}, align);
    // Just the front label is returned. Changing its text later leaves the old words in the
    // shadow, so this suits fixed captions.
    return label(holder, "Text", text, size, tint, fill(), align);
}

eng::UiPanel* pill(GameObject* parent, const char* name, const RectTransformDef& rect, vec4 tint) {
    GameObject* o = node(name, parent, rect);
    return o->addComponent<eng::UiPanel>(
        eng::UiPanelDef{.background = true, .colour = tint, .sprite = "panel", .sliced = true, .raycastTarget = false});
}

GameObject* modal(GameObject* parent, const char* name) {
    GameObject* o = node(name, parent, fill());
    o->addComponent<eng::UiPanel>(eng::UiPanelDef{.background = true, .colour = colour::dim});
    // Real time: the menu's panels must come in whatever the game's clock does.
    o->addComponent<eng::UiTween>(eng::UiTweenDef{.property = eng::TweenProperty::Alpha, .from = {0.0f, 0.0f, 0.0f},
                                                  .to = {1.0f, 0.0f, 0.0f}, .duration = 0.18f, .unscaledTime = true});
    return o;
}

GameObject* card(GameObject* parent, const char* name, vec2 size) {
    GameObject* o = node(name, parent, at({0.5f, 0.5f}, size, {0.0f, 0.0f}));
    o->addComponent<eng::UiPanel>(
        eng::UiPanelDef{.background = true, .colour = colour::card, .sprite = "panel", .sliced = true, .raycastTarget = false});
    // Added after the background so that the outline is drawn over it.
    image(o, "Edge", "panel_outline", colour::cardEdge, fill(), true);
    // OutBack overshoots its end value, so the card grows slightly past full size before it
    // settles at 1.
    o->addComponent<eng::UiTween>(eng::UiTweenDef{.property = eng::TweenProperty::Scale, .from = {0.86f, 0.86f, 1.0f},
                                                  .to = {1.0f, 1.0f, 1.0f}, .duration = 0.3f,
                                                  .ease = eng::TweenEase::OutBack, .unscaledTime = true});
    return o;
}

Button button(GameObject* parent, const char* name, const RectTransformDef& rect, vec4 tint, bool round) {
    Button b;
    b.root = node(name, parent, rect);
    // The click target is on the root and the visible face is a child, so the face can change
    // without moving the target.
    b.ui = b.root->addComponent<eng::UiButton>();
    // Made before the face, so it lies behind it; the negative inset lets it stick out as a dark
    // edge.
    if (round) image(b.root, "Rim", "circle", {0.0f, 0.0f, 0.05f, 0.35f}, fill({-4.0f, -4.0f}));
    b.face = node("Face", b.root, fill());
    // The circle is drawn whole, while the rectangular sprite is sliced, so its corners keep their
    // shape at any button size.
    auto* faceImage = b.face->addComponent<eng::UiImage>(
        eng::UiImageDef{.sprite = round ? "circle" : "button", .colour = tint, .sliced = !round, .raycastTarget = false});
    auto* look = b.root->addComponent<ButtonPressLook>();
    look->button = b.ui;
    look->face = b.face->transform();
    look->faceImage = faceImage;
    return b;
}

Button closeButton(GameObject* box, const char* name) {
    Button b = button(box, name, at({1.0f, 1.0f}, {76.0f, 76.0f}, {-20.0f, -20.0f}, {1.0f, 1.0f}), colour::red, true);
    image(b.face, "Icon", "cross", colour::white, at({0.5f, 0.5f}, {40.0f, 40.0f}, {0.0f, 0.0f}));
    return b;
}

// Applies the placement without comparing it to the last one, so new rectangles take effect even
// if the orientation is the same.
void AspectPlacement::refresh() { apply(eng::Input::screenWidth() < eng::Input::screenHeight()); }

void AspectPlacement::LateUpdate() {
    const bool tall = eng::Input::screenWidth() < eng::Input::screenHeight();
    // Rewrites the rectangle just when the orientation differs from the one applied. A square
    // screen counts as landscape.
    if (mApplied != (tall ? 1 : 0)) apply(tall);
}

void AspectPlacement::apply(bool tall) {
    auto* rect = gameObject()->getComponent<eng::RectTransform>();
    // Leaving here keeps mApplied unchanged, so a mismatch is tried again on the next LateUpdate.
    if (!rect) return;
    const RectTransformDef& spot = tall ? portrait : landscape;
    rect->anchorMin = spot.anchorMin;
    rect->anchorMax = spot.anchorMax;
    rect->pivot = spot.pivot;
    rect->sizeDelta = spot.sizeDelta;
    // A placement without a position goes to zero offset, not to wherever the widget was before.
    rect->setAnchoredPosition(spot.position.value_or(vec2(0.0f)));
    mApplied = tall ? 1 : 0;
}

AspectPlacement* placeByAspect(GameObject* widget, const RectTransformDef& landscape, const RectTransformDef& portrait) {
    auto* placement = widget->addComponent<AspectPlacement>();
    placement->landscape = landscape;
    placement->portrait = portrait;
    // Must follow both assignments. It places the widget at once instead of waiting for the first
    // LateUpdate.
    placement->refresh();
    return placement;
}

void breathe(GameObject* widget, float amount, float period) {
    // The period covers the swell alone, and the way back takes as long again: 0.8 gives a full
    // pulse of 1.6 seconds.
    widget->addComponent<eng::UiTween>(eng::UiTweenDef{.property = eng::TweenProperty::Scale, .from = {1.0f, 1.0f, 1.0f},
                                                       .to = {1.0f + amount, 1.0f + amount, 1.0f}, .duration = period,
                                                       .ease = eng::TweenEase::InOutQuad, .loop = eng::TweenLoop::PingPong,
                                                       .unscaledTime = true});
}

}  // namespace content::menu
