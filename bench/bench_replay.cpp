// Replays: three runs of the clumsy look-ahead player are recorded (frames of uneven length, as
// a window gives them, or the fixed 1/60 s of headless runs), then each is re-simulated the way
// --verify does. Reports how many seconds of play one second of verifying covers, and what a
// minute of play costs in the file (bytes, events).
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

#include "common/run_types.h"
#include "common/saved_keys.h"
#include "content/replay/replay_check.h"
#include "content/replay/run_replays.h"
#include "content/scenes/scene_builders.h"
#include "content/scenes/scenes.h"
#include "content/templates/track_templates.h"
#include "platform/app/engine.h"
#include "platform/app/frame_loop.h"
#include "platform/core/log.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene_manager.h"
#include "platform/replay/replay_file.h"
#include "platform/storage/save_store.h"
#include "run/auto_player.h"
#include "track/create_pool_terrains.h"

namespace {

std::vector<eng::ReplayData> recordRuns(bool windowed, int runs) {
    eng::Engine::reset();
    eng::Log::setMinimumLevel(eng::LogLevel::Error);
    eng::SaveStore::openInMemory();
    eng::Random::initState(5);
    eng::Engine::addStandardSystems();
    content::registerAll();
    content::RunReplays::recordRuns("", false);
    Saved::set(Keys::TotalCoins, 2 * GameData::Coin_relive);
    AutoPlayer player;
    player.blunderEvery = 12;
    eng::FrameLoop::addSystem(&player);
    eng::SceneManager::loadScene(0);
    const double frameTimes[] = {1.0 / 60.0, 0.0172, 1.0 / 59.0, 0.0161, 0.034, 1.0 / 61.0};
    std::vector<eng::ReplayData> out;
    for (int i = 0; i < 60 * 60 * 30 && static_cast<int>(out.size()) < runs; ++i) {
        eng::FrameLoop::frame(windowed ? frameTimes[i % 6] : 1.0 / 60.0);
        // Each run has a seed of its own.
        const eng::ReplayData* run = content::RunReplays::lastRun();
        if (run && (out.empty() || out.back().seed != run->seed)) out.push_back(*run);
    }
    player.finish();
    eng::Engine::reset();
    return out;
}

void BM_ReplayVerify(benchmark::State& state) {
    const bool windowed = state.range(0) != 0;
    const std::vector<eng::ReplayData> replays = recordRuns(windowed, 3);
    double played = 0.0, minutes = 0.0, bytes = 0.0, events = 0.0;
    int matched = 0;
    for (const eng::ReplayData& r : replays) {
        minutes += r.seconds() / 60.0;
        bytes += static_cast<double>(eng::ReplayFile::encode(r).size());
        events += static_cast<double>(r.events.size());
    }
    double elapsed = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        for (const eng::ReplayData& r : replays) {
            matched += content::verifyReplay(r).matches();
            played += r.seconds();
        }
        elapsed += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["runs"] = static_cast<double>(replays.size());
    state.counters["minutes_of_play"] = minutes;
    state.counters["all_matched"] = matched == static_cast<int>(replays.size() * state.iterations());
    state.counters["play_s_per_real_s"] = elapsed > 0.0 ? played / elapsed : 0.0;
    state.counters["bytes_per_minute"] = minutes > 0.0 ? bytes / minutes : 0.0;
    state.counters["events_per_minute"] = minutes > 0.0 ? events / minutes : 0.0;
}
// What "each run on fresh pools" costs at a run scene's load ("Home", "Play again"): the pools'
// rebuild alone, and the whole load with its first frame, in milliseconds.
void BM_RunSceneReload(benchmark::State& state) {
    eng::Engine::reset();
    eng::Log::setMinimumLevel(eng::LogLevel::Error);
    eng::SaveStore::openInMemory();
    eng::Random::initState(3);
    eng::Engine::addStandardSystems();
    content::registerAll();
    eng::SceneManager::loadScene(0);
    for (int i = 0; i < 60 * 4 && eng::SceneManager::activeSceneIndex() != content::kRunScene; ++i) eng::FrameLoop::frame(1.0 / 60.0);
    auto* pools = eng::GameObject::findObjectOfType<CreatePoolTerrains>(true);
    double rebuild = 0.0, load = 0.0;
    int n = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        eng::SceneManager::loadScene(content::kRunScene);
        eng::FrameLoop::frame(1.0 / 60.0);
        const auto t1 = std::chrono::steady_clock::now();
        content::rebuildPools(*pools);
        const auto t2 = std::chrono::steady_clock::now();
        load += std::chrono::duration<double, std::milli>(t1 - t0).count();
        rebuild += std::chrono::duration<double, std::milli>(t2 - t1).count();
        ++n;
    }
    state.counters["load_ms"] = n ? load / n : 0.0;
    state.counters["pool_rebuild_ms"] = n ? rebuild / n : 0.0;
    eng::Engine::reset();
}
BENCHMARK(BM_RunSceneReload)->Iterations(20)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_ReplayVerify)->ArgName("windowed")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
