// The upgrade store: a card of four upgrade rows (icon, name, what it does, four level marks, the
// buy button with the next price) and the not-enough-coins panel that its purchases may open.
#include <vector>

#include "common/saved_keys.h"
#include "content/scenes/shop_panels.h"
#include "content/scenes/shop_widgets.h"
#include "platform/core/game_object.h"
#include "platform/storage/save_store.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_label.h"
#include "progress/store_menu.h"
#include "progress/unsufficent_coins_panels.h"
#include "screens/main_menu_screens.h"

namespace content {
namespace {

using eng::GameObject;
using eng::TextAlign;
using glm::vec2;
using glm::vec4;
using namespace shop;

// The fixed content of one upgrade row. The click binding carries no row index, so buyButton, the
// object name of the buy button, is what tells the four buttons apart on click.
struct UpgradeRow {
    const char* name;
    const char* caption;
    const char* blurb;
    const char* icon;
    vec4 tint;
    const char* buyButton;
};

constexpr float kCardWidth = 680.0f;
constexpr float kCardHeight = 650.0f;
constexpr float kRowWidth = 640.0f;
constexpr float kRowHeight = 112.0f;
// Row centres are measured down from the card's top edge: -196, -318, -440 and -562. The last row
// ends at -618, inside the 650 high card, and a step of 122 leaves 10 between rows 112 high.
constexpr float kFirstRowY = -196.0f;
constexpr float kRowStep = 122.0f;
constexpr float kMarkSize = 30.0f;
// Marks of 30 stand 6 apart. Four steps come to 144, which is both the width of the level strip
// and the offset at which the "Full" label starts.
constexpr float kMarkStep = 36.0f;
constexpr float kTextX = 124.0f;

// Shared by a row and its buy button. They have different parents, so both must take their height
// from here to stay aligned.
float rowY(int i) { return kFirstRowY - kRowStep * static_cast<float>(i); }

// What buildStore needs back from a row to wire up the store. The cost label stays null until the
// buttons are built in a second pass.
struct BuiltRow {
    std::vector<GameObject*> marks;
    eng::UiLabel* cost = nullptr;
    eng::UiLabel* full = nullptr;
};

// Builds everything in row `i` but its buy button. The disc is made before the icon at the same
// centre, so the icon lies on top.
BuiltRow buildRow(GameObject* box, const UpgradeRow& r, int i) {
    BuiltRow built;
    GameObject* row = pill(box, r.name, at({0.5f, 1.0f}, {kRowWidth, kRowHeight}, {0.0f, rowY(i)}), colour::row);
    image(row, "Disc", "circle", r.tint, at({0.0f, 0.5f}, {88.0f, 88.0f}, {62.0f, 0.0f}));
    image(row, "Icon", r.icon, colour::white, at({0.0f, 0.5f}, {60.0f, 60.0f}, {62.0f, 0.0f}));
    label(row, "Name", r.caption, 30.0f, colour::white, at({0.0f, 0.5f}, {300.0f, 38.0f}, {kTextX, 28.0f}, {0.0f, 0.5f}),
          TextAlign::MiddleLeft);
    label(row, "Blurb", r.blurb, 20.0f, colour::soft, at({0.0f, 0.5f}, {300.0f, 28.0f}, {kTextX, -2.0f}, {0.0f, 0.5f}),
          TextAlign::MiddleLeft);
    // Four slots; the marks the store shows sit on them, one per level bought.
    GameObject* levels = node("Levels", row, at({0.0f, 0.5f}, {4.0f * kMarkStep, kMarkSize}, {kTextX, -34.0f}, {0.0f, 0.5f}));
    // The strip and the "Full" label are laid out for four marks, so a change of kTopLevel needs
    // both adjusted.
    for (int m = 0; m < StoreMenu::kTopLevel; ++m) {
        // Mark centres from the strip's left edge: 15, 51, 87 and 123.
        const vec2 spot{kMarkSize * 0.5f + kMarkStep * static_cast<float>(m), 0.0f};
        image(levels, "Slot", "star", colour::faint, at({0.0f, 0.5f}, {kMarkSize, kMarkSize}, spot));
        // The gold mark has the same rectangle as the faint slot and covers it when active. It
        // starts inactive, and the marks are collected from left to right, so index 0 is the first
        // level.
        eng::UiImage* mark = image(levels, "Mark", "star", colour::gold, at({0.0f, 0.5f}, {kMarkSize, kMarkSize}, spot));
        mark->gameObject()->setActive(false);
        built.marks.push_back(mark->gameObject());
    }
    // Starts at x = 124 + 144 + 12 = 280, just right of the strip, with no text yet.
    built.full = label(row, "Full", "", 26.0f, colour::gold,
                       at({0.0f, 0.5f}, {110.0f, 34.0f}, {kTextX + 4.0f * kMarkStep + 12.0f, -34.0f}, {0.0f, 0.5f}),
                       TextAlign::MiddleLeft);

    return built;
}

// The buy button of row `i`; it lives in the store's button group, drawn over its row.
eng::UiLabel* buildBuyButton(GameObject* buttons, StoreMenu* store, const UpgradeRow& r, int i) {
    // The centre is 320 - 108 = 212 right of the card's middle, so the button spans 118 to 306 and
    // stops 14 short of the row's right edge.
    Button buy = button(buttons, r.buyButton, at({0.5f, 1.0f}, {188.0f, 84.0f}, {kRowWidth * 0.5f - 108.0f, rowY(i)}),
                        colour::green);
    buy.ui->onClick.bind<&StoreMenu::OnButtonClick>(store);
    image(buy.face, "Coin", "coin", colour::white, at({0.0f, 0.5f}, {46.0f, 46.0f}, {36.0f, 3.0f}));
    return label(buy.face, "Cost", "", 34.0f, colour::white, at({0.0f, 0.5f}, {120.0f, 50.0f}, {120.0f, 3.0f}));
}

// Builds the store panel and wires the StoreMenu on it. The component is also handed out through
// `storeOut`, because the caller must still link the not-enough-coins panel to it.
GameObject* buildStore(GameObject* root, MainMenuScreens* menu, StoreMenu** storeOut) {
    GameObject* panel = modal(root, "StoreMenu");
    auto* store = panel->addComponent<StoreMenu>();
    *storeOut = store;
    GameObject* box = card(panel, "Card", {kCardWidth, kCardHeight});

    title(box, "Title", "POWER-UPS", 46.0f, colour::gold, at({0.5f, 1.0f}, {360.0f, 60.0f}, {0.0f, -50.0f}));
    label(box, "Subtitle", "Every level makes a power-up last longer", 22.0f, colour::soft,
          at({0.5f, 1.0f}, {600.0f, 30.0f}, {0.0f, -104.0f}));
    auto* coins = panel->addComponent<SavedCoinsLabel>();
    coins->text = coinPill(panel, "Coins", at({1.0f, 1.0f}, {200.0f, 62.0f}, {-24.0f, -36.0f}, {1.0f, 1.0f}), 32.0f);

    const UpgradeRow rows[] = {
        {"Magnet", "COIN MAGNET", "Pulls the coins to you", "magnet", colour::magnet, "BuyMagnet"},
        {"Multiplier", "MULTIPLIER", "Doubles your score", "2x", colour::multiplier, "BuyMultiplier"},
        {"JetPack", "JET PACK", "Fly over the traffic", "jetpack", colour::jetpack, "BuyFlyPower"},
        {"PowerJump", "POWER JUMP", "Shoes for giant leaps", "shoe", colour::shoe, "BuyJumpPower"},
    };
    BuiltRow built[4];
    // Rows come first and the button group after them, so that the buttons are drawn above the
    // rows.
    for (int i = 0; i < 4; ++i) built[i] = buildRow(box, rows[i], i);

    // The group fills the card, so a top-centre anchor means the same point in both and rowY fits
    // rows and buttons alike.
    GameObject* buttons = node("ButtonGroup", box, fill());
    store->ButtonGroup = buttons;
    for (int i = 0; i < 4; ++i) built[i].cost = buildBuyButton(buttons, store, rows[i], i);
    Button close = button(buttons, "CloseStore", at({1.0f, 1.0f}, {72.0f, 72.0f}, {-22.0f, -22.0f}, {1.0f, 1.0f}),
                          colour::red, true);
    // The close button sits in the store's group, but its click goes to the menu, not to the
    // store.
    close.ui->onClick.bind<&MainMenuScreens::OnButtunClick>(menu);
    image(close.face, "Icon", "cross", colour::white, at({0.5f, 0.5f}, {38.0f, 38.0f}, {0.0f, 0.0f}));
    // The indices follow the order of `rows`: magnet, multiplier, jet pack (fly), power jump
    // (jump). Reordering that table without changing these lines would show one upgrade's marks
    // and price on another's row.
    store->MagnetIndicators = built[0].marks;
    store->multiplierIndicators = built[1].marks;
    store->flyIndicators = built[2].marks;
    store->jumpIndicators = built[3].marks;
    store->magnetCostText = built[0].cost;
    store->multiplierCostText = built[1].cost;
    store->flyCostText = built[2].cost;
    store->jumpCostText = built[3].cost;
    store->MagnetFull = built[0].full;
    store->MultiplayerFull = built[1].full;
    store->flyFullText = built[2].full;
    store->jumpFullText = built[3].full;
    // The prices show from the first frame; the store refreshes them once a second after that.
    store->refreshCostLabels();
    return panel;
}

// The handler gets its own panel and, as followUp, the store panel, so the store must exist before
// this is called.
GameObject* buildStoreNoCoins(GameObject* root, GameObject* store) {
    GameObject* panel = modal(root, "UnSufficentCoinsMenu");
    auto* handler = panel->addComponent<UnsufficentCoinsMenu>();
    handler->UnsufficentMenu = panel;
    handler->followUp = store;
    GameObject* box = card(panel, "Card", {560.0f, 440.0f});
    title(box, "Title", "NOT ENOUGH COINS", 40.0f, colour::gold, at({0.5f, 1.0f}, {520.0f, 60.0f}, {0.0f, -54.0f}));
    image(box, "Coin", "coin", colour::white, at({0.5f, 0.5f}, {112.0f, 112.0f}, {0.0f, 50.0f}));
    // Centred 44 right of and 36 below the coin's centre, so the cross overlaps the coin's lower
    // right part.
    image(box, "NoMark", "cross", {0.9f, 0.22f, 0.2f, 0.92f}, at({0.5f, 0.5f}, {64.0f, 64.0f}, {44.0f, 14.0f}));
    label(box, "Why", "Collect coins on your runs and finish", 24.0f, colour::soft,
          at({0.5f, 0.5f}, {520.0f, 32.0f}, {0.0f, -40.0f}));
    label(box, "Why2", "missions to earn this upgrade.", 24.0f, colour::soft, at({0.5f, 0.5f}, {520.0f, 32.0f}, {0.0f, -72.0f}));
    Button ok = button(box, "Ok", at({0.5f, 0.0f}, {260.0f, 90.0f}, {0.0f, 66.0f}), colour::orange);
    ok.ui->onClick.bind<&UnsufficentCoinsMenu::OnButtonClick>(handler);
    label(ok.face, "Text", "OK", 42.0f, colour::white, fill());
    return panel;
}

}  // namespace

// The two panels refer to each other: the second takes the store panel when it is built, and the
// store gets its link back afterwards.
ShopPanels buildStorePanel(GameObject* canvasRoot, MainMenuScreens* menu) {
    ShopPanels out;
    out.storePanel = buildStore(canvasRoot, menu, &out.store);
    out.storeNoCoins = buildStoreNoCoins(canvasRoot, out.storePanel);
    out.store->unSufficentCoinsParent = out.storeNoCoins;
    return out;
}

// Builds the store and roster panels, then gives the menu its references if there is a menu.
// buildRosterPanels adds its panels to the same `out`.
ShopPanels buildShopPanels(GameObject* canvasRoot, MainMenuScreens* menu) {
    ShopPanels out = buildStorePanel(canvasRoot, menu);
    buildRosterPanels(canvasRoot, menu, out);
    if (menu) {
        menu->StoreMenuParent = out.storePanel;
        menu->UnSufficentCoinsMenuParent = out.storeNoCoins;
        menu->PlayerSelectParent = out.rosterPanel;
        menu->UnSufficentCoinsForPlayerSelect = out.rosterNoCoins;
    }
    // Hidden only after all the wiring is done. Panels that were not built are null and are
    // skipped.
    for (GameObject* p : {out.storePanel, out.storeNoCoins, out.rosterPanel, out.rosterNoCoins, out.popUpPanel})
        if (p) p->setActive(false);
    return out;
}

// ---- the coin readout ------------------------------------------------------------------------

void SavedCoinsLabel::OnEnable() {
    // Drops the cached total, so the label is written on each enable even if the saved number
    // equals the one last shown.
    mValid = false;
    refresh();
}

// Polls the saved total, so a purchase shows in the same readout without any call from the store.
void SavedCoinsLabel::LateUpdate() { refresh(); }

void SavedCoinsLabel::refresh() {
    const int coins = Saved::get(Keys::TotalCoins);
    // The text is set only on a change. mValid covers the first pass, when a total equal to
    // mShown's initial value would otherwise never be written.
    if (mValid && coins == mShown) return;
    mShown = coins;
    mValid = true;
    if (text) text->setNumber(coins);
}

}  // namespace content
