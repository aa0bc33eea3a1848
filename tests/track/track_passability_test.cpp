// The property the track content promises: however the dice fall, 10 km of streamed segments and
// generated obstacle groups always leave the runner a way through. The runner is only its
// published position, moved at 20 units/s; the content is the real one.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "content/templates/track_animal_templates.h"
#include "platform/core/random.h"
#include "platform/physics/collider.h"
#include "track/animal_container.h"
#include "track/runner_follower.h"
#include "track_fixture.h"

namespace {

using tracktest::TrackTest;

constexpr float kStartZ = -46.6f;  // where the runner's entrance ends
constexpr float kTrackLength = 10000.0f;
constexpr float kStepPerFrame = 2.0f;  // 20 units/s at 0.1 s per frame
constexpr float kFrame = 0.1f;
constexpr float kSettled = 60.0f;  // everything this far ahead of the runner is laid out and filled
constexpr float kSample = 0.25f;
constexpr float kLaneChange = 3.0f;  // length of track a lane change needs, both lanes clear
constexpr float kLaneX[3] = {-2.5f, 0.0f, 2.5f};
constexpr float kRadius = 0.35f;
constexpr float kMarkerAhead = 200.0f;  // the "ShowAnimals" marker, well beyond what is sampled

// Heights the runner's capsule takes: standing, rolling, and above a jumped obstacle.
struct Envelope {
    float bottom, top;
};
constexpr Envelope kStanding{0.0f, 1.6f};
constexpr Envelope kRolling{0.0f, 0.8f};
constexpr Envelope kJumping{0.9f, 3.2f};

struct Box {
    glm::vec3 min, max;
    bool deadly;
};

struct Sample {
    std::array<bool, 3> passable;  // some envelope gets through
    std::array<bool, 3> clear;     // nothing deadly at all (a lane change may pass here)
    bool ground;
};

bool isDeadly(const std::string& tag) {
    for (const char* t : {"Obstacle", "Car", "Animals", "Attacker"})
        if (tag.find(t) != std::string::npos) return true;
    return false;
}

Box worldBox(const eng::BoxCollider* c) {
    Box b{glm::vec3(1e9f), glm::vec3(-1e9f), isDeadly(c->gameObject()->tag())};
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner = c->center() + c->size() * 0.5f * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        const glm::vec3 w = c->transform()->transformPoint(corner);
        b.min = glm::min(b.min, w);
        b.max = glm::max(b.max, w);
    }
    return b;
}

Sample analyse(float z, const std::vector<Box>& boxes) {
    Sample s{{true, true, true}, {true, true, true}, false};
    for (int lane = 0; lane < 3; ++lane) {
        const float x0 = kLaneX[lane] - kRadius, x1 = kLaneX[lane] + kRadius;
        bool standing = false, rolling = false, jumping = false;
        for (const Box& b : boxes) {
            if (z < b.min.z || z > b.max.z || b.max.x <= x0 || b.min.x >= x1) continue;
            if (!b.deadly) {
                if (lane == 0 && b.max.y > -0.01f && b.max.y < 0.01f && b.min.x <= -2.85f && b.max.x >= 2.85f) s.ground = true;
                continue;
            }
            s.clear[static_cast<std::size_t>(lane)] = false;
            auto hits = [&b](Envelope e) { return b.min.y < e.top && b.max.y > e.bottom; };
            standing |= hits(kStanding);
            rolling |= hits(kRolling);
            jumping |= hits(kJumping);
        }
        s.passable[static_cast<std::size_t>(lane)] = !(standing && rolling && jumping);
    }
    return s;
}

class Passability : public TrackTest, public ::testing::WithParamInterface<uint64_t> {
protected:
    // Drives the run and records one sample per kSample of track, each taken once its stretch
    // is settled (groups laid out, slots filled) and before it is retired behind the runner.
    std::vector<Sample> run(int startWorld) {
        makePools();
        makeController(startWorld);
        controller->StartingWorldGroup = eng::Templates::instantiate(content::kStartingWorlds[startWorld]);
        // The animals the farm and beach volumes put beside the lanes count too.
        eng::Templates::instantiate(content::kAnimalContainerTemplate)->getComponent<AnimalContainer>()->AnimalsNames =
            content::animalNamesFor(startWorld);
        eng::Templates::instantiate(content::kShowAnimalsTemplate)->getComponent<RunnerFollower>()->ahead = kMarkerAhead;
        controller->lastPlayerPosition = kStartZ;
        step();  // the generator puts its cursor at the origin before the first frame
        std::vector<Sample> samples;
        std::vector<eng::BoxCollider*> colliders;
        std::vector<Box> boxes;
        for (float z = kStartZ; z < kStartZ + kTrackLength;) {
            PlayerController::thisPosition = glm::vec3(0.0f, 1.0f, z);
            generator->CreateNewObstacle();
            step(1, kFrame);
            const float from = kStartZ + static_cast<float>(samples.size()) * kSample;
            const float to = z + kSettled;
            colliders.clear();
            boxes.clear();
            eng::GameObject::findObjectsOfType(colliders);
            for (const eng::BoxCollider* c : colliders) {
                if (!c->enabled() || c->isTrigger()) continue;
                const Box b = worldBox(c);
                if (b.max.z >= from && b.min.z <= to) boxes.push_back(b);
                if (b.max.z >= from && b.min.z <= to && c->gameObject()->tag() == "Animals") ++animalsSeen;
            }
            while (kStartZ + static_cast<float>(samples.size()) * kSample < to)
                samples.push_back(analyse(kStartZ + static_cast<float>(samples.size()) * kSample, boxes));
            z += kStepPerFrame;
        }
        return samples;
    }
    int animalsSeen = 0;  // animal boxes met in the sampled stretches, summed over frames
};

TEST_P(Passability, TenKilometresOfTrackAlwaysLeaveAWayThrough) {
    const uint64_t seed = GetParam();
    eng::Random::initState(seed);
    const std::vector<Sample> samples = run(static_cast<int>(seed % 4));
    ASSERT_GT(samples.size(), static_cast<std::size_t>(kTrackLength / kSample));
    EXPECT_GT(generator->ObjCount, 200);
    const int world = static_cast<int>(seed % 4);
    if (world == 1 || world == 2) {
        EXPECT_GT(animalsSeen, 100) << "the farm and the beach have their animals";
    }

    // Lanes the runner can be in at each sample: it keeps a lane while that lane is passable, and
    // moves to a neighbour where both stay clear for a lane change's length.
    const std::size_t window = static_cast<std::size_t>(kLaneChange / kSample);
    std::array<bool, 3> reach{true, true, true};
    int tight = 0;
    for (std::size_t i = 0; i + window < samples.size(); ++i) {
        const float z = kStartZ + static_cast<float>(i) * kSample;
        ASSERT_TRUE(samples[i].ground) << "no ground at z " << z << " (seed " << seed << ")";
        auto clearAhead = [&](int lane) {
            for (std::size_t j = i; j < i + window; ++j)
                if (!samples[j].clear[static_cast<std::size_t>(lane)]) return false;
            return true;
        };
        for (int lane = 0; lane < 3; ++lane) reach[static_cast<std::size_t>(lane)] &= samples[i].passable[static_cast<std::size_t>(lane)];
        for (int pass = 0; pass < 2; ++pass)
            for (int lane = 0; lane < 3; ++lane)
                for (int next : {lane - 1, lane + 1})
                    if (next >= 0 && next < 3 && reach[static_cast<std::size_t>(lane)] && clearAhead(lane) && clearAhead(next))
                        reach[static_cast<std::size_t>(next)] = true;
        const int open = samples[i].passable[0] + samples[i].passable[1] + samples[i].passable[2];
        ASSERT_GT(open, 0) << "every lane closed at z " << z << " (seed " << seed << ")";
        ASSERT_TRUE(reach[0] || reach[1] || reach[2]) << "no way through at z " << z << " (seed " << seed << ")";
        tight += open == 1 ? 1 : 0;
    }
    EXPECT_GT(tight, 100) << "the track should sometimes leave a single lane";
}

INSTANTIATE_TEST_SUITE_P(Seeds, Passability, ::testing::Range<uint64_t>(1, 17));

// A continue resets the generator in the middle of its look-ahead; the groups it adds next must
// not land on the ones still ahead.
TEST_F(TrackTest, AResetDoesNotLayNewGroupsOverTheOnesAhead) {
    makePools();
    makeController(2);
    step();
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        eng::Random::initState(seed);
        const float runner = 200.0f * static_cast<float>(seed);
        runnerAt(runner);
        for (int i = 0; i < 12; ++i) generator->CreateNewObstacle();
        const float farthest = generator->AllObjects.back()->transform()->position().z;
        runnerAt(farthest - 150.0f);  // the look-ahead has room again
        generator->resetObstacles();
        const int before = generator->ObjCount;
        generator->CreateNewObstacle();
        ASSERT_EQ(generator->ObjCount, before + 1);
        EXPECT_GT(generator->Obstacle->transform()->position().z, farthest) << seed;
    }
}

}  // namespace
