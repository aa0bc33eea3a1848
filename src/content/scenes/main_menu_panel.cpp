/*
 * Builds the menu layer's front panels as trees of UI objects under one root and returns them in a
 * FrontPanels. The main menu is built first, because the settings panel and the exit question are
 * given pointers into it. The builders keep no state between them: what later code needs is
 * written into the menu flow, the wallet and the components passed in or added. Most clicks go to
 * the menu flow's shared handler, while the login, invite and watch buttons leave here with no
 * click bound. The four top-level panels end up inactive, so something else has to show the first
 * one.
 */
#include "content/scenes/main_menu_panel.h"

#include <string_view>

#include "content/scenes/menu_widgets.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_tween.h"
#include "progress/total_coins.h"
#include "screens/beat_distance.h"
#include "screens/exit_parent.h"
#include "screens/main_menu_screens.h"

namespace content {
namespace {

using eng::GameObject;
using eng::RectTransformDef;
using eng::TextAlign;
using glm::vec2;
using glm::vec4;
using namespace menu;

// The "+" on the coin pill is there while a rewarded video is ready, as the gift markers are.
class FreeCoinsOffer : public eng::Component {
public:
    // A null result from get() counts as no offer, so the plus is switched off if the menu flow is
    // gone.
    eng::Handle<MainMenuScreens> menu;
    // The object that is switched on and off. While it is null, LateUpdate changes nothing.
    GameObject* offer = nullptr;

    void LateUpdate() override {
        // The flag is read afresh each time, so the plus follows it in both directions without the
        // menu flow having to know about this button.
        const MainMenuScreens* m = menu.get();
        const bool shown = m && m->isShowVideoGift;
        // The object's own active flag is compared first, so setActive is called only when the
        // state changes and not on every frame.
        if (offer && offer->activeSelf() != shown) offer->setActive(shown);
    }
};

// Each button wired through here gets the same handler. Nothing is stored per button, so the
// handler has to tell them apart by what the click passes to it.
void toMenu(eng::UiButton* ui, MainMenuScreens* menu) { ui->onClick.bind<&MainMenuScreens::OnButtunClick>(menu); }

// ---- icons drawn from the atlas's plain shapes ---------------------------------------------

void pawIcon(GameObject* parent, float s, vec4 tint) {
    // Sizes and offsets below are fractions of s, so one drawing serves the tile, the logo stamp
    // and the exit question at different sizes.
    GameObject* paw = node("Paw", parent, at({0.5f, 0.5f}, {s, s}, {0.0f, 0.0f}));
    image(paw, "Pad", "circle", tint, at({0.5f, 0.5f}, {0.54f * s, 0.46f * s}, {0.0f, -0.16f * s}));
    // Toe centres as fractions of s, mirrored about the middle, with the inner pair higher. At s =
    // 66 the left outer toe is centred 22.44 left and 6.6 up from the middle, and is 15.18 wide.
    const vec2 toes[] = {{-0.34f, 0.1f}, {-0.13f, 0.3f}, {0.13f, 0.3f}, {0.34f, 0.1f}};
    for (const vec2& t : toes) image(paw, "Toe", "circle", tint, at({0.5f, 0.5f}, {0.23f * s, 0.26f * s}, t * s));
}

void bagIcon(GameObject* parent, float s) {
    GameObject* bag = node("Bag", parent, at({0.5f, 0.5f}, {s, s}, {0.0f, 0.0f}));
    // The ring goes in before the body so that the body covers its lower part. The ring spans
    // -0.02 s to 0.42 s and the body reaches up to 0.16 s, so just the upper arc shows as a
    // handle. The coin comes last, to lie on top.
    image(bag, "Handle", "ring", colour::white, at({0.5f, 0.5f}, {0.44f * s, 0.44f * s}, {0.0f, 0.2f * s}));
    image(bag, "Body", "panel", colour::white, at({0.5f, 0.5f}, {0.76f * s, 0.6f * s}, {0.0f, -0.14f * s}));
    image(bag, "Coin", "coin", colour::white, at({0.5f, 0.5f}, {0.34f * s, 0.34f * s}, {0.0f, -0.14f * s}));
}

void checklistIcon(GameObject* parent, float s, vec4 ink) {
    // The ink colour is used for the marks alone; the sheet under them stays white, so the ink has
    // to contrast with white.
    GameObject* list = node("List", parent, at({0.5f, 0.5f}, {s, s}, {0.0f, 0.0f}));
    image(list, "Sheet", "panel", colour::white, at({0.5f, 0.5f}, {0.74f * s, 0.9f * s}, {0.0f, 0.0f}));
    for (int i = 0; i < 3; ++i) {
        // Rows run from the top down, evenly about the middle: 0.24 s, 0 and -0.24 s. At s = 68
        // that is 16.32, 0 and -16.32.
        const float y = (0.24f - 0.24f * static_cast<float>(i)) * s;
        image(list, "Tick", "tick", ink, at({0.5f, 0.5f}, {0.22f * s, 0.22f * s}, {-0.17f * s, y}));
        // The line takes the ink's red, green and blue but its own alpha of 0.55, so it looks
        // fainter than the tick beside it, whatever alpha the ink has.
        image(list, "Line", {}, {ink.r, ink.g, ink.b, 0.55f}, at({0.5f, 0.5f}, {0.26f * s, 0.07f * s}, {0.1f * s, y}));
    }
}

void gridIcon(GameObject* parent, float s) {
    GameObject* grid = node("Grid", parent, at({0.5f, 0.5f}, {s, s}, {0.0f, 0.0f}));
    // The signs in d pick the quarter. Centres are 0.42 s apart and cells 0.36 s wide, which
    // leaves a gap of 0.06 s: at s = 46, cells of 16.56 with 2.76 between them.
    for (const vec2 d : {vec2(-1, 1), vec2(1, 1), vec2(-1, -1), vec2(1, -1)})
        image(grid, "Cell", "panel", colour::white, at({0.5f, 0.5f}, {0.36f * s, 0.36f * s}, d * 0.21f * s));
}

void doorIcon(GameObject* parent, float s, vec4 back) {
    // The opening is a solid panel painted over the white frame, not a hole, so `back` has to suit
    // the button colour behind the icon.
    GameObject* door = node("Door", parent, at({0.5f, 0.5f}, {s, s}, {0.0f, 0.0f}));
    image(door, "Frame", "panel", colour::white, at({0.5f, 0.5f}, {0.5f * s, 0.78f * s}, {-0.12f * s, 0.0f}));
    // Smaller than the frame and 0.02 s lower, so the white border is 0.08 s at the sides, 0.1 s
    // at the top and 0.06 s at the bottom. At s = 60 that is 4.8, 6 and 3.6.
    image(door, "Opening", "panel", back, at({0.5f, 0.5f}, {0.34f * s, 0.62f * s}, {-0.12f * s, -0.02f * s}));
    image(door, "Arrow", "arrow_right", colour::white, at({0.5f, 0.5f}, {0.56f * s, 0.56f * s}, {0.16f * s, 0.0f}));
}

// ---- the main menu -------------------------------------------------------------------------

// A round button of the side column or the top bar, its icon drawn by `icon`.
template <class Icon>
Button roundButton(GameObject* parent, const char* name, const RectTransformDef& rect, vec4 tint, Icon&& icon) {
    Button b = button(parent, name, rect, tint, true);
    // The icon function runs at once and is not kept, so it may capture locals by reference. It
    // draws under the face, the part handed to the press look, so the icon shares whatever happens
    // to that transform.
    icon(b.face);
    return b;
}

// A big square tile: icon above, caption below.
template <class Icon>
Button tile(GameObject* row, const char* name, float anchorX, const char* caption, vec4 tint, Icon&& icon) {
    // anchorX is used for the anchor and the pivot alike: 0 sets the tile flush with the row's
    // left end, 0.5 centres it and 1 sets it flush right. The tiles therefore spread out by
    // themselves when the row changes width.
    Button b = button(row, name, at({anchorX, 0.5f}, {160.0f, 136.0f}, {0.0f, 0.0f}, {anchorX, 0.5f}), tint);
    // Art and caption share the tile's height of 136: the art hangs from 126 down to 54 and the
    // caption stands from 16 to 52. An icon larger than 72 would start to run into the caption.
    GameObject* art = node("Art", b.face, at({0.5f, 1.0f}, {72.0f, 72.0f}, {0.0f, -10.0f}, {0.5f, 1.0f}));
    icon(art);
    title(b.face, "Caption", caption, 26.0f, colour::white, at({0.5f, 0.0f}, {156.0f, 36.0f}, {0.0f, 16.0f}, {0.5f, 0.0f}));
    return b;
}

void buildLogo(GameObject* panel) {
    GameObject* logo = node("Logo", panel, at({0.5f, 1.0f}, {560.0f, 160.0f}, {0.0f, -24.0f}, {0.5f, 1.0f}));
    // Just the drop from the top differs. Centred on a screen 720 wide, the 560-wide logo leaves
    // 80 on each side, too little for the 270-wide coin pill, so in portrait it moves down from 24
    // to 196.
    placeByAspect(logo, at({0.5f, 1.0f}, {560.0f, 160.0f}, {0.0f, -24.0f}, {0.5f, 1.0f}),
                  at({0.5f, 1.0f}, {560.0f, 160.0f}, {0.0f, -196.0f}, {0.5f, 1.0f}));
    // Heavy letters: a dark outline made of offset copies under the gold face.
    GameObject* word = node("Word", logo, at({0.5f, 1.0f}, {560.0f, 104.0f}, {0.0f, 0.0f}, {0.5f, 1.0f}));
    // The copies must be made before the gold face, or they would cover it. The two at -7 make the
    // outline deeper below the letters than above. The words are repeated in the face label, so
    // both strings have to change together.
    const vec4 outline{0.28f, 0.12f, 0.05f, 1.0f};
    for (const vec2 d : {vec2(-4, 0), vec2(4, 0), vec2(0, -4), vec2(0, 4), vec2(3, -7), vec2(-3, -7)})
        label(word, "Outline", "LANE CATS", 84.0f, outline,
              RectTransformDef{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}, .position = d});
    label(word, "Face", "LANE CATS", 84.0f, {1.0f, 0.8f, 0.2f, 1.0f}, fill());
    // The tag line on a ribbon, a paw stamped on its end.
    eng::UiPanel* ribbon = pill(logo, "Ribbon", at({0.5f, 0.0f}, {340.0f, 46.0f}, {0.0f, 14.0f}, {0.5f, 0.0f}),
                                {0.9f, 0.32f, 0.3f, 0.95f});
    // With a centred pivot, taking 24 off the width and shifting by 12 puts the whole inset on the
    // left, where the stamp overlaps the ribbon. The right edge stays at the ribbon's end.
    label(ribbon->gameObject(), "Text", "RUN, JUMP, ROLL!", 26.0f, colour::white,
          RectTransformDef{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-24, 0}, .position = vec2(12, 0)});
    GameObject* stamp = node("Stamp", ribbon->gameObject(), at({0.0f, 0.5f}, {64.0f, 64.0f}, {-18.0f, 0.0f}));
    image(stamp, "Back", "circle", colour::orange, fill());
    pawIcon(stamp, 42.0f, colour::white);
    // The disc and the paw are both children of the stamp, so they swell as one, from 64 to about
    // 69 across.
    breathe(stamp, 0.08f, 0.7f);
}

GameObject* buildWallet(GameObject* panel, MainMenuScreens* menu, TotalCoins* wallet) {
    // The pill is returned to the caller because the exit question is given this same object.
    eng::UiPanel* coins = pill(panel, "TotalCoins", at({0.0f, 1.0f}, {270.0f, 70.0f}, {kMargin, -kMargin}, {0.0f, 1.0f}));
    GameObject* pillObject = coins->gameObject();
    image(pillObject, "Icon", "coin", colour::white, at({0.0f, 0.5f}, {56.0f, 56.0f}, {38.0f, 0.0f}));
    // The label shows the saved coin count; the wallet refreshes it on every change.
    wallet->TotalCoinstext = label(pillObject, "Count", "0", 42.0f, colour::gold,
                                   at({0.0f, 0.5f}, {126.0f, 56.0f}, {78.0f, 0.0f}, {0.0f, 0.5f}), TextAlign::MiddleLeft);
    // Inside the 270-wide pill the count's box runs from 78 to 204 and the plus from 207 to 261.
    // Just 3 units separate them, so widening either one needs a wider pill.
    Button plus = button(pillObject, "FreeCoins", at({1.0f, 0.5f}, {54.0f, 54.0f}, {-9.0f, 0.0f}, {1.0f, 0.5f}), colour::green, true);
    image(plus.face, "Icon", "plus", colour::white, at({0.5f, 0.5f}, {30.0f, 30.0f}, {0.0f, 0.0f}));
    // This click skips the shared handler and calls the video offer directly. The menu travels as
    // an untyped pointer and is cast back, so the type in the cast must match what was passed.
    plus.ui->onClick.bind(menu, [](void* m, std::string_view) { static_cast<MainMenuScreens*>(m)->ShowVideoPanelBtn(); });
    // Hidden from the start, so the plus does not show before the first check of the video flag.
    plus.root->setActive(false);
    // The check sits on the pill and not on the plus it controls, so switching the plus off does
    // not switch off the object that carries the check.
    auto* offer = pillObject->addComponent<FreeCoinsOffer>();
    offer->menu = menu;
    offer->offer = plus.root;

    // 82 is the coin pill's height of 70 plus a gap of 12, so changing that height means changing
    // this offset too.
    eng::UiPanel* best = pill(panel, "Best", at({0.0f, 1.0f}, {230.0f, 54.0f}, {kMargin, -kMargin - 82.0f}, {0.0f, 1.0f}));
    image(best->gameObject(), "Icon", "trophy", colour::gold, at({0.0f, 0.5f}, {38.0f, 38.0f}, {32.0f, 0.0f}));
    label(best->gameObject(), "Caption", "BEST", 24.0f, colour::soft, at({0.0f, 0.5f}, {70.0f, 40.0f}, {92.0f, 0.0f}));
    auto* record = best->gameObject()->addComponent<BeatDistance>();
    // The label spans the pill and is aligned right, so a longer distance grows to the left,
    // towards the caption, instead of past the pill's end.
    record->DistanceLabel = label(best->gameObject(), "Distance", "0", 30.0f, colour::white, fill({18.0f, 0.0f}), TextAlign::MiddleRight);
    return pillObject;
}

void buildTopRight(GameObject* panel, MainMenuScreens* menu) {
    const float size = 84.0f;
    // Counts from the right-hand corner leftwards: each step is the 84 size plus a gap of 14. Spot
    // 2 therefore has its right edge 196 further left than spot 0.
    auto spot = [&](int i) { return at({1.0f, 1.0f}, {size, size}, {-kMargin - static_cast<float>(i) * 98.0f, -kMargin}, {1.0f, 1.0f}); };
    Button exit = roundButton(panel, "Exit", spot(0), colour::red, [](GameObject* face) { doorIcon(face, 60.0f, {0.62f, 0.14f, 0.12f, 1.0f}); });
    toMenu(exit.ui, menu);
    Button settings = roundButton(panel, "Setting", spot(1), colour::blue, [](GameObject* face) {
        image(face, "Icon", "settings", colour::white, at({0.5f, 0.5f}, {54.0f, 54.0f}, {0.0f, 0.0f}));
    });
    toMenu(settings.ui, menu);
    // The social buttons: their clicks belong to the sign-in service. Signed out to begin with.
    Button login = roundButton(panel, "FBLoginBtn", spot(2), colour::social, [](GameObject* face) {
        label(face, "Icon", "f", 58.0f, colour::white, RectTransformDef{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}, .position = vec2(2, 0)});
    });
    // It takes the same spot as the login button, so just one of the two may be active at a time.
    Button invite = roundButton(panel, "FBInviteBtn", spot(2), colour::social, [](GameObject* face) {
        // Smaller than the login button's letter and moved left, which makes room for the badge in
        // the lower right corner.
        label(face, "Icon", "f", 52.0f, colour::white, RectTransformDef{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}, .position = vec2(-6, 0)});
        // The signed-in player's face in place of the "f": their initials on a disc until the
        // picture has come (or when it cannot), then the picture. The sign-in service fills it.
        widgets::profileFace(face, fill({6.0f, 6.0f}), colour::social, 34.0f);
        // Added after the profile face so that the badge stays on top once a picture fills the
        // disc.
        GameObject* badge = node("Badge", face, at({1.0f, 0.0f}, {34.0f, 34.0f}, {0.0f, 6.0f}, {1.0f, 0.0f}));
        image(badge, "Disc", "circle", colour::green, fill());
        image(badge, "Plus", "plus", colour::white, fill({7.0f, 7.0f}));
    });
    invite.root->setActive(false);
    // The menu flow gets the root objects, so switching one off takes its rim, face and click
    // target away together.
    menu->FBLoginBtn = login.root;
    menu->FBInviteBtn = invite.root;
}

void buildSideColumn(GameObject* panel, MainMenuScreens* menu) {
    GameObject* column = node("Side", panel, at({0.0f, 0.5f}, {84.0f, 300.0f}, {kMargin, 0.0f}, {0.0f, 0.5f}));
    // On a canvas 720 high the landscape column covers 200 to 500. The tiles below reach up to
    // kMargin + 136, and the best-distance pill above ends the same distance from the top, so the
    // column fits between them while kMargin stays below 64.
    placeByAspect(column, at({0.0f, 0.5f}, {84.0f, 300.0f}, {kMargin, -10.0f}, {0.0f, 0.5f}),
                  at({0.0f, 0.5f}, {84.0f, 300.0f}, {kMargin, 40.0f}, {0.0f, 0.5f}));
    // The step of 108 is a button of 84 and a gap of 24. Three buttons fill 0 to 300 exactly, the
    // column's height, so a fourth would need a taller column.
    auto spot = [](int i) { return at({0.5f, 1.0f}, {84.0f, 84.0f}, {0.0f, -static_cast<float>(i) * 108.0f}, {0.5f, 1.0f}); };
    Button share = roundButton(column, "Share", spot(0), colour::orange, [](GameObject* face) {
        image(face, "Icon", "share", colour::white, at({0.5f, 0.5f}, {48.0f, 48.0f}, {-2.0f, 0.0f}));
    });
    Button review = roundButton(column, "Review", spot(1), {0.98f, 0.72f, 0.1f, 1.0f}, [](GameObject* face) {
        image(face, "Icon", "star", colour::white, at({0.5f, 0.5f}, {54.0f, 54.0f}, {0.0f, 2.0f}));
    });
    Button more = roundButton(column, "More", spot(2), colour::teal, [](GameObject* face) { gridIcon(face, 46.0f); });
    for (Button* b : {&share, &review, &more}) toMenu(b->ui, menu);
}

void buildBottom(GameObject* panel, MainMenuScreens* menu) {
    // The three doors out of the menu, side by side.
    GameObject* row = node("Tiles", panel, at({0.0f, 0.0f}, {508.0f, 136.0f}, {kMargin, kMargin}, {0.0f, 0.0f}));
    // Widening the row from 508 to 600 in portrait opens the gaps between the 160-wide tiles from
    // 14 to 60, with no change to the tiles themselves.
    placeByAspect(row, at({0.0f, 0.0f}, {508.0f, 136.0f}, {kMargin, kMargin}, {0.0f, 0.0f}),
                  at({0.5f, 0.0f}, {600.0f, 136.0f}, {0.0f, 32.0f}, {0.5f, 0.0f}));
    Button cats = tile(row, "Pets", 0.0f, "CATS", colour::purple, [](GameObject* art) { pawIcon(art, 66.0f, colour::white); });
    Button store = tile(row, "Store", 0.5f, "STORE", colour::orange, [](GameObject* art) { bagIcon(art, 70.0f); });
    Button missions = tile(row, "Mission", 1.0f, "MISSIONS", colour::teal,
                           [](GameObject* art) { checklistIcon(art, 68.0f, {0.1f, 0.5f, 0.47f, 1.0f}); });
    for (Button* b : {&cats, &store, &missions}) toMenu(b->ui, menu);

    // The one that matters most, big and breathing.
    Button play = button(panel, "PlayButton", at({1.0f, 0.0f}, {400.0f, 136.0f}, {-kMargin, kMargin}, {1.0f, 0.0f}), colour::green);
    // In portrait the button moves from the right-hand corner to the middle, above the tiles. They
    // end at 32 + 136 = 168 and it starts at 188, which leaves 20 between them.
    placeByAspect(play.root, at({1.0f, 0.0f}, {400.0f, 136.0f}, {-kMargin - 10.0f, kMargin}, {1.0f, 0.0f}),
                  at({0.5f, 0.0f}, {460.0f, 124.0f}, {0.0f, 188.0f}, {0.5f, 0.0f}));
    GameObject* disc = node("Disc", play.face, at({0.0f, 0.5f}, {96.0f, 96.0f}, {26.0f, 5.0f}, {0.0f, 0.5f}));
    image(disc, "Back", "circle", {0.16f, 0.5f, 0.13f, 1.0f}, fill());
    image(disc, "Icon", "play", colour::white, fill({16.0f, 16.0f}));
    // With a centred pivot, the text box runs from 125 to 395 in the 400-wide button, just clear
    // of the disc, which ends at 122.
    title(play.face, "Text", "PLAY", 72.0f, colour::white,
          RectTransformDef{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-130, 0}, .position = vec2(60, 5)});
    // The pulse scales the root, while the press look is given the face's transform and the aspect
    // placement sets anchors, pivot, size and position. None of them overwrites another's values.
    breathe(play.root, 0.04f, 0.8f);
    toMenu(play.ui, menu);
}

GameObject* buildMainMenu(GameObject* root, MainMenuScreens* menu, TotalCoins* wallet, GameObject** walletOut) {
    GameObject* panel = node("MainMenu", root, fill());
    // The whole menu fades in when it comes back.
    panel->addComponent<eng::UiPanel>(eng::UiPanelDef{});
    // Timed in real time: with a stopped game clock, a scaled tween would leave the menu at alpha
    // 0.
    panel->addComponent<eng::UiTween>(eng::UiTweenDef{.property = eng::TweenProperty::Alpha, .from = {0.0f, 0.0f, 0.0f},
                                                      .to = {1.0f, 0.0f, 0.0f}, .duration = 0.25f, .unscaledTime = true});
    buildLogo(panel);
    *walletOut = buildWallet(panel, menu, wallet);
    buildTopRight(panel, menu);
    buildSideColumn(panel, menu);
    buildBottom(panel, menu);
    return panel;
}

// ---- the exit question and the video offer -------------------------------------------------

GameObject* buildExitQuestion(GameObject* root, GameObject* mainMenu, GameObject* walletDisplay) {
    GameObject* panel = modal(root, "ExitQuestion");
    auto* question = panel->addComponent<::ExitParent>();
    // The component sits on the panel it is told about, and it also gets the main menu and the
    // coin pill, so both must have been built by now.
    question->exitParent = panel;
    question->mainMenuParent = mainMenu;
    question->totalCoinsParent = walletDisplay;

    GameObject* box = card(panel, "Card", {560.0f, 420.0f});
    title(box, "Title", "LEAVING ALREADY?", 44.0f, colour::gold, at({0.5f, 1.0f}, {520.0f, 60.0f}, {0.0f, -54.0f}));
    GameObject* face = node("Sad", box, at({0.5f, 0.5f}, {110.0f, 110.0f}, {0.0f, 26.0f}));
    image(face, "Back", "circle", colour::inset, fill());
    pawIcon(face, 74.0f, colour::soft);
    label(box, "Ask", "The cats will miss you. Quit now?", 27.0f, colour::soft, at({0.5f, 0.5f}, {520.0f, 40.0f}, {0.0f, -58.0f}));

    // The buttons are 220 wide and centred 122 either side of the middle, which leaves 24 between
    // them and 48 to each edge of the 560-wide card.
    Button no = button(box, "No", at({0.5f, 0.0f}, {220.0f, 92.0f}, {-122.0f, 66.0f}), colour::green);
    title(no.face, "Text", "NO", 44.0f, colour::white, fill());
    Button yes = button(box, "Yes", at({0.5f, 0.0f}, {220.0f, 92.0f}, {122.0f, 66.0f}), colour::red);
    title(yes.face, "Text", "YES", 44.0f, colour::white, fill());
    // Both answers go to one handler, which has to tell yes from no itself.
    for (Button* b : {&no, &yes}) b->ui->onClick.bind<&::ExitParent::OnButtonClick>(question);
    return panel;
}

GameObject* buildVideoOffer(GameObject* root, MainMenuScreens* menu) {
    GameObject* panel = modal(root, "VideoOffer");
    GameObject* box = card(panel, "Card", {560.0f, 470.0f});
    title(box, "Title", "FREE COINS", 48.0f, colour::gold, at({0.5f, 1.0f}, {480.0f, 64.0f}, {0.0f, -54.0f}));
    Button close = closeButton(box, "CloseVideoPanel");
    toMenu(close.ui, menu);

    GameObject* art = node("Art", box, at({0.5f, 0.5f}, {150.0f, 120.0f}, {0.0f, 40.0f}));
    image(art, "Coin", "coin", colour::white, at({0.5f, 0.5f}, {110.0f, 110.0f}, {-22.0f, 0.0f}));
    // Placed in the art's lower right corner and added after the coin, so it overlaps the coin's
    // edge from above.
    GameObject* badge = node("Video", art, at({1.0f, 0.0f}, {74.0f, 74.0f}, {0.0f, 0.0f}, {1.0f, 0.0f}));
    image(badge, "Disc", "circle", colour::blue, fill());
    image(badge, "Icon", "video", colour::white, fill({12.0f, 12.0f}));
    // The 50 is just text: nothing in this function pays coins out, so the wording has to be kept
    // in step by hand with the amount granted.
    label(box, "Offer", "Watch a video, get 50 coins!", 28.0f, colour::soft, at({0.5f, 0.5f}, {520.0f, 40.0f}, {0.0f, -58.0f}));

    // The watch button belongs to the advert service, which binds it.
    Button watch = button(box, "PlayVideo", at({0.5f, 0.0f}, {300.0f, 96.0f}, {0.0f, 70.0f}), colour::blue);
    image(watch.face, "Icon", "video", colour::white, at({0.0f, 0.5f}, {58.0f, 58.0f}, {52.0f, 4.0f}));
    // The text box covers 85 to 295 of the button's 300, starting just after the icon, which ends
    // at 81.
    title(watch.face, "Text", "WATCH", 42.0f, colour::white,
          RectTransformDef{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-90, 0}, .position = vec2(40, 4)});
    return panel;
}

}  // namespace

FrontPanels buildFrontPanels(GameObject* root, MainMenuScreens* menu, TotalCoins* wallet) {
    FrontPanels p;
    // This call also fills p.walletDisplay, which is passed by value to the exit question below.
    // Building that question earlier would hand it a null pill.
    p.mainMenu = buildMainMenu(root, menu, wallet, &p.walletDisplay);
    p.videoOffer = buildVideoOffer(root, menu);
    p.settings = buildSettingsPanel(root, menu, p.mainMenu, &p.credits);
    p.exitQuestion = buildExitQuestion(root, p.mainMenu, p.walletDisplay);

    // The flow's pointers are set before the panels are hidden and returned, so it can show any of
    // these four as soon as this function ends.
    menu->MainMenuParent = p.mainMenu;
    menu->VideoParent = p.videoOffer;
    menu->SettingParent = p.settings;
    menu->ExitParent = p.exitQuestion;
    // All hidden: the menu start shows the main menu, so nothing is pressed before the scene's
    // components have started.
    for (GameObject* panel : {p.mainMenu, p.videoOffer, p.settings, p.exitQuestion}) panel->setActive(false);
    // The coin pill and the credits are not in the hiding list. The pill disappears with the main
    // menu, its ancestor, and the credits keep the state buildSettingsPanel left them in.
    return p;
}

}  // namespace content
