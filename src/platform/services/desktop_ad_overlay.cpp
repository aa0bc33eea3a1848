/*
 * Builds a banner, a full-screen interstitial card and a full-screen video card once, all hidden,
 * on a canvas of their own, then drives them from Update(). Each frame Update() locks the core,
 * pumps it when the clock is Frames, takes at most one show request if no card is up, and then
 * settles the banner and the card's timers. mCard says which card is up; holdGame() and
 * releaseGame() bracket its life, so every way out of a card must pass through releaseGame(). Taps
 * arrive by name in onButton(), which checks the card's state before ending it.
 */
#include "platform/services/desktop_ad_overlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glm/gtc/constants.hpp>

#include "platform/audio/mixer.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_tween.h"

namespace eng {
namespace {

using glm::vec2;
using glm::vec4;

// Above every game canvas.
constexpr int kSortOrder = 1000;
// In reference pixels of the 1280 by 720 canvas, like the other layout sizes here; bannerHeight()
// turns it into screen pixels.
constexpr float kBannerHeight = 56.0f;
// Banners at least this wide (reference pixels) show the offer in their middle.
constexpr float kWideBanner = 1100.0f;
// With a step of 48 the last crest stands at 43 * 48 = 2064 less a scroll below 48, so the line of
// crests reaches at least x = 2016. A canvas wider than that needs more of them.
constexpr int kWaveCount = 44;
constexpr float kWaveStep = 48.0f;
constexpr float kSeaLine = 0.4f;  // of the screen's height
constexpr float kJumpSeconds = 2.4f;

namespace tint {
const vec4 white{1.0f};
const vec4 ink{0.09f, 0.1f, 0.2f, 1.0f};
const vec4 gold{1.0f, 0.83f, 0.24f, 1.0f};
const vec4 soft{0.86f, 0.9f, 1.0f, 1.0f};
const vec4 shade{0.0f, 0.0f, 0.0f, 0.55f};
const vec4 badge{1.0f, 0.8f, 0.2f, 1.0f};
const vec4 fish{1.0f, 0.55f, 0.18f, 1.0f};
const vec4 fishBelly{1.0f, 0.78f, 0.45f, 1.0f};
const vec4 can{0.9f, 0.22f, 0.42f, 1.0f};
const vec4 green{0.3f, 0.76f, 0.27f, 1.0f};
const vec4 orange{1.0f, 0.6f, 0.14f, 1.0f};
}  // namespace tint

// Both anchors lie on one point of the parent, so `size` is the whole size and `position` the
// offset of the pivot from that point.
RectTransformDef at(vec2 anchor, vec2 size, vec2 position, vec2 pivot = {0.5f, 0.5f}) {
    return RectTransformDef{.anchorMin = anchor, .anchorMax = anchor, .pivot = pivot, .sizeDelta = size, .position = position};
}

RectTransformDef fill() { return RectTransformDef{.anchorMin = {0.0f, 0.0f}, .anchorMax = {1.0f, 1.0f}, .sizeDelta = {0.0f, 0.0f}}; }

// A horizontal band across the whole width, from `bottom` to `top` of the parent's height.
RectTransformDef band(float bottom, float top) {
    // The extra pixel of height makes stacked bands overlap slightly, so rounding leaves no gap
    // between two strips of a gradient.
    return RectTransformDef{.anchorMin = {0.0f, bottom}, .anchorMax = {1.0f, top}, .sizeDelta = {0.0f, 1.0f}};
}

// A null parent makes a root object. The rect goes on first, before the caller adds the image,
// label or panel that is laid out by it.
GameObject* node(const char* name, GameObject* parent, const RectTransformDef& rect) {
    GameObject* o = GameObject::create(name, parent ? parent->transform() : nullptr);
    o->addComponent<RectTransform>(rect);
    return o;
}

UiImage* image(GameObject* parent, const char* name, std::string_view sprite, vec4 colour, const RectTransformDef& rect,
               bool sliced = false) {
    // Art is never a raycast target; otherwise a picture lying over a button would take the tap
    // meant for it.
    return node(name, parent, rect)->addComponent<UiImage>(
        UiImageDef{.sprite = sprite, .colour = colour, .sliced = sliced, .raycastTarget = false});
}

UiLabel* label(GameObject* parent, const char* name, std::string_view text, float size, vec4 colour,
               const RectTransformDef& rect, TextAlign align = TextAlign::MiddleCenter) {
    return node(name, parent, rect)->addComponent<UiLabel>(
        UiLabelDef{.text = text, .fontSize = size, .alignment = align, .colour = colour});
}

// A text with a soft drop shadow, for titles over busy art.
GameObject* title(GameObject* parent, const char* name, std::string_view text, float size, vec4 colour,
                  const RectTransformDef& rect) {
    GameObject* holder = node(name, parent, rect);
    // The shadow moves right and down with the text size: a title of 80 gets 4.8 pixels. It is
    // created before the text so that the text lies over it.
    const float drop = size * 0.06f;
    label(holder, "Shadow", text, size, {0.0f, 0.0f, 0.05f, 0.5f},
          RectTransformDef{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}, .position = vec2(drop, -drop)});
    label(holder, "Text", text, size, colour, fill());
    return holder;
}

// The full-screen background that takes every tap meant for the game under it.
GameObject* screen(GameObject* parent, const char* name, vec4 colour) {
    GameObject* o = node(name, parent, fill());
    o->addComponent<UiPanel>(UiPanelDef{.background = true, .colour = colour});
    return o;
}

// A capsule `size` big (round ends): nine-sliced sprites lose their corners below about 60 pixels.
// Its parts overlap, so give it an opaque colour.
GameObject* capsule(GameObject* parent, const char* name, const RectTransformDef& rect, vec2 size, vec4 colour) {
    GameObject* o = node(name, parent, rect);
    // The middle part is inset by h in width, so it runs from the centre of one end circle to the
    // centre of the other: 240 by 30 gives a middle 210 wide and 28.2 high. `size` must match the
    // size `rect` comes out at, or the ends and the middle no longer meet.
    const float h = size.y;
    // The circle sprite's disc is 0.94 of its cell.
    image(o, "Middle", {}, colour,
          RectTransformDef{.anchorMin = {0.0f, 0.0f}, .anchorMax = {1.0f, 1.0f}, .sizeDelta = {-h, -0.06f * h}});
    image(o, "Left", "circle", colour, at({0.0f, 0.5f}, {h, h}, {0.0f, 0.0f}, {0.0f, 0.5f}));
    image(o, "Right", "circle", colour, at({1.0f, 0.5f}, {h, h}, {0.0f, 0.0f}, {1.0f, 0.5f}));
    return o;
}

// The "Ad" mark every advert carries.
void adMark(GameObject* parent, vec2 position, float scale) {
    const vec2 size = vec2(36.0f, 20.0f) * scale;
    GameObject* mark = capsule(parent, "AdMark", at({0.0f, 1.0f}, size, position, {0.0f, 1.0f}), size, tint::badge);
    label(mark, "Text", "Ad", 14.0f * scale, tint::ink, fill());
}

// A cartoon fish facing right: body, belly, tail, fin and eye, `size` wide.
GameObject* fishArt(GameObject* parent, const char* name, const RectTransformDef& rect, float size) {
    GameObject* fish = node(name, parent, rect);
    // The parts are laid out for a body 120 wide and scaled by k: a size of 30 gives k = 0.25, a
    // body of 30 by 20 and a tail centred 16.5 left of the middle. The tail reaches past the body,
    // so leave room on the left. The size in `rect` does not scale the art.
    const float k = size / 120.0f;
    image(fish, "Tail", "play", tint::fish, at({0.5f, 0.5f}, vec2(54.0f, 62.0f) * k, vec2(-66.0f, 0.0f) * k));
    image(fish, "Body", "circle", tint::fish, at({0.5f, 0.5f}, vec2(120.0f, 80.0f) * k, {0.0f, 0.0f}));
    image(fish, "Belly", "circle", tint::fishBelly, at({0.5f, 0.5f}, vec2(80.0f, 36.0f) * k, vec2(6.0f, -16.0f) * k));
    image(fish, "Fin", "circle", {0.95f, 0.42f, 0.12f, 1.0f}, at({0.5f, 0.5f}, vec2(34.0f, 22.0f) * k, vec2(-8.0f, 22.0f) * k));
    image(fish, "Eye", "circle", tint::white, at({0.5f, 0.5f}, vec2(24.0f, 24.0f) * k, vec2(30.0f, 10.0f) * k));
    image(fish, "Pupil", "circle", tint::ink, at({0.5f, 0.5f}, vec2(12.0f, 12.0f) * k, vec2(34.0f, 10.0f) * k));
    return fish;
}

// Swings the alpha between `from` and `to`, both carried in the x component. It must run on
// unscaled time, because holdGame() sets the time scale to zero while a card is up and the tween
// would stand still.
void twinkle(GameObject* o, float from, float to, float seconds, float delay) {
    o->addComponent<UiTween>(UiTweenDef{.property = TweenProperty::Alpha, .from = {from, 0.0f, 0.0f}, .to = {to, 0.0f, 0.0f},
                                        .duration = seconds, .delay = delay, .ease = TweenEase::InOutQuad,
                                        .loop = TweenLoop::PingPong, .unscaledTime = true});
}

// `away` is an offset from `rest`, not an end position. PingPong swings there and back; Restart
// jumps back to `rest` after each pass. Unscaled time again keeps it moving while the game is
// held.
void bob(GameObject* o, vec2 rest, vec2 away, float seconds, TweenLoop loop = TweenLoop::PingPong) {
    o->addComponent<UiTween>(UiTweenDef{.property = TweenProperty::Position, .from = {rest, 0.0f},
                                        .to = {rest + away, 0.0f}, .duration = seconds, .ease = TweenEase::InOutQuad,
                                        .loop = loop, .unscaledTime = true});
}

vec4 mixColour(vec4 a, vec4 b, float t) { return a + (b - a) * t; }

}  // namespace

// The overlay holds the core only weakly, so it never keeps the network alive: once the core is
// gone, Update() takes down whatever is up and does nothing more. build() runs here because
// Update() uses the three cards without checking them for null.
DesktopAdOverlay* DesktopAdOverlay::create(std::weak_ptr<DesktopAdCore> core) {
    GameObject* root = GameObject::create("AdNetworkCanvas");
    root->addComponent<Canvas>(CanvasDef{.referenceResolution = {1280.0f, 720.0f}, .sortOrder = kSortOrder, .matchShorterSide = true});
    root->addComponent<RectTransform>(fill());
    GameObject::dontDestroyOnLoad(root);
    auto* overlay = root->addComponent<DesktopAdOverlay>();
    overlay->mCore = std::move(core);
    overlay->build();
    return overlay;
}

// The object's name is what onButton() acts on, so renaming "AdClose", "AdSkip" or "AdVideoClose"
// here means changing it there too. Returns the face, not the button, so that labels and icons
// hung on it shrink together with it when pressed.
GameObject* DesktopAdOverlay::button(GameObject* parent, const char* name, const RectTransformDef& rect, vec4 colour,
                                     ButtonFace shape) {
    GameObject* o = node(name, parent, rect);
    auto* b = o->addComponent<UiButton>();
    b->onClick.bind<&DesktopAdOverlay::onButton>(this);
    GameObject* face = nullptr;
    switch (shape) {
        case ButtonFace::Raised:
            face = node("Face", o, fill());
            face->addComponent<UiImage>(UiImageDef{.sprite = "button", .colour = colour, .sliced = true, .raycastTarget = false});
            break;
        case ButtonFace::Round:
            face = node("Face", o, fill());
            face->addComponent<UiImage>(UiImageDef{.sprite = "circle", .colour = colour, .raycastTarget = false});
            break;
        case ButtonFace::Panel:
            face = node("Face", o, fill());
            face->addComponent<UiImage>(UiImageDef{.sprite = "panel", .colour = colour, .sliced = true, .raycastTarget = false});
            break;
        // The capsule needs a real size, taken from sizeDelta, so this shape only works with a
        // point-anchored rect from at(); a stretched one would give it zero.
        case ButtonFace::Capsule: face = capsule(o, "Face", fill(), rect.sizeDelta, colour); break;
    }
    // Update() scales only the face of a pressed button. The button object keeps its size, so the
    // area that takes the tap does not shrink under the finger.
    mPressables.push_back(Pressable{b, face->transform()});
    return face;
}

void DesktopAdOverlay::build() {
    GameObject* root = gameObject();
    mBanner = buildBanner(root);
    mInterstitial = buildInterstitial(root);
    mVideo = buildVideo(root);
    for (GameObject* o : {mBanner, mInterstitial, mVideo}) o->setActive(false);
}

GameObject* DesktopAdOverlay::buildBanner(GameObject* root) {
    // A strip as wide as the screen: a cat-treat advert.
    GameObject* banner = node("AdBanner", root,
                              RectTransformDef{.anchorMin = {0.0f, 0.0f}, .anchorMax = {1.0f, 0.0f}, .pivot = {0.5f, 0.0f},
                                               .sizeDelta = {0.0f, kBannerHeight}, .position = vec2(0.0f, 0.0f)});
    banner->addComponent<UiPanel>(UiPanelDef{.background = true, .colour = {0.05f, 0.3f, 0.52f, 1.0f}});
    image(banner, "Deep", {}, {0.03f, 0.22f, 0.42f, 1.0f}, band(0.0f, 0.45f));
    image(banner, "Shine", {}, {0.4f, 0.75f, 0.95f, 1.0f},
          RectTransformDef{.anchorMin = {0.0f, 1.0f}, .anchorMax = {1.0f, 1.0f}, .pivot = {0.5f, 1.0f}, .sizeDelta = {0.0f, 3.0f}});

    GameObject* tile = node("Icon", banner, at({0.0f, 0.5f}, {44.0f, 44.0f}, {30.0f, 0.0f}, {0.0f, 0.5f}));
    tile->addComponent<UiImage>(UiImageDef{.sprite = "panel", .colour = {1.0f, 0.95f, 0.82f, 1.0f}, .sliced = true, .raycastTarget = false});
    fishArt(tile, "Fish", at({0.5f, 0.5f}, {34.0f, 24.0f}, {3.0f, 0.0f}), 30.0f);

    label(banner, "Title", "FISHY BITES", 22.0f, tint::white, at({0.0f, 0.5f}, {200.0f, 26.0f}, {86.0f, 10.0f}, {0.0f, 0.5f}),
          TextAlign::MiddleLeft);
    // Stars are centred at x = 92, 107, 122, 137 and 152, and the last ends just before the
    // tagline's left edge at 170. Another star or a wider step means moving the tagline.
    for (int i = 0; i < 5; ++i)
        image(banner, "Star", "star", tint::gold, at({0.0f, 0.5f}, {13.0f, 13.0f}, {92.0f + 15.0f * static_cast<float>(i), -12.0f}));
    label(banner, "Tagline", "Crunchy ocean treats cats go wild for!", 15.0f, tint::soft,
          at({0.0f, 0.5f}, {330.0f, 22.0f}, {170.0f, -12.0f}, {0.0f, 0.5f}), TextAlign::MiddleLeft);

    // Wide screens have room for the offer too.
    mBannerPromo = node("Promo", banner, at({0.64f, 0.5f}, {340.0f, 48.0f}, {0.0f, 0.0f}));
    // The treats sit at x = 16, 42 and 68, up and down in turn, and stay left of the offer, which
    // begins at 96.
    for (int i = 0; i < 3; ++i)
        fishArt(mBannerPromo, "Treat", at({0.0f, 0.5f}, {30.0f, 20.0f}, {16.0f + 26.0f * static_cast<float>(i), i % 2 ? 6.0f : -4.0f}), 24.0f);
    capsule(mBannerPromo, "Offer", at({0.0f, 0.5f}, {240.0f, 30.0f}, {96.0f, 0.0f}, {0.0f, 0.5f}), {240.0f, 30.0f},
            {0.12f, 0.43f, 0.66f, 1.0f});
    label(mBannerPromo, "Text", "FREE DELIVERY TODAY", 16.0f, tint::white, at({0.0f, 0.5f}, {240.0f, 30.0f}, {96.0f, 0.0f}, {0.0f, 0.5f}));

    GameObject* get = button(banner, "AdBannerGet", at({1.0f, 0.5f}, {112.0f, 38.0f}, {-18.0f, 0.0f}, {1.0f, 0.5f}),
                             tint::orange, ButtonFace::Capsule);
    label(get, "Text", "GET", 20.0f, tint::white, fill());
    adMark(banner, {4.0f, -4.0f}, 0.7f);
    return banner;
}

// Children are added from back to front: sky, stars, moon and hills, then the can and the texts,
// and last the timer and the close button. Keep that order when adding art, or it covers what
// should lie over it.
GameObject* DesktopAdOverlay::buildInterstitial(GameObject* root) {
    // A full-screen soda advert under a night sky.
    GameObject* card = screen(root, "AdInterstitial", {0.06f, 0.04f, 0.16f, 1.0f});
    const vec4 top{0.07f, 0.05f, 0.22f, 1.0f};
    const vec4 bottom{0.42f, 0.2f, 0.56f, 1.0f};
    constexpr int kBands = 24;
    for (int i = 0; i < kBands; ++i) {
        // Strip i = 12 has t = 0.5: an even mix of the two colours, drawn from half the height up
        // to about 0.542. The last strip has t = 23/24, so it comes close to `top` without
        // reaching it.
        const float t = static_cast<float>(i) / kBands;
        image(card, "Sky", {}, mixColour(bottom, top, t), band(t, t + 1.0f / kBands));
    }
    struct StarSpot {
        float x, y, size;
    };
    constexpr StarSpot kStars[] = {{0.08f, 0.86f, 18}, {0.17f, 0.7f, 10},  {0.27f, 0.92f, 14}, {0.36f, 0.78f, 8},
                                   {0.62f, 0.9f, 12},  {0.68f, 0.68f, 9},  {0.93f, 0.6f, 16},  {0.12f, 0.52f, 9},
                                   {0.88f, 0.94f, 10}, {0.46f, 0.96f, 9},  {0.56f, 0.74f, 7},  {0.22f, 0.38f, 8},
                                   {0.79f, 0.46f, 9},  {0.04f, 0.64f, 7},  {0.97f, 0.8f, 8},   {0.33f, 0.58f, 6}};
    int n = 0;
    for (const StarSpot& s : kStars) {
        UiImage* star = image(card, "Star", "star", {1.0f, 0.97f, 0.85f, 0.9f}, at({s.x, s.y}, {s.size, s.size}, {0.0f, 0.0f}));
        // Five different periods and a growing delay keep the stars out of step: star 7 takes 0.8
        // + 0.13 * 2 = 1.06 seconds a swing and starts after 0.7.
        twinkle(star->gameObject(), 0.9f, 0.25f, 0.8f + 0.13f * static_cast<float>(n % 5), 0.1f * static_cast<float>(n));
        ++n;
    }
    GameObject* moon = node("Moon", card, at({0.84f, 0.78f}, {150.0f, 150.0f}, {0.0f, 0.0f}));
    image(moon, "Glow", "circle", {1.0f, 0.95f, 0.75f, 0.15f}, at({0.5f, 0.5f}, {230.0f, 230.0f}, {0.0f, 0.0f}));
    image(moon, "Disc", "circle", {0.99f, 0.95f, 0.8f, 1.0f}, fill());
    image(moon, "Crater", "circle", {0.9f, 0.85f, 0.68f, 1.0f}, at({0.5f, 0.5f}, {34.0f, 34.0f}, {-28.0f, 22.0f}));
    image(moon, "Crater", "circle", {0.9f, 0.85f, 0.68f, 1.0f}, at({0.5f, 0.5f}, {22.0f, 22.0f}, {30.0f, -10.0f}));
    image(moon, "Crater", "circle", {0.9f, 0.85f, 0.68f, 1.0f}, at({0.5f, 0.5f}, {16.0f, 16.0f}, {-6.0f, -38.0f}));
    // Only the cap of this large circle shows. Its disc is 0.94 of 1000 across, a radius of 470,
    // and its centre lies 390 below the bottom edge, so the hill rises 80 pixels; the next one, by
    // the same sum, rises 47.
    image(card, "Hill", "circle", {0.2f, 0.1f, 0.32f, 1.0f}, at({0.18f, 0.0f}, {1000.0f, 1000.0f}, {0.0f, -390.0f}));
    image(card, "Hill", "circle", {0.15f, 0.07f, 0.26f, 1.0f}, at({0.86f, 0.0f}, {1100.0f, 1100.0f}, {0.0f, -470.0f}));

    // The can, bobbing, with bubbles rising past it.
    GameObject* stage = node("Can", card, at({0.5f, 0.6f}, {150.0f, 240.0f}, {0.0f, 0.0f}));
    bob(stage, {0.0f, 0.0f}, {0.0f, 14.0f}, 1.1f);
    image(stage, "Glow", "circle", {1.0f, 0.6f, 0.85f, 0.18f}, at({0.5f, 0.5f}, {330.0f, 330.0f}, {0.0f, 0.0f}));
    image(stage, "Body", "panel", tint::can, fill(), true);
    image(stage, "Shine", {}, {1.0f, 1.0f, 1.0f, 0.2f}, at({0.0f, 0.5f}, {12.0f, 170.0f}, {26.0f, 0.0f}));
    capsule(stage, "Top", at({0.5f, 1.0f}, {134.0f, 22.0f}, {0.0f, 4.0f}), {134.0f, 22.0f}, {0.82f, 0.84f, 0.9f, 1.0f});
    capsule(stage, "Bottom", at({0.5f, 0.0f}, {134.0f, 18.0f}, {0.0f, -2.0f}), {134.0f, 18.0f}, {0.72f, 0.74f, 0.8f, 1.0f});
    GameObject* label1 = node("Label", stage, at({0.5f, 0.5f}, {150.0f, 80.0f}, {0.0f, -6.0f}));
    label1->addComponent<UiImage>(UiImageDef{.colour = tint::gold, .raycastTarget = false});
    image(label1, "Logo", "star", tint::can, at({0.5f, 0.5f}, {62.0f, 62.0f}, {0.0f, 2.0f}));
    for (int i = 0; i < 5; ++i) {
        // Even bubbles go left of the can and odd ones right, each further out: -100, 114, -128,
        // 142, -156. That clears the can's half width of 75.
        const float x = (i % 2 == 0 ? -1.0f : 1.0f) * (100.0f + 14.0f * static_cast<float>(i));
        UiImage* bubble = image(stage, "Bubble", "ring", {1.0f, 1.0f, 1.0f, 0.55f},
                                at({0.5f, 0.5f}, vec2(12.0f + 5.0f * static_cast<float>(i % 3)), {x, -120.0f}));
        // The tween's `rest` is staggered by 30 per bubble and replaces the height given to the
        // image above. Restart lets a bubble begin again at the bottom; PingPong would make it
        // sink.
        bob(bubble->gameObject(), {x, -120.0f + 30.0f * static_cast<float>(i)}, {0.0f, 200.0f},
            2.2f + 0.35f * static_cast<float>(i), TweenLoop::Restart);
    }

    title(card, "Title", "STARFIZZ", 80.0f, tint::gold, at({0.5f, 0.33f}, {700.0f, 96.0f}, {0.0f, 0.0f}));
    label(card, "Tagline", "The fizz that's out of this world!", 30.0f, tint::soft, at({0.5f, 0.245f}, {700.0f, 40.0f}, {0.0f, 0.0f}));
    GameObject* cta = button(card, "AdInstall", at({0.5f, 0.12f}, {320.0f, 84.0f}, {0.0f, 0.0f}), tint::green, ButtonFace::Raised);
    label(cta, "Text", "GET IT NOW", 36.0f, tint::white, at({0.5f, 0.5f}, {300.0f, 60.0f}, {0.0f, 4.0f}));
    adMark(card, {18.0f, -18.0f}, 1.2f);

    // The close button comes after a moment; until then a ring counts it down.
    mInterstitialTimer = node("AdCloseTimer", card, at({1.0f, 1.0f}, {60.0f, 60.0f}, {-22.0f, -22.0f}, {1.0f, 1.0f}));
    image(mInterstitialTimer, "Back", "circle", tint::shade, fill());
    // The ring is a whole disc filled by angle, with the smaller "Hole" disc laid over it: 60
    // against 48 leaves a rim about 6 wide. The hole must therefore be created after the ring.
    mInterstitialTimerRing = image(mInterstitialTimer, "Ring", "circle", {1.0f, 1.0f, 1.0f, 0.75f}, fill());
    mInterstitialTimerRing->fillMethod = FillMethod::Radial360;
    image(mInterstitialTimer, "Hole", "circle", {0.12f, 0.08f, 0.24f, 1.0f}, at({0.5f, 0.5f}, {48.0f, 48.0f}, {0.0f, 0.0f}));
    // This text is replaced before it is seen: startCard() sets mShownCountdown to -1, and the
    // same Update() call then writes the real number.
    mInterstitialTimerText = label(mInterstitialTimer, "Count", "2", 26.0f, tint::white, fill());
    GameObject* closeRoot = node("AdCloseHolder", card, at({1.0f, 1.0f}, {60.0f, 60.0f}, {-22.0f, -22.0f}, {1.0f, 1.0f}));
    GameObject* closeFace = button(closeRoot, "AdClose", at({0.5f, 0.5f}, {60.0f, 60.0f}, {0.0f, 0.0f}), tint::shade, ButtonFace::Round);
    image(closeFace, "Icon", "cross", tint::white, at({0.5f, 0.5f}, {34.0f, 34.0f}, {0.0f, 0.0f}));
    // Whether this holder is active is itself the record that closing is allowed: Update()
    // switches it on when the delay is over, and closeOffered() and onButton() test it. It shares
    // its corner with the timer, so just one of the two is active at a time.
    mInterstitialClose = closeRoot;
    return card;
}

GameObject* DesktopAdOverlay::buildVideo(GameObject* root) {
    // A short cartoon: the treat advert's fish leaps over the sea, then the brand comes up.
    GameObject* card = screen(root, "AdRewarded", {0.0f, 0.0f, 0.0f, 1.0f});
    const vec4 skyTop{0.36f, 0.66f, 0.96f, 1.0f};
    const vec4 skyLow{0.78f, 0.92f, 1.0f, 1.0f};
    constexpr int kSky = 16;
    for (int i = 0; i < kSky; ++i) {
        const float t = static_cast<float>(i) / kSky;
        // The gradient is squeezed into the part above the sea line: t = 0.5 starts at 0.4 + 0.6 *
        // 0.5 = 0.7 of the height. The sea strips below fill 0 to 0.4 in the same way, so moving
        // kSeaLine moves both.
        image(card, "Sky", {}, mixColour(skyLow, skyTop, t), band(kSeaLine + (1.0f - kSeaLine) * t, kSeaLine + (1.0f - kSeaLine) * (t + 1.0f / kSky)));
    }
    GameObject* sun = node("Sun", card, at({0.8f, 0.8f}, {120.0f, 120.0f}, {0.0f, 0.0f}));
    image(sun, "Halo", "circle", {1.0f, 0.95f, 0.6f, 0.35f}, at({0.5f, 0.5f}, {200.0f, 200.0f}, {0.0f, 0.0f}));
    image(sun, "Disc", "circle", {1.0f, 0.86f, 0.3f, 1.0f}, fill());
    for (int i = 0; i < 3; ++i) {
        GameObject* cloud = node("Cloud", card, at({0.15f + 0.3f * static_cast<float>(i), 0.78f - 0.07f * static_cast<float>(i % 2)},
                                                   {180.0f, 60.0f}, {0.0f, 0.0f}));
        image(cloud, "Puff", "circle", tint::white, at({0.5f, 0.5f}, {90.0f, 60.0f}, {-40.0f, -4.0f}));
        image(cloud, "Puff", "circle", tint::white, at({0.5f, 0.5f}, {100.0f, 80.0f}, {10.0f, 8.0f}));
        image(cloud, "Puff", "circle", tint::white, at({0.5f, 0.5f}, {80.0f, 54.0f}, {56.0f, -6.0f}));
        bob(cloud, {0.0f, 0.0f}, {40.0f, 0.0f}, 4.0f + static_cast<float>(i));
    }
    const vec4 seaTop{0.1f, 0.56f, 0.86f, 1.0f};
    const vec4 seaLow{0.02f, 0.27f, 0.55f, 1.0f};
    constexpr int kSea = 6;
    for (int i = 0; i < kSea; ++i) {
        const float t = static_cast<float>(i) / kSea;
        image(card, "Sea", {}, mixColour(seaLow, seaTop, t), band(kSeaLine * t, kSeaLine * (t + 1.0f / kSea)));
    }

    // Fish, splash and crests are all anchored at the left end of the sea line, so animateVideo()
    // can place them with x counted from the screen's left edge and y from the water. Their
    // positions here do not matter, since it sets them before the card shows.
    GameObject* fish = fishArt(card, "Fish", at({0.0f, kSeaLine}, {120.0f, 80.0f}, {0.0f, 0.0f}), 120.0f);
    mFish = fish->transform();
    GameObject* splash = node("Splash", card, at({0.0f, kSeaLine}, {120.0f, 40.0f}, {0.0f, 0.0f}));
    for (int i = 0; i < 4; ++i)
        image(splash, "Drop", "circle", {1.0f, 1.0f, 1.0f, 0.85f},
              at({0.5f, 0.5f}, vec2(16.0f + 6.0f * static_cast<float>(i % 2)), {-36.0f + 24.0f * static_cast<float>(i), 14.0f * static_cast<float>(i % 2)}));
    mSplash = splash->transform();
    // A frothy line of crests along the water, scrolled as the sea moves.
    mWaves.reserve(kWaveCount);
    for (int i = 0; i < kWaveCount; ++i)
        mWaves.push_back(image(card, "Crest", "circle", {0.88f, 0.96f, 1.0f, 1.0f}, at({0.0f, kSeaLine}, {64.0f, 30.0f}, {0.0f, 0.0f}))
                             ->gameObject()
                             ->transform());

    // The brand comes up on a card in the sea, below the leaps.
    GameObject* brand = node("Brand", card, at({0.5f, kSeaLine * 0.5f}, {600.0f, 170.0f}, {0.0f, 0.0f}));
    brand->addComponent<UiPanel>(UiPanelDef{.background = true, .colour = {1.0f, 0.97f, 0.9f, 0.96f}, .sprite = "panel",
                                            .sliced = true, .raycastTarget = false});
    label(brand, "Title", "FISHY BITES", 72.0f, {0.96f, 0.45f, 0.1f, 1.0f}, at({0.5f, 0.5f}, {580.0f, 86.0f}, {0.0f, 22.0f}));
    label(brand, "Tagline", "Now 20% crunchier!", 32.0f, {0.05f, 0.27f, 0.5f, 1.0f}, at({0.5f, 0.5f}, {580.0f, 44.0f}, {0.0f, -46.0f}));
    brand->addComponent<UiTween>(UiTweenDef{.property = TweenProperty::Alpha, .from = {0.0f, 0.0f, 0.0f}, .to = {1.0f, 0.0f, 0.0f},
                                            .duration = 0.5f, .delay = 1.2f, .unscaledTime = true});
    mVideoTitle = brand;

    // Top: the time to the reward (then the reward), skip or close; bottom: how far it has run.
    GameObject* pill = node("RewardPill", card, at({0.0f, 1.0f}, {270.0f, 54.0f}, {20.0f, -20.0f}, {0.0f, 1.0f}));
    pill->addComponent<UiImage>(UiImageDef{.sprite = "panel", .colour = tint::shade, .sliced = true, .raycastTarget = false});
    mVideoCountdown = label(pill, "Text", "Reward in 5", 26.0f, tint::white, fill());
    // Shares the pill with the countdown text. Update() hides one as it shows the other, and
    // startCard() puts them back for the next video.
    mVideoEarned = node("Earned", pill, fill());
    image(mVideoEarned, "Disc", "circle", tint::green, at({0.0f, 0.5f}, {36.0f, 36.0f}, {30.0f, 0.0f}));
    image(mVideoEarned, "Tick", "tick", tint::white, at({0.0f, 0.5f}, {26.0f, 26.0f}, {30.0f, 0.0f}));
    label(mVideoEarned, "Text", "Reward earned!", 22.0f, tint::gold, at({0.0f, 0.5f}, {200.0f, 40.0f}, {58.0f, 0.0f}, {0.0f, 0.5f}),
          TextAlign::MiddleLeft);

    GameObject* skipRoot = node("AdSkipHolder", card, at({1.0f, 1.0f}, {150.0f, 54.0f}, {-20.0f, -20.0f}, {1.0f, 1.0f}));
    // The shade colour is translucent, and a capsule's overlapping parts would show as darker
    // patches, so this face is a single sprite.
    GameObject* skip = button(skipRoot, "AdSkip", at({0.5f, 0.5f}, {150.0f, 54.0f}, {0.0f, 0.0f}), tint::shade, ButtonFace::Panel);
    label(skip, "Text", "Skip", 26.0f, tint::white, at({0.5f, 0.5f}, {80.0f, 40.0f}, {-14.0f, 0.0f}));
    image(skip, "Arrow", "arrow_right", tint::white, at({0.5f, 0.5f}, {26.0f, 26.0f}, {40.0f, 0.0f}));
    mVideoSkip = skipRoot;
    GameObject* closeRoot = node("AdVideoCloseHolder", card, at({1.0f, 1.0f}, {60.0f, 60.0f}, {-20.0f, -20.0f}, {1.0f, 1.0f}));
    GameObject* closeFace = button(closeRoot, "AdVideoClose", at({0.5f, 0.5f}, {60.0f, 60.0f}, {0.0f, 0.0f}), tint::shade, ButtonFace::Round);
    image(closeFace, "Icon", "cross", tint::white, at({0.5f, 0.5f}, {34.0f, 34.0f}, {0.0f, 0.0f}));
    mVideoClose = closeRoot;

    image(card, "Track", {}, {0.0f, 0.0f, 0.0f, 0.45f},
          RectTransformDef{.anchorMin = {0.0f, 0.0f}, .anchorMax = {1.0f, 0.0f}, .pivot = {0.5f, 0.0f}, .sizeDelta = {0.0f, 12.0f}});
    mVideoProgress = image(card, "Progress", {}, tint::gold,
                           RectTransformDef{.anchorMin = {0.0f, 0.0f}, .anchorMax = {1.0f, 0.0f}, .pivot = {0.5f, 0.0f},
                                            .sizeDelta = {0.0f, 12.0f}});
    mVideoProgress->fillMethod = FillMethod::Horizontal;
    // The reward pill fills the corner down to 74 below the top edge, so the mark goes beneath it,
    // at 84.
    adMark(card, {20.0f, -84.0f}, 1.1f);
    return card;
}

bool DesktopAdOverlay::bannerShown() const { return mBanner && mBanner->activeSelf(); }

// The height is given whether the banner is up or not, so a layout need not jump when it appears.
// A canvas scale of 1.5 gives 56 * 1.5 = 84 screen pixels; without a canvas the answer is 0.
float DesktopAdOverlay::bannerHeight() const {
    const Canvas* canvas = gameObject()->getComponent<Canvas>();
    return canvas ? kBannerHeight * canvas->scale() : 0.0f;
}

// For a video this means the close button that comes at its end; being able to skip a running one
// does not count.
bool DesktopAdOverlay::closeOffered() const {
    if (mCard == Card::Interstitial) return mInterstitialClose->activeSelf();
    if (mCard == Card::Video) return mVideoEnded;
    return false;
}

void DesktopAdOverlay::holdGame() {
    // Sound and a running run stop under the advert, as a phone app goes quiet behind one.
    Mixer::current().pauseAll();
    // Remembers the scale to give back; 0 means the game had already stopped itself and stays
    // stopped afterwards. Two holds without a release between them would save 0 the second time
    // and lose the game's own scale, so startCard() may only run while no card is up.
    mHeldScale = Time::timeScale();
    if (mHeldScale > 0.0f) Time::setTimeScale(0.0f);
}

void DesktopAdOverlay::releaseGame() {
    // With the app in the background the sound stays paused; it comes back when the window does.
    if (!mAppPaused) Mixer::current().resumeAll();
    // Someone who set the time scale meanwhile decided for themselves.
    if (mHeldScale > 0.0f && Time::timeScale() == 0.0f) Time::setTimeScale(mHeldScale);
    // Cleared so that a later release without a hold cannot apply an old scale to a pause the game
    // has since made.
    mHeldScale = 0.0f;
}

// Cards are built once and reused, so everything the last showing changed is put back before the
// card is activated. The result callback is moved out of `request`, which is spent afterwards.
void DesktopAdOverlay::startCard(DesktopShowRequest& request) {
    mCardTime = 0.0f;
    mVideoEnded = false;
    // No countdown is ever -1, so the first showCountdown() always writes its text.
    mShownCountdown = -1;
    if (request.video) {
        mCard = Card::Video;
        mPlacement = request.placement;
        mOnResult = std::move(request.onResult);
        mVideoSkip->setActive(true);
        mVideoClose->setActive(false);
        mVideoEarned->setActive(false);
        mVideoCountdown->gameObject()->setActive(true);
        mVideoProgress->setFillAmount(0.0f);
        // Puts the fish and waves at their starting places first, or the card would come up with
        // those of the previous video.
        animateVideo(0.0f);
        mVideo->setActive(true);
    } else {
        mCard = Card::Interstitial;
        // Held weakly, so the card does not keep an advert alive that the game has dropped;
        // Update() notices and takes the card down.
        mUnit = request.unit;
        mInterstitialClose->setActive(false);
        mInterstitialTimer->setActive(true);
        mInterstitial->setActive(true);
    }
    mBanner->setActive(false);
    holdGame();
}

// The unit is locked before mUnit is cleared, and the core is told last, when the card is down and
// the game runs again. If the unit or the core is already gone, no closed event is raised.
void DesktopAdOverlay::closeInterstitial() {
    const std::shared_ptr<DesktopAdUnit> unit = mUnit.lock();
    mInterstitial->setActive(false);
    mCard = Card::None;
    mUnit.reset();
    releaseGame();
    const std::shared_ptr<DesktopAdCore> core = mCore.lock();
    if (core && unit) core->interstitialClosed(unit);
}

// Both results come through here: Skipped from the skip button, Finished from the close button or
// when the end card's time runs out. The game is released and the placement set to loading again
// before the callback, so the handler finds the game's own time scale in force.
void DesktopAdOverlay::endVideo(ShowResult result) {
    mVideo->setActive(false);
    mCard = Card::None;
    releaseGame();
    if (const std::shared_ptr<DesktopAdCore> core = mCore.lock()) core->videoEnded(mPlacement);
    // Last: the game's handler may put up the next advert.
    const ShowResultCallback callback = std::move(mOnResult);
    // A moved-from callback may be left in an unspecified state, so the member is emptied
    // explicitly.
    mOnResult = nullptr;
    if (callback) callback(result);
}

// Takes the card down without a closed event or a result: the video's callback is discarded unrun.
// It serves the cases where nobody is left to tell, a lost core or an advert destroyed under its
// card.
void DesktopAdOverlay::dropCard() {
    mInterstitial->setActive(false);
    mVideo->setActive(false);
    mCard = Card::None;
    mUnit.reset();
    mOnResult = nullptr;
    releaseGame();
}

// Each branch checks the card's state as well as the name, so a second tap arriving after the card
// has ended does nothing. The adverts' own buttons, "AdInstall" and "AdBannerGet", end up in the
// last branch and are only logged.
void DesktopAdOverlay::onButton(std::string_view name) {
    if (name == "AdClose") {
        if (mCard == Card::Interstitial && mInterstitialClose->activeSelf()) closeInterstitial();
    } else if (name == "AdSkip") {
        if (mCard == Card::Video && !mVideoEnded) endVideo(ShowResult::Skipped);
    } else if (name == "AdVideoClose") {
        if (mCard == Card::Video && mVideoEnded) endVideo(ShowResult::Finished);
    } else {
        Log::info(logText("ads: the advert's '", name, "' button was tapped"));
    }
}

void DesktopAdOverlay::showCountdown(int seconds) {
    // Called every frame, but the text is rewritten only when the whole second changes.
    if (seconds == mShownCountdown) return;
    mShownCountdown = seconds;
    char text[32];
    if (mCard == Card::Video) {
        // The longest result is 10 characters plus at most 11 for the number, so it fits in 32 and
        // n never points past the buffer. A negative n, from a formatting error, gives an empty
        // text.
        const int n = std::snprintf(text, sizeof text, "Reward in %d", seconds);
        mVideoCountdown->setText(std::string_view(text, n > 0 ? static_cast<std::size_t>(n) : 0));
    } else {
        mInterstitialTimerText->setNumber(seconds);
    }
}

// Everything is worked out from `t` alone, with no state kept between calls, so any time can be
// drawn directly and 0 restores the start.
void DesktopAdOverlay::animateVideo(float t) {
    const float width = mFish->parent() ? RectTransform::placeInCanvas(*mFish->parent()).canvasRect().width : 1280.0f;
    // The fish leaps from under the water to the right and back in, again and again.
    const float phase = std::fmod(t, kJumpSeconds) / kJumpSeconds;
    // At t = 3.6 the second leap is half done: 3.6 modulo 2.4 is 1.2, so phase is 0.5. On a canvas
    // 1280 wide that puts the fish at x = 640 and, with arc = 1, at its highest, y = 250.
    const float x = width * (0.12f + 0.76f * phase);
    const float arc = std::sin(phase * glm::pi<float>());
    // At both ends of a leap y is -50, below the water line, which is where the fish jumps back
    // from the right side to the left.
    const float y = -50.0f + 300.0f * arc;
    mFish->setLocalPosition({x, y, 0.0f});
    // Nose up on the way out, down on the way in: shown by a squash, since UI ignores rotation.
    const float squash = 1.0f - 0.12f * std::abs(std::cos(phase * glm::pi<float>()));
    mFish->setLocalScale({1.0f, squash, 1.0f});
    // The fish's centre crosses the water at phases of about 0.053 and 0.947, inside these two
    // windows, so the splash is up as it leaves and as it lands.
    const bool splashing = phase < 0.12f || phase > 0.88f;
    mSplash->gameObject()->setActive(splashing);
    if (splashing) mSplash->setLocalPosition({phase < 0.5f ? width * 0.12f + 30.0f : width * 0.88f - 30.0f, 6.0f, 0.0f});
    // After 48 pixels each crest stands where its left neighbour was, so the wrap back to 0 is not
    // seen. The height below is taken from wx and not from the index for the same reason: a
    // crest's place decides its height, whichever crest stands there.
    const float scroll = std::fmod(t * 70.0f, kWaveStep);
    for (std::size_t i = 0; i < mWaves.size(); ++i) {
        const float wx = static_cast<float>(i) * kWaveStep - scroll;
        const float wy = 4.0f * std::sin(wx * 0.05f + t * 3.0f);
        mWaves[i]->setLocalPosition({wx, wy, 0.0f});
    }
}

// The order matters: the core's due jobs run first, then a waiting card may start, and only then
// are the banner and the card's timers settled, so a card that starts now hides the banner and
// shows the right countdown in the same frame.
void DesktopAdOverlay::Update() {
    const std::shared_ptr<DesktopAdCore> core = mCore.lock();
    if (!core) {
        if (mCard != Card::None) dropCard();
        if (mBanner->activeSelf()) mBanner->setActive(false);
        return;
    }
    const DesktopAdsDef& def = core->def();
    // Uses unscaled time, since an advert holds the time scale at zero and loads and close reports
    // would otherwise wait for it to end.
    if (def.clock == DesktopAdsClock::Frames) core->pump(Time::unscaledTimeExact());

    if (mCard == Card::None && !mAppPaused) {
        DesktopShowRequest request;
        // Takes one request and only with no card up; others stay queued in the core. A request
        // whose advert has expired is used up, and the next one gets its turn a frame later.
        if (core->takeShowRequest(request)) {
            if (!request.video && request.unit.expired()) {
                // The game dropped the advert before it came up.
            } else {
                startCard(request);
            }
        }
    }

    const bool banner = mCard == Card::None && core->bannerVisible();
    if (mBanner->activeSelf() != banner) mBanner->setActive(banner);
    if (banner) {
        // At the 1100 threshold the offer, 340 wide and centred at 0.64 of the width, spans 534 to
        // 874. That clears the tagline's box, which ends at 500, and the GET button, which starts
        // at 970; below about 1047 the offer would run into the tagline.
        const bool wide = RectTransform::placeInCanvas(*mBanner->transform()).canvasRect().width >= kWideBanner;
        if (mBannerPromo->activeSelf() != wide) mBannerPromo->setActive(wide);
    }

    if (mCard != Card::None) {
        // The card's clock stands still while the app is paused, so time in the background counts
        // neither towards the close button nor towards a reward.
        if (!mAppPaused) mCardTime += Time::unscaledDeltaTime();
        if (mCard == Card::Interstitial) {
            const std::shared_ptr<DesktopAdUnit> unit = mUnit.lock();
            if (!unit || core->isDestroyed(*unit)) {
                // The game destroyed the advert under its card: it goes without a close.
                dropCard();
            } else if (!mInterstitialClose->activeSelf()) {
                const float left = def.closeDelaySeconds - mCardTime;
                // With a delay of 2 seconds and 0.5 gone, left is 1.5, the ring is a quarter full
                // and the count shows 2. A delay of 0 skips the division, and the close button
                // then comes up at once.
                mInterstitialTimerRing->setFillAmount(def.closeDelaySeconds > 0.0f ? 1.0f - left / def.closeDelaySeconds : 1.0f);
                showCountdown(static_cast<int>(std::ceil(std::max(left, 0.0f))));
                if (left <= 0.0f) {
                    mInterstitialTimer->setActive(false);
                    mInterstitialClose->setActive(true);
                }
            }
        } else {
            const float t = mCardTime;
            animateVideo(t);
            mVideoProgress->setFillAmount(def.videoSeconds > 0.0f ? t / def.videoSeconds : 1.0f);
            if (!mVideoEnded) {
                // Rounding up keeps the count at 1 through the last second; it reaches 0 only when
                // the time is over.
                showCountdown(static_cast<int>(std::ceil(std::max(def.videoSeconds - t, 0.0f))));
                if (t >= def.videoSeconds) {
                    // From here on the video counts as watched: onButton() stops accepting a skip
                    // and the close button reports Finished. The end card starts its wait at the
                    // earliest on the next frame, even if one long frame passed both limits.
                    mVideoEnded = true;
                    mVideoSkip->setActive(false);
                    mVideoClose->setActive(true);
                    mVideoCountdown->gameObject()->setActive(false);
                    mVideoEarned->setActive(true);
                }
            } else if (t >= def.videoSeconds + def.endCardSeconds) {
                // The end card closes itself: with a 5 second video and 3 seconds of end card this
                // happens at 8, with the same result as the close button.
                endVideo(ShowResult::Finished);
            }
        }
    }

    // Pressed buttons sink a little, in real time, like the game's own.
    for (const Pressable& p : mPressables) {
        const float s = p.button->isPressed() ? 0.93f : 1.0f;
        p.face->setLocalScale({s, s, 1.0f});
    }
}

void DesktopAdOverlay::OnApplicationPause(bool paused) {
    // The flag does three things: it stops the card's clock, keeps new cards from starting, and
    // stops releaseGame() from resuming the sound in the background.
    mAppPaused = paused;
    // The window gave the sound back as it came back; an advert still up keeps it quiet.
    if (!paused && mCard != Card::None) Mixer::current().pauseAll();
}

// Gives the game its sound and time scale back if a card was still up. Unlike dropCard() it leaves
// the card objects alone, as they belong to the tree being destroyed, and a pending video result
// is dropped without a call.
void DesktopAdOverlay::OnDestroy() {
    if (mCard != Card::None) {
        mOnResult = nullptr;
        mCard = Card::None;
        releaseGame();
    }
}

}  // namespace eng
