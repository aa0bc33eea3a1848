/*
 * Checks how obstacle groups lay out their lane objects and how the generator strings groups along
 * the track. The first half builds a group by hand, lets one frame lay it out, then reads back the
 * children, the blocker counters and the log. The second half asks the generator for groups one at
 * a time, usually moving the runner up to the cursor so that the look-ahead limit lets the next
 * one in. Reusable groups that are retired go back to a pool, so several tests follow the same
 * pointers through removal, reuse and a new layout. A group has to be configured before its first
 * step, because that step lays it out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/core/random.h"
#include "track/object_group_creator.h"
#include "track_fixture.h"

namespace {

using tracktest::TrackTest;

// Fixture for laying out single groups without the generator. Its short catalogue keeps the
// indices used in the rows easy to follow.
class GroupLayout : public TrackTest {
protected:
    void SetUp() override {
        TrackTest::SetUp();
        catalogue = eng::GameObject::create("Catalogue")->addComponent<ObjectContainer>();
        // Rows refer to this list by index, and index 0 leaves a lane clear. In a row x, y and z
        // are lanes one to three and w is the height, so {0, 4, 0, 2.5} hangs a bar in the middle
        // lane at 2.5.
        catalogue->AllObjects = {"", "18", "23", "1", "11"};  // wall, concrete block, fence, bar
    }
    // A group with fixed rows and an end marker at `endZ` (no marker when negative).
    ObjectGroupCreator* group(std::vector<glm::vec4> rows, std::vector<glm::vec3> offsets, float endZ = 30.0f,
                              bool randomized = false) {
        // The name is part of the messages that the logging tests compare, so changing it breaks
        // them.
        eng::GameObject* root = eng::GameObject::create("G");
        auto* g = root->addComponent<ObjectGroupCreator>();
        g->isRandomized = randomized;
        g->Objects = std::move(rows);
        g->offSetZ = std::move(offsets);
        if (endZ >= 0.0f) {
            eng::GameObject* end = eng::GameObject::create("End", root->transform());
            end->transform()->setLocalPosition({0.0f, 0.0f, endZ});
            g->End = end->transform();
        }
        return g;
    }
    // Children come back in the order they were attached, row by row and then lane by lane, which
    // lets tests index the result. Destroyed objects are skipped so that a blocker taken by the
    // rule is not counted while it may still hang on its parent.
    static std::vector<eng::GameObject*> laneObjects(const ObjectGroupCreator* g) {
        std::vector<eng::GameObject*> out;
        for (eng::Transform* t : g->transform()->children())
            if (t->gameObject()->name() != "End" && !t->gameObject()->isDestroyed()) out.push_back(t->gameObject());
        return out;
    }
    // Compares whole lines, so a message with anything added to it does not count. Tests use the
    // number to tell one report from several.
    static int logCount(const std::string& text) {
        const auto& lines = eng::Log::captured();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const eng::LogLine& l) { return l.text == text; }));
    }
    ObjectContainer* catalogue = nullptr;
};

TEST_F(GroupLayout, ACatalogueWithOnlyTheEmptyEntryCreatesNothing) {
    catalogue->AllObjects = {""};
    // Randomising is on, but with one catalogue entry the only index to draw is 0. The second
    // row's cells therefore turn from 4 to 0, while its height of 2.5 is not rerolled.
    ObjectGroupCreator* g = group({{1, 2, 3, 0}, {4, 4, 4, 2.5f}}, {{1, 2, 3}, {4, 5, 6}}, 30.0f, true);
    step();
    EXPECT_TRUE(laneObjects(g).empty());
    EXPECT_EQ(g->Objects[1], glm::vec4(0, 0, 0, 2.5f));
}

TEST_F(GroupLayout, LaneObjectsStandAtTheLaneTheRowHeightAndTheirOffset) {
    ObjectGroupCreator* g = group({{1, 0, 3, 0}, {0, 4, 0, 2.5f}}, {{3, 0, 7}, {0, 9, 0}});
    step();
    const std::vector<eng::GameObject*> lanes = laneObjects(g);
    ASSERT_EQ(lanes.size(), 3u);
    EXPECT_EQ(lanes[0]->name(), "WallBlocker");
    // Lanes one to three stand at x = -2.5, 0 and 2.5. The row's w gives y, and the matching
    // component of the offset row gives z.
    EXPECT_EQ(lanes[0]->transform()->localPosition(), glm::vec3(-2.5f, 0.0f, 3.0f));
    EXPECT_EQ(lanes[1]->name(), "LowFence");
    EXPECT_EQ(lanes[1]->transform()->localPosition(), glm::vec3(2.5f, 0.0f, 7.0f));
    EXPECT_EQ(lanes[2]->name(), "HighBar");
    EXPECT_EQ(lanes[2]->transform()->localPosition(), glm::vec3(0.0f, 2.5f, 9.0f));
    // Stage holds the zero-based index of the last row laid, so two rows leave it at 1.
    EXPECT_EQ(g->Stage, 1);
    EXPECT_EQ(g->Lane2, lanes[2]);
}

// The kept objects show which lane was emptied. Collecting those lanes over 24 seeds proves that
// the choice is not tied to one side.
TEST_F(GroupLayout, ThreeBlockersLoseExactlyOneAtRandom) {
    std::set<int> removedLanes;
    for (uint64_t seed = 1; seed <= 24; ++seed) {
        eng::Random::initState(seed);
        ObjectGroupCreator* g = group({{1, 2, 1, 0}}, {{0, 0, 0}});
        step();
        const std::vector<eng::GameObject*> lanes = laneObjects(g);
        ASSERT_EQ(lanes.size(), 2u) << seed;
        EXPECT_EQ(g->destroyedBlockerCount, 1);
        EXPECT_EQ(g->blockerCount, 3);
        const float keptX[2] = {lanes[0]->transform()->localPosition().x, lanes[1]->transform()->localPosition().x};
        for (int lane = 0; lane < 3; ++lane) {
            // These x values are exact in floating point, so plain comparison is enough. Survivors
            // at -2.5 and 2.5, for example, mean that lane 1 lost its blocker.
            const float x = -2.5f + 2.5f * static_cast<float>(lane);
            if (keptX[0] != x && keptX[1] != x) removedLanes.insert(lane);
        }
        eng::GameObject::destroy(g->gameObject());
    }
    EXPECT_EQ(removedLanes, (std::set<int>{0, 1, 2}));
}

// One set of lane names with the blocker count and the number of removals the rule should produce
// for it.
struct BlockerCase {
    const char* lanes[3];  // names, nullptr for an empty lane
    int counted;
    int removed;
};

// An empty lane ends the count, while an object that is no blocker is passed over: wall, nothing,
// wall counts 1, but wall, fence, wall counts 2. The match depends on case, accepting "Blocker"
// and "BLOCKER" but not "blocker". A removal needs a count of three.
TEST_F(GroupLayout, TheBlockerRuleCountsNamedBlockersUpToTheFirstEmptyLane) {
    const BlockerCase cases[] = {
        {{"WallBlocker", "CarBlocker", "ConcreteBLOCKER"}, 3, 1},
        {{"WallBlocker", "WallBlocker", nullptr}, 2, 0},
        {{nullptr, "WallBlocker", "WallBlocker"}, 0, 0},
        {{"WallBlocker", nullptr, "WallBlocker"}, 1, 0},
        {{"WallBlocker", "LowFence", "WallBlocker"}, 2, 0},
        {{"Wallblocker", "WallBlocker", "WallBlocker"}, 2, 0},
    };
    for (const BlockerCase& c : cases) {
        ObjectGroupCreator* g = group({}, {});
        eng::GameObject* lanes[3] = {};
        for (int i = 0; i < 3; ++i)
            if (c.lanes[i]) lanes[i] = eng::GameObject::create(c.lanes[i], g->transform());
        // The rule is called directly on a group without rows and no frame is run, so the counters
        // reflect this call alone.
        g->checkBlockers(lanes[0], lanes[1], lanes[2]);
        int destroyed = 0;
        // The null test is part of the condition, so an empty lane adds 0 and is never
        // dereferenced.
        for (eng::GameObject* o : lanes) destroyed += o && o->isDestroyed() ? 1 : 0;
        EXPECT_EQ(g->blockerCount, c.counted) << c.lanes[0];
        EXPECT_EQ(destroyed, c.removed);
        EXPECT_EQ(g->destroyedBlockerCount, c.removed);
    }
}

// The same rule reached through a real layout: the count stops at two, one short of a removal.
TEST_F(GroupLayout, BlockersInTheFirstTwoLanesWithTheThirdEmptyAreKept) {
    ObjectGroupCreator* g = group({{1, 2, 0, 0}}, {{0, 4, 0}});
    step();
    EXPECT_EQ(laneObjects(g).size(), 2u);
    EXPECT_EQ(g->destroyedBlockerCount, 0);
}

TEST_F(GroupLayout, TheEndMarkerMovesPastTheFarthestOffset) {
    ObjectGroupCreator* g = group({{1, 1, 0, 0}}, {{3, 12, 7}}, 5.0f);
    step();
    // The marker started at 5 and ends at 22, ten past the largest offset of 12.
    EXPECT_EQ(g->End->localPosition(), glm::vec3(0.0f, 0.0f, 22.0f));
}

TEST_F(GroupLayout, RandomisedRowsAreRerolledWithinTheirRanges) {
    catalogue->AllObjects = {""};
    for (int n = 1; n <= 37; ++n) catalogue->AllObjects.push_back(std::to_string(n));
    // The 99s lie outside both ranges, so any cell or offset that was not rerolled would show up
    // in the highest values below.
    std::vector<glm::vec4> rows(120, glm::vec4(99.0f, 99.0f, 99.0f, 2.0f));
    std::vector<glm::vec3> offsets(120, glm::vec3(99.0f));
    ObjectGroupCreator* g = group(rows, offsets, 5.0f, true);
    step();
    float lo = 99.0f, hi = -1.0f, offLo = 99.0f, offHi = -1.0f;
    for (std::size_t i = 0; i < g->Objects.size(); ++i) {
        for (int k = 0; k < 3; ++k) {
            const float cell = g->Objects[i][k];
            const float off = g->offSetZ[i][k];
            // Casting to int and back leaves only whole numbers unchanged, so this rejects a
            // fractional draw.
            EXPECT_EQ(cell, static_cast<float>(static_cast<int>(cell)));
            EXPECT_EQ(off, static_cast<float>(static_cast<int>(off)));
            lo = std::min(lo, cell), hi = std::max(hi, cell), offLo = std::min(offLo, off), offHi = std::max(offHi, off);
        }
        EXPECT_EQ(g->Objects[i].w, 2.0f);
    }
    // The catalogue has 38 entries, the empty one and 37 names, so indices run from 0 to 37 with
    // both ends reachable. Offsets run from 0 to 14, also inclusive.
    EXPECT_EQ(lo, 0.0f);
    EXPECT_EQ(hi, 37.0f);
    EXPECT_EQ(offLo, 0.0f);
    EXPECT_EQ(offHi, 14.0f);
    EXPECT_GT(g->End->localPosition().z, offHi);
    EXPECT_EQ(g->Stage, 119);
}

TEST_F(GroupLayout, RowsWithoutAnOffsetAreLoggedAndEndTheLayout) {
    ObjectGroupCreator* g = group({{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}, {{0, 0, 0}});
    step();
    // Three rows share one offset entry, so the second and third are each reported once, and only
    // the first row's wall is placed.
    EXPECT_EQ(logCount("ObjectGroupCreator of G: is not equal:must be equal"), 2);
    EXPECT_EQ(laneObjects(g).size(), 1u);
}

TEST_F(GroupLayout, AGroupWithoutAnEndIsLoggedAndKeepsOnlyTheFirstRow) {
    ObjectGroupCreator* g = group({{1, 0, 0, 0}, {0, 1, 0, 0}}, {{0, 0, 0}, {0, 0, 0}}, -1.0f);
    step();
    EXPECT_EQ(logCount("ObjectGroupCreator of :G: is dont have End"), 1);
    EXPECT_EQ(laneObjects(g).size(), 1u);
    // The layout stops after the first row although the second has a valid offset, so Stage stays
    // at index 0.
    EXPECT_EQ(g->Stage, 0);
}

TEST_F(GroupLayout, ABadCatalogueIndexLeavesTheLaneEmpty) {
    // With five catalogue entries, 7 is past the end and -2 is before the start. Both outer lanes
    // stay empty, and the bad index before it does not stop the middle lane from getting its wall.
    ObjectGroupCreator* g = group({{7, 1, -2, 0}}, {{0, 0, 0}});
    step();
    EXPECT_EQ(laneObjects(g).size(), 1u);
    EXPECT_TRUE(eng::Log::contains("ObjectGroupCreator: no catalogue entry 7 in G", eng::LogLevel::Warning));
}

// Fixture for the generator, driven by direct calls instead of a running game. With a single
// template in the list, a test knows which kind of group it will get.
class Generator : public TrackTest {
protected:
    void SetUp() override {
        TrackTest::SetUp();
        makePools();
        makeController(2);
        generator->obstaclesGroup = {"ObstacleGroup_Random"};  // end marker at 30
        step();
    }
    // The generator's own position along z is the cursor, which is where the next group goes once
    // the first has been placed.
    float cursor() const { return generator->transform()->position().z; }
    // One group at the cursor with the runner standing there, laid out by a frame.
    eng::GameObject* nextGroup() {
        // Without this move the cursor would soon be more than 200 ahead of the runner, and the
        // request would add nothing. The step comes last because a new group has no lane objects
        // until a frame has run.
        runnerAt(cursor());
        generator->CreateNewObstacle();
        step();
        return generator->Obstacle.get();
    }
    // A hand-laid group of one row (catalogue indices for lanes 1..3 at offsets 0, 4, 8).
    static void registerFixedGroup(const char* name, glm::vec3 lanes, float endZ = 20.0f) {
        // The builder runs long after this call has returned, so it captures by value. The name is
        // copied only as a pointer, so callers must pass a string that outlives the registration,
        // such as a literal.
        eng::Templates::registerTemplate(name, [name, lanes, endZ] {
            eng::GameObject* root = eng::GameObject::create(name);
            auto* g = root->addComponent<ObjectGroupCreator>();
            g->isRandomized = false;
            // Lets a retired group return to the pool. Left unset, the group is destroyed and
            // built again.
            g->reusable = true;
            g->Objects = {glm::vec4(lanes, 0.0f)};
            g->offSetZ = {{0, 4, 8}};
            eng::GameObject* end = eng::GameObject::create("End", root->transform());
            end->transform()->setLocalPosition({0.0f, 0.0f, endZ});
            g->End = end->transform();
            return root;
        });
    }
    // The group's active lane objects as "name x z", sorted.
    static std::vector<std::string> layoutOf(const eng::GameObject* group) {
        std::vector<std::string> out;
        for (eng::Transform* t : group->transform()->children()) {
            const eng::GameObject* o = t->gameObject();
            // Inactive children do not count as part of the layout, so objects switched off for
            // later use are not mistaken for lane objects.
            if (!o->activeSelf() || o->isDestroyed() || o->name() == "End") continue;
            const glm::vec3 p = t->localPosition();
            out.push_back(o->name() + " " + std::to_string(p.x) + " " + std::to_string(p.z));
        }
        // Sorting removes the effect of child order, which may differ between a reused group and a
        // fresh one.
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(Generator, StartRegistersAndPutsTheCursorAtTheOrigin) {
    EXPECT_EQ(ObstacleGenerator::Static, generator);
    EXPECT_EQ(generator->transform()->position(), glm::vec3(0.0f));
}

TEST_F(Generator, TheFirstGroupIsLoggedAndPlacedFirstDistanceAheadThenTheCursorSkipsPastIt) {
    // Clearing first makes the generator's message the front line that is checked below.
    eng::Log::clearCaptured();
    runnerAt(12.5f);
    generator->CreateNewObstacle();
    ASSERT_NE(generator->Obstacle, nullptr);
    EXPECT_EQ(eng::Log::captured().front().text, "              12.5");
    EXPECT_EQ(eng::Log::captured().front().level, eng::LogLevel::Info);
    EXPECT_FLOAT_EQ(generator->Obstacle->transform()->position().z, 12.5f + content::kFirstDistance);
    EXPECT_EQ(generator->EndObject, generator->gameObject());
    // The gap is the template's end marker plus 4 to 7, so a marker at 30 gives 34 to 37.
    EXPECT_GE(generator->DistanceBetweenObstacles, 34.0f);
    EXPECT_LE(generator->DistanceBetweenObstacles, 37.0f);
    // The first group stands at 12.5 + 80 = 92.5, and the cursor moves on from there by the gap.
    EXPECT_FLOAT_EQ(cursor(), 92.5f + generator->DistanceBetweenObstacles);

    eng::Log::clearCaptured();
    const float before = cursor();
    // Later groups stand exactly at the cursor: the extra first distance and the padded log line
    // belong to the first group alone.
    generator->CreateNewObstacle();
    EXPECT_FLOAT_EQ(generator->Obstacle->transform()->position().z, before);
    EXPECT_FALSE(eng::Log::contains("              "));
    EXPECT_EQ(generator->ObjCount, 2);
}

TEST_F(Generator, TheGapReadsTheTemplateEndBeforeTheGroupLaysItselfOut) {
    eng::Templates::registerTemplate("ShortEnd", [] {
        eng::GameObject* root = eng::GameObject::create("ShortEnd");
        auto* g = root->addComponent<ObjectGroupCreator>();
        g->isRandomized = false;
        g->reusable = true;
        g->Objects = {{1, 1, 0, 0}};
        g->offSetZ = {{3, 12, 7}};
        eng::GameObject* end = eng::GameObject::create("End", root->transform());
        end->transform()->setLocalPosition({0.0f, 0.0f, 5.0f});
        g->End = end->transform();
        return root;
    });
    generator->obstaclesGroup = {"ShortEnd"};
    generator->CreateNewObstacle();
    // The marker is still at 5 here, giving 9 to 12. Had the layout already moved it to 22, the
    // gap would have been at least 26.
    EXPECT_GE(generator->DistanceBetweenObstacles, 9.0f);
    EXPECT_LE(generator->DistanceBetweenObstacles, 12.0f);
    step();
    eng::GameObject* first = generator->Obstacle.get();
    EXPECT_FLOAT_EQ(first->transform()->find("End")->localPosition().z, 22.0f);

    // A reused copy reads the template's marker too, then lays itself out again.
    for (int i = 0; i < 20; ++i) nextGroup();
    // The twenty groups above bring the total to 21, which retires the first, so this request gets
    // it back from the pool. Its marker was last left at 22, so a gap of 9 to 12 proves that the
    // template's 5 is used again.
    runnerAt(cursor());
    generator->CreateNewObstacle();
    ASSERT_EQ(generator->Obstacle, first);
    EXPECT_GE(generator->DistanceBetweenObstacles, 9.0f);
    EXPECT_LE(generator->DistanceBetweenObstacles, 12.0f);
    step();
    EXPECT_FLOAT_EQ(first->transform()->find("End")->localPosition().z, 22.0f);
}

TEST_F(Generator, NothingIsAddedWhileTheCursorIsMoreThan200Ahead) {
    generator->ObjCount = 1;
    // The limit is inclusive: at exactly 200 a group is still added, and at 200.5 five requests
    // add none.
    generator->transform()->setPosition({0.0f, 0.0f, 200.0f});
    generator->CreateNewObstacle();
    EXPECT_EQ(generator->AllObjects.size(), 1u);
    generator->transform()->setPosition({0.0f, 0.0f, 200.5f});
    for (int i = 0; i < 5; ++i) generator->CreateNewObstacle();
    EXPECT_EQ(generator->AllObjects.size(), 1u);
    // Moving the runner to 1 cuts the lead to 199.5, which opens the way again.
    runnerAt(1.0f);
    generator->CreateNewObstacle();
    EXPECT_EQ(generator->AllObjects.size(), 2u);
}

TEST_F(Generator, TheLookAheadFillsUpAndStops) {
    for (int i = 0; i < 30; ++i) generator->CreateNewObstacle();
    EXPECT_GT(cursor(), 200.0f);
    // A group is added only while the cursor is at most 200, and it then moves on by no more than
    // 37. With the first group at 80, the cursor passes 200 after the fourth, so most of the 30
    // requests do nothing.
    EXPECT_LE(cursor(), 200.0f + 37.0f);
    const std::size_t live = generator->AllObjects.size();
    // Too few groups exist for any to be retired, so the running total and the live list agree.
    EXPECT_EQ(static_cast<int>(live), generator->ObjCount);
    EXPECT_LE(generator->AllObjects.back()->transform()->position().z, 200.0f);
}

TEST_F(Generator, TheTwentyFirstGroupRemovesTheFirst) {
    std::vector<eng::GameObject*> made;
    for (int i = 0; i < 21; ++i) {
        runnerAt(cursor());
        generator->CreateNewObstacle();
        made.push_back(generator->Obstacle.get());
        // Twenty groups is the most that stay live, so at this point the first must still be
        // there.
        if (i == 19) {
            EXPECT_EQ(generator->AllObjects.size(), 20u);
            EXPECT_FALSE(made.front()->isDestroyed());
        }
    }
    // ObjCount counts the groups placed so far and does not drop when one is retired, unlike the
    // list.
    EXPECT_EQ(generator->ObjCount, 21);
    EXPECT_EQ(generator->AllObjects.size(), 20u);
    // The first has gone back to the pool: out of the scene at once, kept for a later group.
    EXPECT_FALSE(made[0]->activeInHierarchy());
    EXPECT_FALSE(made[0]->isDestroyed());
    EXPECT_TRUE(made[1]->activeInHierarchy());
    EXPECT_EQ(generator->AllObjects.front(), made[1]);
    EXPECT_EQ(generator->AllObjects.back(), made[20]);
}

TEST_F(Generator, OnceWarmRetiredGroupsAndTheirLaneObjectsAreReusedAndNothingNewIsMade) {
    registerFixedGroup("ThreeWalls", {18, 18, 18});  // the blocker rule takes one wall each time
    generator->obstaclesGroup = {"ThreeWalls"};
    controller->currentGameState = GameState::Ready;  // no segments streaming in
    for (int i = 0; i < 25; ++i) nextGroup();
    // Taken after 25 rounds, when groups are already circulating through the pool. From here on,
    // any object created would raise the count.
    const std::size_t created = eng::World::createdCount();
    std::set<eng::GameObject*> groups;
    for (int i = 0; i < 60; ++i) groups.insert(nextGroup());
    EXPECT_EQ(eng::World::createdCount(), created);
    // Twenty groups are live and one waits in the pool, because a new group is taken before the
    // oldest is retired.
    EXPECT_EQ(groups.size(), 21u);
    for (const eng::Handle<eng::GameObject>& h : generator->AllObjects) {
        ASSERT_TRUE(h);
        const auto* g = h->getComponent<ObjectGroupCreator>();
        EXPECT_EQ(layoutOf(h.get()).size(), 2u);
        // These describe the latest layout only. If a reused group kept its old counters, they
        // would grow with each round.
        EXPECT_EQ(g->destroyedBlockerCount, 1);
        EXPECT_EQ(g->blockerCount, 3);
        EXPECT_EQ(g->Stage, 0);
        // The marker stays at its template position, which is already well past the largest offset
        // of 8.
        EXPECT_FLOAT_EQ(g->End->localPosition().z, 20.0f);
    }
}

TEST_F(Generator, AReusedGroupLaysItselfOutAsAFreshCopyWouldFromTheSameDraws) {
    controller->currentGameState = GameState::Ready;  // no segments streaming in to draw first
    std::vector<eng::GameObject*> made;
    for (int i = 0; i < 21; ++i) made.push_back(nextGroup());
    runnerAt(cursor());
    generator->CreateNewObstacle();
    ASSERT_EQ(generator->Obstacle, made[0]);
    // Seeded after the request, so that the gap it drew does not shift the numbers the layout is
    // about to read.
    eng::Random::initState(99);
    step();
    const auto* reused = made[0]->getComponent<ObjectGroupCreator>();

    // Built straight from the template, bypassing the generator's pool, to serve as the reference
    // copy.
    eng::GameObject* fresh = eng::Templates::instantiate("ObstacleGroup_Random");
    fresh->transform()->setPosition(made[0]->transform()->position());
    // The reused group has already laid itself out, so the same seed now gives its sequence of
    // draws to the fresh copy.
    eng::Random::initState(99);
    step();
    const auto* copy = fresh->getComponent<ObjectGroupCreator>();
    EXPECT_EQ(layoutOf(made[0]), layoutOf(fresh));
    EXPECT_EQ(reused->Objects, copy->Objects);
    EXPECT_EQ(reused->offSetZ, copy->offSetZ);
    EXPECT_EQ(reused->End->localPosition(), copy->End->localPosition());
    EXPECT_EQ(reused->destroyedBlockerCount, copy->destroyedBlockerCount);
    EXPECT_EQ(reused->Stage, copy->Stage);
}

TEST_F(Generator, AGroupThatIsNotReusableIsBuiltAfreshEachTimeAndHandsItsLaneObjectsBack) {
    // Static, because the builder captures nothing and may be run after this scope has ended. It
    // is set back to 0 so that a repeated run starts its count afresh.
    static int builds = 0;
    builds = 0;
    eng::Templates::registerTemplate("WithHazard", [] {
        ++builds;
        eng::GameObject* root = eng::GameObject::create("WithHazard");
        auto* g = root->addComponent<ObjectGroupCreator>();
        g->isRandomized = false;
        g->Objects = {{18, 0, 0, 0}};
        g->offSetZ = {{0, 0, 0}};
        eng::GameObject* end = eng::GameObject::create("End", root->transform());
        end->transform()->setLocalPosition({0.0f, 0.0f, 20.0f});
        g->End = end->transform();
        eng::GameObject::create("Mover", root->transform());  // stands for a hazard with its own state
        return root;
    });
    generator->obstaclesGroup = {"WithHazard"};
    // A handle turns false once its object is destroyed, so it can still be tested then, where a
    // raw pointer would dangle.
    const eng::Handle<eng::GameObject> first = nextGroup();
    const eng::Handle<eng::GameObject> wall = first->transform()->find("WallBlocker")->gameObject();
    for (int i = 0; i < 21; ++i) nextGroup();
    // One group for the first call and 21 for the loop: no request was served from the pool.
    EXPECT_EQ(builds, 22);
    EXPECT_FALSE(first);
    // Handed back rather than destroyed with its group (and since taken by a later one).
    EXPECT_TRUE(wall);
}

TEST_F(Generator, ASpentJumpPadOrABrokenBarrelIsNeverHandedToALaterGroup) {
    registerFixedGroup("PadAndBarrel", {34, 28, 0});  // "JumpPad", "Barrel"
    generator->obstaclesGroup = {"PadAndBarrel"};
    eng::GameObject* first = nextGroup();
    eng::GameObject* pad = first->transform()->find("JumpPad")->gameObject();
    eng::GameObject* barrel = first->transform()->find("Barrel")->gameObject();
    // The raw pointers are used to spoil the objects now, while the handles tell later whether
    // they were destroyed.
    const eng::Handle<eng::GameObject> padHandle = pad, barrelHandle = barrel;
    // As the runner's ground probe and a thrown ball leave them.
    pad->transform()->find("Body")->gameObject()->getComponent<eng::BoxCollider>()->setEnabled(false);
    eng::GameObject::destroy(barrel->transform()->find("Body")->gameObject());
    // Thirty more rounds retire the first group and reach the point where pooled groups are handed
    // out again, so a spoilt object would have had its chance to reappear.
    for (int i = 0; i < 30; ++i) nextGroup();
    EXPECT_FALSE(padHandle);
    EXPECT_FALSE(barrelHandle);
    for (const eng::Handle<eng::GameObject>& h : generator->AllObjects) {
        const eng::Transform* padBody = h->transform()->find("JumpPad/Body");
        ASSERT_NE(padBody, nullptr);
        // A pad put back with its collider still off would look whole but fail here, and a barrel
        // without its body fails the next check.
        EXPECT_TRUE(padBody->gameObject()->getComponent<eng::BoxCollider>()->enabled());
        EXPECT_NE(h->transform()->find("Barrel/Body"), nullptr);
    }
}

TEST_F(Generator, ResetMovesTheCursorAheadOfTheRunnerAndKeepsTheGroups) {
    for (int i = 0; i < 3; ++i) generator->CreateNewObstacle();
    const float ahead = cursor();
    // The cursor is 45 ahead of the runner, enough for the reset to leave it where it is.
    runnerAt(ahead - 45.0f);
    generator->resetObstacles();
    EXPECT_FLOAT_EQ(cursor(), ahead);
    runnerAt(500.0f);
    generator->resetObstacles();
    // At 500 the runner has passed the cursor, so it is moved to 500 + 40 = 540. The groups
    // already placed stay in the list.
    EXPECT_EQ(generator->transform()->position(), glm::vec3(0.0f, 0.0f, 500.0f + content::kSecondStartDistance));
    EXPECT_EQ(generator->AllObjects.size(), 3u);
    generator->CreateNewObstacle();
    // The next group stands right at the new cursor, without the first-group distance being added
    // again.
    EXPECT_FLOAT_EQ(generator->Obstacle->transform()->position().z, 540.0f);
}

TEST_F(Generator, ADeadRunnerOrAPausedRunAddsNothing) {
    PlayerController::isPlayerDead = true;
    generator->CreateNewObstacle();
    // Cleared before the pause is set, so that each condition is shown to block a request by
    // itself. The flag is also static and would otherwise carry over into later tests.
    PlayerController::isPlayerDead = false;
    controller->isGamePaused = true;
    generator->CreateNewObstacle();
    EXPECT_EQ(generator->ObjCount, 0);
    EXPECT_TRUE(generator->AllObjects.empty());
}

TEST_F(Generator, TheRunControllerAsksOnlyWhenObstaclesAreNotStopped) {
    // The controller needs this reference to pass the request on. The second call shows that the
    // stop flag alone held back the first.
    controller->obstacleGen = generator;
    controller->stopObsticalIns = true;
    controller->GenerateObstacles();
    EXPECT_EQ(generator->ObjCount, 0);
    controller->stopObsticalIns = false;
    controller->GenerateObstacles();
    EXPECT_EQ(generator->ObjCount, 1);
}

}  // namespace
