// The run scene headless under the scripted player, with everything the game has on: frame cost
// (median, 99th percentile, worst frame), heap allocations per frame (on average, the most in
// one frame, and those in frames that create no object, which the pools should make none), and
// live objects and heap after 1, 10 and 30 minutes of game time.
// Cases: two minutes with obstacle collisions on (the scripted player does not dodge, so after
// about a kilometre the runner stands at a row it cannot get round, and the rest of the stretch
// is a standing run), and long runs with the obstacles moved to a layer the runner never meets,
// so the track streams on for kilometres. The 30-minute run is only registered with
// LC_BENCH_LONG=1 in the environment.
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "run_scene_rig.h"
#include "support/autoplay_bot.h"

namespace {

using benchsupport::percentile;


struct Mark {
    int minutes;
    double objects = 0, heapKB = 0;
    bool reached = false;
};

struct RunFigures {
    std::vector<double> frameMs;
    long long allocations = 0;
    long long mostInOneFrame = 0;
    long long framesAllocating = 0;
    long long quietFrames = 0;            // frames that created no object
    long long allocationsWhenQuiet = 0;   // allocations made in those
    std::vector<Mark> marks{{1}, {10}, {30}};
};

void playFor(double gameMinutes, bool collisions, RunFigures& out) {
    testsupport::AutoplayBot bot(3, 25);
    out.frameMs.reserve(static_cast<std::size_t>(gameMinutes * 60.0 * 60.0));
    if (!collisions) benchsupport::ignoreObstacleLayer();
    const double start = eng::Time::timeExact();
    int frame = 0;
    while (eng::Time::timeExact() - start < gameMinutes * 60.0) {
        bot.beforeFrame();
        if (!collisions && ++frame % 30 == 0) benchsupport::switchOffObstacles();
        const std::size_t created = eng::World::createdCount();
        const long long before = benchsupport::gAllocations.load(std::memory_order_relaxed);
        const auto t0 = std::chrono::steady_clock::now();
        eng::FrameLoop::frame(benchsupport::kFrame);
        const auto t1 = std::chrono::steady_clock::now();
        const long long n = benchsupport::gAllocations.load(std::memory_order_relaxed) - before;
        out.frameMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        out.allocations += n;
        out.mostInOneFrame = std::max(out.mostInOneFrame, n);
        out.framesAllocating += n > 0 ? 1 : 0;
        if (eng::World::createdCount() == created) {
            ++out.quietFrames;
            out.allocationsWhenQuiet += n;
        }
        const double minutes = (eng::Time::timeExact() - start) / 60.0;
        for (Mark& m : out.marks)
            if (!m.reached && minutes >= m.minutes) {
                m.reached = true;
                m.objects = static_cast<double>(eng::World::objectCount());
                m.heapKB = static_cast<double>(benchsupport::gLiveBytes.load()) / 1024.0;
            }
    }
}

void report(benchmark::State& state, const RunFigures& f) {
    const double frames = static_cast<double>(f.frameMs.size());
    state.counters["median_ms"] = percentile(f.frameMs, 0.5);
    state.counters["p99_ms"] = percentile(f.frameMs, 0.99);
    state.counters["worst_ms"] = percentile(f.frameMs, 1.0);
    state.counters["frames"] = frames;
    state.counters["allocs_per_frame"] = frames > 0 ? static_cast<double>(f.allocations) / frames : 0.0;
    state.counters["allocs_max_frame"] = static_cast<double>(f.mostInOneFrame);
    state.counters["alloc_frames"] = static_cast<double>(f.framesAllocating);
    state.counters["quiet_frame_allocs"] = static_cast<double>(f.allocationsWhenQuiet);
    for (const Mark& m : f.marks) {
        if (!m.reached) continue;
        const std::string at = "_" + std::to_string(m.minutes) + "min";
        state.counters["objects" + at] = m.objects;
        state.counters["heapKB" + at] = m.heapKB;
    }
    state.counters["distance"] = benchsupport::runnerDistance();
}

// One run of `range(0)` minutes of game time from the moment it is Playing, obstacle collisions
// on when `range(1)` is 1.
void BM_RunSceneHeadless(benchmark::State& state) {
    for (auto _ : state) {
        if (!benchsupport::startRunScene(nullptr)) {
            state.SkipWithError("the run did not start");
            return;
        }
        RunFigures f;
        playFor(static_cast<double>(state.range(0)), state.range(1) != 0, f);
        report(state, f);
    }
    eng::Engine::reset();
}
BENCHMARK(BM_RunSceneHeadless)
    ->ArgNames({"minutes", "collisions"})
    ->Args({2, 1})
    ->Args({10, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

const bool kLongRun = [] {
    const char* v = std::getenv("LC_BENCH_LONG");
    if (v && *v && std::string(v) != "0")
        benchmark::RegisterBenchmark("BM_RunSceneHeadless", BM_RunSceneHeadless)
            ->ArgNames({"minutes", "collisions"})
            ->Args({30, 0})
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
