// The hazard content as the run meets it: the oncoming vehicle of each theme, visibility-driven
// movers that can see themselves, colliders that fit the models, the plane's running propeller,
// and the ball template breaking a real barrel at the height it is thrown from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/templates/track_templates.h"
#include "platform/core/handle.h"
#include "platform/core/random.h"
#include "platform/fx/particle_emitter.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/storage/save_store.h"
#include "common/saved_keys.h"
#include "track/air_plane.h"
#include "track/obstacle_moving.h"
#include "track/obstacle_moving_cart.h"
#include "track/rocket_moving.h"
#include "track/shuriken_controller.h"
#include "track/wheels_rotating.h"
#include "track_fixture.h"

namespace {

using tracktest::TrackTest;

TEST_F(TrackTest, EachThemeSendsItsOwnVehicleDownAnEmptyLane) {
    const struct {
        Worlds world;
        std::vector<std::string> vehicles;
    } cases[] = {
        {Worlds::world1, {"MovingCar", "MovingVan"}},
        {Worlds::world2, {"MovingCar", "MovingVan"}},
        {Worlds::world3, {"FarmCart"}},
        {Worlds::world4, {"TrainCar"}},
    };
    makeController(0);
    for (const auto& c : cases) {
        controller->currentWorld = c.world;
        for (uint64_t seed = 1; seed <= 6; ++seed) {
            eng::Random::initState(seed);
            eng::GameObject* group = eng::Templates::instantiate("ObstacleGroup_Oncoming");
            step();  // laid out
            const eng::Transform* vehicle = nullptr;
            for (eng::Transform* t : group->transform()->children())
                for (const std::string& name : c.vehicles)
                    if (t->gameObject()->name() == name) vehicle = t;
            ASSERT_NE(vehicle, nullptr) << static_cast<int>(c.world);
            const float lane = vehicle->localPosition().x;
            for (eng::Transform* t : group->transform()->children()) {
                if (t == vehicle || t->gameObject()->name() == "End") continue;
                EXPECT_NE(t->localPosition().x, lane) << "nothing else in the vehicle's lane: " << t->gameObject()->name();
            }
            eng::GameObject::destroy(group);
            step();
        }
    }
}

TEST_F(TrackTest, MoversThatWaitToBeSeenCanBeSeen) {
    for (const char* name : {"FarmCart", "TrainCar", "Rocket"}) {
        eng::GameObject* o = eng::Templates::instantiate(name);
        ASSERT_NE(o, nullptr) << name;
        const bool waits = o->getComponent<ObstacleMoving_Cart>() || o->getComponent<RocketMoving>();
        EXPECT_TRUE(waits) << name;
        EXPECT_NE(o->getComponent<eng::MeshRenderer>(), nullptr) << name << ": becoming visible needs a renderer on the mover";
        std::vector<WheelsRotating*> wheels;
        o->getComponentsInChildren(wheels);
        for (WheelsRotating* w : wheels) EXPECT_NE(w->gameObject()->getComponent<eng::MeshRenderer>(), nullptr) << name;
    }
    eng::GameObject* car = eng::Templates::instantiate("MovingCar");
    EXPECT_NE(car->getComponent<ObstacleMoving>(), nullptr);
    eng::GameObject* plane = eng::Templates::instantiate("AirPlane");
    auto* p = plane->getComponent<AirPlane>();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->engenOn);
    EXPECT_TRUE(p->prop);
    EXPECT_TRUE(p->propBlured);
}

// The box the runner crashes into is the box round what the runner sees: a collider that falls
// short lets the runner through a painted wheel or bumper, a loose one kills it beside the
// model. The flame and the blurred propeller disc are not solid.
TEST_F(TrackTest, EachHazardsColliderIsTheBoxRoundItsModel) {
    constexpr float kTolerance = 0.06f;
    for (const char* name : {"MovingCar", "MovingVan", "FarmCart", "TrainCar", "Rocket", "AirPlane"}) {
        SCOPED_TRACE(name);
        eng::GameObject* o = eng::Templates::instantiate(name);
        ASSERT_NE(o, nullptr);
        std::vector<eng::MeshRenderer*> renderers;
        o->getComponentsInChildren(renderers, true);
        eng::Bounds model{glm::vec3(1e9f), glm::vec3(-1e9f)};
        for (const eng::MeshRenderer* r : renderers) {
            const std::string& part = r->gameObject()->name();
            if (part == "Flame" || part == "PropellerBlurred") continue;
            const eng::Bounds b = r->worldBounds();
            model.min = glm::min(model.min, b.min);
            model.max = glm::max(model.max, b.max);
        }
        std::vector<eng::BoxCollider*> colliders;
        o->getComponentsInChildren(colliders);
        ASSERT_EQ(colliders.size(), 1u);
        const eng::BoxCollider* c = colliders[0];
        const glm::vec3 lo = c->transform()->transformPoint(c->center() - c->size() * 0.5f);
        const glm::vec3 hi = c->transform()->transformPoint(c->center() + c->size() * 0.5f);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(lo[axis], model.min[axis], kTolerance) << "axis " << axis;
            EXPECT_NEAR(hi[axis], model.max[axis], kTolerance) << "axis " << axis;
        }
        eng::GameObject::destroy(o);
    }
}

TEST_F(TrackTest, TheThrownBallBreaksARealBarrelFromThrowingHeight) {
    eng::SaveStore::openInMemory();
    eng::GameObject* barrel = eng::Templates::instantiate("28");  // "Barrel"
    barrel->transform()->setPosition({0.0f, 0.0f, 8.0f});
    eng::GameObject* ball = eng::Templates::instantiate(content::kProjectileTemplate);
    ball->transform()->setPosition({0.0f, 0.6f, 2.5f});
    eng::Handle<eng::GameObject> body = barrel->transform()->find("Body")->gameObject();
    step(6, 0.02);  // 60 units/s: within 5 of the barrel after a few frames
    EXPECT_FALSE(body);
    EXPECT_EQ(Saved::get(Keys::DailyMissionDestroyBarrelCount), -1);
    EXPECT_EQ(ShurikenController::brokenBarrrel, glm::vec3(0.0f, 0.0f, 8.0f));
}

TEST_F(TrackTest, TheThrownBallStopsAtALowObstacleAndPassesUnderAHighOne) {
    eng::GameObject* high = eng::Templates::instantiate("11");  // "HighBar"
    high->transform()->setPosition({0.0f, 0.0f, 6.0f});
    eng::GameObject* low = eng::Templates::instantiate("1");  // "LowFence"
    low->transform()->setPosition({0.0f, 0.0f, 14.0f});
    eng::Handle<eng::GameObject> ball = eng::Templates::instantiate(content::kProjectileTemplate);
    ball->transform()->setPosition({0.0f, 0.6f, 0.0f});
    // 60 frames a second against 50 fixed steps: some frames look for contacts, some do not.
    step(8, 1.0 / 60.0);  // 8 on: past the bar
    ASSERT_TRUE(ball);
    step(10, 1.0 / 60.0);
    EXPECT_FALSE(ball);
    eng::Handle<eng::GameObject> effect = eng::GameObject::find(content::kProjectileHitTemplate);
    ASSERT_TRUE(effect);
    step(1, 1.0 / 60.0);
    ASSERT_TRUE(effect);
    const auto* sparks = effect->getComponent<eng::ParticleEmitter>();
    ASSERT_NE(sparks, nullptr);
    EXPECT_GT(sparks->particleCount(), 0u) << "the hit shows as a burst of sparks";
}

}  // namespace
