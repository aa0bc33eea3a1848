// The property the track content promises: however the dice fall, 10 km of streamed segments and
// generated obstacle groups always leave the runner a way through, moving hazards included, at
// the slowest and the fastest running speed. The runner is only its published position, moved at
// a steady speed, with the run's camera behind it (so carts and rockets see themselves seen); the
// content is the real one.
//
// Standing obstacles are recorded once their stretch is settled. A moving hazard is recorded
// where it meets the runner: at a steady speed the runner passes each z at one moment, so a
// hazard counts as standing wherever it is when the runner gets there. The content's rule is
// that each moving hazard meets the runner inside its own group (track_hazard_templates.cpp);
// the test checks that too.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "content/templates/track_animal_templates.h"
#include "platform/core/random.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "track/animal_container.h"
#include "track/cull_fixer.h"
#include "track/obstacle_moving.h"
#include "track/obstacle_moving_cart.h"
#include "track/rocket_moving.h"
#include "track/runner_follower.h"
#include "track_fixture.h"

namespace {

using tracktest::TrackTest;

constexpr float kStartZ = -46.6f;  // where the runner's entrance ends
constexpr float kTrackLength = 10000.0f;
constexpr float kFrame = 0.1f;
constexpr float kSlowest = 20.0f;   // units/s at the starting speed factor 10
constexpr float kFastest = 29.3f;   // at 12.1, after the HUD's six speed steps
constexpr float kSettled = 60.0f;  // everything this far ahead of the runner is laid out and filled
constexpr float kSample = 0.25f;
constexpr float kLaneChange = 3.0f;  // length of track a lane change needs, both lanes clear
constexpr float kLaneX[3] = {-2.5f, 0.0f, 2.5f};
constexpr float kRadius = 0.35f;
constexpr float kMarkerAhead = 200.0f;  // the "ShowAnimals" marker, well beyond what is sampled
// The run camera: behind and above the runner, looking 17 degrees down the track.
constexpr glm::vec3 kCameraFromRunner{0.0f, 2.85f, -5.5f};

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

// A moving hazard's box over the stretch of runner z during which they overlap.
struct Meeting {
    float from, to;
    Box box;
};

struct LaneState {
    bool standing = false, rolling = false, jumping = false;  // envelopes blocked
    bool clear = true;                                        // nothing deadly at all
    bool passable() const { return !(standing && rolling && jumping); }
};

struct Sample {
    std::array<LaneState, 3> lanes;
    bool ground = false;
};

bool isDeadly(const std::string& tag) {
    for (const char* t : {"Obstacle", "Car", "Animals", "Attacker"})
        if (tag.find(t) != std::string::npos) return true;
    return false;
}

bool isMoving(const eng::BoxCollider* c) {
    const eng::GameObject* o = c->gameObject();
    return o->getComponentInParent<ObstacleMoving>() || o->getComponentInParent<ObstacleMoving_Cart>() ||
           o->getComponentInParent<RocketMoving>();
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

void apply(Sample& s, float z, const Box& b) {
    for (std::size_t lane = 0; lane < 3; ++lane) {
        const float x0 = kLaneX[lane] - kRadius, x1 = kLaneX[lane] + kRadius;
        if (z < b.min.z || z > b.max.z || b.max.x <= x0 || b.min.x >= x1) continue;
        if (!b.deadly) {
            if (lane == 0 && b.max.y > -0.01f && b.max.y < 0.01f && b.min.x <= -2.85f && b.max.x >= 2.85f) s.ground = true;
            continue;
        }
        LaneState& l = s.lanes[lane];
        l.clear = false;
        auto hits = [&b](Envelope e) { return b.min.y < e.top && b.max.y > e.bottom; };
        l.standing |= hits(kStanding);
        l.rolling |= hits(kRolling);
        l.jumping |= hits(kJumping);
    }
}

// The stretch of runner z over which the runner, going from za to zb, is inside the z extent
// of a box that moves from a to b meanwhile (both linearly); false when they never overlap.
bool overlapDuring(float za, float zb, const Box& a, const Box& b, float& from, float& to) {
    float t0 = 0.0f, t1 = 1.0f;
    // f(t) = f0 + (f1 - f0) t >= 0 for both the near and the far face.
    const auto clip = [&](float f0, float f1) {
        const float df = f1 - f0;
        if (df == 0.0f) return f0 >= 0.0f;
        const float t = -f0 / df;
        if (df > 0.0f) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
        return t0 <= t1;
    };
    if (!clip(za - a.min.z, zb - b.min.z) || !clip(a.max.z - za, b.max.z - zb)) return false;
    from = za + (zb - za) * t0;
    to = za + (zb - za) * t1;
    return true;
}

struct Drive {
    std::vector<Sample> samples;
    int meetings = 0;
    int metOutsideTheirGroup = 0;
    int neverMoved = 0;
};

class Passability : public TrackTest, public ::testing::WithParamInterface<std::tuple<uint64_t, float>> {
protected:
    // Drives the run and records one sample per kSample of track, each taken once its stretch
    // is settled (groups laid out, slots filled) and before it is retired behind the runner;
    // moving hazards are added where they meet the runner.
    Drive run(int startWorld, float speed) {
        makePools();
        makeController(startWorld);
        controller->StartingWorldGroup = eng::Templates::instantiate(content::kStartingWorlds[startWorld]);
        // The animals the farm and beach volumes put beside the lanes count too.
        eng::Templates::instantiate(content::kAnimalContainerTemplate)->getComponent<AnimalContainer>()->AnimalsNames =
            content::animalNamesFor(startWorld);
        eng::Templates::instantiate(content::kShowAnimalsTemplate)->getComponent<RunnerFollower>()->ahead = kMarkerAhead;
        controller->lastPlayerPosition = kStartZ;
        eng::GameObject* view = eng::GameObject::create("Main Camera");
        view->setTag("MainCamera");
        auto* camera = view->addComponent<eng::Camera>();
        camera->fieldOfView = 55.0f;
        camera->farClipPlane = 250.0f;
        view->addComponent<cullFixer>();
        view->transform()->setEulerAngles({17.0f, 0.0f, 0.0f});
        step();  // the generator puts its cursor at the origin before the first frame

        struct Tracked {
            Box box;
            float firstZ;  // centre when first seen
            float groupStart;
            float lastZ;   // runner z at the last look
            bool met = false;
        };
        std::map<uint64_t, Tracked> moving;
        std::vector<Meeting> meetings;
        Drive d;
        std::vector<eng::BoxCollider*> colliders;
        std::vector<Box> boxes;
        const float perFrame = speed * kFrame;
        for (float z = kStartZ; z < kStartZ + kTrackLength;) {
            PlayerController::thisPosition = glm::vec3(0.0f, 1.0f, z);
            view->transform()->setPosition(PlayerController::thisPosition + kCameraFromRunner);
            generator->CreateNewObstacle();
            step(1, kFrame);
            const float from = kStartZ + static_cast<float>(d.samples.size()) * kSample;
            const float to = z + kSettled;
            colliders.clear();
            boxes.clear();
            eng::GameObject::findObjectsOfType(colliders);
            for (const eng::BoxCollider* c : colliders) {
                if (!c->enabled() || c->isTrigger()) continue;
                const Box b = worldBox(c);
                if (!isMoving(c)) {
                    if (b.max.z >= from && b.min.z <= to) boxes.push_back(b);
                    if (b.max.z >= from && b.min.z <= to && c->gameObject()->tag() == "Animals") ++animalsSeen;
                    continue;
                }
                const eng::HandleId id = c->handleId();
                const uint64_t key = (static_cast<uint64_t>(id.index) << 32) | id.generation;
                auto it = moving.find(key);
                if (it == moving.end()) {
                    const eng::Transform* group = c->transform()->parent()->parent();
                    moving[key] = {b, (b.min.z + b.max.z) * 0.5f, group->position().z, z, false};
                    continue;
                }
                Tracked& t = it->second;
                float meetFrom = 0.0f, meetTo = 0.0f;
                if (overlapDuring(t.lastZ, z, t.box, b, meetFrom, meetTo)) {
                    meetings.push_back({meetFrom, meetTo, b});
                    if (!t.met) {
                        t.met = true;
                        ++d.meetings;
                        d.metOutsideTheirGroup += meetFrom < t.groupStart ? 1 : 0;
                        d.neverMoved += t.firstZ - (b.min.z + b.max.z) * 0.5f < 10.0f ? 1 : 0;
                    }
                }
                t.box = b;
                t.lastZ = z;
            }
            while (kStartZ + static_cast<float>(d.samples.size()) * kSample < to) {
                Sample s;
                const float sz = kStartZ + static_cast<float>(d.samples.size()) * kSample;
                for (const Box& b : boxes) apply(s, sz, b);
                d.samples.push_back(s);
            }
            z += perFrame;
        }
        for (const Meeting& m : meetings)
            for (std::size_t i = static_cast<std::size_t>(std::max(0.0f, (m.from - kStartZ) / kSample));
                 i < d.samples.size() && kStartZ + static_cast<float>(i) * kSample <= m.to; ++i) {
                const float sz = kStartZ + static_cast<float>(i) * kSample;
                if (sz >= m.from) apply(d.samples[i], sz, Box{{m.box.min.x, m.box.min.y, sz}, {m.box.max.x, m.box.max.y, sz}, m.box.deadly});
            }
        return d;
    }
    int animalsSeen = 0;  // animal boxes met in the sampled stretches, summed over frames
};

TEST_P(Passability, TenKilometresOfTrackAlwaysLeaveAWayThrough) {
    const auto [seed, speed] = GetParam();
    eng::Random::initState(seed);
    const Drive d = run(static_cast<int>(seed % 4), speed);
    const std::vector<Sample>& samples = d.samples;
    ASSERT_GT(samples.size(), static_cast<std::size_t>(kTrackLength / kSample));
    EXPECT_GT(generator->ObjCount, 150);
    EXPECT_GT(d.meetings, 5) << "moving hazards should come at the runner";
    EXPECT_EQ(d.metOutsideTheirGroup, 0) << "a moving hazard left its group before meeting the runner";
    EXPECT_EQ(d.neverMoved, 0) << "every moving hazard should have come some way";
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
                if (!samples[j].lanes[static_cast<std::size_t>(lane)].clear) return false;
            return true;
        };
        for (std::size_t lane = 0; lane < 3; ++lane) reach[lane] = reach[lane] && samples[i].lanes[lane].passable();
        for (int pass = 0; pass < 2; ++pass)
            for (int lane = 0; lane < 3; ++lane)
                for (int next : {lane - 1, lane + 1})
                    if (next >= 0 && next < 3 && reach[static_cast<std::size_t>(lane)] && clearAhead(lane) && clearAhead(next))
                        reach[static_cast<std::size_t>(next)] = true;
        const int open = samples[i].lanes[0].passable() + samples[i].lanes[1].passable() + samples[i].lanes[2].passable();
        ASSERT_GT(open, 0) << "every lane closed at z " << z << " (seed " << seed << ", " << speed << " units/s)";
        ASSERT_TRUE(reach[0] || reach[1] || reach[2]) << "no way through at z " << z << " (seed " << seed << ", "
                                                      << speed << " units/s)";
        tight += open == 1 ? 1 : 0;
    }
    // Long hazard groups leave fewer randomised rows per kilometre than before, hence 50.
    EXPECT_GT(tight, 50) << "the track should sometimes leave a single lane";
}

INSTANTIATE_TEST_SUITE_P(Seeds, Passability,
                         ::testing::Combine(::testing::Range<uint64_t>(1, 17), ::testing::Values(kSlowest, kFastest)));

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
        runnerAt(generator->transform()->position().z - 150.0f);  // the look-ahead has room again
        generator->resetObstacles();
        const int before = generator->ObjCount;
        generator->CreateNewObstacle();
        ASSERT_EQ(generator->ObjCount, before + 1);
        EXPECT_GT(generator->Obstacle->transform()->position().z, farthest) << seed;
    }
}

}  // namespace
