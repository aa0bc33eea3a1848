#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "support/engine_fixture.h"

using eng::Camera;
using eng::GameObject;
using eng::MeshRenderer;

namespace {

class VisibilityCounter : public eng::Component {
public:
    void OnBecameVisible() override { ++visible; }
    void OnBecameInvisible() override { ++invisible; }
    int visible = 0;
    int invisible = 0;
};

class Visibility : public testsupport::EngineTest {
protected:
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
    second->transform()->setEulerAngles({0, 180, 0});
    second->addComponent<Camera>();
    step();
    thing->transform()->setPosition({0, 0, -10});
    step();
    EXPECT_EQ(counter->invisible, 0);
    second->setActive(false);
    step();
    EXPECT_EQ(counter->invisible, 1);
}

TEST_F(Visibility, MainCameraAndScreenRays) {
    EXPECT_EQ(Camera::main(), cam);
    const eng::Ray ray = cam->screenPointToRay({640, 360});
    EXPECT_NEAR(ray.direction.z, 1.0f, 1e-4f);
    const glm::vec3 right = cam->worldToScreenPoint({1, 0, 10});
    EXPECT_GT(right.x, 640.0f);  // +x is to the right on screen
    EXPECT_NEAR(right.y, 360.0f, 1e-2f);
    EXPECT_NEAR(right.z, 10.0f, 1e-3f);
}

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
