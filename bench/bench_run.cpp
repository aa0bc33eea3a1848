// The run scene over five minutes of game time, headless, with a scripted player changing lanes,
// jumping and rolling (obstacles switched off by layer so the run never stops): frame cost
// median and 99th percentile, and live objects and heap bytes after one and after five minutes.
// A second case renders at 1280x720 offscreen on the software renderer for a shorter run.
#include <algorithm>
#include <chrono>
#include <vector>

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "content/scenes/scenes.h"
#include "platform/app/engine.h"
#include "platform/app/frame_loop.h"
#include "platform/backend/sdl_gles3/sdl_app_backend.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/storage/save_store.h"
#include "run/game_controller.h"
#include "support/autoplay_bot.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kObstacleLayer = 9;

// Moves every obstacle part onto a layer the runner does not meet.
void switchOffObstacles() {
    const auto& objects = eng::World::objects();
    for (eng::GameObject* o : objects)
        if (o->compareTag("Obstacle") || o->compareTag("Destroy") || o->compareTag("Barrel") ||
            o->compareTag("Pots") || o->compareTag("Car") || o->compareTag("DoubleJump"))
            if (o->layer() != kObstacleLayer) o->setLayer(kObstacleLayer);
}

bool startRun(eng::AppBackend* backend) {
    eng::Engine::reset();
    eng::Log::setMinimumLevel(eng::LogLevel::Error);
    eng::SaveStore::openInMemory();
    eng::Random::initState(7);
    eng::Engine::addStandardSystems();
    if (auto* sdl = dynamic_cast<eng::SdlAppBackend*>(backend)) eng::FrameLoop::addSystem(sdl);
    content::registerAll();
    eng::SceneManager::loadScene(0);
    eng::Physics::ignoreLayerCollision(0, kObstacleLayer);
    for (int i = 0; i < 60 * 20; ++i) {
        if (backend) backend->pumpEvents();
        eng::FrameLoop::frame(kFrame);
        if (GameController::Static && GameController::Static->currentGameState == GameState::Playing) return true;
    }
    return false;
}

struct RunFigures {
    std::vector<double> frameMs;
    double objectsAt1 = 0, objectsAt5 = 0, bytesAt1 = 0, bytesAt5 = 0;
};

void playFor(double gameSeconds, eng::AppBackend* backend, RunFigures& out) {
    testsupport::AutoplayBot bot(3, 25);
    out.frameMs.reserve(static_cast<std::size_t>(gameSeconds * 60 * 1.5));
    const double start = eng::Time::timeExact();
    bool marked1 = false;
    int frame = 0;
    while (eng::Time::timeExact() - start < gameSeconds) {
        if (backend) backend->pumpEvents();
        bot.beforeFrame();
        if (++frame % 30 == 0) switchOffObstacles();
        const auto t0 = std::chrono::steady_clock::now();
        eng::FrameLoop::frame(kFrame);
        // The software renderer works behind the driver's back; wait for it so the frame counts whole.
        if (backend) glFinish();
        const auto t1 = std::chrono::steady_clock::now();
        out.frameMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        if (!marked1 && eng::Time::timeExact() - start >= 60.0) {
            marked1 = true;
            out.objectsAt1 = static_cast<double>(eng::World::objectCount());
            out.bytesAt1 = static_cast<double>(benchsupport::gLiveBytes.load());
        }
    }
    out.objectsAt5 = static_cast<double>(eng::World::objectCount());
    out.bytesAt5 = static_cast<double>(benchsupport::gLiveBytes.load());
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

void report(benchmark::State& state, const RunFigures& f) {
    state.counters["median_ms"] = percentile(f.frameMs, 0.5);
    state.counters["p99_ms"] = percentile(f.frameMs, 0.99);
    state.counters["frames"] = static_cast<double>(f.frameMs.size());
    state.counters["objects_1min"] = f.objectsAt1;
    state.counters["objects_end"] = f.objectsAt5;
    state.counters["heapKB_1min"] = f.bytesAt1 / 1024.0;
    state.counters["heapKB_end"] = f.bytesAt5 / 1024.0;
    state.counters["distance"] = GameController::Static && GameController::Static->playerTransform
                                     ? GameController::Static->playerTransform->position().z
                                     : 0.0;
}

void BM_RunSceneHeadlessFiveMinutes(benchmark::State& state) {
    for (auto _ : state) {
        if (!startRun(nullptr)) {
            state.SkipWithError("the run did not start");
            return;
        }
        RunFigures f;
        playFor(300.0, nullptr, f);
        report(state, f);
    }
    eng::Engine::reset();
}
BENCHMARK(BM_RunSceneHeadlessFiveMinutes)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_RunSceneRendered(benchmark::State& state) {
    eng::SdlAppBackendDef def;
    def.window = eng::SdlWindowDef{.width = 1280, .height = 720, .vsync = false};
    def.sound = false;
    // NOTE: kept for the process: a torn-down GL context makes Mesa leak at unload.
    static auto* app = eng::SdlAppBackend::create(def).release();
    if (!app) {
        state.SkipWithError("no window");
        return;
    }
    for (auto _ : state) {
        if (!startRun(app)) {
            state.SkipWithError("the run did not start");
            return;
        }
        RunFigures f;
        playFor(static_cast<double>(state.range(0)), app, f);
        report(state, f);
    }
    eng::Engine::reset();
}
BENCHMARK(BM_RunSceneRendered)->Arg(30)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
