/*
 * Checks how the run controller lays track segments ahead of the runner and takes them back,
 * driven headlessly. A test builds the pools, then a controller for one start world, moves the
 * runner by setting its published position, and calls CreateNewWay, StreamingTick or a whole
 * frame. Results are read back from the controller's placement state and from its current pool.
 * The pools have to exist before the controller, because makeController picks the pool for its
 * world out of the list they hold.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "track/ground_destroyer.h"
#include "track_fixture.h"

namespace {

using tracktest::TrackTest;

class Streaming : public TrackTest {
protected:
    void SetUp() override {
        // The base set-up registers the track templates, and makePools instantiates one of them,
        // so this call has to come first.
        TrackTest::SetUp();
        pools = makePools();
    }
    // Places one segment with the runner standing where the last one went, so the look-ahead
    // limit never stops it.
    eng::GameObject* place() {
        // Standing at the last segment's z makes the distance to it zero, whatever the look-ahead
        // limit is.
        runnerAt(controller->lastObjPosition.z);
        eng::GameObject* before = controller->CreatedObj.get();
        controller->CreateNewWay();
        // An unchanged CreatedObj means that nothing was placed. This also covers the first call,
        // when both sides are still null.
        return controller->CreatedObj == before ? nullptr : controller->CreatedObj.get();
    }
    CreatePoolTerrains* pools = nullptr;
};

// One start world and the segments expected from it, in order. Offsets are relative to
// content::kStartWorldOffset, so the table holds if that constant moves.
struct PlacementCase {
    int startWorld;
    std::vector<std::pair<std::string, float>> segments;  // template, offset from StartWorldOffset
};

// Adds the case parameter to the Streaming fixture, so place() and the pools are available to the
// parameterised test.
class Placement : public Streaming, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(Placement, EachWorldPlacesItsFamilyInOrderAtItsSpacing) {
    const PlacementCase& c = GetParam();
    makeController(c.startWorld);
    for (std::size_t i = 0; i < c.segments.size(); ++i) {
        SCOPED_TRACE("segment " + std::to_string(i));
        eng::GameObject* s = place();
        // Stops here on a failed placement, since the checks below dereference s.
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->name(), c.segments[i].first);
        const float z = content::kStartWorldOffset + c.segments[i].second;
        EXPECT_FLOAT_EQ(s->transform()->position().z, z);
        // The controller's record of the last position has to match the segment exactly, because
        // the look-ahead distance is measured from it.
        EXPECT_EQ(controller->lastObjPosition, glm::vec3(0.0f, 0.0f, z));
        EXPECT_TRUE(s->activeInHierarchy());
        EXPECT_TRUE(s->getComponent<groundDestroyer>()->canBeDestroyed);
        EXPECT_TRUE(controller->newBlockPool->isSpawned(s));
    }
    // Each placement uses up one slot. World 0 starts at slot 2 and places five segments, so it
    // ends at 7; world 1 starts at 4, places eleven and ends at 15.
    EXPECT_EQ(controller->newWay_Index, tracktest::kFirstSlot[c.startWorld] + static_cast<int>(c.segments.size()));
}

// Each list runs past its family's last template to show the sequence wrapping round. The first
// offset is 240 in every world: slot 2 at a spacing of 120 for world 0, slot 4 at 60 for the
// others. In world 1 the step after "3 shatan_4" is 90 instead of 60, as in 420 to 510 and 750 to
// 840. Test names count worlds from 1, so startWorld 0 becomes "world1".
INSTANTIATE_TEST_SUITE_P(
    Worlds, Placement,
    ::testing::Values(
        PlacementCase{0, {{"2 jiequ_1", 240}, {"2 jiequ_2", 360}, {"2 jiequ_1", 480}, {"2 jiequ_2", 600}, {"2 jiequ_1", 720}}},
        PlacementCase{1,
                      {{"3 shatan_1", 240}, {"3 shatan_2", 300}, {"3 shatan_3", 360}, {"3 shatan_4", 420},
                       {"3 shatan_5", 510}, {"3 shatan_1", 570}, {"3 shatan_2", 630}, {"3 shatan_3", 690},
                       {"3 shatan_4", 750}, {"3 shatan_5", 840}, {"3 shatan_1", 900}}},
        PlacementCase{2,
                      {{"1 nongchang_1", 240}, {"1 nongchang_2", 300}, {"1 nongchang_3", 360}, {"1 nongchang_4", 420},
                       {"1 nongchang_1", 480}}},
        PlacementCase{3,
                      {{"4 huoche_1", 240}, {"4 huoche_2", 300}, {"4 huoche_3", 360}, {"4 huoche_4", 420},
                       {"4 huoche_1", 480}}}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return "world" + std::to_string(info.param.startWorld + 1); });

// The comparison is strict: 55 units do nothing and 55.01 place one segment. That tick also moves
// the reference to 55.01, so at 100 only 44.99 units have gathered and the count stays at 1.
TEST_F(Streaming, TheTickStreamsOnlyAfterMoreThanFiftyFiveUnits) {
    makeController(2);
    controller->lastPlayerPosition = 0.0f;
    runnerAt(55.0f);
    controller->StreamingTick();
    EXPECT_EQ(controller->newBlockPool->spawnedCount(), 0);
    EXPECT_FLOAT_EQ(controller->lastPlayerPosition, 0.0f);
    runnerAt(55.01f);
    controller->StreamingTick();
    EXPECT_EQ(controller->newBlockPool->spawnedCount(), 1);
    EXPECT_FLOAT_EQ(controller->lastPlayerPosition, 55.01f);
    runnerAt(100.0f);
    controller->StreamingTick();
    EXPECT_EQ(controller->newBlockPool->spawnedCount(), 1);
}

TEST_F(Streaming, NothingStreamsUnlessTheRunIsPlaying) {
    makeController(0);
    for (GameState state : {GameState::SelectPlayer, GameState::Ready, GameState::Pause, GameState::GameOver}) {
        controller->currentGameState = state;
        // 500 is far beyond the 55 unit threshold, which leaves the game state as the thing
        // holding the tick back.
        runnerAt(500.0f);
        controller->StreamingTick();
        step();
        EXPECT_EQ(controller->newBlockPool->spawnedCount(), 0) << static_cast<int>(state);
        // The reference is checked as well as the count, because a tick stopped by the look-ahead
        // limit places nothing yet still moves it.
        EXPECT_FLOAT_EQ(controller->lastPlayerPosition, 0.0f);
    }
}

// Nothing calls StreamingTick by hand here; 60 units exceed the threshold, so the frame itself has
// to run it.
TEST_F(Streaming, TheFrameRunsTheTick) {
    makeController(3);
    runnerAt(60.0f);
    step();
    EXPECT_EQ(controller->newBlockPool->spawnedCount(), 1);
    EXPECT_FLOAT_EQ(controller->lastPlayerPosition, 60.0f);
}

// The last segment is 300 ahead of the runner, which already counts as too far. The slot index
// stays at 4, so no segment of the sequence is skipped, but the reference moves to 100. At 156 the
// runner has gone 56 further and the segment is 244 ahead, so both conditions hold and one is
// placed.
TEST_F(Streaming, ATickTooFarFromTheLastSegmentAddsNothingButMovesTheReference) {
    makeController(2);
    controller->lastObjPosition = {0.0f, 0.0f, 400.0f};
    runnerAt(100.0f);  // exactly distanceToStopWorlds away
    controller->StreamingTick();
    EXPECT_EQ(controller->newBlockPool->spawnedCount(), 0);
    EXPECT_EQ(controller->newWay_Index, 4);
    EXPECT_FLOAT_EQ(controller->lastPlayerPosition, 100.0f);
    runnerAt(156.0f);
    controller->StreamingTick();
    EXPECT_EQ(controller->newBlockPool->spawnedCount(), 1);
}

TEST_F(Streaming, ChangeWorldTogglesBetweenTheFirstTwoThemes) {
    makeController(0);
    const std::pair<Worlds, Worlds> cases[] = {{Worlds::world1, Worlds::world2},
                                               {Worlds::world2, Worlds::world1},
                                               {Worlds::world3, Worlds::world1},
                                               {Worlds::world4, Worlds::world1}};
    for (const auto& [from, to] : cases) {
        // The world is set afresh for each pair, so no case depends on the result of the one
        // before.
        controller->currentWorld = from;
        controller->ChangeWorld();
        EXPECT_EQ(controller->currentWorld, to);
    }
}

TEST_F(Streaming, DespawnAllBlockTakesBackEverySegment) {
    makeController(1);
    std::vector<eng::GameObject*> placed;
    for (int i = 0; i < 4; ++i) placed.push_back(place());
    controller->DespawnAllBlock();
    EXPECT_EQ(controller->newBlockPool->spawnedCount(), 0);
    for (eng::GameObject* s : placed) {
        // Pooled segments are switched off and not destroyed, which is why these pointers can
        // still be read after the despawn.
        EXPECT_FALSE(s->activeSelf());
        // Placement sets this flag and despawning clears it, so a segment waiting in the pool is
        // not marked for retirement.
        EXPECT_FALSE(s->getComponent<groundDestroyer>()->canBeDestroyed);
    }
}

// With usePool off, a segment is a parentless copy that the pool knows nothing about, and
// DespawnBlock destroys it instead of handing it back.
TEST_F(Streaming, WithoutPoolsSegmentsAreFreshCopiesAndAreDestroyedOnRetirement) {
    makeController(2);
    controller->usePool = false;
    eng::GameObject* s = place();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->name(), "1 nongchang_1");
    EXPECT_EQ(s->transform()->parent(), nullptr);
    EXPECT_FALSE(controller->newBlockPool->isSpawned(s));
    controller->DespawnBlock(s->transform());
    EXPECT_TRUE(s->isDestroyed());

    // Leaves one template in the list for start world 2, so the second placement finds nothing at
    // index 1. The message counts templates from 0 and worlds from 1.
    controller->World3.resize(1);
    place();
    EXPECT_TRUE(eng::Log::contains("GameController: no segment template 1 for world 3", eng::LogLevel::Warning));
}

TEST_F(Streaming, AMissingPoolOrTemplateIsLoggedAndPlacesNothing) {
    makeController(0);
    controller->newBlockPool = nullptr;
    controller->CreateNewWay();
    EXPECT_EQ(controller->CreatedObj, nullptr);
    EXPECT_TRUE(eng::Log::contains("GameController: no segment pool for this run", eng::LogLevel::Warning));

    // A pool without templates takes a different path from a null pool: the request reaches the
    // pool, which logs an error of its own.
    eng::ObjectPool* empty = eng::GameObject::create("EmptyPool")->addComponent<eng::ObjectPool>();
    controller->newBlockPool = empty;
    controller->CreateNewWay();
    EXPECT_EQ(controller->CreatedObj, nullptr);
    // A failed placement keeps its slot, so the index is still world 0's first slot.
    EXPECT_EQ(controller->newWay_Index, 2);
    EXPECT_TRUE(eng::Log::contains("pool: no template '2 jiequ_1'", eng::LogLevel::Error));
}

TEST_F(Streaming, DestroyStartingWorldRemovesTheOpeningStretch) {
    makeController(0);
    controller->StartingWorldGroup = eng::Templates::instantiate(content::kStartingWorlds[0]);
    // The raw pointer is taken beforehand because StartingWorldGroup reads as null once the
    // stretch is gone.
    eng::GameObject* opening = controller->StartingWorldGroup.get();
    controller->DestroyStartingWorld();
    EXPECT_TRUE(opening->isDestroyed());
    EXPECT_EQ(controller->StartingWorldGroup, nullptr);
    // A second call with nothing left to remove has to return quietly.
    controller->DestroyStartingWorld();
}

}  // namespace
