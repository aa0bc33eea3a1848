/*
 * Checks the transform's rotation convention, the parent and child arithmetic and the change
 * stamp. Angles are in degrees, forward is +z, right is +x and up is +y. The tests set a pose
 * through one call and read it through another, in local or world space, allowing for a small
 * rounding error.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/game_object.h"
#include "support/engine_fixture.h"

using eng::GameObject;
using eng::Space;
using eng::Transform;

namespace {

class TransformTest : public testsupport::EngineTest {};

void expectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(TransformTest, EulerAnglesRoundTripInDegrees) {
    const glm::vec3 cases[] = {{0, 0, 0}, {0, 90, 0}, {30, 45, 10}, {0, 0, 350}, {80, 200, 5}};
    for (const glm::vec3& e : cases) {
        const glm::quat q = Transform::fromEuler(e);
        const glm::quat back = Transform::fromEuler(Transform::toEuler(q));
        // Different angle triples can describe one rotation, so the rotations are compared
        // instead. A quaternion and its negative turn things the same way, hence the absolute
        // value of the dot product.
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-4f) << e.x << "," << e.y << "," << e.z;
    }
    expectNear(Transform::toEuler(Transform::fromEuler({0, 90, 0})), {0, 90, 0}, 1e-3f);
}

TEST_F(TransformTest, YawTurnsForwardTowardsRight) {
    GameObject* o = GameObject::create("o");
    o->transform()->setEulerAngles({0, 90, 0});
    expectNear(o->transform()->forward(), {1, 0, 0});
    expectNear(o->transform()->right(), {0, 0, -1});
    expectNear(o->transform()->up(), {0, 1, 0});
}

TEST_F(TransformTest, ChildrenFollowTheParentsPoseAndScale) {
    GameObject* p = GameObject::create("p");
    GameObject* c = GameObject::create("c", p->transform());
    c->transform()->setLocalPosition({0, 0, 2});
    p->transform()->setPosition({10, 0, 0});
    p->transform()->setEulerAngles({0, 90, 0});
    p->transform()->setLocalScale({2, 2, 2});
    // The local offset (0, 0, 2) is scaled to (0, 0, 4), turned by the 90 degree yaw to (4, 0, 0)
    // and then moved by the parent's (10, 0, 0).
    expectNear(c->transform()->position(), {14, 0, 0});
    c->transform()->setPosition({10, 0, 2});
    // The same steps undone: (10, 0, 2) minus the parent's position is (0, 0, 2), turning back
    // gives (-2, 0, 0), and dividing by the scale of 2 gives (-1, 0, 0).
    expectNear(c->transform()->localPosition(), {-1, 0, 0});
    EXPECT_NEAR(c->transform()->lossyScale().x, 2.0f, 1e-5f);
}

TEST_F(TransformTest, ReparentingKeepsWorldPoseUnlessAskedNotTo) {
    GameObject* p = GameObject::create("p");
    p->transform()->setPosition({5, 0, 0});
    GameObject* c = GameObject::create("c");
    c->transform()->setPosition({1, 2, 3});
    c->transform()->setParent(p->transform(), true);
    expectNear(c->transform()->position(), {1, 2, 3});
    // Keeping the world position under a parent at x = 5 makes the local x 1 - 5 = -4.
    expectNear(c->transform()->localPosition(), {-4, 2, 3});
    // With false the local values are kept, so (-4, 2, 3) becomes the world position once there is
    // no parent.
    c->transform()->setParent(nullptr, false);
    expectNear(c->transform()->position(), {-4, 2, 3});
    // No cycles.
    p->transform()->setParent(c->transform());
    // p already hangs below c, so this request is refused and c stays a root.
    c->transform()->setParent(p->transform());
    EXPECT_EQ(c->transform()->parent(), nullptr);
}

TEST_F(TransformTest, TranslateAlongOwnOrWorldAxes) {
    GameObject* o = GameObject::create("o");
    o->transform()->setEulerAngles({0, 90, 0});
    // After the yaw the object's own z axis points along world x, so this step moves it to (1, 0,
    // 0); the same vector in world space then adds to z.
    o->transform()->translate({0, 0, 1}, Space::Self);
    expectNear(o->transform()->position(), {1, 0, 0});
    o->transform()->translate({0, 0, 1}, Space::World);
    expectNear(o->transform()->position(), {1, 0, 1});
    o->transform()->rotate({0, -90, 0}, Space::World);
    expectNear(o->transform()->forward(), {0, 0, 1});
}

TEST_F(TransformTest, ChangeStampMovesWhenAParentMoves) {
    GameObject* p = GameObject::create("p");
    GameObject* c = GameObject::create("c", p->transform());
    (void)c->transform()->position();
    // Taken after the child's position has been read once, so a world pose kept from that read
    // would show up as stale below. The stamp is compared only for being different.
    const auto before = c->transform()->changeStamp();
    p->transform()->setPosition({0, 0, 5});
    EXPECT_NE(c->transform()->changeStamp(), before);
    expectNear(c->transform()->position(), {0, 0, 5});
}

}  // namespace
