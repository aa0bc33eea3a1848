// Track costs: a frame of a run with segments streaming past (with and without obstacle groups
// being generated), the per-frame streaming test, and laying out one obstacle group.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "content/templates/track_templates.h"
#include "platform/app/engine.h"
#include "platform/app/frame_loop.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/pool/object_pool.h"
#include "platform/pool/templates.h"
#include "run/game_controller.h"
#include "run/player_controller.h"
#include "track/create_pool_terrains.h"
#include "track/obstacle_generator.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kRunSpeed = 20.0f;

struct Track {
    GameController* controller = nullptr;
    ObstacleGenerator* generator = nullptr;
    float z = -46.6f;
};

// The real content, a run controller prepared for the farm world and already Playing.
Track buildTrack() {
    eng::Engine::reset();
    eng::Engine::addStandardSystems();
    eng::Log::setMinimumLevel(eng::LogLevel::Error);
    content::registerTrackTemplates();
    auto* pools = eng::Templates::instantiate(content::kPoolBuilderTemplate)->getComponent<CreatePoolTerrains>();
    pools->cancelInvoke(ENG_NAME(CreatePoolTerrains, LoadNextScene));  // no front end to load here
    eng::GameObject* holder = eng::GameObject::create("GameController");
    Track t;
    t.controller = holder->addComponent<GameController>();
    t.generator = holder->addComponent<ObstacleGenerator>();
    eng::Templates::instantiate(content::kObjectContainerTemplate);
    eng::Templates::instantiate(content::kStartingWorlds[2]);
    content::applyTrackSettings(*t.controller, *t.generator);
    t.controller->currentWorld = Worlds::world3;
    t.controller->newWay_Index = 4;
    t.controller->newBlockPool = pools->listTerrainPool[2];
    t.controller->currentGameState = GameState::Playing;
    t.controller->lastPlayerPosition = t.z;
    PlayerController::thisPosition = {0.0f, 1.0f, t.z};
    eng::FrameLoop::frame(kFrame);
    return t;
}

void advance(Track& t, bool groups) {
    t.z += kRunSpeed * static_cast<float>(kFrame);
    PlayerController::thisPosition.z = t.z;
    if (groups) t.generator->CreateNewObstacle();
    eng::FrameLoop::frame(kFrame);
}

// One frame of a run at 20 units/s; `range(0)` = 1 also generates obstacle groups every frame
// (bounded by the generator's look-ahead), as the run's repeating call would, only more often.
void BM_RunFrame(benchmark::State& state) {
    const bool groups = state.range(0) != 0;
    Track t = buildTrack();
    for (int i = 0; i < 3000; ++i) advance(t, groups);  // every pool has reached its working size
    const long long allocs = benchsupport::gAllocations.load();
    const float start = t.z;
    for (auto _ : state) advance(t, groups);
    state.counters["allocs_per_frame"] =
        static_cast<double>(benchsupport::gAllocations.load() - allocs) / static_cast<double>(state.iterations());
    state.counters["track_km"] = static_cast<double>(t.z - start) / 1000.0;
    eng::Engine::reset();
}
// 30,000 frames are 10 km of track, so positions stay in the range a real run reaches.
BENCHMARK(BM_RunFrame)->Arg(0)->Arg(1)->Iterations(30000)->Unit(benchmark::kMicrosecond);

void BM_StreamingTickWithNothingToDo(benchmark::State& state) {
    Track t = buildTrack();
    for (auto _ : state) {
        t.controller->StreamingTick();
        benchmark::DoNotOptimize(t.controller->lastPlayerPosition);
    }
    eng::Engine::reset();
}
BENCHMARK(BM_StreamingTickWithNothingToDo);

// Creating one group and laying it out before its first frame; the oldest beyond 20 goes.
void BM_ObstacleGroup(benchmark::State& state) {
    Track t = buildTrack();
    for (auto _ : state) {
        PlayerController::thisPosition.z = t.generator->transform()->position().z;
        t.generator->CreateNewObstacle();
        eng::FrameLoop::frame(kFrame);
    }
    eng::Engine::reset();
}
BENCHMARK(BM_ObstacleGroup)->Iterations(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
