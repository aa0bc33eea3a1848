// The look-ahead player's judgement on its own: a runner standing still at z 0 while things come
// towards it frame by frame; the first key the planner presses, and how far ahead the thing is
// then, say what a good player would do. (The real runner playing through them is in
// auto_player_test.cpp.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/templates/track_obstacle_table.h"
#include "run/autoplay_planner.h"

namespace {

using autoplay::Keys;
using autoplay::Planner;
using autoplay::RunnerSnapshot;
using autoplay::Thing;
using autoplay::ThingKind;

constexpr float kLanes[3] = {-2.5f, 0.0f, 2.5f};

// An obstacle of the game's table (template number) in a lane, its front `z` ahead of the runner.
Thing obstacle(int number, int lane, float z, float speed = 0.0f) {
    const content::ObstacleDef& d = *content::obstacleDef(number);
    Thing t;
    const bool breakable = d.kind == content::ObstacleKind::Barrel || d.kind == content::ObstacleKind::Pot;
    t.kind = d.kind == content::ObstacleKind::Pad ? ThingKind::Pad : breakable ? ThingKind::Breakable : ThingKind::Deadly;
    const glm::vec3 centre(kLanes[lane] + d.centre.x, d.centre.y, z + d.size.z * 0.5f);
    t.min = centre - d.size * 0.5f;
    t.max = centre + d.size * 0.5f;
    t.velocity = {0.0f, 0.0f, -speed};
    t.stopsSideProbe = t.kind == ThingKind::Deadly && std::string(content::obstacleTag(d.kind)) == "Obstacle";
    return t;
}

Thing coin(int lane, float z) {
    Thing t;
    t.kind = ThingKind::Coin;
    t.min = {kLanes[lane] - 0.3f, 0.7f, z - 0.3f};
    t.max = {kLanes[lane] + 0.3f, 1.3f, z + 0.3f};
    return t;
}

RunnerSnapshot runner(int lane, float speedFactor = 10.0f) {
    RunnerSnapshot r;
    r.lane = lane;
    r.position = {kLanes[lane], 1.0f, 0.0f};
    r.forwardSpeed = 10.0f * speedFactor * speedFactor * r.fixedStep;
    r.frameSteps = (1.0f / 60.0f) / r.fixedStep;
    return r;
}

struct FirstMove {
    Keys keys;
    float ahead = -1.0f;  // of the first thing's front when the keys were pressed; -1: nothing pressed
};

// Brings the things closer one frame at a time (by the runner's speed and their own) until the
// planner presses something.
FirstMove approach(const RunnerSnapshot& r, std::vector<Thing> things) {
    Planner planner;
    const float frame = 1.0f / 60.0f;
    for (int f = 0; f < 600; ++f) {
        const Keys k = planner.decide(r, things).keys;
        if (k.any()) return {k, things.front().min.z - r.radius};
        for (Thing& t : things) {
            const float dz = (t.velocity.z - r.forwardSpeed) * frame;
            t.min.z += dz;
            t.max.z += dz;
        }
    }
    return {};
}

std::string keysText(const Keys& k) {
    std::string s;
    if (k.left) s += "left ";
    if (k.right) s += "right ";
    if (k.jump) s += "jump ";
    if (k.roll) s += "roll ";
    return s.empty() ? "nothing" : s;
}

TEST(AutoplayPlanner, MeetsEachKindOfObstacleWithItsPassingMove) {
    constexpr int kLowFence = 1, kCrates = 3, kHurdle = 8, kHighBar = 11, kHangingSign = 12, kBoomGate = 16;
    constexpr int kWall = 18, kContainer = 19, kCar = 24, kTruck = 26;
    struct Row {
        const char* what;
        float speedFactor;
        std::vector<Thing> things;  // the first one is the one measured
        std::string keys;
        float nearest, farthest;  // distance of the first thing when the keys go down
    };
    const Row rows[] = {
        // Low ones are jumped when they fill the middle of the jump (about 0.39 s ahead).
        {"a low fence is jumped", 10.0f, {obstacle(kLowFence, 1, 30)}, "jump ", 6.5f, 9.0f},
        {"a hurdle at top speed is jumped earlier", 12.1f, {obstacle(kHurdle, 1, 40)}, "jump ", 10.0f, 12.5f},
        {"crates are jumped", 10.0f, {obstacle(kCrates, 1, 30)}, "jump ", 6.0f, 8.5f},
        // High ones are rolled under, the roll starting so the bar sits in its middle.
        {"a high bar is rolled under", 10.0f, {obstacle(kHighBar, 1, 30)}, "roll ", 5.0f, 10.0f},
        {"a boom gate is rolled under", 12.1f, {obstacle(kBoomGate, 1, 40)}, "roll ", 8.0f, 14.0f},
        {"a hanging sign is rolled under", 10.0f, {obstacle(kHangingSign, 1, 30)}, "roll ", 5.0f, 10.0f},
        // Full blocks take a lane change; with one side closed, the other.
        {"a wall with the left lane closed sends the runner right",
         10.0f,
         {obstacle(kWall, 1, 30), obstacle(kWall, 0, 30)},
         "right ",
         4.0f,
         15.0f},
        {"a container with the right lane closed sends it left",
         10.0f,
         {obstacle(kContainer, 1, 30), obstacle(kTruck, 2, 28)},
         "left ",
         4.0f,
         15.0f},
        {"a parked car is a wall", 10.0f, {obstacle(kCar, 1, 30), obstacle(kWall, 2, 30)}, "left ", 4.0f, 15.0f},
        {"on the left lane a wall can only be passed on the right", 10.0f, {obstacle(kWall, 0, 30)}, "right ", 4.0f, 15.0f},
        // Too slow to clear deep crates in one jump (speed 4 after a continue): change lanes
        // (at 3.2 units a second, 1.8 units is over half a second ahead).
        {"at the slowest speed deep crates are left, not jumped",
         4.0f,
         {obstacle(kCrates, 1, 12), obstacle(kCrates, 0, 12)},
         "right ",
         0.5f,
         4.0f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const int lane = std::string(r.what).rfind("on the left lane", 0) == 0 ? 0 : 1;
        const FirstMove m = approach(runner(lane, r.speedFactor), r.things);
        EXPECT_EQ(keysText(m.keys), r.keys);
        EXPECT_GE(m.ahead, r.nearest);
        EXPECT_LE(m.ahead, r.farthest);
    }
}

TEST(AutoplayPlanner, LeavesALaneWithACarComingDownIt) {
    // A wall ahead in the middle; the right lane looks open but a car drives down it at 20 units/s.
    const std::vector<Thing> things = {obstacle(18, 1, 40), obstacle(24, 2, 70, 20.0f)};
    const FirstMove m = approach(runner(1), things);
    EXPECT_EQ(keysText(m.keys), "left ");

    // Already in the car's lane with nothing else about: step aside before it arrives.
    const FirstMove dodge = approach(runner(2), {obstacle(24, 2, 60, 20.0f)});
    EXPECT_TRUE(dodge.keys.left) << keysText(dodge.keys);
    EXPECT_GT(dodge.ahead, 2.0f);
}

TEST(AutoplayPlanner, DoesNotSwerveIntoAWallBesideIt) {
    // A wall in the left lane right beside the runner (its side probe would refuse the change) and
    // a wall ahead: the only way out is right, and it must not try left first.
    Thing beside = obstacle(19, 0, -2.0f);  // the container is 5 deep
    Planner planner;
    RunnerSnapshot r = runner(1);
    std::vector<Thing> things = {obstacle(18, 1, 8), beside};
    const Keys k = planner.decide(r, things).keys;
    EXPECT_EQ(keysText(k), "right ");
}

TEST(AutoplayPlanner, PrefersTheLaneWithCoinsWhenItIsSafe) {
    std::vector<Thing> coins;
    for (int i = 0; i < 8; ++i) coins.push_back(coin(2, 12.0f + 2.0f * static_cast<float>(i)));
    EXPECT_EQ(keysText(approach(runner(1), coins).keys), "right ");

    // Not through a wall: the coins sit behind one in that lane, and the runner stays put.
    std::vector<Thing> guarded = coins;
    guarded.insert(guarded.begin(), obstacle(18, 2, 6));
    Planner planner;
    RunnerSnapshot r = runner(1);
    for (int f = 0; f < 20; ++f) EXPECT_FALSE(planner.decide(r, guarded).keys.right) << f;
}

TEST(AutoplayPlanner, JumpsBarrelsRatherThanTouchingThem) {
    const FirstMove m = approach(runner(1), {obstacle(28, 1, 30), obstacle(18, 0, 30), obstacle(18, 2, 30)});
    EXPECT_EQ(keysText(m.keys), "jump ");
}

TEST(AutoplayPlanner, PressesNoJumpWhileOneIsStillToCome) {
    // A jump asked for last frame is made at the next step on the ground: no second press.
    RunnerSnapshot r = runner(1);
    r.jumpPending = true;
    Planner planner;
    std::vector<Thing> things = {obstacle(1, 1, 7)};
    EXPECT_FALSE(planner.decide(r, things).keys.jump);
    // In the air nothing is jumped either (a press would be kept for the landing).
    r.jumpPending = false;
    r.grounded = false;
    r.position.y = 2.0f;
    EXPECT_FALSE(planner.decide(r, things).keys.jump);
}

}  // namespace
