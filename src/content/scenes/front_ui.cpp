/*
 * Makes the front end's widgets as small object trees: each maker but canvas creates a node under
 * the given parent, adds the components that draw it, and returns the object or component the
 * caller will want later. card builds on pill, while title and button put several children under
 * one root. Pictures and pills are kept out of pointer tests, leaving taps to the buttons and the
 * modal dimmer.
 */
#include "content/scenes/front_ui.h"

#include "content/scenes/ui_motion.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_texture.h"

namespace content::front_ui {

using eng::GameObject;
using eng::RectTransformDef;
using glm::vec2;
using glm::vec4;

GameObject* canvas(const char* name, int sortOrder) {
    GameObject* root = GameObject::create(name);
    root->addComponent<eng::Canvas>(eng::CanvasDef{.referenceResolution = {1280.0f, 720.0f}, .sortOrder = sortOrder, .matchShorterSide = true});
    root->addComponent<eng::RectTransform>(fill());
    return root;
}

eng::UiTexture* texture(GameObject* parent, const char* name, eng::TextureId tex, const RectTransformDef& rect, vec4 tint) {
    return node(name, parent, rect)->addComponent<eng::UiTexture>(eng::UiTextureDef{.texture = tex, .colour = tint, .raycastTarget = false});
}

eng::UiLabel* title(GameObject* parent, const char* name, std::string_view text, float size, vec4 tint, const RectTransformDef& rect,
                    eng::TextAlign align) {
    GameObject* holder = node(name, parent, rect);
    // The shadow's offset grows with the font: size 50 shifts it 3 right and 3 down.
    const float drop = size * 0.06f;
    label(holder, "Shadow", text, size, {0.0f, 0.0f, 0.05f, 0.55f},
          RectTransformDef{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}, .position = vec2(drop, -drop)}, align);
    return label(holder, "Text", text, size, tint, fill(), align);
}

GameObject* pill(GameObject* parent, const char* name, const RectTransformDef& rect, vec4 tint) {
    GameObject* o = node(name, parent, rect);
    o->addComponent<eng::UiPanel>(eng::UiPanelDef{.background = true, .colour = tint, .sprite = "panel", .sliced = true, .raycastTarget = false});
    return o;
}

GameObject* card(GameObject* parent, const char* name, vec2 size) {
    GameObject* o = pill(parent, name, at({0.5f, 0.5f}, size, {0.0f, 0.0f}), colour::card);
    image(o, "Edge", "panel_outline", colour::cardEdge, fill(), true);
    return o;
}

GameObject* modal(GameObject* parent, const char* name) {
    GameObject* o = node(name, parent, fill());
    // raycastTarget is left unset here, unlike in pill; turning it off would let taps through to
    // whatever lies below.
    o->addComponent<eng::UiPanel>(eng::UiPanelDef{.background = true, .colour = colour::dim});
    return o;
}

Button button(GameObject* parent, const char* name, const RectTransformDef& rect, vec4 tint, bool round) {
    Button b;
    b.root = node(name, parent, rect);
    auto* ui = b.root->addComponent<eng::UiButton>();
    // The negative inset makes the rim larger than the face, and being created first it lies
    // behind, showing as a dark edge.
    if (round) image(b.root, "Rim", "circle", {0.0f, 0.0f, 0.05f, 0.35f}, fill({-4.0f, -4.0f}));
    b.face = node("Face", b.root, fill());
    auto* faceImage = b.face->addComponent<eng::UiImage>(
        eng::UiImageDef{.sprite = round ? "circle" : "button", .colour = tint, .sliced = !round, .raycastTarget = false});
    auto* look = b.root->addComponent<ButtonPressLook>();
    look->button = ui;
    look->face = b.face->transform();
    look->faceImage = faceImage;
    return b;
}

// Gives null for a button without a root or a UiButton, which onClick relies on to skip binding.
// The pointer leads into the component, so it must not outlive it.
eng::UiDelegate* clickOf(const Button& b) {
    auto* ui = b.root ? b.root->getComponent<eng::UiButton>() : nullptr;
    return ui ? &ui->onClick : nullptr;
}

}  // namespace content::front_ui
