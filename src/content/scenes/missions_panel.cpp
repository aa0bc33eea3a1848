/*
 * Builds the missions card as a hidden widget tree and keeps its decoration in step with saved
 * progress while it is open. buildMissionsPanel makes three rows and shares their parts between
 * two components on one root: Missions gets the texts, values, bars and ticks, while
 * MissionsPanelLook gets the icons, the discs and the same bars and ticks to colour. The look
 * polls the saved tier and mission credit in LateUpdate, redrawing when the tier differs and
 * announcing a payment when the credit has moved since opening. The look must therefore be added
 * before Missions, and attachMissionsPanel must run once the menu's root is known.
 */
#include "content/scenes/missions_panel.h"

#include <string>
#include <string_view>

#include "common/saved_keys.h"
#include "content/scenes/ui_motion.h"
#include "content/scenes/widget_basics.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_slider.h"
#include "platform/ui/ui_tween.h"
#include "progress/missions.h"
#include "screens/main_menu_screens.h"

namespace content {
namespace {

using eng::GameObject;
using eng::RectTransformDef;
using eng::TextAlign;
using glm::vec2;
using glm::vec4;

// The HUD's palette, so the panel sits with the other screens.
namespace colour {
const vec4 white{1.0f};
const vec4 pill{0.06f, 0.08f, 0.17f, 0.62f};
const vec4 dim{0.02f, 0.03f, 0.08f, 0.6f};
const vec4 card{0.15f, 0.19f, 0.36f, 0.97f};
const vec4 cardEdge{1.0f, 1.0f, 1.0f, 0.14f};
const vec4 gold{1.0f, 0.83f, 0.24f, 1.0f};
const vec4 soft{0.78f, 0.84f, 1.0f, 1.0f};
const vec4 green{0.3f, 0.76f, 0.27f, 1.0f};
const vec4 red{0.9f, 0.28f, 0.24f, 1.0f};
// Opaque: the bar's pieces overlap.
const vec4 track{0.04f, 0.05f, 0.12f, 1.0f};
const vec4 rowBack{0.09f, 0.12f, 0.25f, 0.9f};
}  // namespace colour

// How each kind of mission is drawn, by the count it watches.
struct Kind {
    // Compared with the name of the saved key that a row counts down, so the spelling must match
    // that key exactly, slash included.
    std::string_view remainingKey;
    std::string_view icon;
    vec4 tint;
};
// The first entry doubles as the fallback of kindOf and as the look a new row wears until the
// first refresh, so reordering the table changes both.
constexpr Kind kKinds[] = {
    {"MissionCoinsCount", "coin", {0.96f, 0.66f, 0.12f, 1.0f}},
    {"MissionMagnetPowerCount", "magnet", {0.92f, 0.3f, 0.3f, 1.0f}},
    {"MissionJumpCount", "arrow_up", {0.22f, 0.55f, 0.96f, 1.0f}},
    {"MissionFlyPowerCount", "jetpack", {1.0f, 0.58f, 0.16f, 1.0f}},
    {"MissionJumpPowerCount", "shoe", {0.25f, 0.72f, 0.9f, 1.0f}},
    {"Mission2XPowerCount", "2x", {0.36f, 0.78f, 0.32f, 1.0f}},
    {"MissionRoll/SlideCount", "arrow_down", {0.62f, 0.4f, 0.92f, 1.0f}},
};

// Linear search by key name. The result refers into kKinds, so it stays valid for the whole run
// and the caller may keep it.
const Kind& kindOf(const MissionRow& row) {
    for (const Kind& k : kKinds)
        if (k.remainingKey == row.remaining.name) return k;
    // A key missing from the table is drawn as a coin mission instead of failing, so a new kind of
    // mission needs an entry above to get its own icon.
    return kKinds[0];
}

// ---- widget makers ---------------------------------------------------------------------------

RectTransformDef at(vec2 anchor, vec2 size, vec2 position, vec2 pivot = {0.5f, 0.5f}) {
    // Both anchors are the same point, so the widget does not stretch: `size` is its real size,
    // and `position` runs from that point of the parent to the widget's own pivot. With the anchor
    // at the top right, a widget inside the parent therefore needs negative offsets.
    return RectTransformDef{.anchorMin = anchor, .anchorMax = anchor, .pivot = pivot, .sizeDelta = size, .position = position};
}

RectTransformDef fill(vec2 inset = {0.0f, 0.0f}) {
    // The anchors span the parent and sizeDelta is added to that span, so the inset counts twice,
    // once per side: an inset of 12 makes the widget 24 smaller on that axis. A negative inset
    // makes it larger than its parent, as the rim of roundButton does.
    return RectTransformDef{.anchorMin = {0.0f, 0.0f}, .anchorMax = {1.0f, 1.0f}, .sizeDelta = -2.0f * inset};
}

// A null parent gives an object at the top of the scene. The other makers go through here, so
// their widgets have a RectTransform before a drawing component is added.
GameObject* node(const char* name, GameObject* parent, const RectTransformDef& rect) {
    GameObject* o = GameObject::create(name, parent ? parent->transform() : nullptr);
    o->addComponent<eng::RectTransform>(rect);
    return o;
}

eng::UiImage* image(GameObject* parent, const char* name, std::string_view sprite, vec4 tint, const RectTransformDef& rect,
                    bool sliced = false) {
    // Images made here are decoration and let taps through; otherwise an icon would take the tap
    // meant for the button beneath it.
    return node(name, parent, rect)->addComponent<eng::UiImage>(
        eng::UiImageDef{.sprite = sprite, .colour = tint, .sliced = sliced, .raycastTarget = false});
}

eng::UiLabel* label(GameObject* parent, const char* name, std::string_view text, float size, vec4 tint,
                    const RectTransformDef& rect, TextAlign align = TextAlign::MiddleCenter) {
    return node(name, parent, rect)->addComponent<eng::UiLabel>(
        eng::UiLabelDef{.text = text, .fontSize = size, .alignment = align, .colour = tint});
}

// Text with a soft drop shadow; returns the front label.
eng::UiLabel* title(GameObject* parent, const char* name, std::string_view text, float size, vec4 tint,
                    const RectTransformDef& rect) {
    // The name goes to a holder with two labels inside, so moving or hiding the holder takes the
    // shadow along. The labels hold separate copies of the text: calling setText on the returned
    // one leaves the shadow as it was, so use this for fixed text.
    GameObject* holder = node(name, parent, rect);
    // The shadow's offset grows with the font: a 52 point title drops its shadow 3.12 units right
    // and down.
    const float drop = size * 0.06f;
    // Made before the front label, so the front label is drawn over it.
    label(holder, "Shadow", text, size, {0.0f, 0.0f, 0.05f, 0.55f},
          RectTransformDef{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}, .position = vec2(drop, -drop)});
    return label(holder, "Text", text, size, tint, fill());
}

eng::UiPanel* pill(GameObject* parent, const char* name, const RectTransformDef& rect, vec4 tint = colour::pill) {
    return node(name, parent, rect)->addComponent<eng::UiPanel>(
        eng::UiPanelDef{.background = true, .colour = tint, .sprite = "panel", .sliced = true, .raycastTarget = false});
}

// A round button named `name` that reports to the menu flow; its face sinks while pressed.
GameObject* roundButton(GameObject* parent, const char* name, const RectTransformDef& rect, vec4 tint,
                        MainMenuScreens* menu, std::string_view icon) {
    // The click hands on the object's name, so `name` is what the menu flow compares and must
    // match what it expects.
    GameObject* root = node(name, parent, rect);
    auto* ui = root->addComponent<eng::UiButton>();
    // Without a menu the button is still built and still shows its press, but its click goes
    // nowhere.
    if (menu) ui->onClick.bind<&MainMenuScreens::OnButtunClick>(menu);
    // The negative inset lets the dark rim stand out 4 units on each side of the face. It hangs on
    // the root, so it keeps its size while the face shrinks.
    image(root, "Rim", "circle", {0.0f, 0.0f, 0.05f, 0.35f}, fill({-4.0f, -4.0f}));
    GameObject* face = node("Face", root, fill());
    auto* faceImage = face->addComponent<eng::UiImage>(eng::UiImageDef{.sprite = "circle", .colour = tint, .raycastTarget = false});
    // Sized from the rect's own sizeDelta, 72 giving an icon of about 37, so the rect has to come
    // from at(): a stretched rect has a sizeDelta near zero and would leave no icon.
    image(face, "Icon", icon, colour::white, at({0.5f, 0.5f}, rect.sizeDelta * 0.52f, {0.0f, 0.0f}));
    auto* look = root->addComponent<ButtonPressLook>();
    look->button = ui;
    look->face = face->transform();
    look->faceImage = faceImage;
    look->focusRing = addFocusRing(root, true);
    return root;
}

// ---- layout ----------------------------------------------------------------------------------

constexpr vec2 kCard{690.0f, 660.0f};
// 20 units narrower than the card on each side, in line with the outer edges of the tier and
// reward pills.
constexpr vec2 kRow{650.0f, 124.0f};
// Measured down from the card's top edge to the top of the first row, below the tier and reward
// pills, which end at -138.
constexpr float kFirstRowTop = -176.0f;
// Row height 124 plus a gap of 12. The rows start at -176, -312 and -448, and the last ends at
// -572, which leaves 88 units of the 660 high card for the hint line. A fourth row would not fit.
constexpr float kRowStep = 136.0f;
constexpr vec2 kBar{270.0f, 22.0f};

// The parts of a row that change after it is built; the scene objects own them. The text, value,
// bar and tick go to Missions, and the disc, icon, bar, fill start and tick go to the look.
struct RowParts {
    eng::UiLabel* text = nullptr;
    eng::UiLabel* value = nullptr;
    eng::UiSlider* slider = nullptr;
    GameObject* tick = nullptr;
    eng::UiImage* disc = nullptr;
    eng::UiImage* icon = nullptr;
    eng::UiImage* fillCap = nullptr;
};

RowParts missionRow(GameObject* rows, const char* name, int index) {
    RowParts p;
    // The pivot is on the row's top edge, so the offset is where the row begins: index 1 gives
    // -176 - 136 = -312.
    eng::UiPanel* back = pill(rows, name, at({0.5f, 1.0f}, kRow, {0.0f, kFirstRowTop - index * kRowStep}, {0.5f, 1.0f}),
                              colour::rowBack);
    GameObject* row = back->gameObject();
    image(row, "Edge", "panel_outline", {1.0f, 1.0f, 1.0f, 0.08f}, fill(), true);

    // The disc and icon start as the first kind and are repainted by refresh once the saved tier
    // is known.
    p.disc = image(row, "Disc", "circle", kKinds[0].tint, at({0.0f, 0.5f}, {88.0f, 88.0f}, {60.0f, 0.0f}));
    image(row, "DiscShine", "circle", {1.0f, 1.0f, 1.0f, 0.12f}, at({0.0f, 0.5f}, {70.0f, 70.0f}, {60.0f, 4.0f}));
    p.icon = image(row, "Icon", kKinds[0].icon, colour::white, at({0.0f, 0.5f}, {56.0f, 56.0f}, {60.0f, 0.0f}));

    // Left empty for Missions to fill. The left edge at 118 is shared with the bar below, so text
    // and bar line up.
    p.text = label(row, "Task", "", 29.0f, colour::white, at({0.0f, 0.5f}, {440.0f, 44.0f}, {118.0f, 24.0f}, {0.0f, 0.5f}),
                   TextAlign::MiddleLeft);
    // A capsule bar: round track ends, and a fill whose ends are discs of its own colour.
    GameObject* bar = node("Progress", row, at({0.0f, 0.5f}, {kBar.x, kBar.y}, {118.0f, -26.0f}, {0.0f, 0.5f}));
    // The end discs are as wide as the bar is high and sit half that width in from its ends, so
    // they round the track without making it longer.
    image(bar, "TrackStart", "circle", colour::track, at({0.0f, 0.5f}, {kBar.y, kBar.y}, {kBar.y * 0.5f, 0.0f}));
    image(bar, "TrackEnd", "circle", colour::track, at({1.0f, 0.5f}, {kBar.y, kBar.y}, {-kBar.y * 0.5f, 0.0f}));
    // The slider's own fill begins square at the centre of this disc. LateUpdate keeps the disc in
    // the fill's colour and hides it at zero, where it would look like a little progress.
    p.fillCap = image(bar, "FillStart", "circle", colour::gold, at({0.0f, 0.5f}, {kBar.y, kBar.y}, {kBar.y * 0.5f, 0.0f}));
    // Inset by half the bar's height, so the slider runs between the centres of the two end discs:
    // 270 - 22 = 248 units. Its thumb, a disc in the fill's colour, rounds the moving end of the
    // fill.
    p.slider = node("Slider", bar, fill({kBar.y * 0.5f, 0.0f}))
                   ->addComponent<eng::UiSlider>(eng::UiSliderDef{.backgroundColour = colour::track,
                                                                  .fillColour = colour::gold,
                                                                  .thumbColour = colour::gold,
                                                                  .thumbSprite = "circle",
                                                                  .showThumb = true,
                                                                  .raycastTarget = false});
    // Anchored by its right edge at 560 and 164 wide, it begins at 396, 8 units after the bar ends
    // at 388, and stops short of the tick socket at 572.
    p.value = label(row, "Value", "", 25.0f, colour::soft, at({0.0f, 0.5f}, {164.0f, 36.0f}, {560.0f, -26.0f}, {1.0f, 0.5f}),
                    TextAlign::MiddleRight);

    // An empty socket, so an unfinished row shows where its tick will go.
    image(row, "TickSocket", "circle", {0.0f, 0.0f, 0.0f, 0.35f}, at({1.0f, 0.5f}, {64.0f, 64.0f}, {-46.0f, 0.0f}));
    // Shares its place and size with the socket and the tick, so the tick covers both exactly;
    // move the three together.
    image(row, "TickRing", "ring", {1.0f, 1.0f, 1.0f, 0.22f}, at({1.0f, 0.5f}, {64.0f, 64.0f}, {-46.0f, 0.0f}));
    p.tick = node("Tick", row, at({1.0f, 0.5f}, {64.0f, 64.0f}, {-46.0f, 0.0f}));
    image(p.tick, "Disc", "circle", colour::green, fill());
    image(p.tick, "Mark", "tick", colour::white, fill({12.0f, 12.0f}));
    // The tick pops from 0.4 to full size, overshooting slightly. Unscaled time lets it play even
    // when the game clock is stopped.
    p.tick->addComponent<eng::UiTween>(eng::UiTweenDef{.property = eng::TweenProperty::Scale, .from = {0.4f, 0.4f, 1.0f},
                                                       .to = {1.0f, 1.0f, 1.0f}, .duration = 0.3f,
                                                       .ease = eng::TweenEase::OutBack, .unscaledTime = true});
    // Whether this object is active is also read by MissionsPanelLook, which turns the row's bar
    // green when it is on.
    p.tick->setActive(false);
    return p;
}

}  // namespace

// ---- MissionsPanelLook ----------------------------------------------------------------------

int MissionsPanelLook::tierGain(int tier) {
    // A tier's reward is the whole credit held once it is paid, so the gain is the difference from
    // the tier before: rewards of 100 and then 250 would give 150. With no tier before, the full
    // reward counts; an unknown tier gives 0.
    const MissionTier* t = missionTier(tier);
    if (!t) return 0;
    const MissionTier* before = missionTier(tier - 1);
    return t->reward - (before ? before->reward : 0);
}

// Takes the credit as it was on opening, which works because this runs before Missions can pay.
// LateUpdate later compares the saved value with it.
void MissionsPanelLook::OnEnable() {
    mCreditOnOpen = Saved::get(Keys::AddMissionCoins);
    mPaidShown = false;
    // Matches no real tier, so the next LateUpdate redraws the caption, reward and icons even if
    // the tier is the same as last time.
    mShownTier = -1;
    // A banner from an earlier showing is only faded out by its tween, not switched off. Turning
    // it off here lets the next payment switch it on afresh.
    if (paidBanner) paidBanner->setActive(false);
}

void MissionsPanelLook::LateUpdate() {
    // Read again each frame, because Missions may change it after this component was enabled.
    const int tier = Saved::get(Keys::Mission);
    if (tier != mShownTier) refresh(tier);
    // An empty bar shows no fill at all; a ticked row's bar turns green.
    for (std::size_t i = 0; i < 3; ++i) {
        eng::UiSlider* bar = rowBars[i];
        // The bars, start discs and ticks may be left unset; a missing bar skips its row.
        if (!bar) continue;
        const bool any = bar->value() > 0.0f;
        const vec4 tint = rowTicks[i] && rowTicks[i]->activeSelf() ? colour::green : colour::gold;
        // At zero the thumb would still sit as a coloured disc at the start of the track, so it
        // goes together with the fill's start disc.
        bar->showThumb = any;
        // Fill and thumb must share one colour, since they overlap to form a single capsule.
        bar->fillColour = bar->thumbColour = tint;
        if (rowBarStarts[i]) {
            rowBarStarts[i]->gameObject()->setActive(any);
            rowBarStarts[i]->colour = tint;
        }
    }
    // Opening the screen is what pays a finished tier; say so once.
    if (!mPaidShown && Saved::get(Keys::AddMissionCoins) != mCreditOnOpen) {
        // The credit stays different from the opening one for the rest of this showing, so without
        // this flag the text and banner would be set again on each frame.
        mPaidShown = true;
        // The saved tier is taken to have moved on with the payment, so the paid one is just below
        // it: a saved tier of 4 announces tier 3 and its gain.
        const int paid = tier - 1;
        if (paidText) paidText->setText("TIER " + std::to_string(paid) + " COMPLETE!  +" + std::to_string(tierGain(paid)));
        if (paidBanner) paidBanner->setActive(true);
    }
}

// Redraws what depends on the tier alone. The tier is recorded first, so LateUpdate does not call
// again until the saved one changes.
void MissionsPanelLook::refresh(int tier) {
    mShownTier = tier;
    const MissionTier* t = missionTier(tier);
    const bool over = tier >= kMissionLadderDone;
    // The rows and the trophy screen fill the same area, so exactly one of them is on.
    if (rows) rows->setActive(!over);
    if (ladderDone) ladderDone->setActive(over);
    if (rewardGroup) rewardGroup->setActive(t != nullptr);
    // The caption counts from 1, so a saved tier of 0 still reads "TIER 1 OF 10". The 10 is plain
    // text and has to be changed by hand if the ladder's length changes.
    if (tierText) tierText->setText(over ? std::string("ALL DONE") : "TIER " + std::to_string(tier < 1 ? 1 : tier) + " OF 10");
    // Past the ladder there are no missions to draw; the rows keep their last icons but are
    // already hidden.
    if (!t) return;
    // The gain, not the tier's full credit, so this figure agrees with the one on the paid banner.
    if (rewardText) rewardText->setText("+" + std::to_string(tierGain(tier)));
    for (std::size_t i = 0; i < 3; ++i) {
        const Kind& k = kindOf(t->rows[i]);
        if (rowIcons[i]) rowIcons[i]->setSprite(k.icon);
        if (rowDiscs[i]) rowDiscs[i]->colour = k.tint;
    }
}

// ---- the panel -------------------------------------------------------------------------------

MissionsPanel buildMissionsPanel(GameObject* canvasRoot, MainMenuScreens* menu) {
    MissionsPanel panel;
    // A dimmed backdrop that takes every tap, so the world and menu under it do not react.
    GameObject* root = node("MissionsMenu", canvasRoot, fill());
    root->addComponent<eng::UiPanel>(eng::UiPanelDef{.background = true, .colour = colour::dim});
    // Switched off before the two components join it, so their work starts when the menu shows the
    // panel and not while it is being built.
    root->setActive(false);
    panel.root = root;

    GameObject* box = node("Card", root, at({0.5f, 0.5f}, kCard, {0.0f, 0.0f}));
    box->addComponent<eng::UiPanel>(
        eng::UiPanelDef{.background = true, .colour = colour::card, .sprite = "panel", .sliced = true, .raycastTarget = false});
    image(box, "Edge", "panel_outline", colour::cardEdge, fill(), true);
    box->addComponent<eng::UiTween>(eng::UiTweenDef{.property = eng::TweenProperty::Scale, .from = {0.85f, 0.85f, 1.0f},
                                                    .to = {1.0f, 1.0f, 1.0f}, .duration = 0.3f,
                                                    .ease = eng::TweenEase::OutBack, .unscaledTime = true});
    // On screen at any UI scale, and clear of the banner the missions put up.
    widgets::fitInCanvas(box, kCard)->clearBanner = true;

    // Title with a star either side.
    title(box, "Title", "MISSIONS", 52.0f, colour::gold, at({0.5f, 1.0f}, {420.0f, 66.0f}, {0.0f, -54.0f}));
    image(box, "StarLeft", "star", colour::gold, at({0.5f, 1.0f}, {40.0f, 40.0f}, {-170.0f, -54.0f}));
    image(box, "StarRight", "star", colour::gold, at({0.5f, 1.0f}, {40.0f, 40.0f}, {170.0f, -54.0f}));

    // The tier on the left, its reward on the right.
    eng::UiPanel* tierPill = pill(box, "Tier", at({0.0f, 1.0f}, {300.0f, 52.0f}, {20.0f, -112.0f}, {0.0f, 0.5f}));
    // Added to the root early, well before Missions: the order on this object decides which
    // OnEnable runs first. Its pointers are filled in as the widgets are made.
    auto* look = root->addComponent<MissionsPanelLook>();
    image(tierPill->gameObject(), "Icon", "trophy", colour::gold, at({0.0f, 0.5f}, {36.0f, 36.0f}, {32.0f, 0.0f}));
    look->tierText = label(tierPill->gameObject(), "Text", "TIER 1 OF 10", 28.0f, colour::white,
                           at({0.0f, 0.5f}, {230.0f, 44.0f}, {60.0f, 0.0f}, {0.0f, 0.5f}), TextAlign::MiddleLeft);

    eng::UiPanel* rewardPill = pill(box, "Reward", at({1.0f, 1.0f}, {300.0f, 52.0f}, {-20.0f, -112.0f}, {1.0f, 0.5f}));
    // The whole pill, not just its number, is hidden when there is no tier left to reward.
    look->rewardGroup = rewardPill->gameObject();
    label(rewardPill->gameObject(), "Caption", "REWARD", 24.0f, colour::soft, at({0.0f, 0.5f}, {120.0f, 40.0f}, {22.0f, 0.0f}, {0.0f, 0.5f}),
          TextAlign::MiddleLeft);
    image(rewardPill->gameObject(), "Coin", "coin", colour::white, at({1.0f, 0.5f}, {38.0f, 38.0f}, {-32.0f, 0.0f}));
    look->rewardText = label(rewardPill->gameObject(), "Amount", "+100", 32.0f, colour::gold,
                             at({1.0f, 0.5f}, {140.0f, 44.0f}, {-58.0f, 0.0f}, {1.0f, 0.5f}), TextAlign::MiddleRight);

    // The three missions.
    GameObject* rows = node("Rows", box, fill());
    // Caption, bars and hint below hang under this one object, so a single switch swaps them for
    // the trophy screen.
    look->rows = rows;
    const char* rowNames[3] = {"Mission1", "Mission2", "Mission3"};
    RowParts parts[3];
    for (int i = 0; i < 3; ++i) {
        parts[i] = missionRow(rows, rowNames[i], i);
        look->rowDiscs[static_cast<std::size_t>(i)] = parts[i].disc;
        look->rowIcons[static_cast<std::size_t>(i)] = parts[i].icon;
        look->rowBars[static_cast<std::size_t>(i)] = parts[i].slider;
        look->rowBarStarts[static_cast<std::size_t>(i)] = parts[i].fillCap;
        look->rowTicks[static_cast<std::size_t>(i)] = parts[i].tick;
    }
    // A child of the rows, so the advice goes away with them after the last tier.
    label(rows, "Hint", "Finish all three, then come back here to collect!", 22.0f, colour::soft,
          at({0.5f, 0.0f}, {640.0f, 34.0f}, {0.0f, 40.0f}));

    // After the last tier: the trophy instead of the rows.
    GameObject* done = node("LadderDone", box, fill());
    image(done, "Glow", "circle", {0.26f, 0.33f, 0.6f, 1.0f}, at({0.5f, 0.5f}, {250.0f, 250.0f}, {0.0f, 0.0f}));
    image(done, "Ring", "ring", colour::gold, at({0.5f, 0.5f}, {262.0f, 262.0f}, {0.0f, 0.0f}));
    image(done, "Trophy", "trophy", colour::gold, at({0.5f, 0.5f}, {170.0f, 170.0f}, {0.0f, 0.0f}));
    title(done, "Title", "EVERY MISSION COMPLETE!", 38.0f, colour::white, at({0.5f, 0.5f}, {640.0f, 56.0f}, {0.0f, -150.0f}));
    label(done, "Text", "You have earned every reward.", 26.0f, colour::soft, at({0.5f, 0.5f}, {640.0f, 40.0f}, {0.0f, -198.0f}));
    // Hidden until refresh finds the saved tier at or past the end of the ladder.
    done->setActive(false);
    look->ladderDone = done;

    // Opening paid a tier: a ribbon over the tier and reward.
    eng::UiPanel* banner = pill(box, "PaidBanner", at({0.5f, 1.0f}, {kCard.x - 28.0f, 64.0f}, {0.0f, -112.0f}), colour::green);
    // The banner shares the pills' centre line at -112 but is 64 high against their 52 and 662
    // wide, so it covers both of them, and being made later it is drawn on top.
    GameObject* bannerRoot = banner->gameObject();
    image(bannerRoot, "Edge", "panel_outline", {1.0f, 1.0f, 1.0f, 0.35f}, fill(), true);
    image(bannerRoot, "Coin", "coin", colour::white, at({1.0f, 0.5f}, {42.0f, 42.0f}, {-36.0f, 0.0f}));
    // Set by LateUpdate just before the banner is shown. It sits 20 units left of centre to clear
    // the coin on the right.
    look->paidText = label(bannerRoot, "Text", "", 30.0f, colour::white, at({0.5f, 0.5f}, {480.0f, 48.0f}, {-20.0f, 0.0f}));
    bannerRoot->addComponent<eng::UiTween>(eng::UiTweenDef{.property = eng::TweenProperty::Scale, .from = {0.5f, 0.5f, 1.0f},
                                                           .to = {1.0f, 1.0f, 1.0f}, .duration = 0.4f,
                                                           .ease = eng::TweenEase::OutBack, .unscaledTime = true});
    // For an alpha tween the first component carries the value. The banner stays solid for 3
    // seconds and fades over the next half, so it is gone after 3.5 seconds. The pop above works
    // on the scale, so the two tweens do not disturb each other.
    bannerRoot->addComponent<eng::UiTween>(eng::UiTweenDef{.property = eng::TweenProperty::Alpha, .from = {1.0f, 0.0f, 0.0f},
                                                           .to = {0.0f, 0.0f, 0.0f}, .duration = 0.5f, .delay = 3.0f,
                                                           .unscaledTime = true});
    bannerRoot->setActive(false);
    look->paidBanner = bannerRoot;

    // Inside the corner, so it stays on screen on a portrait phone too.
    roundButton(box, "CloseMission", at({1.0f, 1.0f}, {72.0f, 72.0f}, {-50.0f, -52.0f}), colour::red, menu, "cross");

    // After the look, so the look sees the credit from before this showing's payment.
    auto* missions = root->addComponent<Missions>();
    missions->MissionParent = root;
    missions->task1 = parts[0].text;
    missions->task2 = parts[1].text;
    missions->task3 = parts[2].text;
    // The same tick and bar objects the look holds: Missions sets their state, and the look reads
    // it in LateUpdate to pick the colours.
    missions->task1_Tickmark = parts[0].tick;
    missions->task2_Tickmark = parts[1].tick;
    missions->task3_Tickmark = parts[2].tick;
    missions->Mission1_Slider = parts[0].slider;
    missions->Mission2_Slider = parts[1].slider;
    missions->Mission3_Slider = parts[2].slider;
    missions->Mission1_Value = parts[0].value;
    missions->Mission2_Value = parts[1].value;
    missions->Mission3_Value = parts[2].value;
    panel.missions = missions;
    panel.look = look;
    return panel;
}

// Without a menu nothing is linked and the panel simply stays hidden.
void attachMissionsPanel(const MissionsPanel& panel, MainMenuScreens* menu) {
    if (!menu) return;
    menu->missionsParent = panel.root;
    // Copies the pointer as it is now; a main menu root set on the menu afterwards would not reach
    // Missions.
    if (panel.missions) panel.missions->mainMenuParent = menu->MainMenuParent;
}

}  // namespace content
