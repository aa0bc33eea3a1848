/*
 * Tests the physics world directly through collider ids, without game objects. Character tests
 * sweep a capsule with moveCharacter() and check where it stops, what it reports and whether it
 * counts as grounded. Contact tests change poses, shapes, layers or flags and then call
 * updateContacts(), which reports only what changed since the previous update. Ray tests query a
 * fixed scene, and the last tests cover stale ids and bad input. Ids matter beyond lookup: they
 * settle ties and order the events, so equal inputs must give equal results.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/physics/physics_world.h"

using namespace eng;

namespace {

// The gap a moved capsule keeps from the surfaces it meets. Expected rest positions are face -
// radius - kSkin, so this has to match the default skin width of PhysicsWorld.
constexpr float kSkin = 0.01f;
constexpr float kDt = 0.02f;

// The desc supplies flags such as layer, trigger and owner; its type and size are overwritten
// here. The size is the full extent, so a box at z = 3 with depth 1 has its near face at 2.5.
ColliderId addBox(PhysicsWorld& w, glm::vec3 center, glm::vec3 size, ColliderDesc desc = {}) {
    desc.type = ShapeType::Box;
    desc.size = size;
    ColliderId id = w.add(desc);
    w.setPose(id, center, 0.0f);
    return id;
}

// A standing runner: owner at the feet, capsule 2 tall centred 1 above them.
ColliderId addRunner(PhysicsWorld& w, glm::vec3 feet, int layer = 0) {
    ColliderId id = w.add({.type = ShapeType::Capsule, .center = {0, 1, 0}, .radius = 0.5f, .height = 2.0f, .layer = layer});
    w.setPose(id, feet, 0.0f);
    return id;
}

// Both shapes have their lowest point at the owner's feet (1 - 1 = 0 and 0.45 - 0.45 = 0), so
// swapping them changes the top, from 2 to 0.9, without lifting or sinking the runner. The rolling
// one is as tall as it is wide, which makes it a sphere.
const ShapeDesc kStanding{.type = ShapeType::Capsule, .center = {0, 1, 0}, .radius = 0.5f, .height = 2.0f};
const ShapeDesc kRolling{.type = ShapeType::Capsule, .center = {0, 0.45f, 0}, .radius = 0.45f, .height = 0.9f};

bool hasHit(const std::vector<ControllerHit>& hits, ColliderId id) {
    return std::any_of(hits.begin(), hits.end(), [id](const ControllerHit& h) { return h.collider == id; });
}

class PhysicsWorldTest : public ::testing::Test {
protected:
    // Re-armed here too: the bad-input checks warn once per site, and each test looks for its lines.
    void SetUp() override {
        Log::rearmOnceSites();
        Log::startCapture();
    }
    void TearDown() override { Log::reset(); }

    // Ground whose top is y = 0, along the whole test track.
    ColliderId addGround() { return addBox(world, {0, -0.5f, 50}, {10, 1, 200}); }

    // Runs fixed steps of a runner: vertical rate under gravity plus a forward rate.
    MoveResult step(ColliderId runner, float& verticalRate, float forwardRate = 0.0f) {
        // The rate changes before the move, so each step already travels at the new speed.
        verticalRate -= 20.0f * kDt;
        MoveResult r = world.moveCharacter(runner, glm::vec3(0, verticalRate, forwardRate) * kDt, hits);
        // Only a falling rate is cleared. A rising one must survive a grounded result, or a jump
        // would be cancelled as it starts.
        if (r.grounded && verticalRate < 0.0f) verticalRate = 0.0f;
        return r;
    }

    PhysicsWorld world;
    // Both lists hold the result of the latest call only; tests check their exact size after
    // repeated calls.
    std::vector<ControllerHit> hits;
    std::vector<ContactEvent> events;
};

// ---- character moves ----

TEST_F(PhysicsWorldTest, RunningIntoABoxStopsAtItsFaceAndReportsItOncePerMove) {
    ColliderId runner = addRunner(world, {0, 5, 0});
    // The box spans y from 4 to 8, level with the runner, and there is no floor: the side contact
    // alone must not make it grounded.
    ColliderId wall = addBox(world, {0, 6, 3}, {2, 4, 1});  // front face at z = 2.5
    for (int i = 0; i < 4; ++i) {
        MoveResult r = world.moveCharacter(runner, {0, 0, 1}, hits);
        // The capsule can get as far as 2.5 - 0.5 - 0.01 = 1.99. The first move ends at z = 1 and
        // touches nothing; the second asks for 2 and is the first to be cut short.
        if (i >= 1) {
            ASSERT_EQ(hits.size(), 1u) << "move " << i;
            EXPECT_EQ(hits[0].collider, wall);
            EXPECT_NEAR(hits[0].normal.z, -1.0f, 1e-4f);
            EXPECT_TRUE(r.touchedSides);
            EXPECT_FALSE(r.grounded);
        }
    }
    EXPECT_NEAR(world.position(runner).z, 2.5f - 0.5f - kSkin, 1e-3f);
    EXPECT_NEAR(world.position(runner).y, 5.0f, 1e-4f);
}

// The wall is only 0.2 thick, so a check at the end position alone would let the long moves jump
// over it. The short ones add up to at least 3 m, well past the stop at 0.89, and so press against
// the wall as well.
TEST_F(PhysicsWorldTest, ThinWallsStopMovesOfAnyLength) {
    for (float length : {0.3f, 1.0f, 2.5f, 40.0f}) {
        PhysicsWorld w;
        ColliderId runner = addRunner(w, {0, 0, 0});
        ColliderId wall = addBox(w, {0, 1, 1.5f}, {3, 3, 0.2f});  // near face at z = 1.4
        for (int i = 0; i < 10; ++i) w.moveCharacter(runner, {0, 0, length}, hits);
        EXPECT_NEAR(w.position(runner).z, 1.4f - 0.5f - kSkin, 1e-3f) << "move length " << length;
        EXPECT_TRUE(hasHit(hits, wall));
    }
}

// Both faces are at 1.5. Sliding off one wall into the other can meet the same wall more than once
// within a move, yet each may appear only once in the list.
TEST_F(PhysicsWorldTest, SlidingIntoACornerReportsEachWallOnce) {
    ColliderId runner = addRunner(world, {0, 0, 0});
    ColliderId front = addBox(world, {0, 1, 2}, {6, 4, 1});
    ColliderId side = addBox(world, {2, 1, 0}, {1, 4, 6});
    world.moveCharacter(runner, {3, 0, 3}, hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_TRUE(hasHit(hits, front));
    EXPECT_TRUE(hasHit(hits, side));
    EXPECT_NEAR(world.position(runner).x, 1.5f - 0.5f - kSkin, 1e-3f);
    EXPECT_NEAR(world.position(runner).z, 1.5f - 0.5f - kSkin, 1e-3f);
}

TEST_F(PhysicsWorldTest, GlancingAWallSlidesAlongIt) {
    ColliderId runner = addRunner(world, {0, 0, 0});
    addBox(world, {1.5f, 1, 5}, {1, 4, 20});  // wall face at x = 1
    world.moveCharacter(runner, {2, 0, 4}, hits);
    EXPECT_NEAR(world.position(runner).x, 1.0f - 0.5f - kSkin, 1e-3f);
    EXPECT_NEAR(world.position(runner).z, 4.0f, 0.05f);  // most of the forward part survives
}

TEST_F(PhysicsWorldTest, LandingOnABoxGroundsTheCapsuleAndTheAirDoesNot) {
    ColliderId runner = addRunner(world, {0, 3, 0});
    ColliderId block = addBox(world, {0, 0.5f, 0}, {2, 1, 2});  // top at y = 1
    float rate = 0.0f;
    int steps = 0;
    MoveResult r;
    // Falling 1.99 m takes 22 steps: after n steps the drop is 0.004 * n * (n + 1), which is 1.848
    // for 21 and 2.024 for 22. The counter isn't raised on the landing step, so it ends at 21,
    // just above the limit checked below.
    do {
        r = step(runner, rate);
        if (!r.grounded) {
            EXPECT_GT(world.position(runner).y, 1.0f + kSkin - 1e-4f);
        }
    } while (!r.grounded && ++steps < 200);
    ASSERT_TRUE(r.grounded);
    EXPECT_GT(steps, 20);
    EXPECT_LT(world.position(runner).y, 1.0f + kSkin + 0.05f);  // at most the probe's reach above
    // Standing on it stays grounded, also with no move at all (the probe below).
    EXPECT_TRUE(step(runner, rate).grounded);
    EXPECT_TRUE(step(runner, rate).grounded);
    EXPECT_TRUE(hasHit(hits, block));
    EXPECT_NEAR(world.position(runner).y, 1.0f + kSkin, 1e-3f);
    // A zero move has no downward sweep to hit the block with, so the ground has to be found by
    // looking just below the feet.
    EXPECT_TRUE(world.moveCharacter(runner, {0, 0, 0}, hits).grounded);
    // Off the edge it falls.
    world.setPose(runner, {3, 1.0f + kSkin, 0}, 0.0f);
    // At x = 3 the runner is clear of the block, which ends at x = 1, so it must not stay grounded
    // from the earlier moves.
    EXPECT_FALSE(world.moveCharacter(runner, {0, -0.01f, 0}, hits).grounded);
}

TEST_F(PhysicsWorldTest, RunnerRestingExactlyOneSkinAboveABoxTopRunsOn) {
    // Binary-exact values put the capsule precisely on the boundary of the skin, where a sweep
    // must not treat the surface it rests on as blocking motion along it.
    const float skin = 1.0f / 64.0f;
    // The three motions go straight along the top, press down by half a skin (1/128), and drift
    // sideways. The last one ends at x = 8 * 0.25 = 2, exactly above the box's edge, and still has
    // to be grounded there.
    for (glm::vec3 motion : {glm::vec3(0, 0, 0.5f), glm::vec3(0, -0.0078125f, 0.5f), glm::vec3(0.25f, 0, 0.5f)}) {
        PhysicsWorld w({.skinWidth = skin});
        ColliderId top = addBox(w, {0, 0.5f, 0}, {4, 1, 16});
        ColliderId runner = addRunner(w, {0, 1.0f + skin, 0});
        for (int i = 0; i < 8; ++i) {
            MoveResult r = w.moveCharacter(runner, motion, hits);
            EXPECT_TRUE(r.grounded);
            EXPECT_FALSE(r.touchedSides);
            // The surface underneath may be reported or not, but nothing else may be.
            for (const ControllerHit& h : hits) EXPECT_EQ(h.collider, top);
        }
        EXPECT_NEAR(w.position(runner).z, 4.0f, 1e-4f) << motion.x << " " << motion.y;
        EXPECT_NEAR(w.position(runner).y, 1.0f + skin, 1e-4f);
    }
}

// On paper the peak is 8 * 8 / (2 * 20) = 1.6 and the flight lasts 2 * 8 / 20 = 0.8 s. Since
// gravity is applied before each move, the stepped peak is 1.52, or 1.53 with the skin underneath,
// which is why the tolerance is 0.1.
TEST_F(PhysicsWorldTest, JumpAtEightWithGravityTwentyPeaksNearOnePointSix) {
    addGround();
    ColliderId runner = addRunner(world, {0, kSkin, 0});
    float rate = 0.0f;
    // One settling step first, so the jump starts from a grounded runner with a rate of zero.
    ASSERT_TRUE(step(runner, rate).grounded);
    rate = 8.0f;
    float peak = 0.0f;
    int airborne = 0;
    MoveResult r;
    // The loop tests for ground after the move: the first step rises by 7.6 * 0.02 = 0.152 and has
    // to count as airborne already.
    do {
        r = step(runner, rate, 5.0f);
        peak = std::max(peak, world.position(runner).y);
        ++airborne;
    } while (!r.grounded && airborne < 200);
    EXPECT_NEAR(peak, 1.6f, 0.1f);
    EXPECT_NEAR(airborne * kDt, 0.8f, 0.05f);
    EXPECT_NEAR(world.position(runner).y, kSkin, 1e-3f);
}

TEST_F(PhysicsWorldTest, RollingCapsulePassesUnderABarThatStopsTheStandingOne) {
    struct Case {
        const char* name;
        ShapeDesc shape;
        bool blocked;
    };
    for (const Case& c : {Case{"standing", kStanding, true}, Case{"rolling", kRolling, false}}) {
        PhysicsWorld w;
        addBox(w, {0, -0.5f, 0}, {10, 1, 40});
        // On the ground the standing capsule reaches 2.01 and the rolling one 0.91, so only the
        // rolling one fits below 1.2.
        ColliderId bar = addBox(w, {0, 1.2f + 0.25f, 5}, {4, 0.5f, 0.5f});  // bottom at 1.2
        ColliderId runner = addRunner(w, {0, kSkin, 0});
        w.setShape(runner, c.shape);
        bool barHit = false;
        // 40 moves of 0.25 ask for 10 m in all, enough to end beyond z = 9 if the bar takes
        // nothing away. The small downward part keeps the runner on the ground.
        for (int i = 0; i < 40; ++i) {
            w.moveCharacter(runner, {0, -0.01f, 0.25f}, hits);
            barHit = barHit || hasHit(hits, bar);
        }
        EXPECT_EQ(barHit, c.blocked) << c.name;
        if (c.blocked)
            EXPECT_LT(w.position(runner).z, 5.0f) << c.name;
        else
            EXPECT_GT(w.position(runner).z, 9.0f) << c.name;
    }
}

TEST_F(PhysicsWorldTest, StandingUpUnderABarPushesOutAndReportsIt) {
    addGround();
    ColliderId bar = addBox(world, {0, 1.45f, 0}, {4, 0.5f, 0.5f});
    ColliderId runner = addRunner(world, {0, kSkin, 0});
    world.setShape(runner, kRolling);
    world.moveCharacter(runner, {0, -0.01f, 0}, hits);
    EXPECT_FALSE(hasHit(hits, bar));
    // Changing the shape creates the overlap, with the top now at 2.01 and the bar's underside at
    // 1.2. The next move has to resolve and report it, although the motion itself doesn't lead
    // into the bar.
    world.setShape(runner, kStanding);
    world.moveCharacter(runner, {0, -0.01f, 0}, hits);
    EXPECT_TRUE(hasHit(hits, bar));
}

// The ground is involved twice, first as the overlap to leave and then as the surface the downward
// motion meets, but is reported once. Being lifted out must not cost the forward 0.1.
TEST_F(PhysicsWorldTest, CapsuleSunkIntoTheGroundIsLiftedOutAndReportsItOnce) {
    ColliderId ground = addGround();
    ColliderId runner = addRunner(world, {0, -0.3f, 0});
    MoveResult r = world.moveCharacter(runner, {0, -0.05f, 0.1f}, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider, ground);
    EXPECT_TRUE(r.grounded);
    EXPECT_NEAR(world.position(runner).y, kSkin, 1e-3f);
    EXPECT_NEAR(world.position(runner).z, 0.1f, 1e-4f);
}

TEST_F(PhysicsWorldTest, CoincidentCollidersResolveToTheLowerId) {
    // Two identical boxes are hit at the same distance, so only the id can decide which one is
    // reported, for rays and for moves alike.
    ColliderId first = addBox(world, {0, 1, 5}, {2, 2, 2});
    ColliderId second = addBox(world, {0, 1, 5}, {2, 2, 2});
    // Re-filing the lower id changes the broad phase's internal order; the answer must not change.
    world.setPose(first, {0, 1, 300}, 0.0f);
    world.setPose(first, {0, 1, 5}, 0.0f);
    RayHit hit;
    ASSERT_TRUE(world.raycast({0, 1, 0}, {0, 0, 1}, 10, hit));
    EXPECT_EQ(hit.collider, first);
    ColliderId runner = addRunner(world, {0, 0, 0});
    world.moveCharacter(runner, {0, 0, 5}, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider, first);
    (void)second;
}

TEST_F(PhysicsWorldTest, AnEmptiedWorldNumbersNewCollidersAsAFreshOneDoes) {
    PhysicsWorld fresh;
    const ColliderId firstEver = addBox(fresh, {0, 1, 5}, {1, 1, 1});
    const ColliderId secondEver = addBox(fresh, {0, 1, 9}, {1, 1, 1});
    // Removing from the middle and the front leaves slots that have been used before, which is
    // what sets this world's numbering apart from a fresh one.
    std::vector<ColliderId> ids;
    for (int i = 0; i < 5; ++i) ids.push_back(addBox(world, {0, 1, 5.0f * static_cast<float>(i)}, {1, 1, 1}));
    world.remove(ids[3]);
    world.remove(ids[0]);
    EXPECT_FALSE(world.renumberIfEmpty()) << "three are still there";
    const ColliderId reused = addBox(world, {0, 1, 9}, {1, 1, 1});
    EXPECT_NE(reused, firstEver) << "a slot used before comes back under another id";
    // Renumbering is allowed only once the last collider is gone, since ids still in use would
    // otherwise be given out a second time.
    for (ColliderId id : {ids[1], ids[2], ids[4], reused}) world.remove(id);
    EXPECT_TRUE(world.renumberIfEmpty());
    EXPECT_EQ(addBox(world, {0, 1, 5}, {1, 1, 1}), firstEver);
    EXPECT_EQ(addBox(world, {0, 1, 9}, {1, 1, 1}), secondEver);
    RayHit hit;
    ASSERT_TRUE(world.raycast({0, 1, 0}, {0, 0, 1}, 20, hit));
    EXPECT_EQ(hit.collider, firstEver) << "the broad phase holds only the new ones";
}

TEST_F(PhysicsWorldTest, SwitchedOffLayersLetTheCapsulePassThrough) {
    ColliderId runner = addRunner(world, {0, 0, 0}, 2);
    ColliderId wall = addBox(world, {0, 1, 3}, {3, 3, 1}, {.layer = 0});
    // Set as (0, 2) and asked as (2, 0), so the table has to be symmetric. Other pairs, such as
    // (2, 2), keep colliding.
    world.setLayerCollision(0, 2, false);
    EXPECT_FALSE(world.layersCollide(2, 0));
    EXPECT_TRUE(world.layersCollide(2, 2));
    world.moveCharacter(runner, {0, 0, 6}, hits);
    EXPECT_TRUE(hits.empty());
    EXPECT_NEAR(world.position(runner).z, 6.0f, 1e-4f);

    world.setLayerCollision(2, 0, true);
    // The runner stands at z = 6, beyond the wall, so the way back has to cross it again, this
    // time with the pair switched on.
    world.moveCharacter(runner, {0, 0, -6}, hits);
    EXPECT_TRUE(hasHit(hits, wall));
}

TEST_F(PhysicsWorldTest, TriggersAndDisabledCollidersDoNotBlockTheCapsule) {
    ColliderId runner = addRunner(world, {0, 0, 0});
    addBox(world, {0, 1, 2}, {3, 3, 1}, {.isTrigger = true});
    ColliderId off = addBox(world, {0, 1, 4}, {3, 3, 1});
    world.setEnabled(off, false);
    world.moveCharacter(runner, {0, 0, 6}, hits);
    EXPECT_TRUE(hits.empty());
    EXPECT_NEAR(world.position(runner).z, 6.0f, 1e-4f);
}

// Two radii of 0.5 and the skin keep the centres 1.01 apart, so the runner stops at 3 - 1.01 =
// 1.99.
TEST_F(PhysicsWorldTest, CapsulesBlockEachOtherAndSpheresBlockCapsules) {
    ColliderId runner = addRunner(world, {0, 0, 0});
    ColliderId other = addRunner(world, {0, 0, 3});
    world.moveCharacter(runner, {0, 0, 3}, hits);
    EXPECT_TRUE(hasHit(hits, other));
    EXPECT_NEAR(world.position(runner).z, 2.0f - kSkin, 1e-3f);

    ColliderId ball = world.add({.type = ShapeType::Sphere, .radius = 0.5f});
    // At y = 1 the ball is level with the straight part of the capsule (0.5 to 1.5), so the gap is
    // again the sum of the radii plus the skin.
    world.setPose(ball, {-3, 1, 2}, 0.0f);
    world.moveCharacter(runner, {-4, 0, 0}, hits);
    EXPECT_TRUE(hasHit(hits, ball));
    EXPECT_NEAR(world.position(runner).x, -2.0f + kSkin, 1e-3f);
}

TEST_F(PhysicsWorldTest, SlidingAlongATurnedWallKeepsGoingForTheWholeMove) {
    addGround();
    ColliderId runner = addRunner(world, {0, kSkin, 0});
    ColliderId wall = addBox(world, {0, 1, 0}, {0.5f, 3, 200});
    world.setPose(wall, {1.2f, 1, 0}, -20.0f);  // leans into the runner's path as z grows
    float rate = 0.0f;
    bool touched = false;
    // 40 steps of 20 * 0.02 = 0.4 ask for 16 m. Sliding along a wall turned by 20 degrees keeps
    // cos(20)^2, about 0.88, of the forward part, so roughly 14 m remain; a slide that gave up
    // early would miss the 12 m limit.
    for (int i = 0; i < 40; ++i) {
        step(runner, rate, 20.0f);
        touched = touched || hasHit(hits, wall);
    }
    EXPECT_TRUE(touched);
    const glm::vec3 p = world.position(runner);
    EXPECT_GT(p.z, 12.0f);  // the slide loses only what the wall's slant takes
    // The wall's inner face runs along x = 0.965 - tan(20 deg) * (z + 0.0855).
    const float faceX = 0.965f - 0.364f * (p.z + 0.0855f);
    // The capsule keeps 0.51 at right angles to the face. Measured along x that is 0.51 / cos(20
    // deg), about 0.54, so a gap of 0.5 is a slightly loose check that it never cuts into the
    // wall.
    EXPECT_LT(p.x, faceX - 0.5f);
    EXPECT_NEAR(p.y, kSkin, 1e-3f);
}

TEST_F(PhysicsWorldTest, YawedBoxBlocksAlongItsTurnedFace) {
    ColliderId runner = addRunner(world, {0, 0, 0});
    // Long thin wall turned 90 degrees: 0.4 thick along world z, 6 wide along world x.
    ColliderId wall = addBox(world, {0, 1, 3}, {0.4f, 3, 6});
    // Yaw is in degrees. Without the turn the box would reach from z = 0 to 6 and overlap the
    // runner from the start; with it, the near face is at 3 - 0.2 = 2.8.
    world.setPose(wall, {0, 1, 3}, 90.0f);
    world.moveCharacter(runner, {0, 0, 5}, hits);
    EXPECT_TRUE(hasHit(hits, wall));
    EXPECT_NEAR(world.position(runner).z, 2.8f - 0.5f - kSkin, 1e-3f);
}

// ---- contacts ----

TEST_F(PhysicsWorldTest, MovingCapsuleEntersAndExitsEachTriggerOnce) {
    ColliderId runner = addRunner(world, {0, 0, 0});
    int coinA = 1, coinB = 2;
    ColliderId a = addBox(world, {0, 1, 3}, {1, 1, 1}, {.isTrigger = true, .owner = &coinA, .userData = 7});
    ColliderId b = addBox(world, {0, 1, 6}, {1, 1, 1}, {.isTrigger = true, .owner = &coinB});
    std::vector<ContactEvent> all;
    // 50 moves of 0.2 cover 10 m. The capsule overlaps the first trigger between z = 2 and 4 and
    // the second between 5 and 7, so the first exit always comes before the second enter.
    for (int i = 0; i < 50; ++i) {
        world.moveCharacter(runner, {0, 0, 0.2f}, hits);
        world.updateContacts(events);
        all.insert(all.end(), events.begin(), events.end());
    }
    ASSERT_EQ(all.size(), 4u);
    const ContactKind kinds[] = {ContactKind::TriggerEnter, ContactKind::TriggerExit, ContactKind::TriggerEnter,
                                 ContactKind::TriggerExit};
    const ColliderId triggers[] = {a, a, b, b};
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].kind, kinds[i]) << i;
        EXPECT_TRUE(all[i].a == triggers[i] || all[i].b == triggers[i]) << i;
        EXPECT_TRUE(all[i].a == runner || all[i].b == runner) << i;
        // In a pair the lower id is always a, whichever side is the trigger.
        EXPECT_LT(all[i].a, all[i].b);
    }
    const ContactEvent& first = all[0];
    // Which side holds the trigger depends on the ids, so the owner and user data are read from
    // the side that matches.
    EXPECT_EQ(first.a == a ? first.ownerA : first.ownerB, &coinA);
    EXPECT_EQ(first.a == a ? first.userDataA : first.userDataB, 7u);
}

TEST_F(PhysicsWorldTest, TriggerEnlargedOrMovedByCodeIsSeenOnTheNextUpdate) {
    ColliderId runner = addRunner(world, {0, 0, 0});
    ColliderId zone = addBox(world, {0, 1, 3}, {1, 1, 1}, {.isTrigger = true});
    ColliderId mover = addBox(world, {0, 1, -8}, {1, 1, 1}, {.isTrigger = true});
    world.updateContacts(events);
    EXPECT_TRUE(events.empty());

    // The runner doesn't move at all here. The zone now spans z from 0 to 6 and reaches it, and
    // the other trigger is placed right on it, so the update has to notice changes on the
    // trigger's side too.
    world.setShape(zone, {.type = ShapeType::Box, .size = {1, 1, 6}});
    world.setPose(mover, {0, 1, 0}, 0.0f);
    world.updateContacts(events);
    ASSERT_EQ(events.size(), 2u);
    for (const ContactEvent& e : events) EXPECT_EQ(e.kind, ContactKind::TriggerEnter);
    EXPECT_TRUE(events[0].a == zone || events[0].b == zone);
    EXPECT_TRUE(events[1].a == mover || events[1].b == mover);
    // A lasting overlap is not reported again.
    world.updateContacts(events);
    EXPECT_TRUE(events.empty());
    (void)runner;
}

TEST_F(PhysicsWorldTest, DisablingOrRemovingAnOverlappedTriggerYieldsOneExit) {
    addRunner(world, {0, 0, 0});
    int coin = 0, magnet = 0;
    ColliderId a = addBox(world, {0, 1, 0}, {1, 1, 1}, {.isTrigger = true, .owner = &coin});
    ColliderId b = addBox(world, {0, 1, 0}, {1, 1, 1}, {.isTrigger = true, .owner = &magnet, .userData = 3});
    world.updateContacts(events);
    ASSERT_EQ(events.size(), 2u);

    // One trigger stays in the world but stops taking part; the other is gone altogether. Both
    // must end their overlap with an exit on the next update.
    world.setEnabled(a, false);
    world.remove(b);
    world.updateContacts(events);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, ContactKind::TriggerExit);
    EXPECT_EQ(events[1].kind, ContactKind::TriggerExit);
    // The removed collider's exit must still carry its owner and user data, so the receiver can
    // tell which one ended although its id is no longer valid. The world therefore has to hold on
    // to them until the exit is reported.
    const ContactEvent& removed = events[1].a == b || events[1].b == b ? events[1] : events[0];
    EXPECT_EQ(removed.a == b ? removed.ownerA : removed.ownerB, &magnet);
    EXPECT_EQ(removed.a == b ? removed.userDataA : removed.userDataB, 3u);
    EXPECT_FALSE(world.contains(b));

    world.updateContacts(events);
    EXPECT_TRUE(events.empty());
    world.setEnabled(a, true);
    world.updateContacts(events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, ContactKind::TriggerEnter);
}

TEST_F(PhysicsWorldTest, OnlyPairsWithAMovingSideAreTracked) {
    // Static trigger on a static box: nothing. A dynamic ball: collision with the box, trigger
    // with the zone.
    ColliderId box = addBox(world, {0, 0, 0}, {2, 2, 2});
    ColliderId zone = addBox(world, {0, 0, 0}, {4, 4, 4}, {.isTrigger = true});
    world.updateContacts(events);
    EXPECT_TRUE(events.empty());

    ColliderId ball = world.add({.type = ShapeType::Sphere, .radius = 0.25f, .isDynamic = true});
    // The ball reaches down to x = 1.2 - 0.25 = 0.95, just inside the box's face at 1, and lies
    // well within the zone, whose face is at 2.
    world.setPose(ball, {1.2f, 0, 0}, 0.0f);
    world.updateContacts(events);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, ContactKind::CollisionEnter);
    EXPECT_EQ(events[0].a, box);
    EXPECT_EQ(events[0].b, ball);
    EXPECT_EQ(events[1].kind, ContactKind::TriggerEnter);
    EXPECT_EQ(events[1].a, zone);

    world.setPose(ball, {0, 0, 10}, 0.0f);
    world.updateContacts(events);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, ContactKind::CollisionExit);
    EXPECT_EQ(events[1].kind, ContactKind::TriggerExit);

    // A character standing on a solid is reported by its moves, not here.
    addRunner(world, {0, 1.0f + kSkin, 0});
    // The runner's feet are at 1.01, inside the zone that reaches up to y = 2, so the trigger
    // reports it while the solid box underneath doesn't.
    world.updateContacts(events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, ContactKind::TriggerEnter);
}

TEST_F(PhysicsWorldTest, TurnedBoxesTouchOnlyWhereTheirFacesMeet) {
    // A cube turned 45 degrees has faces 1 from its centre along the diagonals; a small dynamic
    // cube on the diagonal clears it only past that, though the world-axis bounds still overlap.
    struct Case {
        float along;
        bool touching;
    };
    // The probe's corner reaches 0.1 * sqrt(2) = 0.14 towards the centre. At 0.75 it comes within
    // 1.06 - 0.14 = 0.92 of it, inside the face at 1; at 0.85 it stays 1.06 away. The turned
    // cube's axis-aligned bounds reach 1.41, so testing bounds alone would report a touch in both
    // cases.
    for (const Case& c : {Case{0.75f, true}, Case{0.85f, false}, Case{-0.75f, true}, Case{-0.85f, false}}) {
        PhysicsWorld w;
        ColliderId turned = addBox(w, {0, 0, 0}, {2, 2, 2});
        w.setPose(turned, {0, 0, 0}, 45.0f);
        ColliderId probe = addBox(w, {c.along, 0, c.along}, {0.2f, 0.2f, 0.2f}, {.isDynamic = true});
        w.updateContacts(events);
        EXPECT_EQ(events.size(), c.touching ? 1u : 0u) << c.along;
        w.setPose(probe, {c.along, 0, -c.along}, 0.0f);  // the same along the other diagonal
        // By symmetry the state is the same as before the move: a touching pair still touches and
        // a separate one is still apart, so neither an enter nor an exit may come.
        w.updateContacts(events);
        EXPECT_TRUE(events.empty()) << c.along;
    }
}

TEST_F(PhysicsWorldTest, SwitchedOffLayersProduceNoTriggerEvents) {
    ColliderId runner = addRunner(world, {0, 0, 0}, 1);
    addBox(world, {0, 1, 0}, {1, 1, 1}, {.isTrigger = true, .layer = 4});
    world.setLayerCollision(1, 4, false);
    world.updateContacts(events);
    EXPECT_TRUE(events.empty());
    // The new layer alone makes the pair eligible: the enter comes on the next update without any
    // movement.
    world.setLayer(runner, 0);
    world.updateContacts(events);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(PhysicsWorldTest, SameInputsGiveTheSameEventsInIdPairOrder) {
    // Builds its own world, so nothing can carry over between the two runs. Triggers and some
    // solid boxes lie in three lanes, and two runners weave through them at once.
    auto run = [](std::vector<ContactEvent>& log, std::vector<glm::vec3>& path) {
        PhysicsWorld w;
        std::vector<ControllerHit> h;
        std::vector<ContactEvent> ev;
        addBox(w, {0, -0.5f, 20}, {10, 1, 60});
        for (int i = 0; i < 30; ++i) {
            const float x = float(i % 3 - 1) * 2.0f;
            addBox(w, {x, 1.0f, 2.0f + float(i)}, {0.8f, 0.8f, 0.8f}, {.isTrigger = true});
            if (i % 4 == 0) addBox(w, {-x, 0.5f, 3.0f + float(i)}, {1, 1, 0.5f});
        }
        ColliderId runners[2] = {addRunner(w, {0, kSkin, 0}), addRunner(w, {2, kSkin, 0})};
        for (int s = 0; s < 120; ++s) {
            for (ColliderId r : runners) {
                // The phase depends on the id, so the paths repeat only if the ids do as well.
                const float sway = std::sin(float(s) * 0.1f + float(r & 0xff));
                path.push_back(w.moveCharacter(r, {sway * 0.1f, -0.05f, 0.3f}, h).position);
            }
            w.updateContacts(ev);
            for (size_t i = 1; i < ev.size(); ++i) {
                // Events are sorted by a, and by b where a is equal.
                const bool ordered = ev[i - 1].a < ev[i].a || (ev[i - 1].a == ev[i].a && ev[i - 1].b < ev[i].b);
                EXPECT_TRUE(ordered) << "step " << s;
            }
            log.insert(log.end(), ev.begin(), ev.end());
        }
    };
    std::vector<ContactEvent> first, second;
    std::vector<glm::vec3> pathA, pathB;
    run(first, pathA);
    run(second, pathB);
    // Makes sure the runs produced enough contacts for the comparison to mean something.
    ASSERT_GT(first.size(), 10u);
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].kind, second[i].kind);
        EXPECT_EQ(first[i].a, second[i].a);
        EXPECT_EQ(first[i].b, second[i].b);
    }
    // Compared exactly, without a tolerance: the same inputs have to give the same floats.
    EXPECT_EQ(pathA, pathB);
}

// ---- rays ----

class PhysicsRayTest : public PhysicsWorldTest {
protected:
    // The base SetUp comes first, as it starts the log capture. The capsule stands behind the box
    // on the same line, so a ray along +z finds it once the box is masked out, moved or left
    // behind.
    void SetUp() override {
        PhysicsWorldTest::SetUp();
        box = addBox(world, {0, 1, 10}, {2, 2, 2});  // faces at z = 9 and 11
        turned = addBox(world, {6, 1, 10}, {2, 2, 2});
        world.setPose(turned, {6, 1, 10}, 45.0f);  // an edge points at -z, sqrt(2) from the centre
        ball = world.add({.type = ShapeType::Sphere, .radius = 1.0f});
        world.setPose(ball, {-6, 1, 10}, 0.0f);
        capsule = world.add({.type = ShapeType::Capsule, .center = {0, 1, 0}, .radius = 0.5f, .height = 2.0f});
        world.setPose(capsule, {0, 0, 20}, 0.0f);
        far = addBox(world, {0, 1, 10 + 2048}, {2, 2, 2});  // shares broad phase buckets with `box`
    }

public:  // the ray table names these by member pointer
    // 0 is also what add() returns for a refused shape, so it never names a collider.
    ColliderId box = 0, turned = 0, ball = 0, capsule = 0, far = 0;
};

TEST_F(PhysicsRayTest, HitsAndMissesReportTheNearestColliderAndItsDistance) {
    struct Case {
        const char* name;
        glm::vec3 origin, direction;
        float maxDistance;
        ColliderId PhysicsRayTest::*expected;  // null member: a miss
        float distance;
        glm::vec3 normal;
    };
    // Distances run from the ray's origin to the near surface. The grazed sphere is passed 0.6 off
    // centre, which leaves sqrt(1 - 0.36) = 0.8 of depth, hence 10 - 0.8. A ray that starts inside
    // a shape doesn't hit that shape: from the box's centre it goes on to the capsule at 20 - 0.5
    // - 10 = 9.5. The shared bucket ray ends at 2056.9, short of the far box's face at 2057.
    const Case cases[] = {
        {"box face", {0, 1, 0}, {0, 0, 1}, 100, &PhysicsRayTest::box, 9.0f, {0, 0, -1}},
        {"unnormalised direction", {0, 1, 0}, {0, 0, 7}, 100, &PhysicsRayTest::box, 9.0f, {0, 0, -1}},
        {"too short", {0, 1, 0}, {0, 0, 1}, 8.9f, nullptr, 0, {}},
        {"beside the box", {1.2f, 1, 0}, {0, 0, 1}, 100, nullptr, 0, {}},
        {"box top from above", {0.5f, 5, 10}, {0, -1, 0}, 10, &PhysicsRayTest::box, 3.0f, {0, 1, 0}},
        {"turned box edge", {6, 1, 0}, {0, 0, 1}, 100, &PhysicsRayTest::turned, 10.0f - std::sqrt(2.0f), {}},
        {"sphere", {-6, 1, 0}, {0, 0, 1}, 100, &PhysicsRayTest::ball, 9.0f, {0, 0, -1}},
        {"sphere grazed off centre", {-6.6f, 1, 0}, {0, 0, 1}, 100, &PhysicsRayTest::ball, 10.0f - 0.8f, {}},
        {"capsule side", {-5, 1, 20}, {1, 0, 0}, 100, &PhysicsRayTest::capsule, 4.5f, {-1, 0, 0}},
        {"capsule top cap", {0, 9, 20}, {0, -1, 0}, 100, &PhysicsRayTest::capsule, 7.0f, {0, 1, 0}},
        {"over the capsule", {-5, 2.2f, 20}, {1, 0, 0}, 100, nullptr, 0, {}},
        {"starting inside the ball", {-6, 1.3f, 10.2f}, {0, 0, 1}, 100, nullptr, 0, {}},
        {"starting inside the box sees what lies beyond", {0, 1, 10}, {0, 0, 1}, 100, &PhysicsRayTest::capsule,
         9.5f, {0, 0, -1}},
        {"bucket shared with a far box is not a hit", {0, 1, 2056.1f}, {0, 0, 1}, 0.8f, nullptr, 0, {}},
        {"far along the track", {0, 1, 2050}, {0, 0, 1}, 100, &PhysicsRayTest::far, 7.0f, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        RayHit hit;
        const bool found = world.raycast(c.origin, c.direction, c.maxDistance, hit);
        ASSERT_EQ(found, c.expected != nullptr) << c.name;
        if (!found) continue;
        EXPECT_EQ(hit.collider, this->*c.expected) << c.name;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.name;
        // Normalised here so that distances are world units whatever the length of the direction
        // given; {0, 0, 7} still hits at 9, not at 9 / 7.
        const glm::vec3 dir = glm::normalize(c.direction);
        EXPECT_NEAR(glm::length(hit.point - (c.origin + dir * c.distance)), 0.0f, 1e-3f) << c.name;
        // An empty normal in the table means its direction isn't compared, as at the turned box's
        // edge, where two faces meet and either would do. Its length is still checked.
        if (glm::length(c.normal) > 0.0f) {
            EXPECT_NEAR(glm::length(hit.normal - c.normal), 0.0f, 1e-3f) << c.name;
        }
        EXPECT_NEAR(glm::length(hit.normal), 1.0f, 1e-4f) << c.name;
    }
}

// The zone's face at 4.5 is nearer than the box's at 9, so the plain ray has to pass through it to
// find the box.
TEST_F(PhysicsRayTest, TriggersAreHitOnlyWhenAsked) {
    ColliderId zone = addBox(world, {0, 1, 5}, {2, 2, 1}, {.isTrigger = true});
    RayHit hit;
    ASSERT_TRUE(world.raycast({0, 1, 0}, {0, 0, 1}, 100, hit));
    EXPECT_EQ(hit.collider, box);
    ASSERT_TRUE(world.raycast({0, 1, 0}, {0, 0, 1}, 100, hit, ~0u, true));
    EXPECT_EQ(hit.collider, zone);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
}

TEST_F(PhysicsRayTest, LayerMaskAndDisablingHideColliders) {
    world.setLayer(box, 3);
    RayHit hit;
    // Each bit of the mask stands for a layer that may be hit: this one takes all but layer 3, the
    // next only layer 3.
    ASSERT_TRUE(world.raycast({0, 1, 0}, {0, 0, 1}, 100, hit, ~(1u << 3)));
    EXPECT_EQ(hit.collider, capsule);
    ASSERT_TRUE(world.raycast({0, 1, 0}, {0, 0, 1}, 100, hit, 1u << 3));
    EXPECT_EQ(hit.collider, box);
    world.setEnabled(box, false);
    // The length of 15 ends before the capsule's side at 19.5, so with the box disabled nothing is
    // left to hit.
    EXPECT_FALSE(world.raycast({0, 1, 0}, {0, 0, 1}, 15, hit));
}

TEST_F(PhysicsRayTest, ColliderMovedFarAwayIsFoundOnlyAtItsNewPlace) {
    // The first ray, 100 long, would cross the box's old place at z = 9 before reaching the
    // capsule, so a stale entry there would show.
    world.setPose(box, {0, 1, 500}, 0.0f);
    RayHit hit;
    ASSERT_TRUE(world.raycast({0, 1, 0}, {0, 0, 1}, 100, hit));
    EXPECT_EQ(hit.collider, capsule);
    ASSERT_TRUE(world.raycast({0, 1, 495}, {0, 0, 1}, 100, hit));
    EXPECT_EQ(hit.collider, box);
    // A ground strip longer than many cells is found anywhere along it.
    ColliderId ground = addBox(world, {20, -0.5f, 300}, {4, 1, 600});
    // Points near both ends and inside the strip, which spans z from 0 to 600: it has to be found
    // wherever a ray comes down, not just around its centre.
    for (float z : {1.0f, 150.0f, 599.0f}) {
        ASSERT_TRUE(world.raycast({20, 3, z}, {0, -1, 0}, 5, hit)) << z;
        EXPECT_EQ(hit.collider, ground);
        EXPECT_NEAR(hit.distance, 3.0f, 1e-4f);
    }
}

// ---- ids and bad input ----

TEST_F(PhysicsWorldTest, RemovedIdsStayDeadWhenTheirSlotIsReused) {
    ColliderId first = addBox(world, {0, 0, 0}, {1, 1, 1});
    world.remove(first);
    ColliderId second = addBox(world, {0, 0, 0}, {1, 1, 1});
    EXPECT_NE(first, second);
    EXPECT_FALSE(world.contains(first));
    EXPECT_TRUE(world.contains(second));
    world.setEnabled(first, false);  // stale id: logged, no effect
    EXPECT_TRUE(Log::contains("physics: no collider", LogLevel::Warning));
    RayHit hit;
    // The ray still finds the second box: switching off the stale id must not reach the collider
    // that now uses its slot.
    EXPECT_TRUE(world.raycast({0, 0, -5}, {0, 0, 1}, 10, hit));
    EXPECT_EQ(world.colliderCount(), 1u);
}

TEST_F(PhysicsWorldTest, BadInputIsLoggedAndIgnored) {
    const float nan = std::nanf("");
    // A refused collider gives id 0. The other bad calls below leave the world as it was or fall
    // back to a default, such as layer 0 for 99.
    EXPECT_EQ(world.add({.size = {1, nan, 1}}), 0u);
    ColliderId box = addBox(world, {0, 0, 0}, {1, 1, 1}, {.layer = 99});
    EXPECT_EQ(world.find(box)->layer, 0);
    world.setPose(box, {nan, 0, 0}, 0.0f);
    RayHit hit;
    // The box is still hit at the origin, so the pose with a NaN was dropped as a whole.
    EXPECT_TRUE(world.raycast({0, 0, -5}, {0, 0, 1}, 10, hit));
    EXPECT_FALSE(world.raycast({0, 0, -5}, {0, 0, 0}, 10, hit));
    EXPECT_FALSE(world.raycast({0, 0, -5}, {0, 0, 1}, nan, hit));
    // Only capsules can be moved as characters; the box stays put, and an unknown id yields a
    // result at the origin.
    world.moveCharacter(box, {0, 0, 1}, hits);
    EXPECT_EQ(world.position(box), glm::vec3(0.0f));
    world.setLayerCollision(-1, 40, false);
    EXPECT_FALSE(world.layersCollide(-1, 0));
    EXPECT_EQ(world.moveCharacter(12345, {0, 0, 1}, hits).position, glm::vec3(0.0f));
    // Each bad call above has to leave its own warning. Since a site warns only once until it is
    // armed again, this relies on the fixture's SetUp.
    for (const char* line : {"non-finite shape", "layer 99", "non-finite pose", "without a direction",
                             "non-finite ray", "needs a capsule", "layer pair", "no collider 12345"})
        EXPECT_TRUE(Log::contains(line, LogLevel::Warning)) << line;
}

}  // namespace
