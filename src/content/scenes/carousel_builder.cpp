#include "content/scenes/carousel_builder.h"

#include <cmath>
#include <string>

#include "common/menu_state.h"
#include "common/run_types.h"
#include "common/sound_controller.h"
#include "content/art/cat_coat.h"
#include "content/art/cat_meshes.h"
#include "content/art/cat_poser.h"
#include "content/art/cat_rig.h"
#include "content/art/diorama_art.h"
#include "content/art/pickup_spinner.h"
#include "content/scenes/front_ui.h"
#include "content/scenes/menu_widgets.h"
#include "content/scenes/shop_panels.h"
#include "content/templates/cat_animator_controller.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_label.h"
#include "progress/playerselection.h"
#include "run/game_controller.h"
#include "screens/main_menu_screens.h"
#include "screens/select_scene.h"

namespace content {
namespace {

using eng::GameObject;
using front_ui::at;
using front_ui::fill;
using glm::vec2;
using glm::vec3;
using glm::vec4;

constexpr int kCats = Playerselection::kCatCount;
static_assert(kCats == diorama_art::kLastDiorama + 1, "one small world per cat of the roster");
static_assert(kCats == kCatBreedCount, "one coat per cat of the roster");
// The cats face the camera, as the runners stand in the menu.
constexpr float kCatYaw = 90.0f;
// The arrow buttons' side, canvas units: a comfortable thumb target.
constexpr float kArrowSize = 96.0f;

GameState runState() { return GameController::Static ? GameController::Static->currentGameState : GameState::SelectPlayer; }

GameObject* part(const char* name, eng::Transform* parent, vec3 position, eng::MeshId mesh) {
    GameObject* o = GameObject::create(name, parent);
    o->transform()->setLocalPosition(position);
    if (mesh != 0) o->addComponent<eng::MeshRenderer>(eng::MeshRendererDef{.mesh = mesh});
    return o;
}

// The runner's model without the runner: the same parts, poser and idle, and nothing to collide.
GameObject* lookAlike(int breed, eng::Transform* parent, vec3 spot) {
    const CatCoat& coat = catCoats()[static_cast<std::size_t>(breed)];
    const CatPartMeshes m = catPartMeshes(breed);
    GameObject* root = GameObject::create("Preview" + std::to_string(breed), parent);
    root->transform()->setPosition(spot);
    root->transform()->setEulerAngles({0.0f, kCatYaw, 0.0f});
    eng::Animator* animator = root->addComponent<eng::Animator>(catAnimatorController());
    GameObject* model = part("Model", root->transform(), CatRig::kModel, 0);
    model->transform()->setLocalScale(vec3(coat.size));
    GameObject* spin = part("Spin", model->transform(), CatRig::kSpin, 0);
    GameObject* body = part("Body", spin->transform(), vec3(0.0f), m.body);
    eng::Transform* bt = body->transform();
    GameObject* head = part("Head", bt, CatRig::kNeck, m.head);
    auto* poser = root->addComponent<CatPoser>();
    poser->animator = animator;
    poser->spin = spin->transform();
    poser->body = bt;
    poser->head = head->transform();
    poser->earLeft = part("EarLeft", head->transform(), CatRig::kEarLeft, m.ear)->transform();
    poser->earRight = part("EarRight", head->transform(), CatRig::kEarRight, m.ear)->transform();
    poser->tail = part("Tail", bt, CatRig::kTailBase, m.tail)->transform();
    poser->legs = {part("LegFrontLeft", bt, CatRig::kFrontLeft, m.frontLeg)->transform(),
                   part("LegFrontRight", bt, CatRig::kFrontRight, m.frontLeg)->transform(),
                   part("LegBackLeft", bt, CatRig::kBackLeft, m.backLeg)->transform(),
                   part("LegBackRight", bt, CatRig::kBackRight, m.backLeg)->transform()};
    return root;
}

// A present that asks for a rewarded video when tapped: tagged "VideoGift", with a solid box
// for the tap's ray. Hidden until the menu has a video to offer.
GameObject* gift(eng::Transform* parent, vec3 ground) {
    GameObject* g = GameObject::create("VideoGift", parent);
    g->setTag("VideoGift");
    g->transform()->setPosition(ground);
    g->addComponent<eng::BoxCollider>(eng::BoxColliderDef{.center = {0.0f, 0.4f, 0.0f}, .size = {0.8f, 0.8f, 0.8f}});
    GameObject* model = part("Model", g->transform(), {0.0f, 0.08f, 0.0f}, diorama_art::giftMesh());
    auto* spinner = g->addComponent<PickupSpinner>();
    spinner->model = model->transform();
    spinner->degreesPerSecond = 50.0f;
    spinner->bobHeight = 0.06f;
    g->setActive(false);
    return g;
}

void click() {
    if (SoundController::Static) SoundController::Static->playSoundFromName("Click");
}

}  // namespace

vec3 carouselSpot(vec3 firstSpot, vec3 forward, int index) { return firstSpot + forward * (kCarouselStep * static_cast<float>(index)); }

void CarouselCats::LateUpdate() {
    if (runState() != GameState::SelectPlayer) {
        // The run has begun: the look-alikes would stand about on the road, so they go.
        if (!mRunStarted)
            for (GameObject* p : previews)
                if (p) p->setActive(false);
        mRunStarted = true;
        return;
    }
    const int current = GameData::CurrentScenePlayer;
    // The roster hides the menu's cats to stand its own in their place: no look-alike beside it.
    const bool menuCats = !playersParent || playersParent->activeSelf();
    if (current == mShown && menuCats == mMenuCats) return;
    mShown = current;
    mMenuCats = menuCats;
    for (std::size_t k = 0; k < previews.size(); ++k) {
        const bool runs = static_cast<int>(k) == current;
        if (k < players.size() && players[k]) players[k]->setActive(runs);
        if (previews[k]) previews[k]->setActive(!runs && menuCats);
    }
}

void CarouselOverlay::OnButtonClick(std::string_view buttonName) {
    if (!scene) return;
    if (buttonName == "LeftBtn") {
        scene->PreviousScene();
        click();
    } else if (buttonName == "RightBtn") {
        scene->NextScene();
        click();
    } else if (buttonName == "Pets") {
        // The roster, on the cat the player was looking at (its price and the buy button).
        if (!menu) return;
        Playerselection* roster = menu->PlayerSelectParent ? menu->PlayerSelectParent->getComponent<Playerselection>() : nullptr;
        if (roster) roster->openOnCat(scene->currentChapter - 1);
        menu->OnButtunClick("Pets");
    }
}

void CarouselOverlay::LateUpdate() {
    const bool mainMenuUp = !menu || !menu->MainMenuParent || menu->MainMenuParent->activeInHierarchy();
    const bool show = scene && MenuShared::currentScreen == MenuScreens::MainMenu && runState() == GameState::SelectPlayer && mainMenuUp;
    if (panel && panel->activeSelf() != show) panel->setActive(show);
    if (!show) {
        mShown = false;
        return;
    }
    // Ownership can change in the roster while this is hidden; look again when it comes back.
    if (!mShown || scene->currentChapter != mChapter) showStop(scene->currentChapter);
    mShown = true;
}

void CarouselOverlay::showStop(int chapter) {
    mChapter = chapter;
    const int cat = chapter - 1;
    // The roster's own table: the names and prices the player buys by.
    const bool known = Playerselection::validIndex(cat);
    if (nameText) nameText->setText(known ? Playerselection::Roster[static_cast<std::size_t>(cat)].name : std::string_view{});
    const bool owned = SelectScene::isCatOwned(cat);
    if (buyRow) buyRow->setActive(!owned);
    if (priceText) priceText->setNumber(known ? Playerselection::Roster[static_cast<std::size_t>(cat)].price : 0);
    for (std::size_t i = 0; i < dots.size(); ++i)
        if (dots[i]) {
            const bool here = static_cast<int>(i) == cat;
            dots[i]->colour = here ? front_ui::colour::gold : vec4(1.0f, 1.0f, 1.0f, 0.45f);
            dots[i]->transform()->setLocalScale(vec3(here ? 1.35f : 1.0f));
        }
}

SelectScene* buildCarousel(const CarouselDef& def) {
    if (!def.rig) return nullptr;
    eng::Transform* rig = def.rig->transform();
    const vec3 forward = rig->forward();
    const vec3 right = rig->right();
    const float yaw = glm::degrees(std::atan2(forward.x, forward.z));

    GameObject* stops = GameObject::create("CarouselStops");
    auto* cats = stops->addComponent<CarouselCats>();
    std::vector<GameObject*> chapters;
    std::vector<GameObject*> gifts;
    for (int k = 0; k < kCats; ++k) {
        const vec3 spot = carouselSpot(def.firstSpot, forward, k);
        const vec3 ground{spot.x, spot.y + CatRig::kModel.y, spot.z};
        GameObject* stop = GameObject::create("Stop" + std::to_string(k + 1), stops->transform());
        stop->transform()->setPosition(ground);
        stop->transform()->setEulerAngles({0.0f, yaw, 0.0f});
        // The first cat's stop is the street itself.
        if (k >= diorama_art::kFirstDiorama)
            stop->addComponent<eng::MeshRenderer>(eng::MeshRendererDef{.mesh = diorama_art::dioramaMesh(k)});
        cats->previews.push_back(lookAlike(k, stop->transform(), spot));
        // Beside the cat, on the camera's right; in the street off the road, past the left lane.
        const vec3 giftAt = k == 0 ? ground + forward * 3.3f + right * 1.6f : ground + forward * 0.3f + right * 1.75f;
        gifts.push_back(gift(stop->transform(), giftAt));
        chapters.push_back(stop);
    }
    cats->playersParent = def.playersParent;
    if (def.playersParent)
        for (eng::Transform* t : def.playersParent->transform()->children()) cats->players.push_back(t->gameObject());
    if (def.menu) def.menu->VideoGift = gifts;

    auto* scene = def.rig->addComponent<SelectScene>();
    scene->totalChapter = kCats;
    scene->betweenDistance = kCarouselStep;
    scene->Chapters = chapters;

    // The overlay: arrows at the sides, the name plate and the stop dots under the title, above
    // the cat. Landscape has room for the arrows inside the menu's side column; a portrait phone
    // has not, so there they sit at the very edges under that column, clear of the cat and the
    // play button, where a thumb finds them.
    // Sorted just under the menu layer (10).
    GameObject* holder = front_ui::canvas("CarouselCanvas", 9);
    auto* overlay = holder->addComponent<CarouselOverlay>();
    overlay->scene = scene;
    overlay->menu = def.menu;
    GameObject* panel = front_ui::node("CarouselPanel", holder, fill());
    overlay->panel = panel;

    const auto arrow = [&](const char* name, vec2 anchor, float side, std::string_view icon) {
        const vec2 size{kArrowSize, kArrowSize};
        front_ui::Button b = front_ui::button(panel, name, at(anchor, size, {side * 190.0f, -10.0f}), front_ui::colour::blue, true);
        menu::placeByAspect(b.root, at(anchor, size, {side * 190.0f, -10.0f}),
                            at(anchor, size, {side * (menu::kMargin + kArrowSize * 0.5f), -210.0f}));
        front_ui::image(b.face, "Icon", icon, front_ui::colour::white, at({0.5f, 0.5f}, {60.0f, 60.0f}, {0.0f, 0.0f}));
        front_ui::onClick<&CarouselOverlay::OnButtonClick>(b, overlay);
        return b.root;
    };
    scene->LeftBtn = arrow("LeftBtn", {0.0f, 0.5f}, 1.0f, "arrow_left");
    scene->RightBtn = arrow("RightBtn", {1.0f, 0.5f}, -1.0f, "arrow_right");

    GameObject* plate = front_ui::pill(panel, "NamePlate", at({0.5f, 0.5f}, {440.0f, 64.0f}, {0.0f, 112.0f}));
    overlay->nameText = front_ui::title(plate, "Name", "", 36.0f, front_ui::colour::white, fill({16.0f, 0.0f}));
    GameObject* dots = front_ui::node("Dots", plate, at({0.5f, 0.0f}, {kCats * 26.0f, 20.0f}, {0.0f, -22.0f}));
    for (int k = 0; k < kCats; ++k)
        overlay->dots.push_back(front_ui::image(dots, "Dot", "circle", vec4(1.0f), at({0.0f, 0.5f}, {13.0f, 13.0f}, {13.0f + 26.0f * static_cast<float>(k), 0.0f})));

    // For a cat still to buy: its price, and the way to the roster where it is bought.
    GameObject* buy = front_ui::pill(panel, "BuyRow", at({0.5f, 0.5f}, {360.0f, 76.0f}, {0.0f, 16.0f}));
    overlay->buyRow = buy;
    front_ui::image(buy, "Lock", "padlock", front_ui::colour::soft, at({0.0f, 0.5f}, {44.0f, 44.0f}, {36.0f, 2.0f}));
    front_ui::image(buy, "Coin", "coin", front_ui::colour::white, at({0.0f, 0.5f}, {40.0f, 40.0f}, {86.0f, 0.0f}));
    overlay->priceText = front_ui::label(buy, "Price", "0", 34.0f, front_ui::colour::gold, at({0.0f, 0.5f}, {120.0f, 50.0f}, {170.0f, 0.0f}),
                                         eng::TextAlign::MiddleLeft);
    front_ui::Button get = front_ui::button(buy, "Pets", at({1.0f, 0.5f}, {120.0f, 60.0f}, {-70.0f, 0.0f}), front_ui::colour::green);
    front_ui::label(get.face, "Text", "GET", 32.0f, front_ui::colour::white, fill());
    front_ui::onClick<&CarouselOverlay::OnButtonClick>(get, overlay);
    // The roster's cats stand at the stop the camera looks at.
    if (GameObject* rosterPanel = def.menu ? def.menu->PlayerSelectParent : nullptr)
        if (auto* stage = rosterPanel->getComponent<RosterStage>()) stage->carousel = scene;
    panel->setActive(false);
    return scene;
}

}  // namespace content
