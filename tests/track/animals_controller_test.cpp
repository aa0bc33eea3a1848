// Animal volumes: what the "ShowAnimals" marker, pool objects and anything else do when they
// enter, and how the borrowed animal goes back to the obstacle pool.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/templates/track_animal_templates.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/physics/collider.h"
#include "track/animal_container.h"
#include "track/animals_controller.h"
#include "track/runner_follower.h"
#include "track_fixture.h"

namespace {

using tracktest::TrackTest;

// Puts one trigger volume at z 40 under a segment, beside the marker, the name list and the
// obstacle pool. Tests move the runner, which carries the marker through the volume, then compare
// volume->animal with what the pool says is spawned.
class AnimalVolume : public TrackTest {
protected:
    void SetUp() override {
        TrackTest::SetUp();
        pool = makePools()->obstanclePool;
        makeController(2);
        names = eng::Templates::instantiate(content::kAnimalContainerTemplate)->getComponent<AnimalContainer>();
        names->AnimalsNames = {"Animal_Chicken", "Animal_Pig"};
        marker = eng::Templates::instantiate(content::kShowAnimalsTemplate);
        // Far short of the volume at 40, so the step that ends SetUp touches nothing and the first
        // entry belongs to the test.
        runnerAt(-100.0f);
        segment = eng::GameObject::create("Segment");
        volume = addVolume({2.5f, 0.0f, 40.0f});
        step();
    }
    // Without `in` the volume hangs under `segment`, which therefore has to exist before the first
    // call.
    AnimalsController* addVolume(glm::vec3 at, bool turnLeft = true, eng::GameObject* in = nullptr) {
        eng::GameObject* o = eng::GameObject::create("AnimalsController", (in ? in : segment)->transform());
        o->transform()->setLocalPosition(at);
        // The box reaches 1 either way in z and stands from y 0 to 2, so the volume at z 40 covers
        // 39 to 41.
        o->addComponent<eng::BoxCollider>(
            eng::BoxColliderDef{.center = {0.0f, 1.0f, 0.0f}, .size = {2.2f, 2.0f, 2.0f}, .isTrigger = true});
        auto* v = o->addComponent<AnimalsController>();
        v->isTurnLeft = turnLeft;
        return v;
    }
    // The marker travels level with the runner (ahead 0): it passes through a volume at z and out again.
    void passMarker(float z) {
        runnerAt(z);
        step();
        // The marker has to leave again, or a second pass at the same z would not count as a new
        // entry.
        runnerAt(z + 50.0f);
        step();
    }

    eng::ObjectPool* pool = nullptr;
    AnimalContainer* names = nullptr;
    eng::GameObject* marker = nullptr;
    eng::GameObject* segment = nullptr;
    AnimalsController* volume = nullptr;
};

TEST_F(AnimalVolume, TheMarkerStandsARandomAnimalOnTheSpotAndLiftsTheFirstOfTheList) {
    std::set<int> drawn;
    // Fixed seeds repeat the same sixteen draws in each run; the check after the loop needs both
    // names to have come up among them.
    for (uint64_t seed = 1; seed <= 16; ++seed) {
        eng::Random::initState(seed);
        // A volume that still holds an animal reuses it, so without this every round after the
        // first would show the same one.
        segment->setActive(false);  // hands the last one back
        segment->setActive(true);
        passMarker(40.0f);
        ASSERT_TRUE(volume->animal) << seed;
        eng::GameObject* a = volume->animal->gameObject();
        EXPECT_EQ(volume->incomingTag, "ShowAnimals");
        EXPECT_EQ(a->name(), names->AnimalsNames[static_cast<std::size_t>(volume->animalTag)]);
        EXPECT_TRUE(pool->isSpawned(a));
        EXPECT_TRUE(a->activeInHierarchy());
        // The lift goes by the place in the list, not by the kind of animal: index 0 stands at 1.5
        // and index 1 on the ground. A pig alone in the list is therefore lifted too, as a later
        // test expects.
        const float lift = volume->animalTag == 0 ? 1.5f : 0.0f;
        EXPECT_EQ(a->transform()->position(), glm::vec3(2.5f, lift, 40.0f)) << a->name();
        // glm::quat takes w first, so this is the identity rotation.
        EXPECT_EQ(a->transform()->rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) << "turned left: as spawned";
        drawn.insert(volume->animalTag);
    }
    EXPECT_EQ(drawn, (std::set<int>{0, 1}));
}

TEST_F(AnimalVolume, AVolumeNotTurnedLeftTurnsItsAnimalRound) {
    AnimalsController* right = addVolume({-2.5f, 0.0f, 80.0f}, false);
    step();
    passMarker(80.0f);
    ASSERT_TRUE(right->animal);
    EXPECT_NEAR(right->animal->localEulerAngles().y, 180.0f, 1e-3f);
}

TEST_F(AnimalVolume, LaterPassesPutTheSameAnimalBackOnTheSpot) {
    passMarker(40.0f);
    ASSERT_TRUE(volume->animal);
    eng::Transform* first = volume->animal.get();
    const int spawned = pool->spawnedCount();
    // Moved away by hand, so the check on x shows that the second pass really placed it and did
    // not just find it there.
    first->setPosition({30.0f, 0.0f, 0.0f});
    passMarker(40.0f);
    EXPECT_EQ(volume->animal.get(), first);
    EXPECT_EQ(pool->spawnedCount(), spawned);
    EXPECT_EQ(first->position().x, 2.5f);
}

TEST_F(AnimalVolume, APoolObjectThatRunsInGoesBackToThePoolAndOthersOnlyLeaveTheirTag) {
    eng::GameObject* obstacle = pool->spawn("3");
    ASSERT_EQ(obstacle->tag(), "Destroy");
    obstacle->addComponent<eng::BoxCollider>(eng::BoxColliderDef{.size = glm::vec3(1.0f), .isDynamic = true});
    obstacle->transform()->setPosition({2.5f, 0.5f, 40.0f});
    step();
    // Checked after the one step in which the two overlap, so the return may not wait for a later
    // frame.
    EXPECT_FALSE(pool->isSpawned(obstacle)) << "at once";
    EXPECT_FALSE(obstacle->activeSelf());
    EXPECT_EQ(volume->incomingTag, "Destroy");
    EXPECT_FALSE(volume->animal);

    eng::GameObject* stray = eng::GameObject::create("Stray");
    stray->setTag("Player");
    stray->addComponent<eng::BoxCollider>(eng::BoxColliderDef{.size = glm::vec3(1.0f), .isDynamic = true});
    stray->transform()->setPosition({2.5f, 0.5f, 40.0f});
    step();
    EXPECT_EQ(volume->incomingTag, "Player");
    EXPECT_TRUE(stray->activeSelf());
    EXPECT_FALSE(volume->animal);
}

TEST_F(AnimalVolume, RetiringTheSegmentReturnsTheAnimal) {
    passMarker(40.0f);
    ASSERT_TRUE(volume->animal);
    // Fetched first, because volume->animal is empty once the segment has retired.
    eng::GameObject* a = volume->animal->gameObject();
    // No step follows: the animal has to be back in the pool by the time setActive returns.
    segment->setActive(false);
    EXPECT_FALSE(pool->isSpawned(a));
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(volume->animal);
}

// A crash or the results' clean-up can give the animal back behind the volume's back; the pool
// may then lend it to another volume, which keeps it.
TEST_F(AnimalVolume, AnAnimalThePoolTookBackIsNoLongerTheVolumes) {
    // With a single name each draw is a pig, which lets the pool lend the very same instance to
    // the other volume.
    names->AnimalsNames = {"Animal_Pig"};
    passMarker(40.0f);
    ASSERT_TRUE(volume->animal);
    eng::GameObject* pig = volume->animal->gameObject();
    pool->despawn(pig);

    // A segment of its own, so that each volume can be retired without the other.
    eng::GameObject* nextSegment = eng::GameObject::create("NextSegment");
    AnimalsController* other = addVolume({0.0f, 0.0f, 120.0f}, true, nextSegment);
    step();
    passMarker(120.0f);
    ASSERT_TRUE(other->animal);
    ASSERT_EQ(other->animal->gameObject(), pig) << "the pool lends the same instance out again";

    // The first volume is entered again while its former pig stands at z 120 for the other one. It
    // must borrow a second pig rather than pull that one back to z 40.
    passMarker(40.0f);
    ASSERT_TRUE(volume->animal);
    EXPECT_NE(volume->animal->gameObject(), pig);
    EXPECT_EQ(pig->transform()->position(), glm::vec3(0.0f, 1.5f, 120.0f)) << "left where the other volume put it";

    // Its segment retires after a crash into its new animal; the other's stays out.
    pool->despawn(volume->animal->gameObject());
    segment->setActive(false);
    EXPECT_FALSE(volume->animal);
    EXPECT_TRUE(pool->isSpawned(pig));
    EXPECT_TRUE(pig->activeSelf());

    // A crash into the pig, then the other volume's segment retires: nothing of the other's left to return.
    pool->despawn(pig);
    // The pig is out again, but on the test's own loan. It looks in use just as it did when the
    // other volume held it, so retiring that volume's segment must not despawn it.
    eng::GameObject* lentAgain = pool->spawn("Animal_Pig");
    ASSERT_EQ(lentAgain, pig);
    nextSegment->setActive(false);
    EXPECT_TRUE(pool->isSpawned(pig)) << "lent to someone new since; not the old volume's to return";
}

TEST_F(AnimalVolume, WithoutNamesOrAPoolNothingIsPlaced) {
    names->AnimalsNames.clear();
    passMarker(40.0f);
    EXPECT_FALSE(volume->animal);
    EXPECT_TRUE(eng::Log::contains("AnimalsController: no animal names", eng::LogLevel::Warning));

    names->AnimalsNames = {"Animal_Pig"};
    // The name is back, so the missing pool is now the only reason left for placing nothing, and
    // it has its own warning.
    controller->createPool = nullptr;
    passMarker(40.0f);
    EXPECT_FALSE(volume->animal);
    EXPECT_TRUE(eng::Log::contains("AnimalsController: no obstacle pool", eng::LogLevel::Warning));
}

TEST_F(AnimalVolume, TheMarkerKeepsItsDistanceAheadOfTheRunnerInTheMiddle) {
    auto* follow = marker->getComponent<RunnerFollower>();
    follow->ahead = 185.0f;
    // Only z is taken from the runner: 300 + 185 gives 485, while the runner's x of 2.5 and y of 1
    // leave the marker at 0.
    PlayerController::thisPosition = {2.5f, 1.0f, 300.0f};
    step();
    EXPECT_EQ(marker->transform()->position(), glm::vec3(0.0f, 0.0f, 485.0f));
}

}  // namespace
