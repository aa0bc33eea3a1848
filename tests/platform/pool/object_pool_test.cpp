/*
 * Exercises an object pool through its whole cycle: templates are registered as factory functions,
 * the pool spawns instances from them, and despawned instances are switched off, parked under the
 * pool's holder and handed out again. The tests observe this through poses, parent links, pool
 * counts and a shared log of component hooks. Engine time moves only when a test calls step or
 * advance, so delayed despawns, scene loads and destruction are checked after such a call.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/pool/object_pool.h"
#include "platform/pool/templates.h"
#include "support/engine_fixture.h"
#include "support/hook_recorder.h"

using eng::GameObject;
using eng::ObjectPool;
using eng::Templates;
using testsupport::hookLog;
using testsupport::HookRecorder;

namespace {

// Gives each test a pool on its own holder object, with one template already added. The hook log
// is shared between tests, so it is emptied here to let a test compare its entire contents.
class PoolTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        hookLog().clear();
        Templates::registerTemplate("crate", [] {
            GameObject* o = GameObject::create("crate");
            // The pose is deliberately not the origin, so a test can tell a template pose from a
            // reset one.
            o->transform()->setPosition({3, 0, 7});
            o->transform()->setEulerAngles({0, 45, 0});
            o->addComponent<HookRecorder>("crate");
            return o;
        });
        holder = GameObject::create("Pools");
        pool = holder->addComponent<ObjectPool>();
        pool->addTemplate("crate");
    }
    GameObject* holder = nullptr;
    ObjectPool* pool = nullptr;
};

TEST_F(PoolTest, NewInstanceTakesTheTemplatePoseAndReusedOneComesAtTheOrigin) {
    GameObject* a = pool->spawn("crate");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->transform()->parent(), holder->transform());
    EXPECT_FLOAT_EQ(a->transform()->position().x, 3.0f);
    EXPECT_NEAR(a->transform()->eulerAngles().y, 45.0f, 1e-3f);
    // Moves the instance away from both the template pose and the origin, so the zero position
    // seen after reuse can only come from a reset.
    a->transform()->setPosition({9, 9, 9});
    pool->despawn(a);
    EXPECT_FALSE(a->activeSelf());
    GameObject* b = pool->spawn("crate");
    EXPECT_EQ(b, a);
    EXPECT_EQ(b->transform()->position(), glm::vec3(0.0f));
    EXPECT_NEAR(b->transform()->eulerAngles().y, 0.0f, 1e-3f);
    // A single Awake with two OnEnable entries shows that the second spawn woke the same object
    // instead of building another.
    EXPECT_EQ(hookLog(),
              (std::vector<std::string>{"crate:Awake", "crate:OnEnable", "crate:OnDisable", "crate:OnEnable"}));
}

TEST_F(PoolTest, DespawnAfterADelayAndDespawnAll) {
    GameObject* a = pool->spawn("crate");
    GameObject* b = pool->spawn("crate");
    GameObject* c = pool->spawn("crate");
    EXPECT_EQ(pool->spawnedCount(), 3);
    pool->despawn(a, 1.0f);
    advance(0.9);
    EXPECT_TRUE(pool->isSpawned(a));
    // 0.9 + 0.2 makes 1.1 seconds, just past the 1.0 second delay, while the earlier check at 0.9
    // falls just short of it.
    advance(0.2);
    EXPECT_FALSE(pool->isSpawned(a));
    pool->despawnAll();
    EXPECT_FALSE(pool->isSpawned(b));
    EXPECT_FALSE(c->activeSelf());
    EXPECT_EQ(pool->spawnedCount(), 0);
    // Despawned instances still count here: three were built and none destroyed, though none is
    // out.
    EXPECT_EQ(pool->instanceCount(), 3);
}

TEST_F(PoolTest, StrangersAndSecondDespawnsAreHarmless) {
    GameObject* stranger = GameObject::create("stranger");
    pool->despawn(stranger);
    EXPECT_TRUE(stranger->activeSelf());
    EXPECT_FALSE(pool->isSpawned(stranger));
    GameObject* a = pool->spawn("crate");
    pool->despawn(a);
    // Drops the entries of the first despawn, so anything logged afterwards would come from the
    // second.
    hookLog().clear();
    pool->despawn(a);
    EXPECT_TRUE(hookLog().empty());
    pool->despawn(nullptr);
}

TEST_F(PoolTest, UnknownTemplateLogsAnErrorAndYieldsNothing) {
    EXPECT_EQ(pool->spawn("38"), nullptr);
    EXPECT_TRUE(eng::Log::contains("pool: no template '38'", eng::LogLevel::Error));
    EXPECT_EQ(Templates::instantiate("nope"), nullptr);
}

TEST_F(PoolTest, InstancesSurviveSceneLoadsWithTheirHolder) {
    eng::SceneManager::registerScene(1, "Next", [] { GameObject::create("fresh"); });
    // Only the holder is marked to persist; the spawned instance survives because it is parented
    // under it.
    GameObject::dontDestroyOnLoad(holder);
    GameObject* a = pool->spawn("crate");
    eng::SceneManager::loadScene(1);
    step();
    EXPECT_TRUE(pool->isSpawned(a));
    EXPECT_NE(GameObject::find("crate"), nullptr);
}

TEST_F(PoolTest, AnInstanceDestroyedElsewhereLeavesThePool) {
    GameObject* a = pool->spawn("crate");
    GameObject::destroy(a);
    step();
    EXPECT_EQ(pool->instanceCount(), 0);
    GameObject* b = pool->spawn("crate");
    EXPECT_NE(b, nullptr);
}

// Remembers where its object stood and under whom when it was last enabled.
class PoseProbe : public eng::Component {
public:
    void OnEnable() override {
        seenAt = transform()->position();
        seenUnder = transform()->parent();
    }
    // Starts at a value no test expects, so a probe that was never enabled can't pass by accident.
    glm::vec3 seenAt{-1.0f};
    eng::Transform* seenUnder = nullptr;
};

TEST_F(PoolTest, SpawnUnderAParentPlacesItBeforeItWakesAndDespawnBringsItBack) {
    Templates::registerTemplate("probe", [] {
        GameObject* o = GameObject::create("probe");
        o->transform()->setEulerAngles({0, 45, 0});
        o->addComponent<PoseProbe>();
        return o;
    });
    pool->addTemplate("probe");
    GameObject* group = GameObject::create("group");
    group->transform()->setPosition({0, 0, 100});

    GameObject* a = pool->spawn("probe", group->transform(), {2.5f, 0, 7});
    ASSERT_NE(a, nullptr);
    auto* probe = a->getComponent<PoseProbe>();
    EXPECT_EQ(probe->seenUnder, group->transform());
    // The spawn position is local to the parent, while the probe records world space: z is 100 + 7
    // = 107. Seeing it in OnEnable proves that parent and position were set before the object
    // woke.
    EXPECT_EQ(probe->seenAt, glm::vec3(2.5f, 0, 107));
    EXPECT_NEAR(a->transform()->localEulerAngles().y, 45.0f, 1e-3f);

    pool->despawn(a);
    EXPECT_EQ(a->transform()->parent(), holder->transform());
    EXPECT_EQ(group->transform()->childCount(), 0u);
    GameObject* b = pool->spawn("probe", group->transform(), {-2.5f, 0, 3});
    EXPECT_EQ(b, a);
    EXPECT_EQ(probe->seenAt, glm::vec3(-2.5f, 0, 103));
    // The explicit position leaves rotation to the usual rule: a new instance keeps the template's
    // 45 degrees, a reused one is reset to zero.
    EXPECT_NEAR(b->transform()->localEulerAngles().y, 0.0f, 1e-3f);

    // One still out dies with the parent it was handed to, and leaves the pool.
    GameObject::destroy(group);
    step();
    EXPECT_EQ(pool->instanceCount(), 0);
}

TEST_F(PoolTest, WithDiscardChangedAnInstanceBackWithPartsRemovedOrOffIsNotHandedOutAgain) {
    Templates::registerTemplate("barrel", [] {
        GameObject* o = GameObject::create("barrel");
        // Body carries a component and Lid has none, so the cases below can change a component and
        // a whole part separately.
        GameObject::create("Body", o->transform())->addComponent<HookRecorder>("body");
        GameObject::create("Lid", o->transform());
        return o;
    });
    struct Change {
        const char* name;
        void (*apply)(GameObject* barrel);
        // The outcome expected with discardChanged on; with it off, the instance is kept in every
        // case.
        bool kept;
    };
    const Change changes[] = {
        {"untouched", [](GameObject*) {}, true},
        {"moved", [](GameObject* b) { b->transform()->find("Body")->setLocalPosition({0, 5, 0}); }, true},
        {"a part's component switched off",
         [](GameObject* b) { b->transform()->find("Body")->gameObject()->getComponent<HookRecorder>()->setEnabled(false); },
         false},
        {"a part switched off", [](GameObject* b) { b->transform()->find("Lid")->gameObject()->setActive(false); }, false},
        {"a part destroyed", [](GameObject* b) { GameObject::destroy(b->transform()->find("Lid")->gameObject()); }, false},
    };
    for (const Change& c : changes) {
        for (bool discard : {true, false}) {
            GameObject* h = GameObject::create("Lanes");
            auto* lanes = h->addComponent<ObjectPool>();
            lanes->discardChanged = discard;
            lanes->addTemplate("barrel");
            GameObject* first = lanes->spawn("barrel", nullptr, {0, 0, 0});
            // The handle reads as null once the object is destroyed, which the raw pointer can't
            // show.
            const eng::Handle<GameObject> firstHandle = first;
            c.apply(first);
            // Lets a part destroyed by the change really go before the pool gets the barrel back;
            // the step after despawn does the same for a discarded barrel.
            step();
            lanes->despawn(first);
            step();
            GameObject* next = lanes->spawn("barrel", nullptr, {0, 0, 0});
            // For a part switched off, this gives false with discardChanged and true without it.
            const bool kept = c.kept || !discard;
            const std::string what = std::string(c.name) + (discard ? " with" : " without") + " discardChanged";
            EXPECT_EQ(firstHandle.get() != nullptr, kept) << what;
            if (kept) {
                EXPECT_EQ(next, firstHandle.get()) << what;
            }
            // One in either case: the first barrel reused, or its replacement after the first has
            // left the pool.
            EXPECT_EQ(lanes->instanceCount(), 1) << what;
            // Each round has its own holder and pool, so no barrel carries over into the next.
            GameObject::destroy(h);
            step();
        }
    }
}

TEST_F(PoolTest, InstantiateAtAPoseOverridesTheTemplatePose) {
    // glm::quat takes w first, so this is the identity rotation. The position replaces the
    // template's (3, 0, 7).
    GameObject* o = Templates::instantiate("crate", {1, 2, 3}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(o->transform()->position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(hookLog(), (std::vector<std::string>{"crate:Awake", "crate:OnEnable"}));
}

}  // namespace
