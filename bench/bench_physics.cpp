// Collision costs along a lane track: one runner step (move plus contact bookkeeping) and the
// rays the game casts (ground probe, look-ahead, side probe). Heap allocations are counted too.
#include <atomic>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/core/log.h"
#include "platform/physics/physics_world.h"

namespace {
std::atomic<uint64_t> gAllocations{0};
}  // namespace

// NOTE: g++ cannot see that this file owns both sides of the pair and warns on free() here.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using eng::ColliderDesc;
using eng::ColliderId;
using eng::PhysicsWorld;
using eng::ShapeType;

constexpr float kLanes[3] = {-2.0f, 0.0f, 2.0f};
constexpr float kDt = 0.02f;

struct Track {
    PhysicsWorld world;
    ColliderId runner = 0;
    float length = 0.0f;
};

// Ground tiles of 55 units, then obstacles and coin triggers at random lanes and depths.
void buildTrack(Track& t, int boxes, int triggers, float length) {
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> z(0.0f, length), size(0.5f, 2.0f);
    std::uniform_int_distribution<int> lane(0, 2);
    t.length = length;
    int placed = 0;
    for (float start = 0.0f; start < length; start += 55.0f, ++placed) {
        ColliderId g = t.world.add({.size = {7.0f, 1.0f, 55.0f}});
        t.world.setPose(g, {0.0f, -0.5f, start + 27.5f}, 0.0f);
    }
    for (; placed < boxes; ++placed) {
        const float h = size(rng);
        ColliderId b = t.world.add({.size = {1.2f, h, size(rng)}, .userData = 1});
        t.world.setPose(b, {kLanes[lane(rng)], h * 0.5f, z(rng)}, 0.0f);
    }
    for (int i = 0; i < triggers; ++i) {
        ColliderId c = t.world.add({.size = {0.8f, 0.8f, 0.8f}, .isTrigger = true, .userData = 2});
        t.world.setPose(c, {kLanes[lane(rng)], 1.0f, z(rng)}, 0.0f);
    }
    t.runner = t.world.add({.type = ShapeType::Capsule, .center = {0, 1, 0}, .radius = 0.5f, .height = 2.0f});
    t.world.setPose(t.runner, {0.0f, 0.01f, 1.0f}, 0.0f);
}

// One fixed step of a runner at 20 units/s under gravity. A blocked runner is put 2.5 units
// further on, and at the end of the track back to its start, as respawns would.
void runnerStep(Track& t, float& rate, std::vector<eng::ControllerHit>& hits, std::vector<eng::ContactEvent>& events) {
    rate -= 20.0f * kDt;
    eng::MoveResult r = t.world.moveCharacter(t.runner, glm::vec3(0.0f, rate, 20.0f) * kDt, hits);
    if (r.grounded) rate = 0.0f;
    if (r.touchedSides || r.position.z > t.length - 5.0f) {
        const float z = r.position.z > t.length - 5.0f ? 1.0f : r.position.z + 2.5f;
        t.world.setPose(t.runner, {0.0f, 2.5f, z}, 0.0f);
    }
    t.world.updateContacts(events);
}

void BM_RunnerStep(benchmark::State& state) {
    eng::Log::setMinimumLevel(eng::LogLevel::Error);
    Track t;
    buildTrack(t, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<float>(state.range(2)));
    std::vector<eng::ControllerHit> hits;
    std::vector<eng::ContactEvent> events;
    float rate = 0.0f;
    // A lap of the long track first, so every buffer has reached its working size.
    for (int i = 0; i < 20000; ++i) runnerStep(t, rate, hits, events);
    const uint64_t before = gAllocations.load();
    uint64_t eventCount = 0;
    for (auto _ : state) {
        runnerStep(t, rate, hits, events);
        eventCount += events.size();
    }
    state.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations()));
    state.counters["events_per_step"] =
        benchmark::Counter(static_cast<double>(eventCount) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RunnerStep)->Args({2000, 500, 600})->Args({20000, 5000, 6000})->Unit(benchmark::kMicrosecond);

// direction 0: ground probe (down 5), 1: look-ahead (+z 5), 2: side probe (-x 8).
void BM_Raycast(benchmark::State& state) {
    eng::Log::setMinimumLevel(eng::LogLevel::Error);
    Track t;
    buildTrack(t, 2000, 500, 600.0f);
    const int kind = static_cast<int>(state.range(0));
    const glm::vec3 dirs[3] = {{0, -1, 0}, {0, 0, 1}, {-1, 0, 0}};
    const float lengths[3] = {5.0f, 5.0f, 8.0f};
    std::mt19937 rng(99);
    std::uniform_real_distribution<float> z(5.0f, 595.0f);
    std::uniform_int_distribution<int> lane(0, 2);
    std::vector<glm::vec3> origins(1024);
    for (auto& o : origins) o = {kind == 2 ? 2.5f : kLanes[lane(rng)], kind == 0 ? 2.5f : 0.8f, z(rng)};
    size_t i = 0, hitCount = 0;
    eng::RayHit hit;
    const uint64_t before = gAllocations.load();
    for (auto _ : state) {
        hitCount += t.world.raycast(origins[i++ & 1023], dirs[kind], lengths[kind], hit);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["allocs_per_ray"] =
        benchmark::Counter(static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations()));
    state.counters["hit_ratio"] =
        benchmark::Counter(static_cast<double>(hitCount) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_Raycast)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
