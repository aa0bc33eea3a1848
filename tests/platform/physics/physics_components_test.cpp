/*
 * Checks the layer that ties colliders and character controllers to game objects: transforms drive
 * collider poses, and contacts come back as component callbacks. A recorder component turns each
 * callback into a short text, so a test can compare a whole history, including order and repeats.
 * Controller hits arrive during move() itself, whereas trigger and collision callbacks need a
 * step() after the movement. Raycasts see a changed transform at once, without a step.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "support/engine_fixture.h"

using eng::BoxCollider;
using eng::CharacterController;
using eng::GameObject;

namespace {

// Entries have the form "verb:name of the other object". Sitting on either object of a pair, it
// shows whether that side was told. Repeated callbacks stay visible because nothing is merged.
class ContactRecorder : public eng::Component {
public:
    void OnTriggerEnter(eng::Collider* other) override { trail.push_back("enter:" + other->gameObject()->name()); }
    void OnTriggerExit(eng::Collider* other) override { trail.push_back("exit:" + other->gameObject()->name()); }
    void OnControllerColliderHit(const eng::ControllerColliderHit& hit) override {
        trail.push_back("hit:" + hit.gameObject->name());
    }
    void OnCollisionEnter(const eng::Collision& c) override { trail.push_back("collide:" + c.gameObject->name()); }
    void OnCollisionExit(const eng::Collision& c) override { trail.push_back("part:" + c.gameObject->name()); }
    std::vector<std::string> trail;
};

class PhysicsComponents : public testsupport::EngineTest {
protected:
    // The position is the box's centre and the size its full extent: at z = 5 with depth 1 the
    // faces lie at 4.5 and 5.5.
    GameObject* box(const char* name, glm::vec3 pos, glm::vec3 size, bool trigger) {
        GameObject* o = GameObject::create(name);
        o->transform()->setPosition(pos);
        o->addComponent<BoxCollider>(eng::BoxColliderDef{.size = size, .isTrigger = trigger});
        return o;
    }
    // The capsule is centred 1 above the object, so the object's position is at the feet. Sets
    // rec, which is null until then; a second call would point it at the newer runner.
    GameObject* runner() {
        GameObject* o = GameObject::create("runner");
        o->transform()->setPosition({0, 0, 0});
        o->addComponent<CharacterController>(eng::CharacterControllerDef{.center = {0, 1, 0}, .height = 2, .radius = 0.4f});
        rec = o->addComponent<ContactRecorder>();
        return o;
    }
    ContactRecorder* rec = nullptr;
};

TEST_F(PhysicsComponents, ControllerMovesSlideAndReportHitsToTheMover) {
    GameObject* r = runner();
    box("ground", {0, -0.5f, 0}, {10, 1, 100}, false);
    box("wall", {0, 1, 5}, {10, 2, 1}, false);
    auto* cc = r->getComponent<CharacterController>();
    for (int i = 0; i < 10; ++i) cc->move({0, -0.2f, 0.5f});
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_LT(r->transform()->position().z, 4.6f);
    EXPECT_NEAR(r->transform()->position().y, 0.0f, 0.05f);
    ASSERT_FALSE(rec->trail.empty());
    EXPECT_NE(std::find(rec->trail.begin(), rec->trail.end(), "hit:wall"), rec->trail.end());
}

// The capsule overlaps the coin (z from 2.5 to 3.5) while its own z is between 2.1 and 3.9, so at
// the stops 2.5, 3.0 and 3.5. Three frames of overlap must still give one enter and one exit.
TEST_F(PhysicsComponents, TriggersSeeTheRunnerEnterAndLeaveOnBothSides) {
    GameObject* r = runner();
    GameObject* coin = box("coin", {0, 1, 3}, {1, 1, 1}, true);
    auto* coinRec = coin->addComponent<ContactRecorder>();
    auto* cc = r->getComponent<CharacterController>();
    for (int i = 0; i < 20; ++i) {
        cc->move({0, 0, 0.5f});
        step();
    }
    EXPECT_EQ(rec->trail, (std::vector<std::string>{"enter:coin", "exit:coin"}));
    EXPECT_EQ(coinRec->trail, (std::vector<std::string>{"enter:runner", "exit:runner"}));
}

TEST_F(PhysicsComponents, MovingATransformMovesItsCollider) {
    GameObject* wall = box("wall", {0, 1, 50}, {10, 2, 1}, false);
    eng::RaycastHit hit;
    EXPECT_FALSE(eng::Physics::raycast({0, 1, 0}, {0, 0, 1}, hit, 10.0f));
    wall->transform()->setPosition({0, 1, 5});
    ASSERT_TRUE(eng::Physics::raycast({0, 1, 0}, {0, 0, 1}, hit, 10.0f));
    EXPECT_EQ(hit.gameObject, wall);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    // A parent's move counts too; deactivation takes it out.
    GameObject* holder = GameObject::create("holder");
    wall->transform()->setParent(holder->transform());
    holder->transform()->setPosition({0, 0, 2});
    // The holder was at the origin when it became the parent, so its move by 2 takes the wall from
    // z = 5 to 7 and its near face to 6.5.
    ASSERT_TRUE(eng::Physics::raycast({0, 1, 0}, {0, 0, 1}, hit, 10.0f));
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
    holder->setActive(false);
    EXPECT_FALSE(eng::Physics::raycast({0, 1, 0}, {0, 0, 1}, hit, 10.0f));
}

TEST_F(PhysicsComponents, RaysSkipTriggersUnlessAskedAndHonourLayers) {
    box("coin", {0, 1, 3}, {1, 1, 1}, true);
    GameObject* wall = box("wall", {0, 1, 6}, {4, 2, 1}, false);
    eng::RaycastHit hit;
    ASSERT_TRUE(eng::Physics::raycast({0, 1, 0}, {0, 0, 1}, hit, 10.0f));
    EXPECT_EQ(hit.gameObject, wall);
    // The mask ~0u takes in each layer, and the last argument lets triggers count; the coin's face
    // at 2.5 then comes before the wall's at 5.5.
    ASSERT_TRUE(eng::Physics::raycast({0, 1, 0}, {0, 0, 1}, hit, 10.0f, ~0u, true));
    EXPECT_EQ(hit.gameObject->name(), "coin");
    wall->setLayer(2);
    EXPECT_FALSE(eng::Physics::raycast({0, 1, 0}, {0, 0, 1}, hit, 10.0f, 1u));
}

// The layer pair is set as (0, 2) and asked as (2, 0): the order of the two must not matter. Ten
// moves of 1 m end at z = 10 only if the wall takes nothing from them.
TEST_F(PhysicsComponents, IgnoredLayersLetTheRunnerThrough) {
    GameObject* r = runner();
    GameObject* wall = box("wall", {0, 1, 3}, {10, 2, 1}, false);
    wall->setLayer(2);
    eng::Physics::ignoreLayerCollision(0, 2);
    auto* cc = r->getComponent<CharacterController>();
    for (int i = 0; i < 10; ++i) cc->move({0, 0, 1});
    EXPECT_NEAR(r->transform()->position().z, 10.0f, 1e-3f);
    EXPECT_TRUE(eng::Physics::getIgnoreLayerCollision(2, 0));
}

// The ball is moved by its transform, so the solid barrel doesn't stop it. It touches while its z
// is between 2.2 and 3.8, then leaves, and each side must hear of both changes once.
TEST_F(PhysicsComponents, ADynamicColliderTellsBothSidesItTouchedAndParted) {
    GameObject* ball = GameObject::create("ball");
    ball->addComponent<eng::SphereCollider>(eng::SphereColliderDef{.radius = 0.3f, .isDynamic = true});
    auto* ballRec = ball->addComponent<ContactRecorder>();
    GameObject* barrel = box("barrel", {0, 0, 3}, {1, 1, 1}, false);
    auto* barrelRec = barrel->addComponent<ContactRecorder>();
    for (int i = 0; i < 10; ++i) {
        ball->transform()->translate({0, 0, 0.5f}, eng::Space::World);
        step();
    }
    EXPECT_EQ(ballRec->trail, (std::vector<std::string>{"collide:barrel", "part:barrel"}));
    EXPECT_EQ(barrelRec->trail, (std::vector<std::string>{"collide:ball", "part:ball"}));
}

}  // namespace
