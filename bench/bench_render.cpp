// Rendering the real run scene at 1280 x 720 on the software renderer (Mesa's llvmpipe, asked
// for with LIBGL_ALWAYS_SOFTWARE=1 unless the environment sets it), played by the scripted
// player with the obstacles out of its way so the track streams past, 600 frames a run:
//  - frame_ms: the whole frame (simulation, frame building, GL submission, present), with the
//    rasteriser's work waited for (glFinish), median and 99th percentile;
//  - own_ms: the part of it that is our own CPU time, so every call into GL, the present and
//    the wait are taken out. Time inside GL is added up by gl_call_timer.h, which wraps each GL
//    entry point of this binary with a cheap clock (the renderer itself is unchanged);
//  - submit_ms / submit_own_ms: the renderer's draw() (sorting, instance and UI buffers, text,
//    GL calls up to glFlush), whole and without its GL calls; submit_share = submit_own_ms over
//    frame_ms, per frame;
//  - build_ms: filling the frame description (culling result to draw items, UI);
//  - submit_allocs: heap allocations in draw() and present per frame.
// And the cold start of the game: a fresh process to its first presented frame.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "gl_call_timer.h"
#include "platform/app/frame_system.h"
#include "platform/backend/sdl_gles3/gl_renderer.h"
#include "platform/backend/sdl_gles3/sdl_app_backend.h"
#include "run_scene_rig.h"
#include "support/autoplay_bot.h"

extern char** environ;

namespace {

using benchsupport::percentile;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1280, kHeight = 720;

double msBetween(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// Notes the time, the GL time so far and the allocations so far at its place in the frame's
// cull and render passes. One goes just before the window backend and one just after it.
class FrameProbe : public eng::FrameSystem {
public:
    void cull() override { culled = Clock::now(); }
    void render() override {
        rendered = Clock::now();
        glTicks = benchsupport::gGlTicks;
        allocations = benchsupport::gAllocations.load(std::memory_order_relaxed);
    }
    Clock::time_point culled, rendered;
    uint64_t glTicks = 0;
    long long allocations = 0;
};

eng::SdlAppBackend* window() {
    // NOTE: kept for the process: a torn-down GL context makes Mesa leak at unload.
    static eng::SdlAppBackend* app = [] {
        eng::SdlAppBackendDef def;
        def.window = eng::SdlWindowDef{.width = kWidth, .height = kHeight, .vsync = false};
        def.sound = false;
        def.maxFramesPerSecond = 0;  // no waiting out the frame: the cost is what is measured
        return eng::SdlAppBackend::create(def).release();
    }();
    return app;
}

struct Samples {
    std::vector<double> frame, own, submit, submitOwn, share, build, glCalls, allocs;
};

void BM_RunSceneFrame(benchmark::State& state) {
    eng::SdlAppBackend* app = window();
    if (!app) {
        state.SkipWithError("no window");
        return;
    }
    FrameProbe beforeBackend, afterBackend;
    for (auto _ : state) {
        const bool started = benchsupport::startRunScene(app, 7, [&] {
            eng::FrameLoop::addSystem(&beforeBackend);
            eng::FrameLoop::addSystem(app);
            eng::FrameLoop::addSystem(&afterBackend);
        });
        if (!started) {
            state.SkipWithError("the run did not start");
            return;
        }
        testsupport::AutoplayBot bot(3, 25);
        benchsupport::ignoreObstacleLayer();
        Samples s;
        const int frames = static_cast<int>(state.range(0));
        for (int i = 0; i < frames; ++i) {
            app->pumpEvents();
            bot.beforeFrame();
            if (i % 30 == 0) benchsupport::switchOffObstacles();
            const uint64_t gl0 = benchsupport::gGlTicks, calls0 = benchsupport::gGlCalls;
            const auto t0 = Clock::now();
            eng::FrameLoop::frame(benchsupport::kFrame);
            glFinish();
            const auto t1 = Clock::now();
            const double frame = msBetween(t0, t1);
            const double inGl = benchsupport::glMs(benchsupport::gGlTicks - gl0);
            const double drawAndPresent = msBetween(beforeBackend.rendered, afterBackend.rendered);
            const eng::GlStats& stats = app->renderer().stats();
            const double present = drawAndPresent - stats.submitMs;
            const double submitOwn = stats.submitMs - benchsupport::glMs(afterBackend.glTicks - beforeBackend.glTicks);
            s.frame.push_back(frame);
            s.own.push_back(frame - inGl - present);
            s.submit.push_back(stats.submitMs);
            s.submitOwn.push_back(submitOwn);
            s.share.push_back(frame > 0.0 ? submitOwn / frame : 0.0);
            s.build.push_back(msBetween(beforeBackend.culled, beforeBackend.rendered));
            s.glCalls.push_back(static_cast<double>(benchsupport::gGlCalls - calls0));
            s.allocs.push_back(static_cast<double>(afterBackend.allocations - beforeBackend.allocations));
        }
        state.counters["frame_ms"] = percentile(s.frame, 0.5);
        state.counters["frame_p99_ms"] = percentile(s.frame, 0.99);
        state.counters["own_ms"] = percentile(s.own, 0.5);
        state.counters["submit_ms"] = percentile(s.submit, 0.5);
        state.counters["submit_own_ms"] = percentile(s.submitOwn, 0.5);
        state.counters["submit_share"] = percentile(s.share, 0.5);
        state.counters["build_ms"] = percentile(s.build, 0.5);
        state.counters["gl_calls"] = percentile(s.glCalls, 0.5);
        state.counters["submit_allocs"] = percentile(s.allocs, 0.5);
        state.counters["submit_allocs_max"] = percentile(s.allocs, 1.0);
        state.counters["draw_calls"] = app->renderer().stats().drawCalls;
        state.counters["triangles"] = static_cast<double>(app->renderer().stats().triangles);
        state.counters["distance"] = benchsupport::runnerDistance();
    }
    state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    eng::Engine::reset();
}
BENCHMARK(BM_RunSceneFrame)->ArgName("frames")->Arg(600)->Iterations(1)->Unit(benchmark::kMillisecond);

// What a fresh process does before the game's first frame is on screen: window, renderer
// (shaders, sprite atlas, font), content, the boot scene, one frame drawn and presented.
int coldStartProbe() {
    eng::Log::setMinimumLevel(eng::LogLevel::Warning);
    eng::SaveStore::openInMemory();
    eng::Engine::addStandardSystems();
    eng::SdlAppBackendDef def;
    def.window = eng::SdlWindowDef{.width = kWidth, .height = kHeight, .vsync = false};
    def.sound = false;
    def.maxFramesPerSecond = 0;
    std::unique_ptr<eng::SdlAppBackend> app = eng::SdlAppBackend::create(def);
    if (!app) return 1;
    eng::FrameLoop::addSystem(app.get());
    content::registerAll();
    eng::SceneManager::loadScene(0);
    app->pumpEvents();
    eng::FrameLoop::frame(benchsupport::kFrame);
    glFinish();
    const bool ok = app->renderer().ok();
    eng::Engine::reset();
    return ok ? 0 : 1;
}

// From spawning the process to its exit after the first presented frame (teardown included).
void BM_ColdStartProcess(benchmark::State& state) {
    char self[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", self, sizeof(self) - 1);
    if (n <= 0) {
        state.SkipWithError("no /proc/self/exe");
        return;
    }
    for (auto _ : state) {
        char flag[] = "--cold-start-probe";
        char* argv[] = {self, flag, nullptr};
        pid_t pid = 0;
        if (posix_spawn(&pid, self, nullptr, nullptr, argv, environ) != 0) {
            state.SkipWithError("spawn failed");
            return;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("probe failed");
            return;
        }
    }
}
BENCHMARK(BM_ColdStartProcess)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    // The software renderer, also on a machine with a GPU; an explicit setting wins.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    if (argc > 1 && std::strcmp(argv[1], "--cold-start-probe") == 0) return coldStartProbe();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
