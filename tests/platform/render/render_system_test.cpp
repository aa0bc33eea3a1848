/*
 * Runs the render system inside the engine's frame loop and checks what it tells components and
 * what it writes into the frame. The Visibility fixture sets up one main camera at the origin
 * looking along +z and one object in front of it; tests move things, call step() to run frames,
 * then read the counters. Nothing changes between steps, so each check must follow one. The
 * texture library test at the end needs none of this and works on its own instance.
 */
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/render/render_system.h"
#include "platform/render/texture_library.h"
#include "support/engine_fixture.h"

using eng::Camera;
using eng::GameObject;
using eng::MeshRenderer;

namespace {

// Counts the calls instead of keeping a flag, so a callback raised twice for one change is caught.
class VisibilityCounter : public eng::Component {
public:
    void OnBecameVisible() override { ++visible; }
    void OnBecameInvisible() override { ++invisible; }
    int visible = 0;
    int invisible = 0;
};

class Visibility : public testsupport::EngineTest {
protected:
    // The base set-up comes first because the objects and the render system are added to the
    // engine it prepares. The renderer gets no mesh here, so its bounds are set by hand to a unit
    // cube; culling has only these to go by.
    void SetUp() override {
        EngineTest::SetUp();
        eng::FrameLoop::addSystem(&eng::RenderSystem::instance());
        GameObject* camObject = GameObject::create("Main Camera");
        camObject->setTag("MainCamera");
        cam = camObject->addComponent<Camera>();
        thing = GameObject::create("thing");
        thing->transform()->setPosition({0, 0, 10});
        renderer = thing->addComponent<MeshRenderer>();
        renderer->setLocalBounds({glm::vec3(-0.5f), glm::vec3(0.5f)});
        counter = thing->addComponent<VisibilityCounter>();
    }
    Camera* cam = nullptr;
    GameObject* thing = nullptr;
    MeshRenderer* renderer = nullptr;
    VisibilityCounter* counter = nullptr;
};

// Callbacks mark changes, not states: three frames in view give one call. Moving from behind the
// camera to past the far plane is out of view both times, so the invisible count stays at 1 until
// the object returns.
TEST_F(Visibility, LeavingAndReenteringTheViewRaisesEachCallbackOnce) {
    step(3);
    EXPECT_EQ(counter->visible, 1);
    EXPECT_TRUE(renderer->isVisible());
    thing->transform()->setPosition({0, 0, -10});  // behind the camera
    step(3);
    EXPECT_EQ(counter->invisible, 1);
    thing->transform()->setPosition({0, 0, 400});  // past the far plane
    step();
    thing->transform()->setPosition({3, 1, 20});
    step(3);
    EXPECT_EQ(counter->visible, 2);
    EXPECT_EQ(counter->invisible, 1);
}

TEST_F(Visibility, InvisibleOnlyWhenNoCameraSeesIt) {
    GameObject* second = GameObject::create("Rear Camera");
    // Turned half round, this camera looks along -z and sees what the main camera has behind it.
    second->transform()->setEulerAngles({0, 180, 0});
    second->addComponent<Camera>();
    step();
    thing->transform()->setPosition({0, 0, -10});
    step();
    EXPECT_EQ(counter->invisible, 0);
    // The object doesn't move here; losing the last camera that sees it is enough to raise the
    // callback.
    second->setActive(false);
    step();
    EXPECT_EQ(counter->invisible, 1);
}

// The point (640, 360) is the middle of the view, so its ray runs straight ahead. The z of a
// screen point is the distance in front of the camera in world units, 10 here, not a 0 to 1 depth.
TEST_F(Visibility, MainCameraAndScreenRays) {
    EXPECT_EQ(Camera::main(), cam);
    const eng::Ray ray = cam->screenPointToRay({640, 360});
    EXPECT_NEAR(ray.direction.z, 1.0f, 1e-4f);
    const glm::vec3 right = cam->worldToScreenPoint({1, 0, 10});
    EXPECT_GT(right.x, 640.0f);  // +x is to the right on screen
    EXPECT_NEAR(right.y, 360.0f, 1e-2f);
    EXPECT_NEAR(right.z, 10.0f, 1e-3f);
}

// Switching a renderer off clears its visible state silently, yet switching it on again counts as
// becoming visible. The two counts therefore need not pair up: this ends with 2 visible and 0
// invisible.
TEST_F(Visibility, DisabledRenderersLeaveWithoutACallback) {
    step();
    renderer->setEnabled(false);
    step();
    EXPECT_EQ(counter->invisible, 0);
    EXPECT_FALSE(renderer->isVisible());
    renderer->setEnabled(true);
    step();
    EXPECT_EQ(counter->visible, 2);
}

}  // namespace

namespace {

class PreRenderCounter : public eng::Component {
public:
    void OnPreCull() override { ++preCull; }
    void OnPreRender() override { ++preRender; }
    int preCull = 0;
    int preRender = 0;
};

TEST_F(Visibility, TheMainCameraPreRendersHeadlessToo) {
    auto* counter = cam->gameObject()->addComponent<PreRenderCounter>();
    // With frame building off the hooks must still run, so game code that relies on them behaves
    // the same without drawing.
    ASSERT_FALSE(eng::RenderSystem::instance().buildFrames);
    step(3);
    EXPECT_EQ(counter->preCull, 3);
    EXPECT_EQ(counter->preRender, 3) << "what a pre-cull hook changes is put back every frame";
}

TEST_F(Visibility, PartsAreFurtherMaterialsDrawnWithTheRenderersPose) {
    eng::MeshLibrary& lib = eng::RenderSystem::meshes();
    const eng::MeshId board = lib.add("test/board", eng::Primitives::box({.size = {1, 1, 1}}));
    const eng::MeshId face = lib.add("test/face", eng::Primitives::quad({.size = {4, 1}}));
    // The fixture's object goes first, so that the frame checked below holds the sign's two items
    // and nothing else.
    GameObject::destroy(thing);
    thing = GameObject::create("sign");
    renderer = thing->addComponent<MeshRenderer>();
    renderer->mesh = board;
    renderer->material.texture = 7;
    eng::MeshPart part;
    part.mesh = face;
    part.material.texture = 9;
    part.material.setTextureOffset("_MainTex", {0.25f, 0.0f});
    renderer->parts.push_back(part);

    // Material 0 is the renderer's own and material i belongs to parts[i - 1]. The pointers lead
    // to the live materials, not to copies, and an index outside the range gives null.
    EXPECT_EQ(renderer->materialCount(), 2);
    EXPECT_EQ(renderer->materialAt(0), &renderer->material);
    EXPECT_EQ(renderer->materialAt(1), &renderer->parts[0].material);
    EXPECT_EQ(renderer->materialAt(2), nullptr);
    EXPECT_EQ(renderer->materialAt(-1), nullptr);

    // Visible as one: the wide face widens the bounds past the board's.
    thing->transform()->setPosition({0, 0, 10});
    // The face is 4 wide, so it reaches 2, where the board alone would stop at 0.5.
    EXPECT_FLOAT_EQ(renderer->localBounds().max.x, 2.0f);

    // Has to be on before the step, since the frame is filled while the step runs.
    eng::RenderSystem::instance().buildFrames = true;
    step();
    const eng::RenderFrame& f = eng::RenderSystem::instance().frame();
    ASSERT_EQ(f.items.size(), 2u);
    EXPECT_EQ(f.items[0].mesh, board);
    EXPECT_EQ(f.items[0].texture, 7u);
    EXPECT_EQ(f.items[1].mesh, face);
    EXPECT_EQ(f.items[1].texture, 9u);
    EXPECT_EQ(f.items[1].textureOffset, glm::vec2(0.25f, 0.0f));
    // The parts have no transform of their own; both items carry the object's matrix.
    EXPECT_EQ(f.items[1].model, f.items[0].model);
}

TEST(TextureLibrary, NamesKeepTheirIdsAndRevisionsCountReplacements) {
    eng::Log::startCapture();
    eng::TextureLibrary lib;
    // Images are width, height and four bytes per pixel, so 2 x 1 needs 8 bytes. Further down, 2 x
    // 2 would need 16 and is refused with 4.
    const eng::TextureId a = lib.add("sea", {2, 1, std::vector<uint8_t>(8, 255)});
    const eng::TextureId b = lib.add("sign", {1, 1, {1, 2, 3, 4}});
    EXPECT_TRUE(eng::TextureLibrary::isLibraryId(a));
    EXPECT_NE(a, b);
    EXPECT_EQ(lib.revision(a), 1u);
    EXPECT_EQ(lib.add("sea", {1, 1, {9, 9, 9, 9}}), a) << "replacing keeps the id";
    EXPECT_EQ(lib.revision(a), 2u);
    EXPECT_EQ(lib.get(a)->width, 1);
    EXPECT_EQ(lib.find("sign"), b);

    // Ids the renderer hands out itself, and unknown ones, are not the library's.
    EXPECT_EQ(lib.get(3), nullptr);
    // This id carries the library's marker bit but was not handed out, so the bit alone doesn't
    // make an id known.
    EXPECT_EQ(lib.revision(eng::TextureLibrary::kIdBit | 99u), 0u);
    EXPECT_EQ(lib.find("nothing"), 0u);
    EXPECT_TRUE(eng::Log::contains("texture library: no texture 'nothing'", eng::LogLevel::Warning));
    EXPECT_EQ(lib.add("short", {2, 2, std::vector<uint8_t>(4)}), 0u) << "too few bytes";
    EXPECT_EQ(lib.add("", {1, 1, std::vector<uint8_t>(4)}), 0u);
    // Neither the replacement nor the refused images added an entry.
    EXPECT_EQ(lib.size(), 2u);
    eng::Log::stopCapture();
    eng::Log::reset();
}

}  // namespace
