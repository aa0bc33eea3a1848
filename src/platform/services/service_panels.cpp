/*
 * Builds the service screens' widgets in code and animates two of them. The panel helpers stack on
 * one another: node makes an object with a rectangle, and image, label, card and button add their
 * components to it. PressShade eases a button's face towards its pressed look each frame.
 * ServiceNotice keeps one reusable object: show fills it and restarts its age, and Update derives
 * fade, drop and hiding from that age alone.
 */
#include "platform/services/service_panels.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/core/math_util.h"
#include "platform/core/static_reset.h"
#include "platform/core/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_tween.h"

namespace eng {
namespace panels {

RectTransformDef at(glm::vec2 anchor, glm::vec2 size, glm::vec2 position, glm::vec2 pivot) {
    return RectTransformDef{.anchorMin = anchor, .anchorMax = anchor, .pivot = pivot, .sizeDelta = size, .position = position};
}

RectTransformDef fill(glm::vec2 inset) {
    // The inset counts once for each side, hence the factor 2. A negative one grows the rectangle:
    // {-4, -4} gives a sizeDelta of {8, 8}, which is how the round button's rim shows around its
    // face.
    return RectTransformDef{.anchorMin = {0.0f, 0.0f}, .anchorMax = {1.0f, 1.0f}, .sizeDelta = -2.0f * inset};
}

GameObject* topCanvas(const char* name, int sortOrder) {
    GameObject* root = GameObject::create(name);
    root->addComponent<Canvas>(CanvasDef{.referenceResolution = {1280.0f, 720.0f}, .sortOrder = sortOrder, .matchShorterSide = true});
    root->addComponent<RectTransform>(fill());
    GameObject::dontDestroyOnLoad(root);
    return root;
}

GameObject* node(const char* name, GameObject* parent, const RectTransformDef& rect) {
    GameObject* o = GameObject::create(name, parent ? parent->transform() : nullptr);
    o->addComponent<RectTransform>(rect);
    return o;
}

UiImage* image(GameObject* parent, const char* name, std::string_view sprite, glm::vec4 tint, const RectTransformDef& rect,
               bool sliced) {
    return node(name, parent, rect)->addComponent<UiImage>(
        UiImageDef{.sprite = sprite, .colour = tint, .sliced = sliced, .raycastTarget = false});
}

UiLabel* label(GameObject* parent, const char* name, std::string_view text, float size, glm::vec4 tint,
               const RectTransformDef& rect, TextAlign align) {
    return node(name, parent, rect)->addComponent<UiLabel>(
        UiLabelDef{.text = text, .fontSize = size, .alignment = align, .colour = tint});
}

GameObject* dimmer(GameObject* parent) {
    GameObject* o = node("Dim", parent, fill());
    o->addComponent<UiPanel>(UiPanelDef{.background = true, .colour = colour::dim});
    return o;
}

GameObject* card(GameObject* parent, const char* name, glm::vec2 size) {
    GameObject* o = node(name, parent, at({0.5f, 0.5f}, size, {0.0f, 0.0f}));
    o->addComponent<UiPanel>(
        UiPanelDef{.background = true, .colour = colour::card, .sprite = "panel", .sliced = true, .raycastTarget = false});
    image(o, "Edge", "panel_outline", colour::cardEdge, fill(), true);
    // OutBack overshoots full size slightly before settling. Unscaled time lets the card open even
    // while the game's clock is paused.
    o->addComponent<UiTween>(UiTweenDef{.property = TweenProperty::Scale, .from = {0.85f, 0.85f, 1.0f}, .to = {1.0f, 1.0f, 1.0f},
                                        .duration = 0.3f, .ease = TweenEase::OutBack, .unscaledTime = true});
    return o;
}

PanelButton button(GameObject* parent, const char* name, const RectTransformDef& rect, glm::vec4 tint, bool round) {
    GameObject* root = node(name, parent, rect);
    auto* ui = root->addComponent<UiButton>();
    if (round) image(root, "Rim", "circle", {0.0f, 0.0f, 0.05f, 0.35f}, fill({-4.0f, -4.0f}));
    // The face is a child of its own so that a press scales it, and whatever the caller puts on
    // it, while the root keeps its size.
    GameObject* face = node("Face", root, fill());
    auto* faceImage = face->addComponent<UiImage>(
        UiImageDef{.sprite = round ? "circle" : "button", .colour = tint, .sliced = !round, .raycastTarget = false});
    // Added last because it needs the finished button and face image, whose colour it reads on
    // waking.
    root->addComponent<PressShade>(ui, face->transform(), faceImage);
    return PanelButton{ui, face};
}

}  // namespace panels

void PressShade::Awake() {
    // The unpressed colour, read once. LateUpdate shades from this copy, so the darkening never
    // builds up, but a colour set on the image later is overwritten.
    if (faceImage) mColour = faceImage->colour;
}

void PressShade::LateUpdate() {
    const float target = button && button->isPressed() ? 1.0f : 0.0f;
    const float rate = 18.0f * Time::unscaledDeltaTime();
    // Moves at most `rate` per frame and stops exactly on the target. At 60 frames a second the
    // rate is 0.3, so a press goes 0.3, 0.6, 0.9, 1.0. Fully pressed, the face has 0.92 of its
    // size and 0.82 of its brightness, with alpha unchanged.
    mAmount += std::clamp(target - mAmount, -rate, rate);
    const float s = 1.0f - 0.08f * mAmount;
    if (face) face->setLocalScale(glm::vec3(s, s, 1.0f));
    if (faceImage) faceImage->colour = glm::vec4(glm::vec3(mColour) * (1.0f - 0.18f * mAmount), mColour.a);
}

// Puts the face back at once, so a button hidden in mid-press does not come back shrunken and
// dark.
void PressShade::OnDisable() {
    mAmount = 0.0f;
    if (face) face->setLocalScale(glm::vec3(1.0f));
    if (faceImage) faceImage->colour = mColour;
}

namespace {

constexpr float kFadeIn = 0.2f;
constexpr float kFadeOut = 0.35f;
// Resting offset below the top anchor, used both when the pill is built and by Update on each
// frame.
constexpr float kTop = 62.0f;

// Holds the one notice that show reuses; it is empty before the first show and after resetNotice.
Handle<ServiceNotice>& noticeSlot() {
    static Handle<ServiceNotice> h;
    return h;
}
void resetNotice() { noticeSlot().reset(); }
ENG_RESET_STATICS(&resetNotice);

ServiceNotice* makeNotice() {
    using namespace panels;
    // Above the game's canvases, under the services' own screens (which dim it while they are up).
    GameObject* root = topCanvas("ServiceNotice", 100);
    // At the top: it must not cover the buttons a player is about to press.
    GameObject* pillObject = node("Pill", root, at({0.5f, 1.0f}, {660.0f, 78.0f}, {0.0f, -kTop}));
    // Sits on the root, so deactivating its object hides the pill and everything on it.
    auto* notice = root->addComponent<ServiceNotice>();
    notice->pill = pillObject->addComponent<UiPanel>(
        UiPanelDef{.background = true, .colour = {0.06f, 0.08f, 0.17f, 0.9f}, .sprite = "panel", .sliced = true, .raycastTarget = false});
    notice->disc = image(pillObject, "Disc", "circle", colour::green, at({0.0f, 0.5f}, {50.0f, 50.0f}, {44.0f, 0.0f}));
    notice->icon = image(pillObject, "Icon", "tick", colour::white, at({0.0f, 0.5f}, {34.0f, 34.0f}, {44.0f, 0.0f}));
    notice->text = label(pillObject, "Text", "", 28.0f, colour::white,
                         RectTransformDef{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-110, 0}, .position = glm::vec2(30, 0)});
    return notice;
}

}  // namespace

void ServiceNotice::show(std::string_view text, std::string_view icon) {
    ServiceNotice* n = noticeSlot().get();
    if (!n) {
        n = makeNotice();
        noticeSlot() = n;
    }
    // Update switches the object off after the fade, so a reused notice must be switched on again.
    n->gameObject()->setActive(true);
    n->text->setText(text);
    n->icon->setSprite(icon);
    n->disc->colour = icon == "cross" ? panels::colour::red : panels::colour::green;
    // Restarting the age makes a replacement fade and drop in like a first notice, even if the old
    // one was fully visible.
    n->mAge = 0.0f;
    n->pill->alpha = 0.0f;
}

std::string_view ServiceNotice::current() {
    ServiceNotice* n = noticeSlot().get();
    // A faded notice keeps its object and its last text, so the active flag decides whether
    // anything is showing.
    if (!n || !n->gameObject()->activeSelf() || !n->text) return {};
    return n->text->text;
}

void ServiceNotice::Update() {
    mAge += Time::unscaledDeltaTime();
    float a = 1.0f;
    // Alpha rises over 0.2 s, holds at 1 until 2.4 s, then falls over 0.35 s: at 2.575 s it is
    // 0.5. The clamp below catches a frame that lands past the end.
    if (mAge < kFadeIn) a = mAge / kFadeIn;
    else if (mAge > kShowSeconds) a = 1.0f - (mAge - kShowSeconds) / kFadeOut;
    if (pill) pill->alpha = clamp01(a);
    // It drops in from above.
    const float drop = 16.0f * (1.0f - clamp01(mAge / kFadeIn));
    if (pill) {
        const glm::vec3 p = pill->transform()->localPosition();
        pill->transform()->setLocalPosition({p.x, -kTop + drop, p.z});
    }
    // Hides the notice after 2.75 s but keeps it in the slot for the next show.
    if (mAge > kShowSeconds + kFadeOut) gameObject()->setActive(false);
}

}  // namespace eng
