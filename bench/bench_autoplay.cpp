// The look-ahead player's own share of a frame: the run scene played by it for two minutes of
// game time, headless, timing only its look and decision (the start of each frame) and counting
// the heap allocations it makes there once it has warmed up (none expected).
#include <algorithm>
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "content/scenes/scenes.h"
#include "platform/app/engine.h"
#include "platform/app/frame_loop.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/physics/physics.h"
#include "platform/storage/save_store.h"
#include "run/auto_player.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

void BM_AutoplayLookAndDecide(benchmark::State& state) {
    for (auto _ : state) {
        eng::Engine::reset();
        eng::Log::setMinimumLevel(eng::LogLevel::Error);
        eng::SaveStore::openInMemory();
        eng::Random::initState(5);
        eng::Engine::addStandardSystems();
        content::registerAll();
        eng::SceneManager::loadScene(0);
        AutoPlayer player;
        std::vector<double> us;
        us.reserve(60 * 150);
        long long allocations = 0;
        int measured = 0;
        const double start = eng::Time::timeExact();
        while (eng::Time::timeExact() - start < 120.0) {
            // The pose sync its first ray would trigger is the physics' share, done here first.
            eng::Physics::syncTransforms();
            const long long before = benchsupport::gAllocations.load();
            const auto t0 = std::chrono::steady_clock::now();
            player.beginFrame();
            const auto t1 = std::chrono::steady_clock::now();
            // The first ten seconds fill the player's buffers; after that it should allocate nothing.
            if (eng::Time::timeExact() - start > 10.0) {
                allocations += benchsupport::gAllocations.load() - before;
                ++measured;
            }
            us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
            eng::FrameLoop::frame(kFrame);
        }
        player.finish();
        state.counters["median_us"] = percentile(us, 0.5);
        state.counters["p99_us"] = percentile(us, 0.99);
        state.counters["max_us"] = percentile(us, 1.0);
        state.counters["frames"] = static_cast<double>(us.size());
        state.counters["allocs_per_frame"] = measured ? static_cast<double>(allocations) / measured : 0.0;
        state.counters["key_presses"] = player.keyPresses();
    }
    eng::Engine::reset();
}
BENCHMARK(BM_AutoplayLookAndDecide)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
