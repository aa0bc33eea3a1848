/*
 * Covers loading scenes by index, by name and at the end of a frame, and the random number draws.
 * The fixture registers two small builders, and each load runs one of them to fill the world
 * again. Objects marked to survive are carried over with their children; the rest are replaced.
 */
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "support/engine_fixture.h"
#include "support/hook_recorder.h"

using eng::GameObject;
using eng::SceneManager;

namespace {

// Plain static data, which a scene load leaves as it is: set to 10 before the reload, it reads 11
// after the builder has run again.
struct GameFlags {
    static inline int runs = 0;
};

class SceneTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneManager::registerScene(0, "Boot", [] {
            GameObject* keeper = GameObject::create("Keeper");
            GameObject::dontDestroyOnLoad(keeper);
            // Added after its parent was marked and not marked itself; it survives loads because
            // it hangs below the keeper.
            GameObject::create("Kept child", keeper->transform());
        });
        // Index 1 is left out: a scene is looked up by its registered index, not by its position
        // in a list.
        SceneManager::registerScene(2, "Run", [] {
            ++GameFlags::runs;
            GameObject::create("Ground")->addComponent<testsupport::HookRecorder>();
        });
    }
};

TEST_F(SceneTest, LoadByIndexOrNameRebuildsTheSceneAndKeepsSurvivors) {
    ASSERT_TRUE(SceneManager::loadScene(0));
    ASSERT_TRUE(SceneManager::loadScene("Run"));
    EXPECT_EQ(SceneManager::activeSceneIndex(), 2);
    EXPECT_EQ(SceneManager::activeSceneName(), "Run");
    GameObject* ground = GameObject::find("Ground");
    ASSERT_NE(ground, nullptr);
    GameFlags::runs = 10;  // a process-wide static
    SceneManager::reloadActiveScene();
    step();
    GameObject* ground2 = GameObject::find("Ground");
    ASSERT_NE(ground2, nullptr);
    EXPECT_EQ(GameFlags::runs, 11);
    EXPECT_NE(GameObject::find("Keeper"), nullptr);
    EXPECT_NE(GameObject::find("Kept child"), nullptr);
    EXPECT_EQ(eng::World::objectCount(), 3u);  // keeper, its child, the new ground
}

TEST_F(SceneTest, AsynchronousLoadHappensAtTheEndOfTheFrame) {
    SceneManager::loadScene(0);
    step(5);
    ASSERT_TRUE(SceneManager::loadSceneAsync(2));
    EXPECT_EQ(GameObject::find("Ground"), nullptr);
    EXPECT_EQ(SceneManager::activeSceneIndex(), 0);
    // The load comes at the end of this frame, so the time since the load still reads 0
    // afterwards.
    step();
    EXPECT_NE(GameObject::find("Ground"), nullptr);
    EXPECT_NEAR(eng::Time::timeSinceLevelLoad(), 0.0f, 1e-6f);
    step(5);
    // Five frames make 0.1 s, at 0.02 s a frame.
    EXPECT_NEAR(eng::Time::timeSinceLevelLoad(), 0.1f, 1e-4f);
}

TEST_F(SceneTest, UnknownScenesAreRefusedWithALogLine) {
    EXPECT_FALSE(SceneManager::loadScene(7));
    EXPECT_FALSE(SceneManager::loadSceneAsync("Nowhere"));
    EXPECT_TRUE(eng::Log::contains("scene: no scene", eng::LogLevel::Error));
}

TEST(RandomDraws, IntegersAreHalfOpenAndFloatsClosed) {
    eng::Random::initState(99);
    bool sawMin = false, sawMax = false;
    for (int i = 0; i < 10000; ++i) {
        // The upper bound is left out for integers: range(0, 3) gives 0, 1 or 2. The flags below
        // make sure that both ends really occur.
        const int v = eng::Random::range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        const float f = eng::Random::range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        sawMin |= v == 0;
        sawMax |= v == 2;
    }
    EXPECT_TRUE(sawMin && sawMax);
    // An empty integer range returns its lower bound.
    EXPECT_EQ(eng::Random::range(5, 5), 5);
    eng::Random::initState(4);
    const int a = eng::Random::range(0, 1000000);
    // Seeding with the same number again must repeat the first draw.
    eng::Random::initState(4);
    EXPECT_EQ(eng::Random::range(0, 1000000), a);
    eng::Random::reset();  // later tests draw from the usual start
}

}  // namespace
