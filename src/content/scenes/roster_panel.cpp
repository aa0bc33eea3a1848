// The cat roster: the shown cat stands in the 3D world between the arrows, its name card above
// it (name, price, padlock, "selected" ribbon) with a row of page dots (one per cat, tap to jump),
// the buy or select button below; plus the purchase confirmation and the not-enough-coins panel.
#include <cmath>
#include <numbers>
#include <string>

#include "common/run_types.h"
#include "content/art/cat_coat.h"
#include "content/art/cat_meshes.h"
#include "content/art/cat_poser.h"
#include "content/art/cat_rig.h"
#include "content/scenes/shop_panels.h"
#include "content/scenes/shop_widgets.h"
#include "content/scenes/ui_motion.h"
#include "content/templates/cat_animator_controller.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_label.h"
#include "progress/buy_pop_up.h"
#include "progress/playerselection.h"
#include "progress/show_current_player.h"
#include "progress/unsufficent_coins_panels.h"
#include "screens/main_menu_screens.h"
#include "screens/select_scene.h"

namespace content {
namespace {

using eng::GameObject;
using eng::TextAlign;
using glm::vec2;
using glm::vec3;
using glm::vec4;
using namespace shop;

// The cat stands about a third of the way up the screen in either orientation, and the arrows
// beside it. The name card sits between the title and the cat's ears: its anchor and offset put
// it under the title in a landscape window and clear of the larger cat of a portrait phone.
constexpr vec2 kStage{0.5f, 0.33f};
// Distance from the screen's centre line to the centre of each arrow. The arrows are 96 wide, so
// 202 units stay free on either side for the cat.
constexpr float kArrowX = 250.0f;
constexpr vec2 kCardAnchor{0.5f, 0.52f};
constexpr float kCardY = 115.0f;
// The tap area of a dot is 54 wide, so neighbours stand 4 units apart. A smaller step would make
// the tap areas overlap.
constexpr float kDotStep = 58.0f;
// The dots add 12 to this for their tap area, which gives small dots a little more room under a
// finger.
constexpr float kDotSize = 42.0f;

// A mesh of 0 makes a bare joint with no renderer, as used for the model and spin nodes, which
// exist to be scaled or turned. The position is local to the parent joint.
GameObject* part(const char* name, eng::Transform* parent, vec3 position, eng::MeshId mesh) {
    GameObject* o = GameObject::create(name, parent);
    o->transform()->setLocalPosition(position);
    if (mesh != 0) o->addComponent<eng::MeshRenderer>(eng::MeshRendererDef{.mesh = mesh});
    return o;
}

// A cat to look at: the runner's jointed model and its standing pose, without the runner.
GameObject* buildShowCat(int breed, eng::Transform* parent) {
    // The breed indexes the coat table without a check, so it must be from 0 up to kCatCount - 1,
    // as in the loop of buildRoster. The joints nest as cat, Model, Spin, Body; the head, tail and
    // legs hang on the body and the ears on the head, so turning a joint carries what hangs on it.
    const CatCoat& coat = catCoats()[static_cast<std::size_t>(breed)];
    const CatPartMeshes m = catPartMeshes(breed);
    GameObject* cat = GameObject::create("RosterCat" + std::to_string(breed), parent);
    auto* animator = cat->addComponent<eng::Animator>(catAnimatorController());
    GameObject* model = part("Model", cat->transform(), CatRig::kModel, 0);
    // One uniform scale on the model node gives the breed its size, so the joint offsets below it
    // can be the same for all breeds.
    model->transform()->setLocalScale(vec3(coat.size));
    GameObject* spin = part("Spin", model->transform(), CatRig::kSpin, 0);
    eng::Transform* body = part("Body", spin->transform(), vec3(0.0f), m.body)->transform();
    GameObject* head = part("Head", body, CatRig::kNeck, m.head);
    // The poser moves the joints, so it needs a pointer to each of them; the animator tells it
    // which pose is playing.
    auto* poser = cat->addComponent<CatPoser>();
    poser->animator = animator;
    poser->spin = spin->transform();
    poser->body = body;
    poser->head = head->transform();
    // Both ears share one mesh and differ just in where they are attached; each pair of legs does
    // the same.
    poser->earLeft = part("EarLeft", head->transform(), CatRig::kEarLeft, m.ear)->transform();
    poser->earRight = part("EarRight", head->transform(), CatRig::kEarRight, m.ear)->transform();
    poser->tail = part("Tail", body, CatRig::kTailBase, m.tail)->transform();
    // A plain list in which position says which leg is which: front left, front right, back left,
    // back right. Keep this order.
    poser->legs = {part("LegFrontLeft", body, CatRig::kFrontLeft, m.frontLeg)->transform(),
                   part("LegFrontRight", body, CatRig::kFrontRight, m.frontLeg)->transform(),
                   part("LegBackLeft", body, CatRig::kBackLeft, m.backLeg)->transform(),
                   part("LegBackRight", body, CatRig::kBackRight, m.backLeg)->transform()};
    // Hidden on its own as well as through the RosterCats parent, so switching the parent on does
    // not bring out the whole roster standing in one spot.
    cat->setActive(false);
    return cat;
}

// Builds the browsing screen and wires three components on its root: Playerselection holds the
// choice and the buying, RosterStage places the cats and keeps the marks up to date, and
// RosterBrowse passes on the arrows. Fills out.roster and out.rosterCats, which the later builders
// and the caller use.
GameObject* buildRoster(GameObject* root, MainMenuScreens* menu, ShopPanels& out) {
    GameObject* panel = node("PlayerSelection", root, fill());
    auto* roster = panel->addComponent<Playerselection>();
    auto* stage = panel->addComponent<RosterStage>();
    auto* browse = panel->addComponent<RosterBrowse>();
    out.roster = roster;
    browse->roster = roster;
    stage->roster = roster;
    stage->menu = menu;
    roster->PlayerSelectionMenu = panel;
    // The menu's own roots may still be null at this point; RosterStage::Awake fills in what is
    // missing.
    if (menu) {
        roster->MainMenuParent = menu->MainMenuParent;
        roster->PlayersParent = menu->PlayersParent;
    }
    // Looked up once while building, so the tagged camera has to exist by now; without one
    // playerCamera is left as it was.
    if (GameObject* camera = GameObject::findWithTag("MainCamera")) roster->playerCamera = camera->transform();

    // The models, in the world where the menu's cat stands.
    out.rosterCats = GameObject::create("RosterCats");
    // The cats have no parent in the canvas, so hiding the panel does not hide them. RosterStage
    // switches this object on and off together with the panel.
    out.rosterCats->setActive(false);
    stage->cats = out.rosterCats;
    // Added in roster order, so a cat's place in the list is the index used by Roster, the dots
    // and PlayerIndex.
    for (int i = 0; i < Playerselection::kCatCount; ++i)
        roster->PlayerMeshObjs.push_back(buildShowCat(i, out.rosterCats->transform()));

    // Top bar: back, title, coins.
    Button back = button(panel, "BackMainPanel", at({0.0f, 1.0f}, {88.0f, 88.0f}, {24.0f, -24.0f}, {0.0f, 1.0f}),
                         colour::blue, true);
    // The button's name travels with the click, which is how one handler can tell back, buy and
    // select apart.
    back.ui->onClick.bind<&Playerselection::OnButtonClick>(roster);
    image(back.face, "Icon", "arrow_left", colour::white, at({0.5f, 0.5f}, {46.0f, 46.0f}, {-2.0f, 0.0f}));
    title(panel, "Title", "PETS", 54.0f, colour::gold, at({0.5f, 1.0f}, {300.0f, 70.0f}, {0.0f, -66.0f}));
    auto* coins = panel->addComponent<SavedCoinsLabel>();
    // The pill's label is handed to a component on the panel, so the balance is kept current there
    // and not by the builder.
    coins->text = coinPill(panel, "Coins", at({1.0f, 1.0f}, {200.0f, 62.0f}, {-24.0f, -36.0f}, {1.0f, 1.0f}), 32.0f);

    // The name card: name, price, padlock, the "selected" ribbon on its top edge, and one dot per
    // cat in its coat's colour (a tap shows that cat).
    GameObject* info = pill(panel, "NameCard", at(kCardAnchor, {560.0f, 196.0f}, {0.0f, kCardY}), {0.1f, 0.13f, 0.27f, 0.86f});
    image(info, "Edge", "panel_outline", colour::cardEdge, fill(), true);
    // Name and price start with the first cat's, so the card has sensible text before a cat is
    // chosen.
    roster->PlayerNameText = label(info, "Name", Playerselection::Roster[0].name, 42.0f, colour::white,
                                   at({0.5f, 0.5f}, {460.0f, 56.0f}, {0.0f, 56.0f}));
    GameObject* priceRow = node("Price", info, at({0.5f, 0.5f}, {240.0f, 48.0f}, {0.0f, 4.0f}));
    // Kept apart from the price text, so refreshMarks can hide the coin for a price of 0 and leave
    // the text standing.
    stage->priceCoin = image(priceRow, "Coin", "coin", colour::white, at({0.0f, 0.5f}, {40.0f, 40.0f}, {44.0f, 0.0f}))->gameObject();
    roster->PlayerPriceDisplayText = label(priceRow, "Text", Playerselection::Roster[0].priceLabel, 34.0f, colour::gold,
                                           at({0.0f, 0.5f}, {170.0f, 48.0f}, {74.0f, 0.0f}, {0.0f, 0.5f}), TextAlign::MiddleLeft);
    GameObject* lock = node("Lock", info, at({0.0f, 1.0f}, {58.0f, 58.0f}, {46.0f, -50.0f}));
    image(lock, "Disc", "circle", {0.0f, 0.0f, 0.05f, 0.45f}, fill());
    image(lock, "Icon", "padlock", colour::white, fill({10.0f, 10.0f}));
    // Shows whether the cat on stage is still to buy; the small padlocks on the dots say the same
    // for the others.
    stage->cardLock = lock;

    // Wide enough for seven steps, 7 * 58 = 406 units. The seven is written out, so a different
    // number of cats needs this width changed too, or the row sits off centre.
    GameObject* dots = node("Dots", info, at({0.5f, 0.0f}, {kDotStep * 7.0f, kDotSize + 12.0f}, {0.0f, 42.0f}));
    for (int i = 0; i < Playerselection::kCatCount; ++i) {
        // Dot names count from 1, and SelectCat gets this name as its argument. RosterBrowse adds
        // 1 to the index for the same reason.
        const std::string name = std::to_string(i + 1);
        // The centre of the dot's step, measured from the row's left edge: the first dot is at 29,
        // the third at 58 * 2.5 = 145.
        const vec2 spot{kDotStep * (static_cast<float>(i) + 0.5f), 0.0f};
        GameObject* dot = node(name.c_str(), dots, at({0.0f, 0.5f}, {kDotSize + 12.0f, kDotSize + 12.0f}, spot));
        auto* dotButton = dot->addComponent<eng::UiButton>();
        dotButton->onClick.bind<&Playerselection::SelectCat>(roster);
        // The white disc fills the whole 54 unit dot and is made first, so the rim and coat cover
        // its middle and it shows as a ring 5 units wide around the current cat.
        GameObject* ring = image(dot, "Ring", "circle", colour::white, fill())->gameObject();
        image(dot, "Rim", "circle", {0.0f, 0.0f, 0.05f, 0.5f}, fill({5.0f, 5.0f}));
        // Takes the coat's colour but sets the alpha to 1 below, so the dot is opaque whatever the
        // coat's own alpha is.
        const vec4 fur = catCoats()[static_cast<std::size_t>(i)].fur;
        image(dot, "Coat", "circle", {fur.r, fur.g, fur.b, 1.0f}, fill({8.0f, 8.0f}));
        GameObject* padlock = image(dot, "Lock", "padlock", {1.0f, 1.0f, 1.0f, 0.9f}, fill({15.0f, 15.0f}))->gameObject();
        ring->setActive(false);
        auto* look = dot->addComponent<ButtonPressLook>();
        look->button = dotButton;
        look->focusRing = addFocusRing(dot, true);
        // Stored by the cat's index, which lets refreshMarks find the ring and padlock of a cat
        // without searching.
        stage->dotRings[static_cast<std::size_t>(i)] = ring;
        stage->dotLocks[static_cast<std::size_t>(i)] = padlock;
    }

    GameObject* ribbon = pill(info, "SelectedSprite", at({0.5f, 1.0f}, {216.0f, 44.0f}, {0.0f, 2.0f}), colour::green);
    image(ribbon, "Tick", "tick", colour::white, at({0.0f, 0.5f}, {30.0f, 30.0f}, {28.0f, 0.0f}));
    label(ribbon, "Text", "SELECTED", 24.0f, colour::white, at({0.5f, 0.5f}, {150.0f, 40.0f}, {14.0f, 0.0f}));
    // Hidden at the start; Playerselection gets the object below and so can show it for the chosen
    // cat.
    ribbon->setActive(false);
    roster->SelectedSprite = ribbon;

    // The arrows either side of the cat.
    Button previous = button(panel, "Previous", at(kStage, {96.0f, 96.0f}, {-kArrowX, 0.0f}), colour::orange, true);
    // The arrows go through RosterBrowse and not straight to Playerselection, because a step must
    // also end in SelectCat, just as a tap on a dot does.
    previous.ui->onClick.bind<&RosterBrowse::OnButtonClick>(browse);
    image(previous.face, "Icon", "arrow_left", colour::white, at({0.5f, 0.5f}, {52.0f, 52.0f}, {-3.0f, 0.0f}));
    Button next = button(panel, "Next", at(kStage, {96.0f, 96.0f}, {kArrowX, 0.0f}), colour::orange, true);
    next.ui->onClick.bind<&RosterBrowse::OnButtonClick>(browse);
    image(next.face, "Icon", "arrow_right", colour::white, at({0.5f, 0.5f}, {52.0f, 52.0f}, {3.0f, 0.0f}));

    // Buy or select, under the cat's feet.
    Button buy = button(panel, "Buy", at({0.5f, 0.0f}, {300.0f, 96.0f}, {0.0f, 76.0f}), colour::green);
    // Buy and Select lie on exactly the same spot, so no more than one of them should be on at a
    // time. Buy starts hidden.
    buy.ui->onClick.bind<&Playerselection::OnButtonClick>(roster);
    image(buy.face, "Coin", "coin", colour::white, at({0.0f, 0.5f}, {52.0f, 52.0f}, {58.0f, 3.0f}));
    label(buy.face, "Text", "BUY", 44.0f, colour::white, at({0.5f, 0.5f}, {180.0f, 60.0f}, {26.0f, 3.0f}));
    Button select = button(panel, "Select", at({0.5f, 0.0f}, {300.0f, 96.0f}, {0.0f, 76.0f}), colour::blue);
    select.ui->onClick.bind<&Playerselection::OnButtonClick>(roster);
    image(select.face, "Tick", "tick", colour::white, at({0.0f, 0.5f}, {46.0f, 46.0f}, {56.0f, 3.0f}));
    label(select.face, "Text", "SELECT", 42.0f, colour::white, at({0.5f, 0.5f}, {200.0f, 60.0f}, {26.0f, 3.0f}));
    // This object has three users: Playerselection, the purchase question, which copies the
    // pointer, and RosterStage, which watches whether it is shown to notice a purchase.
    roster->buyButton = buy.root;
    roster->playButton = select.root;
    buy.root->setActive(false);
    return panel;
}

// Needs the finished roster panel, which it keeps as the follow-up of the message.
GameObject* buildRosterNoCoins(GameObject* root, MainMenuScreens* menu, GameObject* rosterPanel) {
    GameObject* panel = modal(root, "UnsufficentCoinsForPlayerselection");
    auto* handler = panel->addComponent<UnsufficentCoinsForPlayerselection>();
    handler->UnsufficentCoinsForPlayerselectionMenu = panel;
    handler->followUp = rosterPanel;
    GameObject* box = card(panel, "Card", {600.0f, 440.0f});
    title(box, "Title", "NOT ENOUGH COINS", 38.0f, colour::gold, at({0.5f, 1.0f}, {440.0f, 60.0f}, {-22.0f, -54.0f}));
    image(box, "Coin", "coin", colour::white, at({0.5f, 0.5f}, {112.0f, 112.0f}, {0.0f, 50.0f}));
    image(box, "NoMark", "cross", {0.9f, 0.22f, 0.2f, 0.92f}, at({0.5f, 0.5f}, {64.0f, 64.0f}, {44.0f, 14.0f}));
    label(box, "Why", "Collect coins on your runs and finish", 24.0f, colour::soft,
          at({0.5f, 0.5f}, {520.0f, 32.0f}, {0.0f, -40.0f}));
    label(box, "Why2", "missions to bring this cat home.", 24.0f, colour::soft, at({0.5f, 0.5f}, {520.0f, 32.0f}, {0.0f, -72.0f}));
    Button ok = button(box, "ok", at({0.5f, 0.0f}, {260.0f, 90.0f}, {0.0f, 66.0f}), colour::orange);
    // The two ways out report to different places: "ok" to the handler on this panel, the corner
    // cross to the menu flow under its own long name.
    ok.ui->onClick.bind<&UnsufficentCoinsForPlayerselection::OnButtonClick>(handler);
    label(ok.face, "Text", "OK", 42.0f, colour::white, fill());
    Button close = button(box, "CloseUnSufficentCoinsPlayerselectPanel",
                          at({1.0f, 1.0f}, {68.0f, 68.0f}, {-18.0f, -18.0f}, {1.0f, 1.0f}), colour::red, true);
    close.ui->onClick.bind<&MainMenuScreens::OnButtunClick>(menu);
    image(close.face, "Icon", "cross", colour::white, at({0.5f, 0.5f}, {36.0f, 36.0f}, {0.0f, 0.0f}));
    return panel;
}

// Reads the roster, its panel and its buy and select buttons from `out`, so buildRoster must have
// run and its result must have been stored there.
GameObject* buildPopUp(GameObject* root, ShopPanels& out) {
    GameObject* panel = modal(root, "buyPopUP");
    auto* popUp = panel->addComponent<buyPopUP>();
    auto* look = panel->addComponent<BuyPopUpLook>();
    out.popUp = popUp;
    popUp->buyPopUpMenuParent = panel;
    popUp->PlayerSelectionMenuParent = out.rosterPanel;
    popUp->roster = out.roster;
    popUp->SelectBtn = out.roster->playButton;
    popUp->BuyBtn = out.roster->buyButton;
    // The link goes both ways: the question knows the roster whose cat it sells, and the roster
    // knows the panel it has to open.
    out.roster->buyPopUpMenuParent = panel;

    GameObject* box = card(panel, "Card", {540.0f, 400.0f});
    title(box, "Title", "BUY THIS CAT?", 42.0f, colour::gold, at({0.5f, 1.0f}, {480.0f, 60.0f}, {0.0f, -54.0f}));
    // The name and price are written by BuyPopUpLook when the question opens, since they depend on
    // the cat shown at that moment.
    look->question = label(box, "Name", "", 36.0f, colour::white, at({0.5f, 1.0f}, {480.0f, 50.0f}, {0.0f, -126.0f}));
    look->price = coinPill(box, "Price", at({0.5f, 0.5f}, {220.0f, 64.0f}, {0.0f, 0.0f}), 36.0f);
    // The centres are 232 apart and the buttons 200 wide, leaving 32 units between NO and YES. The
    // names are what buyPopUP receives on a click.
    Button no = button(box, "NO", at({0.5f, 0.0f}, {200.0f, 90.0f}, {-116.0f, 72.0f}), colour::red);
    no.ui->onClick.bind<&buyPopUP::OnButtonClick>(popUp);
    label(no.face, "Text", "NO", 42.0f, colour::white, fill());
    Button yes = button(box, "YES", at({0.5f, 0.0f}, {200.0f, 90.0f}, {116.0f, 72.0f}), colour::green);
    yes.ui->onClick.bind<&buyPopUP::OnButtonClick>(popUp);
    label(yes.face, "Text", "YES", 42.0f, colour::white, fill());
    return panel;
}

}  // namespace

// The order matters: the roster comes first, since the message wants its panel and the question
// its buttons. The message's panel goes back to the roster afterwards, because it does not exist
// while the roster is built.
void buildRosterPanels(GameObject* canvasRoot, MainMenuScreens* menu, ShopPanels& out) {
    out.rosterPanel = buildRoster(canvasRoot, menu, out);
    out.rosterNoCoins = buildRosterNoCoins(canvasRoot, menu, out.rosterPanel);
    out.roster->UnsufficentCoinsForPlayerselection = out.rosterNoCoins;
    out.popUpPanel = buildPopUp(canvasRoot, out);
}

// ---- the roster's looks ---------------------------------------------------------------------

void RosterBrowse::OnButtonClick(std::string_view buttonName) {
    if (!roster) return;
    // The index is compared before and after, so Playerselection alone decides what an arrow does
    // at either end of the row. From index 2, a step to 3 calls SelectCat("4"), the same call as a
    // tap on the fourth dot; if the index stays put, nothing further happens.
    const int before = Playerselection::PlayerIndex;
    roster->OnButtonClick(buttonName);
    if (Playerselection::PlayerIndex != before) roster->SelectCat(std::to_string(Playerselection::PlayerIndex + 1));
}

void RosterStage::Awake() {
    // The main menu may be built after the roster; by the time the layer wakes it exists.
    if (roster && menu) {
        // Fills in what the builder found empty and leaves a root that is already set alone.
        if (!roster->MainMenuParent) roster->MainMenuParent = menu->MainMenuParent;
        if (!roster->PlayersParent) roster->PlayersParent = menu->PlayersParent;
    }
}

void RosterStage::OnEnable() {
    // Without the cats there is nothing to place, and the rest of the setup is skipped as well.
    if (!cats) return;
    // Stand at the stop the camera looks at, where that stop's menu cat stood: the carousel may
    // be at a cat still to buy, away from the one selected.
    const ShowCurrentPlayer* shown = ShowCurrentPlayer::main;
    // Chapters count from 1 and players from 0, so chapter 3 means the menu cat at index 2. With
    // no carousel, the player of the current scene is used.
    const int stop = carousel ? carousel->currentChapter - 1 : GameData::CurrentScenePlayer;
    if (GameObject* menuCat = shown ? shown->player(stop) : nullptr) {
        cats->transform()->setPosition(menuCat->transform()->position());
        // The menu cat's facing becomes the middle of the sway, so the roster cat looks the same
        // way as the one it replaces.
        mRestYaw = menuCat->transform()->eulerAngles().y;
    } else {
        // No menu cat at that stop: the cats stay where they are and sway around their present
        // facing.
        mRestYaw = cats->transform()->eulerAngles().y;
    }
    // A clock of zero puts the sine at zero, so each showing starts facing straight along the rest
    // direction and eases into the sway.
    mClock = 0.0f;
    // No cat has this index, so the next LateUpdate calls refreshMarks even if the same cat is
    // still shown.
    mIndex = -1;
    cats->setActive(true);
}

void RosterStage::OnDisable() {
    // The cats stand in the world and not under the panel, so they would stay visible after it
    // closes.
    if (cats) cats->setActive(false);
}

void RosterStage::LateUpdate() {
    // Unscaled, so the cat keeps swaying while the game clock is stopped.
    mClock += eng::Time::unscaledDeltaTime();
    if (cats) {
        // One full swing per swayPeriod: a quarter of the way through the cat is turned by
        // swayDegrees, at half it is back at rest, and at three quarters it is turned as far the
        // other way. The period must not be zero.
        const float phase = 2.0f * std::numbers::pi_v<float> * mClock / swayPeriod;
        cats->transform()->setEulerAngles({0.0f, mRestYaw + swayDegrees * std::sin(phase), 0.0f});
    }
    // Buying a cat changes who is owned but not the index, so the buy button going away serves as
    // the sign that the padlocks are out of date.
    const bool buyShown = roster && roster->buyButton && roster->buyButton->activeSelf();
    if (Playerselection::PlayerIndex != mIndex || buyShown != mBuyShown) refreshMarks();
}

void RosterStage::refreshMarks() {
    // Both values LateUpdate compares are stored first, so the marks are redrawn once per change
    // and not on each frame.
    mIndex = Playerselection::PlayerIndex;
    mBuyShown = roster && roster->buyButton && roster->buyButton->activeSelf();
    for (int i = 0; i < Playerselection::kCatCount; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        // Just the dot of the shown cat keeps its ring; the loop switches the others off, so the
        // previous one needs no separate step.
        if (dotRings[slot]) dotRings[slot]->setActive(i == mIndex);
        if (dotLocks[slot]) dotLocks[slot]->setActive(!Playerselection::isOwned(i));
    }
    if (cardLock) cardLock->setActive(!Playerselection::isOwned(mIndex));
    // The free cat's price needs no coin.
    if (priceCoin && Playerselection::validIndex(mIndex))
        priceCoin->setActive(Playerselection::Roster[static_cast<std::size_t>(mIndex)].price > 0);
}

// Runs each time the question opens and reads the choice and its cost at that moment. PlayerCost
// must be set before the panel is switched on; a later change shows up at the next opening.
void BuyPopUpLook::OnEnable() {
    const int index = Playerselection::PlayerIndex;
    if (question && Playerselection::validIndex(index)) question->setText(Playerselection::Roster[static_cast<std::size_t>(index)].name);
    if (price) price->setNumber(buyPopUP::PlayerCost);
}

}  // namespace content
