/*
 * Builds one fixed scene that puts the main kinds of drawing side by side. Registration hands
 * buildDemo to the SceneManager; when it runs, it fetches the shared meshes, then creates the
 * camera, solid objects, particle emitters and UI in turn. The moving parts need no code of their
 * own after that: Spinner components turn the coin and the jet's pivot, and repeating calls
 * restart the bursts.
 */
#include "content/demo/demo_scene.h"

#include "content/art/particle_effects.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/fx/particle_emitter.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/render/render_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_label.h"

namespace content {
namespace {

// Turns its object about y at a steady rate (degrees per game second).
class Spinner : public eng::Component {
public:
    explicit Spinner(float rate) : degreesPerSecond(rate) {}
    // Multiplying by the frame's time keeps the speed the same at any frame rate: 180 degrees per
    // second is 3 degrees in a frame of 1/60 s.
    void Update() override { transform()->rotate({0.0f, degreesPerSecond * eng::Time::deltaTime(), 0.0f}); }
    float degreesPerSecond;
};

// An id of 0 means that the mesh has not been made yet.
struct DemoMeshes {
    eng::MeshId floor = 0;
    eng::MeshId box = 0;
    eng::MeshId coin = 0;
};

// Keeps the ids in a static, so building the scene again reuses the meshes. The library is asked
// about the floor as well, because the static can outlive the library's contents. Only the floor
// is tested: the three are always added together, so it stands for all of them.
const DemoMeshes& meshes() {
    static DemoMeshes m;
    auto& lib = eng::RenderSystem::meshes();
    if (m.floor == 0 || !lib.get(m.floor)) {
        m.floor = lib.add("demo/floor", eng::Primitives::plane({.size = {12.0f, 60.0f}, .subdivisions = 24}));
        m.box = lib.add("demo/box", eng::Primitives::box({.size = {1.0f, 1.0f, 1.0f}}));
        eng::MeshBuilder coin;
        // The quarter turn about x stands the disc on its edge, so that spinning about y shows its
        // faces in turn.
        coin.add(eng::Primitives::cylinder({.radius = 0.45f, .height = 0.1f, .segments = 24}),
                 eng::PartTransform{.rotationDegrees = {90.0f, 0.0f, 0.0f}});
        m.coin = lib.add("demo/coin", coin.build());
    }
    return m;
}

// Creates one coloured, drawn object and returns it, so that the caller can add components or a
// parent.
eng::GameObject* prop(const char* name, eng::MeshId mesh, glm::vec3 pos, glm::vec3 scale, glm::vec4 colour) {
    eng::GameObject* o = eng::GameObject::create(name);
    o->transform()->setPosition(pos);
    o->transform()->setLocalScale(scale);
    o->addComponent<eng::MeshRenderer>(eng::MeshRendererDef{.mesh = mesh, .colour = colour});
    return o;
}

void buildDemo() {
    const DemoMeshes& m = meshes();
    eng::GameObject* cam = eng::GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    // The camera is 3 up and tilted down by 17 degrees, so the middle of the view meets the floor
    // about 9.8 ahead, near z = 3.8, close to the coin.
    cam->transform()->setPosition({0.0f, 3.0f, -6.0f});
    cam->transform()->setEulerAngles({17.0f, 0.0f, 0.0f});
    cam->addComponent<eng::Camera>();

    // The floor is 60 long and centred on z = 24, so it runs from -6, under the camera, to 54. The
    // boxes below have y at half their height, which rests them on it: the blue one is 1.5 tall
    // and sits at 0.75.
    prop("Floor", m.floor, {0.0f, 0.0f, 24.0f}, glm::vec3(1.0f), {0.35f, 0.62f, 0.32f, 1.0f});
    prop("Red box", m.box, {-2.5f, 0.5f, 6.0f}, glm::vec3(1.0f), {0.85f, 0.2f, 0.15f, 1.0f});
    prop("Blue box", m.box, {2.5f, 0.75f, 10.0f}, {1.5f, 1.5f, 1.5f}, {0.2f, 0.35f, 0.85f, 1.0f});
    prop("Wall", m.box, {0.0f, 1.5f, 30.0f}, {8.0f, 3.0f, 1.0f}, {0.9f, 0.85f, 0.7f, 1.0f});
    eng::GameObject* coin = prop("Coin", m.coin, {0.0f, 1.0f, 4.0f}, glm::vec3(1.0f), {1.0f, 0.8f, 0.1f, 1.0f});
    coin->addComponent<Spinner>(180.0f);

    // Particles: the coin twinkles, a hit burst and a dust puff replay, and a jet circles with
    // its exhaust trailing behind it.
    eng::GameObject* sparkle = eng::GameObject::create("Coin sparkle");
    sparkle->transform()->setPosition({0.0f, 1.0f, 3.6f});  // a little in front, so the coin hides few
    sparkle->addComponent<eng::ParticleEmitter>(coinSparkleEffect());
    const auto replaying = [](const char* name, glm::vec3 at, eng::ParticleEmitterDef def, float first, float every) {
        // def is a copy, so this leaves the caller's effect alone. It must come before the emitter
        // is made from def; the repeating call then does the starting, for the hit burst at 0.1,
        // 0.7, 1.3 seconds and so on.
        def.playOnEnable = false;
        eng::GameObject* o = eng::GameObject::create(name);
        o->transform()->setPosition(at);
        o->addComponent<eng::ParticleEmitter>(def)->invokeRepeating(ENG_NAME(eng::ParticleEmitter, play), first, every);
    };
    replaying("Hit burst", {-1.5f, 1.4f, 2.5f}, ballHitEffect(), 0.1f, 0.6f);
    replaying("Dust puff", {1.8f, 0.7f, 3.5f}, breakPuffEffect(), 0.2f, 0.8f);
    // The pivot turns on the spot and carries the jet round on a circle of radius 2.2. At 150
    // degrees per second, one lap takes 2.4 seconds.
    eng::GameObject* pivot = eng::GameObject::create("Jet pivot");
    pivot->transform()->setPosition({0.0f, 2.6f, 9.0f});
    pivot->addComponent<Spinner>(150.0f);
    eng::GameObject* jet = prop("Jet", m.box, {0.0f, 0.0f, 0.0f}, glm::vec3(0.3f), {0.9f, 0.5f, 0.1f, 1.0f});
    // The parent is set before the local position, so that the 2.2 is measured from the pivot and
    // not from the world's origin.
    jet->transform()->setParent(pivot->transform(), false);
    jet->transform()->setLocalPosition({2.2f, 0.0f, 0.0f});
    jet->addComponent<eng::ParticleEmitter>(jetPackExhaustEffect());

    // The UI: a title, a half-full bar and a button in the corner.
    eng::GameObject* canvas = eng::GameObject::create("Canvas");
    canvas->addComponent<eng::Canvas>();
    canvas->addComponent<eng::RectTransform>();
    eng::GameObject* title = eng::GameObject::create("Title", canvas->transform());
    // Anchor and pivot are the same point in each of these rects, so the position reads as a
    // margin from that edge or corner: the title hangs 20 below the top, and the bar and button
    // stand 40 in from the bottom corners.
    title->addComponent<eng::RectTransform>(eng::RectTransformDef{
        .anchorMin = {0.5f, 1.0f}, .anchorMax = {0.5f, 1.0f}, .pivot = {0.5f, 1.0f}, .sizeDelta = {600, 80},
        .position = glm::vec2(0.0f, -20.0f)});
    title->addComponent<eng::UiLabel>(eng::UiLabelDef{.text = "LANE CATS", .fontSize = 56.0f,
                                                      .colour = {1.0f, 0.95f, 0.2f, 1.0f}});
    eng::GameObject* bar = eng::GameObject::create("Fill bar", canvas->transform());
    bar->addComponent<eng::RectTransform>(eng::RectTransformDef{
        .anchorMin = {0.0f, 0.0f}, .anchorMax = {0.0f, 0.0f}, .pivot = {0.0f, 0.0f}, .sizeDelta = {320, 40},
        .position = glm::vec2(40.0f, 40.0f)});
    bar->addComponent<eng::UiImage>(eng::UiImageDef{.sprite = "bar", .colour = {0.2f, 0.9f, 0.3f, 1.0f},
                                                    .fillMethod = eng::FillMethod::Horizontal, .fillAmount = 0.5f, .sliced = true});
    eng::GameObject* button = eng::GameObject::create("PlayButton", canvas->transform());
    button->addComponent<eng::RectTransform>(eng::RectTransformDef{
        .anchorMin = {1.0f, 0.0f}, .anchorMax = {1.0f, 0.0f}, .pivot = {1.0f, 0.0f}, .sizeDelta = {220, 90},
        .position = glm::vec2(-40.0f, 40.0f)});
    button->addComponent<eng::UiImage>(eng::UiImageDef{.sprite = "button", .colour = {0.95f, 0.45f, 0.1f, 1.0f},
                                                       .sliced = true});
    button->addComponent<eng::UiButton>();
    eng::GameObject* label = eng::GameObject::create("Label", button->transform());
    // Anchors from 0 to 1 with no extra size stretch the label over the whole button, so it
    // follows any change of the button's size.
    label->addComponent<eng::RectTransform>(eng::RectTransformDef{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
    label->addComponent<eng::UiLabel>(eng::UiLabelDef{.text = "PLAY", .fontSize = 40.0f});
}

}  // namespace

// Stores the builder only. The meshes are made when buildDemo first runs, so the render system
// must be up by then.
void registerDemoScene() { eng::SceneManager::registerScene(kDemoSceneIndex, "Demo", buildDemo); }

}  // namespace content
