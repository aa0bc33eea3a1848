/*
 * Builds five pages that lay out the game's art for looking at: an overview, pickups, hazards,
 * creatures and icons. Each page calls setUp for a camera, theme, floor and canvas, then uses the
 * returned Gallery to place models and their captions. The Gallery itself goes away when the page
 * function ends; what stays are the objects and their components, which hold their own copies of
 * what they need. Those components do the later work each frame, spinning parts, posing models and
 * keeping captions under their models.
 */
#include "content/demo/gallery_scene.h"

#include <functional>
#include <string>
#include <vector>

#include "content/art/art_model.h"
#include "content/art/animal_art.h"
#include "content/art/breakable_art.h"
#include "content/art/dog_art.h"
#include "content/art/hazard_art.h"
#include "content/art/pickup_art.h"
#include "content/art/track_art.h"
#include "content/scenes/world_theme.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/render/render_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_label.h"

namespace content {
namespace {

using glm::vec2;
using glm::vec3;
using glm::vec4;

// Keeps a UI label under a point of the world as the camera sees it.
class WorldLabel : public eng::Component {
public:
    // A point in the world, not on the canvas.
    vec3 anchor{0.0f};
    // Not owned. Until it is set, the label stays where it is.
    eng::Canvas* canvas = nullptr;
    void LateUpdate() override {
        eng::Camera* cam = eng::Camera::main();
        if (!cam || !canvas) return;
        // Goes from world to screen to canvas units, then takes off half the canvas size, because
        // the label's position counts from the centre. On a canvas of 1280 by 720, the point (800,
        // 460) becomes (160, 100).
        const vec3 s = cam->worldToScreenPoint(anchor);
        const vec2 c = canvas->screenToCanvas({s.x, s.y}) - canvas->size() * 0.5f;
        transform()->setLocalPosition({c.x, c.y, 0.0f});
    }
};

// Turns its object about one of its own axes at a steady rate (degrees per game second).
class Turntable : public eng::Component {
public:
    float degreesPerSecond = 0.0f;
    // Should have length 1, as its length multiplies the rate: (0, 0, 2) would turn twice as fast.
    vec3 axis{0.0f, 1.0f, 0.0f};
    void Update() override { transform()->rotate(axis * degreesPerSecond * eng::Time::deltaTime()); }
};

// Poses a model every frame from a pose function of the clock.
class PoseDemo : public eng::Component {
public:
    // Held by value, because the page's own model is a local that is gone by the time the first
    // frame runs.
    art::ArtModel model;
    // The transforms of the parts, in the same order as the model's parts. They belong to the
    // object shown, so this component must be on that object or not outlive it.
    art::ArtJoints joints{};
    std::function<art::ArtPose(float)> pose;
    void LateUpdate() override {
        // An unset pose function leaves the model as it was built. The pose gets the running
        // clock, and functions that want a frozen pose simply ignore it.
        if (pose) art::applyArtPose(model, pose(eng::Time::time()), joints);
    }
};

// A short-lived helper for building a page. Both pointers refer to the scene's canvas and own
// nothing.
struct Gallery {
    eng::Canvas* canvas = nullptr;
    eng::Transform* labels = nullptr;

    // Shows a single mesh. Both versions of show switch bend off, to match the floor from setUp,
    // which has it off too.
    eng::GameObject* show(const char* name, eng::MeshId mesh, vec3 at, float yaw = 0.0f, float scale = 1.0f) {
        eng::GameObject* o = eng::GameObject::create(name);
        o->transform()->setPosition(at);
        o->transform()->setEulerAngles({0.0f, yaw, 0.0f});
        o->transform()->setLocalScale(vec3(scale));
        o->addComponent<eng::MeshRenderer>(eng::MeshRendererDef{.mesh = mesh, .bend = false});
        return o;
    }
    // Shows a model of several parts. If joints is given, it is filled with the parts' transforms,
    // replacing what an earlier call left there.
    eng::GameObject* show(const char* name, const art::ArtModel& model, vec3 at, float yaw = 0.0f,
                          art::ArtJoints* joints = nullptr) {
        eng::GameObject* o = art::createArtObject(model, name, nullptr, joints);
        o->transform()->setPosition(at);
        o->transform()->setEulerAngles({0.0f, yaw, 0.0f});
        // A model has renderers on its parts, so bend has to be cleared on all of them and not on
        // the root alone.
        std::vector<eng::MeshRenderer*> renderers;
        o->getComponentsInChildren(renderers);
        for (eng::MeshRenderer* r : renderers) r->bend = false;
        return o;
    }
    // A model whose parts a pose function moves.
    eng::GameObject* posed(const char* name, const art::ArtModel& model, vec3 at, float yaw,
                           std::function<art::ArtPose(float)> pose) {
        // The joints are collected in a local first and then copied into the component, which
        // needs them every frame after this call has returned.
        art::ArtJoints joints{};
        eng::GameObject* o = show(name, model, at, yaw, &joints);
        PoseDemo* d = o->addComponent<PoseDemo>();
        d->model = model;
        d->joints = joints;
        d->pose = std::move(pose);
        return o;
    }
    // Spins the named parts about a local axis, as the hazard behaviours will.
    void spin(const art::ArtModel& model, const art::ArtJoints& joints, std::string_view prefix, vec3 axis, float rate) {
        for (int i = 0; i < model.count; ++i) {
            // Compares just the start of the name, so "Wheel" catches every part whose name begins
            // that way. A name shorter than the prefix never matches. Part i and joint i are the
            // same part, which is what lets a name lead to a transform.
            if (std::string_view(model[i].name).substr(0, prefix.size()) != prefix) continue;
            Turntable* t = joints[static_cast<std::size_t>(i)]->gameObject()->addComponent<Turntable>();
            t->axis = axis;
            t->degreesPerSecond = rate;
        }
    }
    // Adds a caption that follows a world point. Its place on the canvas is left to WorldLabel,
    // which works it out each frame, so no position is given here.
    void label(const std::string& text, vec3 at, float size = 15.0f) {
        eng::GameObject* l = eng::GameObject::create(text, labels);
        l->addComponent<eng::RectTransform>(eng::RectTransformDef{.sizeDelta = {170, 24}});
        l->addComponent<eng::UiLabel>(eng::UiLabelDef{.text = text, .fontSize = size, .colour = {0.15f, 0.17f, 0.25f, 1.0f}});
        WorldLabel* w = l->addComponent<WorldLabel>();
        w->anchor = at;
        w->canvas = canvas;
    }
};

// Prepares an empty page and returns the Gallery to fill it with. theme is the number passed to
// applyWorldTheme, together with the new camera.
Gallery setUp(vec3 cameraAt, vec3 cameraEuler, float fov, int theme) {
    eng::GameObject* cam = eng::GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform()->setPosition(cameraAt);
    cam->transform()->setEulerAngles(cameraEuler);
    eng::Camera* camera = cam->addComponent<eng::Camera>();
    camera->fieldOfView = fov;
    applyWorldTheme(theme, camera);
    // Comes after the theme, so that fog set by a theme cannot stay on and fade the models at the
    // back.
    eng::RenderSystem::instance().frame().fog.enabled = false;

    // All pages use this one name for the floor mesh, so its size must stay the same for all of
    // them.
    const eng::MeshId floor = track_art::meshOnce(
        "gallery/floor", [] { return eng::Primitives::plane({.size = {600.0f, 600.0f}, .subdivisions = 8}); });
    eng::GameObject* f = eng::GameObject::create("Floor");
    f->addComponent<eng::MeshRenderer>(eng::MeshRendererDef{.mesh = floor, .colour = {0.86f, 0.88f, 0.9f, 1.0f}, .bend = false});
    f->transform()->setPosition({0.0f, 0.0f, 20.0f});

    Gallery g;
    eng::GameObject* canvas = eng::GameObject::create("Canvas");
    g.canvas = canvas->addComponent<eng::Canvas>();
    canvas->addComponent<eng::RectTransform>();
    g.labels = canvas->transform();
    return g;
}

void title(Gallery& g, const char* text) {
    eng::GameObject* t = eng::GameObject::create("Title", g.labels);
    t->addComponent<eng::RectTransform>(eng::RectTransformDef{
        .anchorMin = {0.5f, 1.0f}, .anchorMax = {0.5f, 1.0f}, .pivot = {0.5f, 1.0f}, .sizeDelta = {900, 50},
        .position = vec2(0.0f, -12.0f)});
    t->addComponent<eng::UiLabel>(eng::UiLabelDef{.text = text, .fontSize = 30.0f, .colour = {0.2f, 0.25f, 0.45f, 1.0f}});
}

// ---- Page 1: pickups and breakables ------------------------------------------------------------

void pickupsPage() {
    Gallery g = setUp({0.0f, 3.3f, -6.4f}, {22.0f, 0.0f, 0.0f}, 50.0f, 0);
    title(g, "PICKUPS AND BREAKABLES");
    struct Item {
        const char* name;
        eng::MeshId mesh;
    };
    const Item pickups[] = {
        {"Coin", pickup_art::coinMesh()},           {"Magnet", pickup_art::magnetMesh()},
        {"2x", pickup_art::multiplierMesh()},       {"Jet pack", pickup_art::jetPackMesh()},
        {"Bonus jet pack", pickup_art::bonusJetPackMesh()}, {"Jump shoes", pickup_art::jumpShoesMesh()},
        {"Ball pack", pickup_art::ballPackMesh()},  {"Ball", pickup_art::ballMesh()},
    };
    // Seen from a little above, as the runner's camera sees them.
    const float step = 1.3f;
    // Eight items have seven gaps, so starting 3.5 steps to the left centres the row, from -4.55
    // to 4.55. Adding an item means changing the 3.5 too.
    float x = -step * 3.5f;
    for (const Item& it : pickups) {
        g.show(it.name, it.mesh, {x, 1.5f, 2.2f}, -25.0f);
        g.label(it.name, {x, 0.85f, 2.2f});
        x += step;
    }
    // Whole, then in pieces spread apart from where they sit.
    const float z = -1.2f;
    g.show("Barrel", breakable_art::barrelMesh(), {-3.4f, 0.0f, z}, 20.0f);
    g.label("Barrel", {-3.4f, -0.2f, z});
    // Used for the barrel and then again for the pot. The second show overwrites it, so the
    // barrel's pieces must be moved before that.
    art::ArtJoints joints{};
    art::ArtModel barrel = breakable_art::brokenBarrelPieces();
    g.show("Broken barrel", barrel, {-1.5f, 0.0f, z}, 20.0f, &joints);
    for (int i = 0; i < barrel.count; ++i) {
        const vec3 p = barrel[i].position;
        // Pushes each piece away from the model's origin in proportion to where it sits: x and z
        // grow to 1.9 times, y to 1.45 times plus 0.1. A piece at (0.2, 0.4, 0) moves to (0.38,
        // 0.68, 0).
        joints[static_cast<std::size_t>(i)]->setLocalPosition(p + vec3(p.x, p.y * 0.5f, p.z) * 0.9f + vec3(0, 0.1f, 0));
    }
    // The number in the caption is typed in, while the loop follows the model's count, so a change
    // in the pieces needs an edit here. The same goes for the shards below.
    g.label("Barrel pieces (8)", {-1.5f, -0.2f, z});
    g.show("Pot", breakable_art::potMesh(), {0.9f, 0.0f, z}, 20.0f);
    g.label("Pot", {0.9f, -0.2f, z});
    art::ArtModel pot = breakable_art::brokenPotPieces();
    g.show("Broken pot", pot, {2.9f, 0.0f, z}, 20.0f, &joints);
    for (int i = 0; i < pot.count; ++i) {
        const vec3 p = pot[i].position;
        // The shards spread wider than the barrel's pieces: x and z grow to 2.6 times, y to 1.9
        // times plus 0.05, so (0.1, 0.2, 0.1) moves to (0.26, 0.43, 0.26).
        joints[static_cast<std::size_t>(i)]->setLocalPosition(p + vec3(p.x * 1.6f, p.y * 0.9f, p.z * 1.6f) + vec3(0, 0.05f, 0));
    }
    g.label("Pot shards (7)", {2.9f, -0.2f, z});
}

// ---- Page 2: moving hazards --------------------------------------------------------------------

void hazardsPage() {
    Gallery g = setUp({0.0f, 4.2f, -12.5f}, {14.0f, 0.0f, 0.0f}, 50.0f, 0);
    title(g, "MOVING HAZARDS");
    // One set of joints serves the whole page. Each show fills it afresh, so a spin has to follow
    // the show of its own model and come before the next.
    art::ArtJoints j{};
    const art::ArtModel car = hazard_art::carModel();
    g.show("Car", car, {-7.0f, 0.0f, 0.0f}, 30.0f, &j);
    // The axis is in the wheel's own space, so the wheels turn correctly although the car is shown
    // at an angle.
    g.spin(car, j, "Wheel", {0, 0, 1}, 200.0f);
    g.label("Car", {-7.0f, -0.3f, -1.0f});
    const art::ArtModel van = hazard_art::vanModel();
    g.show("Van", van, {-2.6f, 0.0f, 0.0f}, 30.0f, &j);
    g.spin(van, j, "Wheel", {0, 0, 1}, 200.0f);
    g.label("Van", {-2.6f, -0.3f, -1.0f});
    const art::ArtModel cart = hazard_art::cartModel();
    g.show("Cart", cart, {1.9f, 0.0f, 0.0f}, 30.0f, &j);
    g.spin(cart, j, "Wheel", {0, 0, 1}, 200.0f);
    g.label("Farm cart", {1.9f, -0.3f, -1.0f});
    const art::ArtModel train = hazard_art::trainCarModel();
    g.show("Train car", train, {7.4f, 0.0f, 1.5f}, 50.0f, &j);
    g.spin(train, j, "Wheel", {0, 0, 1}, 200.0f);
    g.label("Train car", {6.5f, -0.3f, -1.0f});
    const art::ArtModel rocket = hazard_art::rocketModel();
    g.show("Rocket", rocket, {-4.0f, 4.2f, 2.0f}, 60.0f, &j);
    g.label("Rocket", {-4.0f, 3.3f, 2.0f});
    // The plane standing still shows its propeller; running, the blurred disc, half see-through.
    const art::ArtModel plane = hazard_art::planeModel();
    // The indices come from the model, so they hold for both planes made from it. They are used
    // without a check, so the plane must keep parts with these two names.
    const std::size_t prop = static_cast<std::size_t>(plane.find("Propeller"));
    const std::size_t blur = static_cast<std::size_t>(plane.find("PropellerBlurred"));
    g.show("Plane", plane, {1.5f, 4.5f, 2.0f}, 35.0f, &j);
    j[blur]->gameObject()->setActive(false);
    g.label("Plane", {1.5f, 3.4f, 2.0f});
    g.show("Plane running", plane, {6.3f, 4.5f, 2.0f}, 35.0f, &j);
    j[prop]->gameObject()->setActive(false);
    j[blur]->gameObject()->getComponent<eng::MeshRenderer>()->material.colour.a = 0.5f;
    // The full name is needed here: "Propeller" alone is also the start of "PropellerBlurred" and
    // would match both parts.
    g.spin(plane, j, "PropellerBlurred", {1, 0, 0}, 1000.0f);
    g.label("Plane, propeller blurred", {6.3f, 3.4f, 2.0f});
}

// ---- Page 3: the chaser and the animals ---------------------------------------------------------

void creaturesPage() {
    Gallery g = setUp({0.0f, 3.6f, -8.6f}, {17.0f, 0.0f, 0.0f}, 50.0f, 2);
    title(g, "CHASER AND ANIMALS");
    const art::ArtModel dog = dog_art::dogModel();
    g.posed("Dog idle", dog, {-4.6f, 0.0f, 2.4f}, 145.0f, [](float c) { return dog_art::dogIdlePose(c); });
    g.label("Dog: idle", {-4.6f, -0.2f, 2.4f});
    // A fixed 0.3 in place of the clock freezes the dog in mid-stride. The two attack poses fix
    // the first argument, 0.5 for the leap and 1.0 for the hold, and pass the clock as the second.
    g.posed("Dog run", dog, {-1.5f, 0.0f, 2.4f}, 120.0f, [](float) { return dog_art::dogRunPose(0.3f); });
    g.label("Dog: run", {-1.5f, -0.2f, 2.4f});
    g.posed("Dog attack", dog, {1.6f, 0.0f, 2.4f}, 120.0f, [](float c) { return dog_art::dogAttackPose(0.5f, c); });
    g.label("Dog: attack leap", {1.6f, -0.2f, 2.4f});
    g.posed("Dog bite", dog, {4.7f, 0.0f, 2.4f}, 150.0f, [](float c) { return dog_art::dogAttackPose(1.0f, c); });
    g.label("Dog: attack hold", {4.7f, -0.2f, 2.4f});
    const float step = 1.55f;
    // Starting three steps to the left centres a row of seven; another number of animals would
    // need another start.
    float x = -step * 3.0f;
    for (int i = 0; i < animal_art::kAnimalCount; ++i) {
        const auto kind = static_cast<animal_art::Animal>(i);
        const art::ArtModel m = animal_art::animalModel(kind);
        // Every second animal walks and the others stand, so both kinds of pose are on show
        // without two rows.
        const bool walking = i % 2 == 1;
        // Captures by value, because the function is called every frame long after this turn of
        // the loop has ended.
        g.posed(animal_art::animalName(kind), m, {x, 0.0f, -1.6f}, 150.0f, [kind, m, walking](float c) {
            return animal_art::animalPose(kind, m, walking, c * 1.5f, c);
        });
        g.label(std::string(animal_art::animalName(kind)) + (walking ? " (walk)" : ""), {x, -0.2f, -1.6f});
        x += step;
    }
}

// ---- Page 4: the icons ---------------------------------------------------------------------------

eng::GameObject* uiNode(const char* name, eng::Transform* parent, vec2 at, vec2 size, vec2 anchor = {0.5f, 0.5f}) {
    // Uses one point for both anchors, which gives the box a fixed size. With the default anchor,
    // at counts from the middle of the parent, y upwards.
    eng::GameObject* o = eng::GameObject::create(name, parent);
    o->addComponent<eng::RectTransform>(
        eng::RectTransformDef{.anchorMin = anchor, .anchorMax = anchor, .sizeDelta = size, .position = at});
    return o;
}

// The defaults draw the whole sprite. Pages that layer pictures create the backing first and the
// icon after it.
void image(const char* name, eng::Transform* parent, std::string_view sprite, vec2 at, vec2 size, vec4 colour,
           eng::FillMethod fill = eng::FillMethod::None, float amount = 1.0f, bool sliced = false) {
    uiNode(name, parent, at, size)->addComponent<eng::UiImage>(
        eng::UiImageDef{.sprite = sprite, .colour = colour, .fillMethod = fill, .fillAmount = amount, .sliced = sliced});
}

void text(eng::Transform* parent, std::string_view words, vec2 at, float size, vec4 colour, vec2 box = {150, 26}) {
    uiNode("Text", parent, at, box)->addComponent<eng::UiLabel>(eng::UiLabelDef{.text = words, .fontSize = size, .colour = colour});
}

// There are seven colours, and iconGrid picks one with i % 7; keep the two numbers equal.
constexpr vec4 kTileColours[] = {{0.95f, 0.3f, 0.3f, 1.0f},  {1.0f, 0.58f, 0.15f, 1.0f}, {0.45f, 0.8f, 0.25f, 1.0f},
                                 {0.15f, 0.75f, 0.75f, 1.0f}, {0.25f, 0.5f, 0.95f, 1.0f}, {0.6f, 0.35f, 0.9f, 1.0f},
                                 {0.95f, 0.4f, 0.7f, 1.0f}};
constexpr vec4 kInk{0.2f, 0.22f, 0.35f, 1.0f};

// Icons on round coloured tiles, `columns` to a row, named underneath.
void iconGrid(eng::Transform* panel, const std::vector<const char*>& names, vec2 origin, int columns, float pitch,
              float tile) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The remainder gives the column and the quotient the row, going down. With 7 columns and
        // a pitch of 126 from (-380, 200), icon 9 is in column 2 of row 1, at (-128, 63.92). Rows
        // are 1.08 pitches apart to make room for the names.
        const vec2 at = origin + vec2(static_cast<float>(i % static_cast<std::size_t>(columns)) * pitch,
                                      -static_cast<float>(i / static_cast<std::size_t>(columns)) * pitch * 1.08f);
        const std::string_view name = names[i];
        // The coin gets a dark tile in place of its turn in the colour list, so that it stands
        // out.
        const bool gold = name == "coin";
        image("Tile", panel, "circle", at, vec2(tile), gold ? vec4(0.25f, 0.27f, 0.4f, 1.0f) : kTileColours[i % 7]);
        image(names[i], panel, name, at, vec2(tile * 0.68f), vec4(1.0f));
        // The name goes 13 below the tile's lower edge, whatever the tile's size.
        text(panel, name, at + vec2(0.0f, -tile * 0.5f - 13.0f), 14.0f, kInk);
    }
}

// Each entry is both the sprite to draw and the caption under it, so the names must match the
// sprites exactly. The list is static because a reference to it is returned and two pages use it.
const std::vector<const char*>& gameIcons() {
    static const std::vector<const char*> names = {"coin", "magnet", "2x", "jetpack", "shoe", "ball", "pause", "play",
                                                   "clock_ring", "video", "close", "share", "home", "replay", "trophy",
                                                   "new_best", "star", "tick", "lock", "settings"};
    return names;
}

// Two panels side by side: the main one covers x from -590 to 370 and the examples from 380 to
// 620, so widening either means moving the other.
void iconsPage() {
    Gallery g = setUp({0.0f, 2.0f, -6.0f}, {10.0f, 0.0f, 0.0f}, 50.0f, 1);
    title(g, "UI ICONS");
    eng::Transform* ui = g.labels;
    eng::GameObject* panel = uiNode("Panel", ui, {-110.0f, -30.0f}, {960.0f, 600.0f});
    panel->addComponent<eng::UiImage>(eng::UiImageDef{.sprite = "panel", .colour = {1.0f, 0.97f, 0.9f, 1.0f}, .sliced = true});
    image("Outline", panel->transform(), "panel_outline", {0.0f, 0.0f}, {960.0f, 600.0f}, {1.0f, 0.75f, 0.25f, 1.0f},
          eng::FillMethod::None, 1.0f, true);
    // Twenty icons in sevens make three rows. The older icons below fill exactly one row of twelve
    // at a smaller pitch.
    iconGrid(panel->transform(), gameIcons(), {-380.0f, 200.0f}, 7, 126.0f, 92.0f);
    const std::vector<const char*> older = {"heart", "cross", "plus", "padlock", "padlock_open", "sound_on", "sound_off",
                                            "music", "arrow_left", "arrow_right", "arrow_up", "arrow_down"};
    iconGrid(panel->transform(), older, {-410.0f, -250.0f}, 12, 75.0f, 50.0f);

    // The icons at work: the continue clock, a power-up bar, a coin counter, the new best badge.
    eng::GameObject* side = uiNode("Examples", ui, {500.0f, -30.0f}, {240.0f, 600.0f});
    side->addComponent<eng::UiImage>(eng::UiImageDef{.sprite = "panel", .colour = {0.22f, 0.26f, 0.45f, 0.92f}, .sliced = true});
    eng::Transform* st = side->transform();
    image("Clock back", st, "circle", {0.0f, 180.0f}, {150.0f, 150.0f}, {0.15f, 0.18f, 0.3f, 1.0f});
    // The filled disc is smaller than the ring and 8 lower, so it sits inside the clock's face. At
    // 0.65 it covers 234 of the 360 degrees.
    image("Clock fill", st, "circle", {0.0f, 172.0f}, {122.0f, 122.0f}, {1.0f, 0.55f, 0.15f, 1.0f}, eng::FillMethod::Radial360, 0.65f);
    image("Clock ring", st, "clock_ring", {0.0f, 180.0f}, {150.0f, 150.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    text(st, "continue clock", {0.0f, 85.0f}, 15.0f, {1, 1, 1, 1});
    image("Bar back", st, "bar", {10.0f, 30.0f}, {170.0f, 44.0f}, {0.12f, 0.14f, 0.25f, 1.0f}, eng::FillMethod::None, 1.0f, true);
    // Has the same box as the back, so the unfilled part shows the dark bar behind it: 0.7 of 170
    // is 119 filled.
    image("Bar fill", st, "bar", {10.0f, 30.0f}, {170.0f, 44.0f}, {0.95f, 0.3f, 0.3f, 1.0f}, eng::FillMethod::Horizontal, 0.7f, true);
    image("Bar badge", st, "circle", {-80.0f, 30.0f}, {56.0f, 56.0f}, {0.95f, 0.3f, 0.3f, 1.0f});
    image("Bar icon", st, "magnet", {-80.0f, 30.0f}, {38.0f, 38.0f}, {1, 1, 1, 1});
    image("Coins pill", st, "bar", {10.0f, -40.0f}, {180.0f, 50.0f}, {0.12f, 0.14f, 0.25f, 1.0f}, eng::FillMethod::None, 1.0f, true);
    image("Coins icon", st, "coin", {-70.0f, -40.0f}, {46.0f, 46.0f}, {1, 1, 1, 1});
    text(st, "0123", {20.0f, -40.0f}, 26.0f, {1.0f, 0.9f, 0.3f, 1.0f});
    image("Best", st, "new_best", {-45.0f, -140.0f}, {110.0f, 110.0f}, {1.0f, 0.8f, 0.2f, 1.0f});
    image("Trophy", st, "trophy", {60.0f, -140.0f}, {90.0f, 90.0f}, {1.0f, 0.8f, 0.2f, 1.0f});
    text(st, "new best", {0.0f, -205.0f}, 15.0f, {1, 1, 1, 1});
    image("Video", st, "button", {0.0f, -255.0f}, {190.0f, 60.0f}, {0.3f, 0.8f, 0.3f, 1.0f}, eng::FillMethod::None, 1.0f, true);
    image("Video icon", st, "video", {-50.0f, -252.0f}, {44.0f, 44.0f}, {1, 1, 1, 1});
    text(st, "FREE", {25.0f, -252.0f}, 24.0f, {1, 1, 1, 1}, {90, 30});
}

// ---- Page 0: everything at a glance --------------------------------------------------------------

void overviewPage() {
    Gallery g = setUp({0.0f, 7.5f, -13.0f}, {24.0f, 0.0f, 0.0f}, 52.0f, 0);
    title(g, "LANE CATS ART");
    const eng::MeshId pickups[] = {pickup_art::coinMesh(),       pickup_art::magnetMesh(),   pickup_art::multiplierMesh(),
                                   pickup_art::jetPackMesh(),    pickup_art::bonusJetPackMesh(), pickup_art::jumpShoesMesh(),
                                   pickup_art::ballPackMesh(),   pickup_art::ballMesh(),     breakable_art::barrelMesh(),
                                   breakable_art::potMesh()};
    // Ten items, 1.4 apart, run from -6.3 to 6.3.
    float x = -6.3f;
    for (eng::MeshId m : pickups) {
        // Tells the barrel and the pot by mesh id, which relies on these functions giving the same
        // id on every call. They stand on the floor, while the rest float at 0.8.
        const bool floor = m == breakable_art::barrelMesh() || m == breakable_art::potMesh();
        g.show("Item", m, {x, floor ? 0.0f : 0.8f, -3.0f}, -25.0f, 1.1f);
        x += 1.4f;
    }
    art::ArtJoints j{};
    const art::ArtModel dog = dog_art::dogModel();
    g.posed("Dog", dog, {-6.0f, 0.0f, 2.2f}, 125.0f, [](float) { return dog_art::dogRunPose(0.3f); });
    x = -3.6f;
    for (int i = 0; i < animal_art::kAnimalCount; ++i) {
        const auto kind = static_cast<animal_art::Animal>(i);
        const art::ArtModel m = animal_art::animalModel(kind);
        // Walking is off and the walk phase is 0, so just the clock moves these animals.
        g.posed(animal_art::animalName(kind), m, {x, 0.0f, 2.2f}, 150.0f,
                [kind, m](float c) { return animal_art::animalPose(kind, m, false, 0.0f, c); });
        x += 1.6f;
    }
    const art::ArtModel rows[] = {hazard_art::carModel(), hazard_art::vanModel(), hazard_art::cartModel(),
                                  hazard_art::trainCarModel()};
    // One x for each entry of rows, in the same order; the gaps differ because they are set by
    // hand.
    const float xs[] = {-8.5f, -3.8f, 0.8f, 6.5f};
    for (int i = 0; i < 4; ++i) g.show("Vehicle", rows[i], {xs[i], 0.0f, 9.0f}, 30.0f, &j);
    g.show("Rocket", hazard_art::rocketModel(), {-4.0f, 5.5f, 14.0f}, 60.0f, &j);
    const art::ArtModel plane = hazard_art::planeModel();
    // Shown last of the models that fill j, so the next line hides the plane's own part and not
    // one of the rocket's.
    g.show("Plane", plane, {3.0f, 6.0f, 14.0f}, 35.0f, &j);
    j[static_cast<std::size_t>(plane.find("PropellerBlurred"))]->gameObject()->setActive(false);

    eng::GameObject* strip = uiNode("Icons", g.labels, {0.0f, 62.0f}, {1240.0f, 110.0f}, {0.5f, 0.0f});
    strip->addComponent<eng::UiImage>(eng::UiImageDef{.sprite = "panel", .colour = {1.0f, 0.97f, 0.9f, 0.95f}, .sliced = true});
    // Twenty columns at a pitch of 62 reach from -589 to 589, so the whole list fits one row; a
    // twenty-first name would start a second row below the strip's middle.
    iconGrid(strip->transform(), gameIcons(), {-589.0f, 12.0f}, 20, 62.0f, 48.0f);
}

}  // namespace

// Only registers the builders; a page's objects are made when its scene is built.
void registerGalleryScenes() {
    using Build = void (*)();
    // The order sets the scene index: overviewPage gets kGallerySceneIndex, pickupsPage the next,
    // and so on. If kGalleryPages grows, add a page here too, or the last entries will be null.
    static constexpr Build kPages[kGalleryPages] = {overviewPage, pickupsPage, hazardsPage, creaturesPage, iconsPage};
    for (int i = 0; i < kGalleryPages; ++i)
        eng::SceneManager::registerScene(kGallerySceneIndex + i, "Gallery " + std::to_string(i), kPages[i]);
}

}  // namespace content
