/*
 * Tests for when track objects leave the scene and when they must stay. Segments are placed
 * through the controller, and their own periodic check returns them to the pool once the runner is
 * far enough past. A separate component destroys an object some time after the camera has lost
 * sight of it. The last tests cover the builder of the pools, which must outlive a scene load and
 * keep its list aligned by index. Timing is the common thread: a test first sets positions, then
 * advances to just before and just after a deadline.
 */
#include <gtest/gtest.h>

#include "content/templates/track_animal_templates.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/render/render_system.h"
#include "track/destroyer.h"
#include "track/ground_destroyer.h"
#include "track_fixture.h"

namespace {

using tracktest::TrackTest;

class Retirement : public TrackTest {
protected:
    void SetUp() override {
        TrackTest::SetUp();
        makePools();
        makeController(0);
        controller->currentGameState = GameState::SelectPlayer;  // segments come only from place()
        // The controller survives the scene loads of these tests, as the pools do.
        eng::GameObject::dontDestroyOnLoad(controller->gameObject());
    }
    // Successive calls put segments at z 200, 320 and 440. The call also moves the runner, so a
    // test has to set its own runner position afterwards.
    eng::GameObject* place() {
        runnerAt(controller->lastObjPosition.z);
        controller->CreateNewWay();
        return controller->CreatedObj.get();
    }
    bool live(eng::GameObject* s) const { return controller->newBlockPool->isSpawned(s); }
};

TEST_F(Retirement, ASegmentIsRetiredOnceTheRunnerIsMoreThan120PastItsStart) {
    eng::GameObject* s = place();  // "2 jiequ_1" at z 200
    runnerAt(320.0f);
    // Checks fall at 2.0 s and 3.5 s. At the first, 320 - 200 is exactly 120 and the segment
    // stays; at the second, reached by 3.6 s, 120.5 is enough.
    advance(2.1);  // first check at 2.0 s: exactly 120 past is not enough
    EXPECT_TRUE(live(s));
    runnerAt(320.5f);
    advance(1.5);  // the next check, 1.5 s later
    EXPECT_FALSE(live(s));
    EXPECT_FALSE(s->activeSelf());
    EXPECT_FALSE(s->getComponent<groundDestroyer>()->canBeDestroyed);
}

TEST_F(Retirement, TheFirstCheckComesAfterTwoSeconds) {
    eng::GameObject* s = place();
    // At 800 past the start the distance condition is long met, so only the timer can hold the
    // segment back.
    runnerAt(1000.0f);
    advance(1.9);
    EXPECT_TRUE(live(s));
    advance(0.2);
    EXPECT_FALSE(live(s));
}

TEST_F(Retirement, NothingIsRetiredWithinHalfASecondOfASceneLoad) {
    eng::SceneManager::registerScene(1, "Next", [] {});
    eng::GameObject* s = place();
    step();
    runnerAt(1000.0f);
    eng::SceneManager::loadScene(1);
    auto* retire = s->getComponent<groundDestroyer>();
    // The waits straddle the half second, at 0.48 s and 0.52 s. The check is called directly
    // because the segment's own first check would come too late to show the limit.
    advance(0.48);
    retire->CheckStatus();
    EXPECT_TRUE(live(s));
    advance(0.04);
    retire->CheckStatus();
    EXPECT_FALSE(live(s));
}

TEST_F(Retirement, ARespawnedSegmentIsRetiredAgainOnItsNextPass) {
    eng::GameObject* first = place();  // "2 jiequ_1" at 200
    place();                            // "2 jiequ_2" at 320
    runnerAt(330.0f);
    advance(2.1);
    ASSERT_FALSE(live(first));
    eng::GameObject* again = place();  // "2 jiequ_1" once more, at 440
    // The pool hands out the same instance, so placement has to arm its flag again and its checks
    // have to start over.
    ASSERT_EQ(again, first);
    EXPECT_FLOAT_EQ(again->transform()->position().z, 440.0f);
    EXPECT_TRUE(again->getComponent<groundDestroyer>()->canBeDestroyed);
    // At 500 the runner is 60 past the new start of 440, so the check at 2.0 s keeps the segment.
    // At 561 it is 121 past, and the check at 3.5 s retires it.
    runnerAt(500.0f);
    advance(3.0);
    EXPECT_TRUE(live(again));
    runnerAt(561.0f);
    advance(1.6);
    EXPECT_FALSE(live(again));
}

TEST_F(Retirement, AHandPlacedSegmentThatWasNeverPlacedIsNeverRetired) {
    // This one comes straight from its template and not through the controller's placement. Four
    // seconds cover the checks at 2.0 s and 3.5 s with the runner far ahead, so distance and time
    // cannot be what spares it.
    eng::GameObject* s = eng::Templates::instantiate("1 nongchang_2");
    runnerAt(1000.0f);
    advance(4.0);
    EXPECT_TRUE(s->activeSelf());
    EXPECT_FALSE(controller->newBlockPool->isSpawned(s));
}

// Tells the test when its object goes, since the object's memory goes with it.
class Witness : public eng::Component {
public:
    explicit Witness(bool* flag) : gone(flag) {}
    void OnDestroy() override { *gone = true; }
    bool* gone;
};

class DestroyerTest : public testsupport::EngineTest {
protected:
    // The camera keeps its default pose, so z 10 is in view and z -20 is behind it. The renderer
    // has no mesh here, and the explicit bounds give it a size to be seen by.
    void SetUp() override {
        EngineTest::SetUp();
        eng::GameObject* cam = eng::GameObject::create("Main Camera");
        cam->setTag("MainCamera");
        cam->addComponent<eng::Camera>();
        thing = eng::GameObject::create("thing");
        auto* r = thing->addComponent<eng::MeshRenderer>();
        r->setLocalBounds({glm::vec3(-0.5f), glm::vec3(0.5f)});
        destroyer = thing->addComponent<Destroyer>();
        // The flag lives in the fixture, so it can still be read after the object and its
        // components are freed.
        thing->addComponent<Witness>(&gone);
    }
    bool gone = false;
    eng::GameObject* thing = nullptr;
    Destroyer* destroyer = nullptr;
};

TEST_F(DestroyerTest, AnObjectNeverSeenIsNeverRemoved) {
    thing->transform()->setPosition({0.0f, 0.0f, -20.0f});
    advance(10.0);
    EXPECT_FALSE(gone);
    EXPECT_FALSE(destroyer->isObjDestoy);
}

TEST_F(DestroyerTest, SeenThenUnseenIsDestroyedSixSecondsLater) {
    thing->transform()->setPosition({0.0f, 0.0f, 10.0f});
    step(2);
    // Despite its name, the flag is already set while the object is in view: it records that the
    // object has been seen, which is what arms the later removal.
    EXPECT_TRUE(destroyer->isObjDestoy);
    thing->transform()->setPosition({0.0f, 0.0f, -20.0f});
    step();
    advance(5.9);
    EXPECT_FALSE(gone);
    advance(0.2);
    EXPECT_TRUE(gone);
}

class PoolWarmUp : public TrackTest {};

TEST_F(PoolWarmUp, BuildsFourSegmentPoolsThatSurviveASceneLoadAndLoadsTheNextSceneAfterASecond) {
    int built = 0;
    eng::SceneManager::registerScene(1, "Loading", [&built] { ++built; });
    CreatePoolTerrains* pools = makePools();
    ASSERT_EQ(pools->listTerrainPool.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        eng::ObjectPool* pool = pools->listTerrainPool[i];
        ASSERT_NE(pool, nullptr);
        EXPECT_EQ(pool->transform()->parent(), pools->transform());
        EXPECT_EQ(pool->gameObject()->name(), content::kSegmentPoolHolders[i]);
    }
    EXPECT_EQ(pools->listTerrainPool[1]->templateNames().size(), 5u);
    ASSERT_NE(pools->obstanclePool, nullptr);
    // The obstacles "1".."37", then the farm's and the beach's animals.
    EXPECT_EQ(pools->obstanclePool->templateNames().size(), 37u + content::kFarmAnimals.size() + content::kBeachAnimals.size());

    // The two waits end at 0.96 s and 1.04 s, either side of the one second delay.
    advance(0.96);
    EXPECT_EQ(built, 0);
    advance(0.08);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(eng::SceneManager::activeSceneIndex(), 1);
    EXPECT_FALSE(pools->gameObject()->isDestroyed());
    EXPECT_EQ(eng::GameObject::findObjectOfType<CreatePoolTerrains>(), pools);
    // Spawning after the load shows that the pool still has its templates, not just that its
    // object survived.
    EXPECT_NE(pools->listTerrainPool[3]->spawn("4 huoche_2"), nullptr);
}

TEST_F(PoolWarmUp, AMissingHolderLeavesANullEntrySoWorldsStillMatchTheirPools) {
    CreatePoolTerrains* pools = nullptr;
    {
        // The inner scope ends the batch, and that is when the builder wakes and reads the list.
        eng::World::Batch batch;  // the list is set before Awake, as the template does
        pools = eng::GameObject::create("Builder")->addComponent<CreatePoolTerrains>();
        pools->listTypeTerrain = {content::kSegmentPoolHolders[0], "missing", content::kSegmentPoolHolders[2]};
    }
    // Three names still give four entries: index 1 is null because its holder is unknown, index 3
    // because no name was given for it. Skipping them would shift index 2 onto the wrong world.
    // The warning checked below counts from zero, so its 3 is the fourth entry.
    ASSERT_EQ(pools->listTerrainPool.size(), 4u);
    EXPECT_NE(pools->listTerrainPool[0], nullptr);
    EXPECT_EQ(pools->listTerrainPool[1], nullptr);
    EXPECT_NE(pools->listTerrainPool[2], nullptr);
    EXPECT_EQ(pools->listTerrainPool[3], nullptr);
    EXPECT_TRUE(eng::Log::contains("CreatePoolTerrains: no pool holder 3", eng::LogLevel::Warning));
}

}  // namespace
