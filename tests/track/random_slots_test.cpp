/*
 * Two components that put random content on the track are driven here by stepping engine time. One
 * borrows an obstacle from a pool shortly after it becomes active, and the other switches on some
 * of the objects prepared for it. The obstacle tests hang the slot under a holder, so switching
 * the holder off and on acts as a segment leaving and coming back, and they compare the slot's
 * handle with the pool's own record of what is spawned. The enabler tests build inside a batch, so
 * list and pick count are set before the component wakes, and seed the shared generator where
 * draws matter.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "track/random_object_enabler.h"
#include "track/random_obstacles.h"
#include "track_fixture.h"

namespace {

using tracktest::TrackTest;

class ObstacleSlot : public TrackTest {
protected:
    // The holder stays at the origin until a test moves it, so the slot's local position is also
    // its world position. The slot is a child so that toggling the holder reaches it through the
    // hierarchy.
    void SetUp() override {
        TrackTest::SetUp();
        pool = makePools()->obstanclePool;
        makeController(0);
        holder = eng::GameObject::create("Segment");
        eng::GameObject* o = eng::GameObject::create("Slot", holder->transform());
        o->transform()->setLocalPosition({10.5f, 0.0f, 42.0f});
        slot = o->addComponent<RandomObstacles>();
    }
    eng::ObjectPool* pool = nullptr;
    eng::GameObject* holder = nullptr;
    RandomObstacles* slot = nullptr;
};

TEST_F(ObstacleSlot, FillsATenthOfASecondAfterActivation) {
    // The two waits bracket the 0.1 s delay: 0.08 s is too early, 0.12 s in total is past it.
    advance(0.08);
    EXPECT_EQ(slot->obj, nullptr);
    advance(0.04);
    ASSERT_NE(slot->obj, nullptr);
    EXPECT_TRUE(pool->isSpawned(slot->obj->gameObject()));
    EXPECT_TRUE(slot->obj->gameObject()->activeInHierarchy());
    EXPECT_EQ(slot->obj->position(), glm::vec3(10.5f, 0.0f, 42.0f));
    // The obstacle stays a child of the pool, so hiding the slot's parents does not hide it; the
    // slot has to give it back itself.
    EXPECT_EQ(slot->obj->parent(), pool->transform());
}

TEST_F(ObstacleSlot, DrawsEveryObstacleFromOneToThirtySevenAndNothingElse) {
    std::set<std::string> seen;
    // With even odds, 400 draws miss a given obstacle with chance (36/37)^400, about 0.00002, so
    // seeing all 37 is close to certain.
    for (int i = 0; i < 400; ++i) {
        // A slot that still holds an obstacle may show that one again, so the handle is emptied to
        // force a new draw.
        slot->obj = nullptr;
        slot->ShowObj();
        ASSERT_NE(slot->obj, nullptr);
        seen.insert(slot->obj->gameObject()->name());
        pool->despawn(slot->obj->gameObject());
    }
    EXPECT_EQ(seen.size(), 37u);
    EXPECT_FALSE(eng::Log::contains("pool: no template"));
}

TEST_F(ObstacleSlot, DeactivationReturnsTheObstacle) {
    advance(0.2);
    eng::GameObject* obstacle = slot->obj->gameObject();
    holder->setActive(false);
    EXPECT_FALSE(pool->isSpawned(obstacle));
    EXPECT_FALSE(obstacle->activeSelf());
    EXPECT_EQ(slot->obj, nullptr);
    holder->setActive(true);
    advance(0.2);
    ASSERT_NE(slot->obj, nullptr);
    EXPECT_TRUE(pool->isSpawned(slot->obj->gameObject()));
}

TEST_F(ObstacleSlot, AnObstacleThePoolTookBackIsReusedByTheSlot) {
    advance(0.2);
    eng::Transform* obstacle = slot->obj.get();
    pool->despawn(obstacle->gameObject());  // as a crash returns what the runner hit
    holder->setActive(false);
    // The handle survives here, unlike in the test above, because the pool no longer counts the
    // obstacle as spawned when the slot is switched off.
    EXPECT_EQ(slot->obj, obstacle);
    holder->transform()->setPosition({0.0f, 0.0f, 100.0f});
    holder->setActive(true);
    // An unchanged count after the refill shows that the held obstacle was switched on again
    // without a second spawn. It also follows the slot: 42 plus the holder's 100 gives z 142.
    const int spawned = pool->spawnedCount();
    advance(0.2);
    EXPECT_EQ(slot->obj, obstacle);
    EXPECT_EQ(pool->spawnedCount(), spawned);
    EXPECT_TRUE(obstacle->gameObject()->activeSelf());
    EXPECT_EQ(obstacle->position(), glm::vec3(10.5f, 0.0f, 142.0f));
}

TEST_F(ObstacleSlot, ASlotDeactivatedBeforeItsFillTakesNothing) {
    advance(0.04);
    holder->setActive(false);
    advance(0.3);
    EXPECT_EQ(slot->obj, nullptr);
    EXPECT_EQ(pool->spawnedCount(), 0);
}

TEST_F(ObstacleSlot, WithoutAnObstaclePoolTheSlotStaysEmpty) {
    // Clearing the reference after the slot is active still takes effect, because the pool is
    // looked up when the fill runs.
    controller->createPool = nullptr;
    advance(0.2);
    EXPECT_EQ(slot->obj, nullptr);
    EXPECT_TRUE(eng::Log::contains("RandomObstacles: no obstacle pool", eng::LogLevel::Warning));
}

class ObjectEnabler : public testsupport::EngineTest {
protected:
    // A template-like build: the prepared objects are set before the enabler wakes.
    RandomObjectEnabler* build(int count, int picks) {
        // The batch ends when this method returns, so the component wakes only after its fields
        // are filled.
        eng::World::Batch batch;
        root = eng::GameObject::create("Props");
        auto* e = root->addComponent<RandomObjectEnabler>();
        e->NumOfEnableObjs = picks;
        for (int i = 0; i < count; ++i) e->objects.push_back(eng::GameObject::create("Prop", root->transform()));
        return e;
    }
    static int activeCount(const RandomObjectEnabler* e) {
        int n = 0;
        for (const eng::GameObject* o : e->objects) n += o->activeSelf() ? 1 : 0;
        return n;
    }
    eng::GameObject* root = nullptr;
};

TEST_F(ObjectEnabler, TheFirstActivationSwitchesOnRandomPicksWithRepeats) {
    // Two picks from five can land on the same object, leaving one on instead of two. Fixed seeds
    // make the 40 outcomes repeatable.
    std::set<int> counts;
    std::vector<int> picked(5, 0);
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        eng::Random::initState(seed);
        RandomObjectEnabler* e = build(5, 2);
        EXPECT_EQ(activeCount(e), 0);
        step();
        counts.insert(activeCount(e));
        for (int i = 0; i < 5; ++i) picked[static_cast<std::size_t>(i)] += e->objects[static_cast<std::size_t>(i)]->activeSelf();
        eng::GameObject::destroy(root);
    }
    EXPECT_EQ(counts, (std::set<int>{1, 2}));
    for (int n : picked) EXPECT_GT(n, 0);
}

TEST_F(ObjectEnabler, AReusedInstanceKeepsEveryObjectOff) {
    RandomObjectEnabler* e = build(4, 3);
    step();
    // Without this check, the zero at the end could come from an enabler that never switched
    // anything on.
    ASSERT_GT(activeCount(e), 0);
    root->setActive(false);
    root->setActive(true);
    step(3);
    EXPECT_EQ(activeCount(e), 0);
}

TEST_F(ObjectEnabler, AnEmptySetIsHarmless) {
    eng::Random::initState(7);
    // The first value of seed 7 is the reference. After reseeding, drawing it again at the end
    // proves that the enabler consumed nothing in between.
    const uint64_t firstDraw = eng::Random::nextBits();
    eng::Random::initState(7);
    RandomObjectEnabler* e = build(0, 3);
    step();
    root->setActive(false);
    root->setActive(true);
    step();
    EXPECT_TRUE(e->started());
    EXPECT_TRUE(e->isActiveAndEnabled());
    EXPECT_TRUE(e->objects.empty());
    EXPECT_EQ(eng::Random::nextBits(), firstDraw) << "no picks drawn, so a seeded run does not shift";
    for (const eng::LogLine& line : eng::Log::captured()) EXPECT_EQ(line.level, eng::LogLevel::Info) << line.text;
}

}  // namespace
