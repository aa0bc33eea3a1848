// The moving hazards: vehicles that always drive, carts and wheels that start once seen and keep
// going, rockets that fly only while seen, and the aeroplane's propeller.
#include <gtest/gtest.h>

#include <functional>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "support/engine_fixture.h"
#include "track/air_plane.h"
#include "track/obstacle_moving.h"
#include "track/obstacle_moving_cart.h"
#include "track/rocket_moving.h"
#include "track/wheels_rotating.h"

namespace {

using eng::GameObject;

// A camera at the origin looking down +z; turning it round takes everything ahead out of view.
class Hazards : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* view = GameObject::create("Main Camera");
        view->setTag("MainCamera");
        camera = view->addComponent<eng::Camera>();
    }
    void lookAway() { camera->transform()->setEulerAngles({0, 180, 0}); }
    void lookAhead() { camera->transform()->setEulerAngles({0, 0, 0}); }

    // A seeable object at `z` ahead (visibility needs a renderer on the same object).
    GameObject* thing(float z, const char* name = "Hazard") {
        GameObject* o = GameObject::create(name);
        o->transform()->setPosition({0, 0, z});
        o->addComponent<eng::MeshRenderer>()->setLocalBounds({glm::vec3(-0.5f), glm::vec3(0.5f)});
        return o;
    }

    eng::Camera* camera = nullptr;
};

TEST_F(Hazards, AVehicleDrivesAlongItsOwnMinusZWhetherSeenOrNot) {
    lookAway();
    GameObject* car = thing(50);
    car->transform()->setEulerAngles({0, 180, 0});  // facing the other way: it drives off along +z
    car->addComponent<ObstacleMoving>();
    advance(1.0);
    EXPECT_NEAR(car->transform()->position().z, 60.0f, 1e-3f);
}

// What each visibility-driven hazard does ahead of the camera, after the camera turns away, and
// after it looks again: units (or degrees) per second of game time.
TEST_F(Hazards, VisibilityStartsAndStopsThemAsEachOneSays) {
    struct Case {
        const char* name;
        std::function<void(GameObject*)> add;
        bool turns;  // measured as a turn about local z rather than a drive along -z
        float seen, away, back;
    };
    const Case cases[] = {
        {"a cart keeps driving once seen", [](GameObject* o) { o->addComponent<ObstacleMoving_Cart>(); }, false, 20, 20, 20},
        {"a rocket flies only while seen", [](GameObject* o) { o->addComponent<RocketMoving>(); }, false, 5, 0, 5},
        {"a wheel keeps turning once seen", [](GameObject* o) { o->addComponent<WheelsRotating>(); }, true, 500, 500, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lookAway();
        GameObject* o = thing(30);
        c.add(o);
        // Over 0.2 s, as a rate; the turn is measured from square, so it stays within +/-180.
        const auto rate = [&] {
            eng::Transform* t = o->transform();
            t->setLocalRotation(glm::quat(1, 0, 0, 0));
            const float before = t->position().z;
            advance(0.2);
            return (c.turns ? glm::degrees(glm::roll(t->localRotation())) : before - t->position().z) / 0.2f;
        };
        step(3);
        EXPECT_NEAR(rate(), 0.0f, 1e-3f) << "never seen yet";
        lookAhead();
        step();
        EXPECT_NEAR(rate(), c.seen, 0.5f);
        lookAway();
        step();
        EXPECT_NEAR(rate(), c.away, 0.5f);
        lookAhead();
        step();
        EXPECT_NEAR(rate(), c.back, 0.5f);
        GameObject::destroy(o);
    }
}

TEST_F(Hazards, TheVisibilityFlagsFollowTheCameras) {
    lookAway();
    GameObject* o = thing(30);
    auto* cart = o->addComponent<ObstacleMoving_Cart>();
    auto* rocket = o->addComponent<RocketMoving>();
    step();
    EXPECT_FALSE(cart->isVisible);
    EXPECT_FALSE(rocket->isMoving);
    lookAhead();
    step();
    EXPECT_TRUE(cart->isVisible);
    EXPECT_TRUE(rocket->isMoving);
    lookAway();
    step();
    EXPECT_TRUE(cart->isVisible) << "never cleared";
    EXPECT_FALSE(rocket->isMoving);
}

class Plane : public Hazards {
protected:
    void SetUp() override {
        Hazards::SetUp();
        GameObject* body = GameObject::create("AirPlane");
        still = GameObject::create("Prop", body->transform());
        blurred = GameObject::create("PropBlured", body->transform());
        plane = body->addComponent<AirPlane>();
        plane->prop = still;
        plane->propBlured = blurred;
    }
    float blurAngle() const { return glm::degrees(glm::pitch(blurred->transform()->localRotation())); }

    AirPlane* plane = nullptr;
    GameObject* still = nullptr;
    GameObject* blurred = nullptr;
};

TEST_F(Plane, WithTheEngineOnTheBlurredPropellerShowsAndTurns) {
    plane->engenOn = true;
    step(1, 0.02);  // 20 degrees about the propeller's x
    EXPECT_FALSE(still->activeSelf());
    EXPECT_TRUE(blurred->activeSelf());
    EXPECT_NEAR(blurAngle(), 20.0f, 0.01f);
    step(2, 0.02);
    EXPECT_NEAR(blurAngle(), 60.0f, 0.01f);
}

TEST_F(Plane, WithTheEngineOffTheStillPropellerShowsAndNothingTurns) {
    plane->engenOn = false;
    step(10);
    EXPECT_TRUE(still->activeSelf());
    EXPECT_FALSE(blurred->activeSelf());
    EXPECT_NEAR(blurAngle(), 0.0f, 1e-4f);
    GameObject::destroy(blurred);
    step(2);  // a propeller that is gone is skipped
    EXPECT_TRUE(still->activeSelf());
}

}  // namespace
