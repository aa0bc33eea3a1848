/*
 * Builds the in-run interface as a tree of objects under one canvas and hands its parts to the
 * components that drive them. buildMenuLayer runs the rest: it puts the long-lived controllers on
 * a node that stays active, then passes them to the section builders, which store labels, bars,
 * animators and panels in the controllers' public pointers. The main panels are switched off once
 * everything is connected. Notices and the continue card move by animator states, whose names must
 * match the poses registered for them.
 */
#include "content/scenes/hud_builder.h"

#include <memory>
#include <string_view>

#include "content/replay/replay_button.h"
#include "content/scenes/front_panels.h"
#include "content/scenes/hud_scene_events.h"
#include "content/scenes/missions_panel.h"
#include "content/scenes/throw_pulse.h"
#include "content/scenes/shop_panels.h"
#include "content/scenes/main_menu_panel.h"
#include "content/scenes/ui_motion.h"
#include "content/scenes/widget_basics.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller_builder.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_tween.h"
#include "progress/progress_bar.h"
#include "progress/total_coins.h"
#include "screens/beat_distance.h"
#include "screens/game_end.h"
#include "screens/gamepad_pause.h"
#include "screens/main_menu_screens.h"
#include "screens/pim_ingame_ui_control.h"

namespace content {
namespace {

using eng::GameObject;
using eng::RectTransformDef;
using eng::TextAlign;
using glm::vec2;
using glm::vec4;

// Atlas sprites the layer draws.
namespace sprite {
// The values are atlas names and need not resemble the constant: close draws "cross" and twoTimes
// draws "2x".
constexpr std::string_view panel = "panel";
constexpr std::string_view outline = "panel_outline";
constexpr std::string_view button = "button";
constexpr std::string_view circle = "circle";
constexpr std::string_view coin = "coin";
constexpr std::string_view magnet = "magnet";
constexpr std::string_view shoe = "shoe";
constexpr std::string_view jetpack = "jetpack";
constexpr std::string_view pause = "pause";
constexpr std::string_view play = "play";
constexpr std::string_view video = "video";
constexpr std::string_view close = "cross";
constexpr std::string_view home = "home";
constexpr std::string_view replay = "replay";
constexpr std::string_view save = "save";
constexpr std::string_view share = "share";
constexpr std::string_view trophy = "trophy";
constexpr std::string_view heart = "heart";
constexpr std::string_view tick = "tick";
constexpr std::string_view ball = "ball";
constexpr std::string_view twoTimes = "2x";
constexpr std::string_view clockRing = "clock_ring";
constexpr std::string_view newBest = "new_best";
constexpr std::string_view plus = "plus";
}  // namespace sprite

namespace colour {
const vec4 white{1.0f};
const vec4 ink{0.09f, 0.1f, 0.2f, 1.0f};
// At alpha 0.62 the world shows through the counters, whereas the card colour below, at 0.97, is
// nearly opaque.
const vec4 pill{0.06f, 0.08f, 0.17f, 0.62f};
const vec4 dim{0.02f, 0.03f, 0.08f, 0.6f};
const vec4 card{0.15f, 0.19f, 0.36f, 0.97f};
const vec4 cardEdge{1.0f, 1.0f, 1.0f, 0.14f};
const vec4 gold{1.0f, 0.83f, 0.24f, 1.0f};
const vec4 soft{0.78f, 0.84f, 1.0f, 1.0f};
const vec4 green{0.3f, 0.76f, 0.27f, 1.0f};
const vec4 blue{0.22f, 0.55f, 0.96f, 1.0f};
const vec4 orange{1.0f, 0.6f, 0.14f, 1.0f};
const vec4 red{0.9f, 0.28f, 0.24f, 1.0f};
const vec4 magnet{0.92f, 0.3f, 0.3f, 1.0f};
const vec4 multiplier{0.36f, 0.78f, 0.32f, 1.0f};
const vec4 shoe{0.25f, 0.58f, 0.98f, 1.0f};
const vec4 jetpack{1.0f, 0.58f, 0.16f, 1.0f};
const vec4 clock{1.0f, 0.42f, 0.3f, 1.0f};
const vec4 social{0.26f, 0.4f, 0.75f, 1.0f};
const vec4 leaderboard{0.56f, 0.38f, 0.88f, 1.0f};
}  // namespace colour

// Gap in reference pixels between the corner widgets and the canvas edge. Its sign follows the
// corner: {24, -24} from the top left, {-24, -24} from the top right.
constexpr float kMargin = 24.0f;

// ---- small widget makers -------------------------------------------------------------------

RectTransformDef at(vec2 anchor, vec2 size, vec2 position, vec2 pivot = {0.5f, 0.5f}) {
    // Both anchors are the same point, so sizeDelta is the full size and position runs from the
    // anchor to the pivot. Y points up, so a widget hung from the top has a negative y: pivot {0,
    // 1} at {24, -24} puts its top left corner 24 in and 24 down.
    return RectTransformDef{.anchorMin = anchor, .anchorMax = anchor, .pivot = pivot, .sizeDelta = size, .position = position};
}

RectTransformDef fill(vec2 inset = {0.0f, 0.0f}) {
    // With the anchors on the parent's corners, sizeDelta is added to the parent's size, so an
    // inset counts once for each side: {20, 0} makes the child 40 narrower, and {-4, -4} makes it
    // 8 larger both ways.
    return RectTransformDef{.anchorMin = {0.0f, 0.0f}, .anchorMax = {1.0f, 1.0f}, .sizeDelta = -2.0f * inset};
}

GameObject* node(const char* name, GameObject* parent, const RectTransformDef& rect) {
    // A null parent is allowed and makes a root object.
    GameObject* o = GameObject::create(name, parent ? parent->transform() : nullptr);
    o->addComponent<eng::RectTransform>(rect);
    return o;
}

eng::UiImage* image(GameObject* parent, const char* name, std::string_view atlasName, vec4 tint,
                    const RectTransformDef& rect, bool sliced = false) {
    // Images made here never take the pointer, so an icon laid over a button leaves the tap to the
    // button. An empty atlas name is also passed, for the flat bars of the power-up badges.
    GameObject* o = node(name, parent, rect);
    return o->addComponent<eng::UiImage>(
        eng::UiImageDef{.sprite = atlasName, .colour = tint, .sliced = sliced, .raycastTarget = false});
}

eng::UiLabel* label(GameObject* parent, const char* name, std::string_view text, float size, vec4 tint,
                    const RectTransformDef& rect, TextAlign align = TextAlign::MiddleCenter) {
    GameObject* o = node(name, parent, rect);
    return o->addComponent<eng::UiLabel>(eng::UiLabelDef{.text = text, .fontSize = size, .alignment = align, .colour = tint});
}

// A fixed text with a soft drop shadow, for titles over the busy world.
eng::UiLabel* title(GameObject* parent, const char* name, std::string_view text, float size, vec4 tint,
                    const RectTransformDef& rect, TextAlign align = TextAlign::MiddleCenter) {
    // Both labels hang under a holder that takes the given rect. The caller gets back just the
    // front one, so changing its text later would leave the old words in the shadow; use label for
    // text that changes.
    GameObject* holder = node(name, parent, rect);
    // The offset is 6% of the font size: a 50 point title drops its shadow 3 right and 3 down. The
    // shadow has to be created before the text to lie behind it.
    const float drop = size * 0.06f;
    label(holder, "Shadow", text, size, {0.0f, 0.0f, 0.05f, 0.55f}, RectTransformDef{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}, .position = vec2(drop, -drop)}, align);
    return label(holder, "Text", text, size, tint, fill(), align);
}

// A rounded translucent pill that groups a counter; `alphaPanel` lets poses fade it.
eng::UiPanel* pill(GameObject* parent, const char* name, const RectTransformDef& rect, vec4 tint = colour::pill) {
    // The panel is returned instead of the object because notice() sets its alpha and hands it to
    // the pose; other callers reach the object through gameObject().
    GameObject* o = node(name, parent, rect);
    return o->addComponent<eng::UiPanel>(
        eng::UiPanelDef{.background = true, .colour = tint, .sprite = sprite::panel, .sliced = true, .raycastTarget = false});
}

// A full-screen dimmer that takes every tap, so nothing under a modal screen reacts.
GameObject* modal(GameObject* parent, const char* name) {
    // raycastTarget is left unset, while pill and card turn it off. Turning it off here too would
    // let taps reach the HUD under an open screen.
    GameObject* o = node(name, parent, fill());
    o->addComponent<eng::UiPanel>(eng::UiPanelDef{.background = true, .colour = colour::dim});
    return o;
}

// A framed card in the middle of the screen; `clearBanner` for a screen under the advert banner.
GameObject* card(GameObject* parent, const char* name, vec2 size, bool clearBanner = false) {
    GameObject* o = node(name, parent, at({0.5f, 0.5f}, size, {0.0f, 0.0f}));
    o->addComponent<eng::UiPanel>(
        eng::UiPanelDef{.background = true, .colour = colour::card, .sprite = sprite::panel, .sliced = true, .raycastTarget = false});
    image(o, "Edge", sprite::outline, colour::cardEdge, fill(), true);
    // The size is the same one the rect was built with. The pause menu and the results ask for the
    // banner's space; the continue and not-enough-coins cards leave it false.
    widgets::fitInCanvas(o, size)->clearBanner = clearBanner;
    return o;
}

// The two objects of a button. root has the name, the UiButton and the clickable rect; face is the
// child that changes while pressed. Icons and captions belong under face so that they shrink with
// it, and the tap area on root keeps its size.
struct Button {
    GameObject* root = nullptr;
    GameObject* face = nullptr;
};

// A button named `name` (the name its click hands to the menu flow); its face shrinks and
// darkens while pressed. `round` makes a circle, otherwise a raised rounded rectangle.
Button button(GameObject* parent, const char* name, const RectTransformDef& rect, vec4 tint, MainMenuScreens* menu,
              bool round = false) {
    Button b;
    b.root = node(name, parent, rect);
    auto* ui = b.root->addComponent<eng::UiButton>();
    // A null menu leaves the click unbound, for buttons such as SaveReplay and FBShare whose
    // handler is attached elsewhere.
    if (menu) ui->onClick.bind<&MainMenuScreens::OnButtunClick>(menu);
    // The rim reaches 4 beyond the face on each side, so a 96 button has a 104 rim. It is made
    // before the face, which then covers all but the dark edge.
    if (round) image(b.root, "Rim", sprite::circle, {0.0f, 0.0f, 0.05f, 0.35f}, fill({-4.0f, -4.0f}));
    b.face = node("Face", b.root, fill());
    // The face ignores the pointer so that the UiButton on the root is what gets hit. The
    // rectangle is nine-sliced to keep its corners at any size; the circle is scaled whole.
    auto* faceImage = b.face->addComponent<eng::UiImage>(eng::UiImageDef{
        .sprite = round ? sprite::circle : sprite::button, .colour = tint, .sliced = !round, .raycastTarget = false});
    auto* look = b.root->addComponent<ButtonPressLook>();
    look->button = ui;
    look->face = b.face->transform();
    look->faceImage = faceImage;
    // The ring is attached to the root, not the face, so it does not shrink with a press.
    look->focusRing = addFocusRing(b.root, round);
    return b;
}

// ---- animators -----------------------------------------------------------------------------

constexpr float kNoticeIn = 0.35f;
// This and kNoticeIn are in seconds and become the lengths of the Out and In states, so they also
// set how long the notice takes to travel.
constexpr float kNoticeOut = 0.3f;

// Hidden -> In -> Shown on `show`; In or Shown -> Out -> Hidden on `hide`. A stray `hide` while
// hidden is used up, so it cannot cut short the next notice.
std::shared_ptr<const eng::AnimatorController> noticeController(const char* show, const char* hide) {
    // Each notice gets a controller of its own, built round its two trigger names. The code that
    // shows a notice must use exactly the names given here, since they are matched as text.
    eng::AnimatorControllerBuilder b;
    b.trigger(show);
    b.trigger(hide);
    const auto hidden = b.state("Base Layer", "Hidden", {.length = 1.0f, .loop = true});
    const auto in = b.state("Base Layer", "In", {.length = kNoticeIn});
    const auto shown = b.state("Base Layer", "Shown", {.length = 1.0f, .loop = true});
    const auto out = b.state("Base Layer", "Out", {.length = kNoticeOut});
    // Taken from any state, In itself included, so a second show while a notice is up or leaving
    // plays the entrance again from the start.
    b.anyState(in).onTrigger(show).canTransitionToSelf();
    // Exit time is a fraction of the state's length, so 1.0 moves on when In has played through,
    // after 0.35 s.
    b.transition(in, shown).exitTime(1.0f);
    b.transition(in, out).onTrigger(hide);
    b.transition(shown, out).onTrigger(hide);
    // A hide that arrives during Out finds no transition there; it stays pending and is spent here
    // once Hidden is reached.
    b.transition(hidden, hidden).onTrigger(hide);
    b.transition(out, hidden).exitTime(1.0f);
    return b.build();
}

// Idle until "ClockAnim", then the continue card pops in and the clock ticks.
std::shared_ptr<const eng::AnimatorController> clockController() {
    eng::AnimatorControllerBuilder b;
    b.trigger("ClockAnim");
    // No transition leads back to Idle. It has to exist all the same, as the state the controller
    // waits in before the first trigger.
    const auto idle = b.state("Base Layer", "Idle", {.length = 1.0f, .loop = true});
    const auto pop = b.state("Base Layer", "Pop", {.length = 0.3f});
    const auto ticking = b.state("Base Layer", "Ticking", {.length = 1.0f, .loop = true});
    // Allowed from Pop and Ticking as well, so offering a second continue replays the pop even if
    // the clock was still ticking from the first.
    b.anyState(pop).onTrigger("ClockAnim").canTransitionToSelf();
    // Nothing but another ClockAnim leaves Ticking, so it repeats each second for as long as the
    // animator runs.
    b.transition(pop, ticking).exitTime(1.0f);
    (void)idle;
    return b.build();
}

// The fade-and-slide every notice uses, `away` being where it comes from and goes to.
void poseNotice(UiStatePose* pose, vec2 away, float awayScale) {
    // The far pose is transparent as well as shifted and scaled, so a notice whose offset does not
    // take it off the screen still disappears. The default pose is the place its rect gives it.
    const UiPose gone{.offset = away, .scale = awayScale, .alpha = 0.0f};
    const UiPose here{};
    // The state names carry their layer and must match those made in noticeController. Hidden and
    // Shown have the same pose at both ends, so their one-second loops cause no movement.
    pose->addState("Base Layer.Hidden", gone, gone);
    // OutBack runs a little past the resting pose and settles back, which gives the entrance its
    // bounce; the way out only speeds up.
    pose->addState("Base Layer.In", gone, here, eng::TweenEase::OutBack);
    pose->addState("Base Layer.Shown", here, here);
    pose->addState("Base Layer.Out", here, gone, eng::TweenEase::InQuad);
}

// What buildHud needs from a finished notice: root to hang icons and text on, so they travel with
// it, and animator to give to the HUD control.
struct Notice {
    GameObject* root = nullptr;
    eng::Animator* animator = nullptr;
};

Notice notice(GameObject* parent, const char* name, const RectTransformDef& rect, vec4 tint, const char* show,
              const char* hide, vec2 away, float awayScale) {
    Notice n;
    eng::UiPanel* panel = pill(parent, name, rect, tint);
    n.root = panel->gameObject();
    // Starts transparent so that the pill cannot flash at its resting place before the animator
    // has first posed it.
    panel->alpha = 0.0f;
    n.animator = n.root->addComponent<eng::Animator>(noticeController(show, hide));
    auto* pose = n.root->addComponent<UiStatePose>();
    pose->animator = n.animator;
    pose->panel = panel;
    poseNotice(pose, away, awayScale);
    return n;
}

// ---- the HUD -------------------------------------------------------------------------------

struct Badge {
    GameObject* root = nullptr;
    eng::UiImage* bar = nullptr;
};

// Makes one power-up's badge: an icon on a coloured disc and a bar for the time left. It returns
// the root, to be shown and hidden, and the bar, to be drained, because different components look
// after them.
Badge powerBadge(GameObject* column, const char* name, std::string_view icon, vec4 tint) {
    Badge b;
    // The position stays zero because the column's UiStack spaces the badges out.
    b.root = node(name, column, at({0.0f, 1.0f}, {232.0f, 64.0f}, {0.0f, 0.0f}, {0.0f, 1.0f}));
    pill(b.root, "Back", fill(), colour::pill);
    // The disc is 58 wide and centred at 35, so it spans 6 to 64 and ends 10 before the bar's
    // track. The icon shares its centre.
    image(b.root, "Disc", sprite::circle, tint, at({0.0f, 0.5f}, {58.0f, 58.0f}, {35.0f, 0.0f}));
    image(b.root, "Icon", icon, colour::white, at({0.0f, 0.5f}, {42.0f, 42.0f}, {35.0f, 0.0f}));
    // The time left, draining to the left. Flat: a nine-sliced bar this thin loses its round ends.
    image(b.root, "Track", {}, {0.0f, 0.0f, 0.0f, 0.5f}, at({0.0f, 0.5f}, {144.0f, 20.0f}, {74.0f, 0.0f}, {0.0f, 0.5f}));
    // The track spans 74 to 218 and the bar 77 to 215, which leaves a dark border of 3 at each
    // end, and also above and below (20 against 14).
    b.bar = image(b.root, "Bar", {}, tint, at({0.0f, 0.5f}, {138.0f, 14.0f}, {77.0f, 0.0f}, {0.0f, 0.5f}));
    // With a horizontal fill the bar is shortened by its fill amount, so its rect never has to be
    // resized as the time runs down.
    b.bar->fillMethod = eng::FillMethod::Horizontal;
    b.root->setActive(false);
    return b;
}

// Stores each widget in hud or bars as soon as it is made, so both components must exist before
// the call. The starting texts are placeholders that stand until the run writes its own.
void buildHud(GameObject* hudRoot, Pim_IngameUiControl* hud, ProgressBar* bars, MainMenuScreens* menu) {
    // Pause, top left.
    Button pauseButton = button(hudRoot, "Pause", at({0.0f, 1.0f}, {92.0f, 92.0f}, {kMargin, -kMargin}, {0.0f, 1.0f}),
                                colour::orange, menu, true);
    image(pauseButton.face, "Icon", sprite::pause, colour::white, at({0.5f, 0.5f}, {52.0f, 52.0f}, {0.0f, 0.0f}));

    // Counters, top right: distance, coins, then the multiplier and the balls side by side.
    GameObject* counters = node("Counters", hudRoot, at({1.0f, 1.0f}, {320.0f, 260.0f}, {-kMargin, -kMargin}, {1.0f, 1.0f}));
    // The rows hang from the top right corner of Counters with gaps of 12: distance covers 0 to
    // 76, coins 88 to 152, and the two small pills 164 to 216.
    eng::UiPanel* distance = pill(counters, "Distance", at({1.0f, 1.0f}, {320.0f, 76.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}));
    // Right-aligned inside an inset of 20, so the last digit stays put and a longer number grows
    // to the left.
    hud->distanceCountText = label(distance->gameObject(), "Count", "000000", 50.0f, colour::white,
                                   fill({20.0f, 0.0f}), TextAlign::MiddleRight);

    eng::UiPanel* coins = pill(counters, "Coins", at({1.0f, 1.0f}, {230.0f, 64.0f}, {0.0f, -88.0f}, {1.0f, 1.0f}));
    image(coins->gameObject(), "Icon", sprite::coin, colour::white, at({0.0f, 0.5f}, {50.0f, 50.0f}, {36.0f, 0.0f}));
    hud->coinsCountText = label(coins->gameObject(), "Count", "000", 42.0f, colour::gold, fill({20.0f, 0.0f}),
                                TextAlign::MiddleRight);

    eng::UiPanel* multiplier = pill(counters, "Multiplier", at({1.0f, 1.0f}, {110.0f, 52.0f}, {0.0f, -164.0f}, {1.0f, 1.0f}));
    hud->multiplierCountText = label(multiplier->gameObject(), "Count", "x 1", 30.0f, {0.62f, 0.95f, 0.6f, 1.0f}, fill());

    // The pills are 110 wide, so an offset of -120 leaves 10 between them, and the pair is 230
    // wide like the coin pill above.
    eng::UiPanel* balls = pill(counters, "Balls", at({1.0f, 1.0f}, {110.0f, 52.0f}, {-120.0f, -164.0f}, {1.0f, 1.0f}));
    eng::UiImage* ballIcon = image(balls->gameObject(), "Icon", sprite::ball, {1.0f, 0.45f, 0.5f, 1.0f}, at({0.0f, 0.5f}, {40.0f, 40.0f}, {28.0f, 0.0f}));
    addThrowPulse(balls->gameObject(), ballIcon->gameObject());
    // Until the first throw or pickup it shows what every run starts with.
    hud->ProjectileCountText = label(balls->gameObject(), "Count", "20", 30.0f, colour::white, fill({14.0f, 0.0f}),
                                     TextAlign::MiddleRight);

    // Power-up badges, under the pause button; the shown ones pack upwards.
    GameObject* column = node("PowerUps", hudRoot, at({0.0f, 1.0f}, {240.0f, 320.0f}, {kMargin, -136.0f}, {0.0f, 1.0f}));
    // Each step is a badge's height of 64 plus a gap of 10. With all four showing the stack is 3 *
    // 74 + 64 = 286 high, within the column's 320. The column starts at 136, 20 below the pause
    // button, which ends at 116.
    column->addComponent<UiStack>()->step = {0.0f, -74.0f};
    Badge magnetBadge = powerBadge(column, "Magnet", sprite::magnet, colour::magnet);
    Badge multiplierBadge = powerBadge(column, "Multiplier", sprite::twoTimes, colour::multiplier);
    Badge jumpBadge = powerBadge(column, "JumpShoe", sprite::shoe, colour::shoe);
    Badge flyBadge = powerBadge(column, "JetPack", sprite::jetpack, colour::jetpack);
    // Each badge is shared out: the HUD control gets the root and the progress component gets the
    // bar. A new power-up needs both assignments, here and below.
    hud->magnetIndicator = magnetBadge.root;
    hud->multiplierIndicator = multiplierBadge.root;
    hud->playerInJumpIndicator = jumpBadge.root;
    hud->playerInFlyIndicator = flyBadge.root;
    bars->magnetProgressBar = magnetBadge.bar;
    bars->multiplierProgressBar = multiplierBadge.bar;
    bars->jumpModeProgressbar = jumpBadge.bar;
    bars->flyModeProgressBar = flyBadge.bar;

    // Power-up notice: drops in above the cat.
    Notice power = notice(hudRoot, "PowerUpNotice", at({0.5f, 0.7f}, {460.0f, 80.0f}, {0.0f, 0.0f}),
                          {0.98f, 0.55f, 0.12f, 0.92f}, "ShowPowerUp", "HidePowerUps", {0.0f, 60.0f}, 0.6f);
    hud->powerIndicatorAnim = power.animator;
    // A child of the notice's root, so it slides and scales with the pill. It stays empty until
    // there is a power-up to name.
    hud->powerUpIndicatorText = label(power.root, "Text", "", 38.0f, colour::white, fill({16.0f, 0.0f}));

    // Best-distance notice.
    Notice best = notice(hudRoot, "HighestScoreNotice", at({0.5f, 0.57f}, {440.0f, 104.0f}, {0.0f, 0.0f}),
                         {0.16f, 0.2f, 0.42f, 0.92f}, "ShowHighestScore", "HideHighestScore", {0.0f, -40.0f}, 0.6f);
    hud->highestScoreAnim = best.animator;
    image(best.root, "Trophy", sprite::trophy, colour::gold, at({0.0f, 0.5f}, {70.0f, 70.0f}, {56.0f, 0.0f}));
    // The trophy ends 91 from the left edge, so the caption and the figure are moved 36 right of
    // centre; at 300 wide they start at 106.
    label(best.root, "Caption", "BEST BEATEN", 26.0f, colour::gold, at({0.5f, 1.0f}, {300.0f, 40.0f}, {36.0f, -26.0f}));
    hud->highestScoreText = label(best.root, "Text", "0", 42.0f, colour::white, at({0.5f, 0.0f}, {300.0f, 52.0f}, {36.0f, 32.0f}));

    // Mission notice: rises from the bottom edge.
    Notice mission = notice(hudRoot, "MissionNotice", at({0.5f, 0.0f}, {664.0f, 86.0f}, {0.0f, 150.0f}, {0.5f, 0.0f}),
                            {0.2f, 0.62f, 0.3f, 0.94f}, "NewPosition", "Previous", {0.0f, -280.0f}, 1.0f);
    // The notice rests with its bottom edge at 150. Its far pose is 280 lower, at -130, and being
    // 86 high its top is then at -44, fully below the screen. Its scale stays 1, so it slides and
    // fades without growing.
    hud->moveIndicatorAnim = mission.animator;
    image(mission.root, "Tick", sprite::circle, colour::white, at({0.0f, 0.5f}, {56.0f, 56.0f}, {44.0f, 0.0f}));
    // The mark has the pill's own green and the disc's centre, so it looks cut out of the white
    // circle.
    image(mission.root, "TickMark", sprite::tick, {0.2f, 0.62f, 0.3f, 1.0f}, at({0.0f, 0.5f}, {40.0f, 40.0f}, {44.0f, 0.0f}));
    // 110 narrower than the pill and moved 34 right, the text keeps 89 free on the left, past the
    // disc that ends at 72, and 21 on the right.
    hud->missionCompletedText = label(mission.root, "Text", "", 27.0f, colour::white,
                                      RectTransformDef{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-110, 0}, .position = vec2(34, 0)});
}

// ---- the continue screen and the not-enough-coins panel ------------------------------------

GameObject* buildContinueScreen(GameObject* root, Pim_IngameUiControl* hud, MainMenuScreens* menu) {
    GameObject* screen = modal(root, "ContinueScreen");
    // Its own view of the wallet, refreshed each time the screen opens.
    auto* wallet = screen->addComponent<TotalCoins>();
    // The card is a child of the dimmer, so switching the screen on or off takes both together.
    GameObject* box = card(screen, "Card", {580.0f, 580.0f});
    // One animator on the card drives both the card's pop and the heart's beat, so a single
    // ClockAnim trigger starts them in step.
    hud->InGameAnimator = box->addComponent<eng::Animator>(clockController());
    // Unscaled time keeps the pop and the beat going while game time is slowed or stopped.
    hud->InGameAnimator->unscaledTime = true;
    auto* pop = box->addComponent<UiStatePose>();
    pop->animator = hud->InGameAnimator;
    // Pop is 0.3 s long in clockController, so the card grows from 0.7 to full size in that time,
    // overshooting slightly.
    pop->addState("Base Layer.Pop", UiPose{.scale = 0.7f}, UiPose{}, eng::TweenEase::OutBack);

    title(box, "Title", "CONTINUE?", 48.0f, colour::gold, at({0.5f, 1.0f}, {500.0f, 64.0f}, {0.0f, -52.0f}));

    // The clock fills clockwise as the time runs out; its heart beats while it does.
    GameObject* clock = node("Clock", box, at({0.5f, 0.5f}, {192.0f, 192.0f}, {0.0f, 30.0f}));
    // The clock is layered from back to front: dark disc, coloured fill, card-coloured face, ring,
    // heart. Creating them in another order would hide the fill.
    image(clock, "Back", sprite::circle, {0.05f, 0.06f, 0.14f, 1.0f}, fill());
    hud->ClockFillBar = image(clock, "Fill", sprite::circle, colour::clock, fill());
    hud->ClockFillBar->fillMethod = eng::FillMethod::Radial360;
    // Starts empty; the HUD control advances it through ClockFillBar.
    hud->ClockFillBar->setFillAmount(0.0f);
    // An inset of 32 turns the 192 disc into a 128 one, so the fill shows as a band 32 wide around
    // it.
    image(clock, "Face", sprite::circle, colour::card, fill({32.0f, 32.0f}));
    // The stopwatch's ring sits on the fill's edge: its centre is 0.05 below the sprite's.
    image(clock, "Ring", sprite::clockRing, colour::white, at({0.5f, 0.5f}, {290.0f, 290.0f}, {0.0f, 14.5f}));
    GameObject* heart = node("Heart", clock, at({0.5f, 0.5f}, {80.0f, 80.0f}, {0.0f, 0.0f}));
    heart->addComponent<eng::UiImage>(eng::UiImageDef{.sprite = sprite::heart, .colour = {1.0f, 0.36f, 0.45f, 1.0f}, .raycastTarget = false});
    // The heart follows the card's animator. Ticking lasts one second, so it beats once a second:
    // it jumps to 1.12, eases down to 0.92 and jumps again as the state loops.
    auto* beat = heart->addComponent<UiStatePose>();
    beat->animator = hud->InGameAnimator;
    beat->addState("Base Layer.Ticking", UiPose{.scale = 1.12f}, UiPose{.scale = 0.92f}, eng::TweenEase::OutQuad);

    // What the player has to pay with.
    eng::UiPanel* purse = pill(box, "Purse", at({0.5f, 0.0f}, {220.0f, 48.0f}, {0.0f, 170.0f}, {0.5f, 0.5f}));
    image(purse->gameObject(), "Icon", sprite::coin, colour::white, at({0.0f, 0.5f}, {36.0f, 36.0f}, {30.0f, 0.0f}));
    // The wallet component was added to the screen before the purse existed, so its label can only
    // be given to it here.
    wallet->TotalCoinstext = label(purse->gameObject(), "Count", "0", 30.0f, colour::gold, fill({22.0f, 0.0f}), TextAlign::MiddleRight);

    // The two choices are 250 wide and centred 134 either side of the middle, which leaves 18
    // between them and 31 to the card's edges.
    Button coins = button(box, "CoinsContinues", at({0.5f, 0.0f}, {250.0f, 100.0f}, {-134.0f, 76.0f}), colour::green, menu);
    image(coins.face, "Icon", sprite::coin, colour::white, at({0.0f, 0.5f}, {62.0f, 62.0f}, {56.0f, 4.0f}));
    // The price is plain text, written here and again in buildNoCoinsPanel. A change of price has
    // to reach both, as well as the code that charges it.
    label(coins.face, "Price", "50", 46.0f, colour::white, at({0.0f, 0.5f}, {140.0f, 70.0f}, {160.0f, 4.0f}));

    Button video = button(box, "VideoContinue", at({0.5f, 0.0f}, {250.0f, 100.0f}, {134.0f, 76.0f}), colour::blue, menu);
    image(video.face, "Icon", sprite::video, colour::white, at({0.0f, 0.5f}, {66.0f, 66.0f}, {58.0f, 4.0f}));
    label(video.face, "Free", "FREE", 40.0f, colour::white, at({0.0f, 0.5f}, {150.0f, 70.0f}, {166.0f, 4.0f}));

    // The centre is 20 in from the card's corner and the radius is 38, so the button sticks out 18
    // beyond both edges.
    Button closeButton = button(box, "CloseContinuePanel", at({1.0f, 1.0f}, {76.0f, 76.0f}, {-20.0f, -20.0f}), colour::red, menu, true);
    image(closeButton.face, "Icon", sprite::close, colour::white, at({0.5f, 0.5f}, {40.0f, 40.0f}, {0.0f, 0.0f}));
    return screen;
}

GameObject* buildNoCoinsPanel(GameObject* root, MainMenuScreens* menu) {
    GameObject* panel = modal(root, "NoCoinsPanel");
    GameObject* box = card(panel, "Card", {560.0f, 460.0f});
    title(box, "Title", "NOT ENOUGH COINS", 40.0f, colour::gold, at({0.5f, 1.0f}, {520.0f, 60.0f}, {0.0f, -56.0f}));
    image(box, "Coin", sprite::coin, colour::white, at({0.5f, 0.5f}, {120.0f, 120.0f}, {0.0f, 44.0f}));
    // Placed 48 right of the coin's centre and 40 below it, and created after it, so the cross
    // covers the coin's lower right part.
    image(box, "NoMark", sprite::close, {0.9f, 0.22f, 0.2f, 0.9f}, at({0.5f, 0.5f}, {72.0f, 72.0f}, {48.0f, 4.0f}));
    label(box, "Why", "A continue costs 50 coins.", 28.0f, colour::soft, at({0.5f, 0.5f}, {500.0f, 44.0f}, {0.0f, -60.0f}));
    // Its click goes to the menu flow under this object's name, like the other menu buttons; the
    // caption "OK" plays no part in that.
    Button ok = button(box, "NoCoinsGameOver", at({0.5f, 0.0f}, {280.0f, 96.0f}, {0.0f, 72.0f}), colour::orange, menu);
    label(ok.face, "Text", "OK", 44.0f, colour::white, fill());
    return panel;
}

// ---- the pause menu ------------------------------------------------------------------------

GameObject* buildPauseMenu(GameObject* root, MainMenuScreens* menu) {
    // Built like the other screens, a dimmer with a card on it, so the HUD behind cannot be tapped
    // while the game is paused.
    GameObject* panel = modal(root, "PauseMenu");
    // The pause puts the banner up too.
    GameObject* box = card(panel, "Card", {540.0f, 560.0f}, true);
    title(box, "Title", "PAUSED", 56.0f, colour::gold, at({0.5f, 1.0f}, {480.0f, 70.0f}, {0.0f, -60.0f}));

    eng::UiPanel* bestRow = pill(box, "Best", at({0.5f, 1.0f}, {300.0f, 56.0f}, {0.0f, -138.0f}));
    image(bestRow->gameObject(), "Icon", sprite::trophy, colour::gold, at({0.0f, 0.5f}, {38.0f, 38.0f}, {34.0f, 0.0f}));
    label(bestRow->gameObject(), "Caption", "BEST", 26.0f, colour::soft, at({0.0f, 0.5f}, {90.0f, 40.0f}, {100.0f, 0.0f}));
    auto* best = bestRow->gameObject()->addComponent<BeatDistance>();
    best->DistanceLabel = label(bestRow->gameObject(), "Distance", "0", 32.0f, colour::white, fill({20.0f, 0.0f}), TextAlign::MiddleRight);

    // The menu flow tells its buttons apart by object name, so NoGiveUp, Home and GiveUp are part
    // of the behaviour and must not be renamed here alone. The visible captions can change freely.
    Button resume = button(box, "NoGiveUp", at({0.5f, 0.5f}, {360.0f, 110.0f}, {0.0f, -10.0f}), colour::green, menu);
    image(resume.face, "Icon", sprite::play, colour::white, at({0.0f, 0.5f}, {54.0f, 54.0f}, {62.0f, 4.0f}));
    label(resume.face, "Text", "RESUME", 44.0f, colour::white, at({0.5f, 0.5f}, {240.0f, 70.0f}, {30.0f, 4.0f}));

    // Home spans -166 to -70 and GIVE UP -48 to 172, so the unequal pair has a gap of 22 and still
    // sits close to the card's middle.
    Button home = button(box, "Home", at({0.5f, 0.0f}, {96.0f, 96.0f}, {-118.0f, 92.0f}), colour::blue, menu, true);
    image(home.face, "Icon", sprite::home, colour::white, at({0.5f, 0.5f}, {52.0f, 52.0f}, {0.0f, 2.0f}));
    Button giveUp = button(box, "GiveUp", at({0.5f, 0.0f}, {220.0f, 90.0f}, {62.0f, 92.0f}), colour::red, menu);
    label(giveUp.face, "Text", "GIVE UP", 34.0f, colour::white, fill());
    return panel;
}

// ---- the results ---------------------------------------------------------------------------

GameObject* buildResults(GameObject* root, MainMenuScreens* menu, GameEnd** resultsOut, SocialButtons& social) {
    GameObject* panel = modal(root, "GameEndMenu");
    // The results put the banner up: the card keeps clear of it.
    GameObject* box = card(panel, "Card", {640.0f, 690.0f}, true);
    // GameEnd and ReplayButton sit on the panel, not the card, and are filled in step by step
    // below. The caller gets GameEnd through resultsOut, since the return value is the panel.
    auto* results = panel->addComponent<GameEnd>();
    *resultsOut = results;
    auto* replays = panel->addComponent<content::ReplayButton>();
    replays->results = results;
    // Unscaled time lets the card pop in even when game time is stopped at the end of a run.
    auto* pop = box->addComponent<eng::UiTween>(eng::UiTweenDef{.property = eng::TweenProperty::Scale, .from = {0.8f, 0.8f, 1.0f},
                                                                .to = {1.0f, 1.0f, 1.0f}, .duration = 0.35f,
                                                                .ease = eng::TweenEase::OutBack, .unscaledTime = true});
    (void)pop;

    title(box, "Title", "RUN OVER", 50.0f, colour::gold, at({0.5f, 1.0f}, {520.0f, 64.0f}, {0.0f, -50.0f}));

    GameObject* badge = node("NewBest", box, at({0.5f, 1.0f}, {280.0f, 56.0f}, {0.0f, -112.0f}));
    badge->addComponent<eng::UiPanel>(eng::UiPanelDef{.background = true, .colour = {0.95f, 0.3f, 0.45f, 1.0f},
                                                      .sprite = sprite::panel, .sliced = true, .raycastTarget = false});
    image(badge, "Rosette", sprite::newBest, colour::gold, at({0.0f, 0.5f}, {52.0f, 52.0f}, {34.0f, 0.0f}));
    label(badge, "Text", "NEW BEST!", 32.0f, colour::white, at({0.5f, 0.5f}, {200.0f, 50.0f}, {20.0f, 0.0f}));
    // Half a second up to 1.08 and half a second back make one full pulse a second.
    badge->addComponent<eng::UiTween>(eng::UiTweenDef{.property = eng::TweenProperty::Scale, .from = {1.0f, 1.0f, 1.0f},
                                                      .to = {1.08f, 1.08f, 1.0f}, .duration = 0.5f,
                                                      .ease = eng::TweenEase::InOutQuad, .loop = eng::TweenLoop::PingPong,
                                                      .unscaledTime = true});
    // Off to begin with; GameEnd holds the badge through newBestScore_Image and can switch it on
    // for a record.
    badge->setActive(false);
    results->newBestScore_Image = badge;

    // Where the new-best badge would be: an assisted run never shows that one.
    GameObject* assist = node("SpeedAssist", box, at({0.5f, 1.0f}, {280.0f, 52.0f}, {0.0f, -112.0f}));
    assist->addComponent<eng::UiPanel>(eng::UiPanelDef{.background = true, .colour = {0.13f, 0.62f, 0.6f, 1.0f},
                                                       .sprite = sprite::panel, .sliced = true, .raycastTarget = false});
    label(assist, "Text", "Speed assist", 30.0f, colour::white, fill({12.0f, 0.0f}));
    assist->setActive(false);
    results->speedAssistTag = assist;

    label(box, "DistanceCaption", "DISTANCE", 26.0f, colour::soft, at({0.5f, 1.0f}, {400.0f, 36.0f}, {0.0f, -170.0f}));
    // The rows are placed by hand from the card's top: the distance covers 182 to 282, the coins
    // 295 to 365 and the best 376 to 432. Making one taller means moving those below it.
    results->finalScore = label(box, "Distance", "0", 88.0f, colour::white, at({0.5f, 1.0f}, {540.0f, 100.0f}, {0.0f, -232.0f}));

    eng::UiPanel* coinRow = pill(box, "Coins", at({0.5f, 1.0f}, {300.0f, 70.0f}, {0.0f, -330.0f}));
    image(coinRow->gameObject(), "Icon", sprite::coin, colour::white, at({0.0f, 0.5f}, {56.0f, 56.0f}, {42.0f, 0.0f}));
    results->finalCoins = label(coinRow->gameObject(), "Count", "0", 46.0f, colour::gold, fill({24.0f, 0.0f}), TextAlign::MiddleRight);

    eng::UiPanel* bestRow = pill(box, "Best", at({0.5f, 1.0f}, {300.0f, 56.0f}, {0.0f, -404.0f}));
    image(bestRow->gameObject(), "Icon", sprite::trophy, colour::gold, at({0.0f, 0.5f}, {38.0f, 38.0f}, {34.0f, 0.0f}));
    label(bestRow->gameObject(), "Caption", "BEST", 26.0f, colour::soft, at({0.0f, 0.5f}, {90.0f, 40.0f}, {100.0f, 0.0f}));
    results->bestScore = label(bestRow->gameObject(), "Count", "0", 32.0f, colour::white, fill({20.0f, 0.0f}), TextAlign::MiddleRight);

    // Says for a moment that the run's replay was saved, between the best row and the buttons.
    GameObject* saved = node("ReplayNotice", box, at({0.5f, 0.0f}, {560.0f, 36.0f}, {0.0f, 237.0f}));
    // The notice covers 219 to 255 above the card's bottom. The best row ends at 690 - 432 = 258
    // and the upper buttons reach 217, so there are just 3 and 2 units to spare; a change to the
    // card's height or to either row must move the notice too.
    replays->notice = saved;
    replays->noticeText = label(saved, "Text", content::ReplayButton::kSavedText, 26.0f, colour::gold, fill());
    saved->setActive(false);

    GameObject* group = node("Buttons", box, at({0.5f, 0.0f}, {640.0f, 240.0f}, {0.0f, 0.0f}, {0.5f, 0.0f}));
    results->buttonGroup = group;
    // The panel has no background set. It is there for its alpha, which the tween below raises so
    // that all the buttons fade in as one.
    group->addComponent<eng::UiPanel>(eng::UiPanelDef{});
    // A fade uses just the first component of from and to: alpha goes from 0 to 1 in a quarter of
    // a second.
    group->addComponent<eng::UiTween>(eng::UiTweenDef{.property = eng::TweenProperty::Alpha, .from = {0.0f, 0.0f, 0.0f},
                                                      .to = {1.0f, 0.0f, 0.0f}, .duration = 0.25f, .unscaledTime = true});
    // Home, play again, save replay and share, left to right.
    Button again = button(group, "PlayAgain", at({0.5f, 0.0f}, {250.0f, 104.0f}, {-56.0f, 76.0f}), colour::green, menu);
    // The lower row keeps gaps of 16: Home ends at -197, PLAY AGAIN spans -181 to 69, the replay
    // button 85 to 181, and share starts at 197.
    image(again.face, "Icon", sprite::replay, colour::white, at({0.0f, 0.5f}, {40.0f, 40.0f}, {32.0f, 4.0f}));
    label(again.face, "Text", "PLAY AGAIN", 26.0f, colour::white, at({0.5f, 0.5f}, {180.0f, 60.0f}, {26.0f, 4.0f}));
    // Has the same name as the pause menu's home button, so the menu flow receives the same name
    // from both.
    Button home = button(group, "Home", at({0.5f, 0.0f}, {96.0f, 96.0f}, {-245.0f, 76.0f}), colour::blue, menu, true);
    image(home.face, "Icon", sprite::home, colour::white, at({0.5f, 0.5f}, {52.0f, 52.0f}, {0.0f, 2.0f}));
    // Its own component handles it, not the menu flow.
    Button saveReplay = button(group, "SaveReplay", at({0.5f, 0.0f}, {96.0f, 96.0f}, {133.0f, 76.0f}), colour::blue, nullptr, true);
    // button() was given no menu, so this is the one handler attached to the click here. The
    // UiButton is looked up again because Button keeps only the objects.
    saveReplay.root->getComponent<eng::UiButton>()->onClick.bind<&content::ReplayButton::OnButtonClick>(replays);
    replays->saveButton = saveReplay.root;
    image(saveReplay.face, "Icon", sprite::save, colour::white, at({0.5f, 0.5f}, {52.0f, 52.0f}, {0.0f, 2.0f}));
    // One share button shows: the system's, or the social network's when signed in.
    Button share = button(group, "Share", at({0.5f, 0.0f}, {96.0f, 96.0f}, {245.0f, 76.0f}), colour::orange, menu, true);
    image(share.face, "Icon", sprite::share, colour::white, at({0.5f, 0.5f}, {50.0f, 50.0f}, {0.0f, 2.0f}));
    // The social network's share: the services' scene binds it.
    Button fbShare = button(group, "FBShare", at({0.5f, 0.0f}, {96.0f, 96.0f}, {245.0f, 76.0f}), colour::social, nullptr, true);
    label(fbShare.face, "Icon", "f", 56.0f, colour::white, fill());
    // Both share buttons occupy the same spot, so GameEnd is given the two roots to decide which
    // one is seen.
    results->nativeShare = share.root;
    results->fbShare = fbShare.root;
    // Hidden until the count-up is over: the results' first frame must not offer them.
    group->setActive(false);

    // Above them, the leaderboard and the social sign-in, which turns into the invite once signed in.
    Button board = button(group, "Leaderboard", at({0.5f, 0.0f}, {268.0f, 66.0f}, {-142.0f, 184.0f}), colour::leaderboard, nullptr);
    // The group is already off when this upper row is added; its buttons are still children of it
    // and appear together with the lower row.
    image(board.face, "Icon", sprite::trophy, colour::white, at({0.0f, 0.5f}, {36.0f, 36.0f}, {34.0f, 3.0f}));
    label(board.face, "Text", "LEADERBOARD", 22.0f, colour::white, at({0.5f, 0.5f}, {200.0f, 50.0f}, {22.0f, 3.0f}));
    // Two buttons 268 wide, centred 142 either side of the middle, leave 16 between them, as in
    // the row below.
    Button signIn = button(group, "FBLogin", at({0.5f, 0.0f}, {268.0f, 66.0f}, {142.0f, 184.0f}), colour::social, nullptr);
    label(signIn.face, "Icon", "f", 40.0f, colour::white, at({0.0f, 0.5f}, {40.0f, 50.0f}, {38.0f, 3.0f}));
    label(signIn.face, "Text", "SIGN IN", 27.0f, colour::white, at({0.5f, 0.5f}, {190.0f, 50.0f}, {20.0f, 3.0f}));
    Button invite = button(group, "FBInvite", at({0.5f, 0.0f}, {268.0f, 66.0f}, {142.0f, 184.0f}), colour::social, nullptr);
    image(invite.face, "Icon", sprite::plus, colour::white, at({0.0f, 0.5f}, {34.0f, 34.0f}, {38.0f, 3.0f}));
    // Signed in, the player's face takes the plus's place, as on the main menu's invite.
    widgets::profileFace(invite.face, at({0.0f, 0.5f}, {46.0f, 46.0f}, {38.0f, 3.0f}), colour::social, 22.0f);
    label(invite.face, "Text", "INVITE", 27.0f, colour::white, at({0.5f, 0.5f}, {190.0f, 50.0f}, {20.0f, 3.0f}));
    // The invite has exactly the sign-in button's rect, so the two must not be active together.
    // The screen begins in the signed-out state.
    invite.root->setActive(false);
    // These four got no click handler here. They are handed out so that the code which knows the
    // social services can bind and switch them.
    social = SocialButtons{.signIn = signIn.root, .invite = invite.root, .leaderboard = board.root, .fbShare = fbShare.root};
    return panel;
}

}  // namespace

// Builds the layer in a fixed order: the controllers first, since the section builders write into
// them, then the panels, then the pointers between them, and last the switching off. The fields of
// def are passed on to the menu as they come.
MenuLayer buildMenuLayer(const MenuLayerDef& def) {
    MenuLayer layer;
    GameObject* root = GameObject::create("MenuCanvas");
    // Sort order 10 draws this canvas over those with a lower one.
    root->addComponent<eng::Canvas>(eng::CanvasDef{.referenceResolution = {1280.0f, 720.0f}, .sortOrder = 10, .matchShorterSide = true,
                                                   .minimumSize = {720.0f, 500.0f}});
    root->addComponent<eng::RectTransform>(fill());
    // Separate from the wallet on the continue screen; this one is handed to buildFrontPanels at
    // the end.
    auto* wallet = root->addComponent<TotalCoins>();

    // The components stay active all run; the panels they switch come and go.
    GameObject* control = node("MenuScreens", root, fill());
    layer.menu = control->addComponent<MainMenuScreens>();
    layer.hud = control->addComponent<Pim_IngameUiControl>();
    layer.bars = control->addComponent<ProgressBar>();
    control->addComponent<BestDistanceNotice>();
    control->addComponent<GamepadPause>();
    // The HUD control reaches the power-up bars through this link, while buildHud fills in the
    // bars themselves.
    layer.hud->progressBarScript = layer.bars;

    MainMenuScreens* menu = layer.menu;
    menu->PlayersParent = def.playersParent;
    menu->StartWorlds = def.startWorlds;
    menu->CurvedController = def.curvedController;
    menu->VideoGift = def.videoGifts;

    // The order of the builder calls is the order of the siblings under the root, which puts the
    // HUD beneath the modal screens made after it.
    GameObject* hudRoot = node("HUD", root, fill());
    buildHud(hudRoot, layer.hud, layer.bars, menu);
    // Needs hudRoot, as both gates hold on to it. It hides its own panels, so they are not in the
    // list switched off below.
    const GatePanels gates = buildGatePanels(root, hudRoot);
    layer.gate = gates.gate;
    GameObject* continueScreen = buildContinueScreen(root, layer.hud, menu);
    GameObject* noCoins = buildNoCoinsPanel(root, menu);
    GameObject* pauseMenu = buildPauseMenu(root, menu);
    // Fills layer.results and layer.social directly, besides returning the panel.
    GameObject* results = buildResults(root, menu, &layer.results, layer.social);
    const MissionsPanel missions = buildMissionsPanel(root, menu);
    // The upgrade store and the cat roster, with their small panels (hidden until opened).
    buildShopPanels(root, menu);

    // The HUD control and the menu each keep their own pointers to the same panels, under
    // different field names. If a panel is replaced, both sets must be updated.
    layer.hud->HUD = hudRoot;
    layer.hud->continueScreen = continueScreen;
    layer.hud->unSufficentCoins = noCoins;
    layer.hud->GameEndMenuParent = results;
    menu->HudMenuParent = hudRoot;
    menu->ContinueScreeParent = continueScreen;
    menu->UnSufficentCoisGameOverParent = noCoins;
    menu->PauseMenuParent = pauseMenu;
    menu->GameEndMenuParent = results;
    // Left until the panels are built and both controllers hold them. The controllers themselves
    // are on MenuScreens, which is not in this list, so they keep updating while the panels are
    // hidden.
    for (GameObject* panel : {hudRoot, continueScreen, noCoins, pauseMenu, results}) panel->setActive(false);
    // The missions panel was built with the others but is attached here, when the menu already has
    // its panel pointers.
    attachMissionsPanel(missions, menu);
    buildFrontPanels(root, menu, wallet);
    // The layer holds plain pointers. The objects live under MenuCanvas, so the pointers are good
    // for as long as that tree exists.
    return layer;
}

}  // namespace content
