// Renderer costs at 1280 x 720 on the offscreen driver: a full frame of 2,000 meshes (500 of
// them instanced coins) plus a 50-widget UI, the CPU time of our own submission (draw() up to
// glFlush), heap allocations in a steady frame, and the cold start to the first presented frame.
#include <benchmark/benchmark.h>
#include <GLES3/gl3.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <random>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "alloc_counter.h"
#include "platform/backend/sdl_gles3/gl_renderer.h"
#include "platform/backend/sdl_gles3/sdl_window.h"
#include "platform/core/log.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/primitives.h"

extern char** environ;

namespace {

constexpr int kWidth = 1280, kHeight = 720;

struct Scene {
    eng::MeshLibrary meshes;
    std::vector<eng::MeshId> props;
    eng::MeshId coin = 0;
    std::vector<glm::mat4> coinMatrices;
    std::vector<eng::DrawItem> items;
};

void buildMeshes(Scene& s) {
    using eng::Primitives;
    s.props.push_back(s.meshes.add("box", Primitives::box()));
    s.props.push_back(s.meshes.add("ball", Primitives::sphere()));
    s.props.push_back(s.meshes.add("pillar", Primitives::cylinder()));
    s.props.push_back(s.meshes.add("floor", Primitives::plane({.size = {9, 40}, .subdivisions = 8})));
    eng::MeshBuilder cat;
    cat.add(Primitives::capsule({.radius = 0.3f, .height = 1.2f}), eng::PartTransform{.position = {0, 0.6f, 0}, .rotationDegrees = {90, 0, 0}},
            {1, 0.6f, 0.2f, 1});
    cat.add(Primitives::sphere({.radius = 0.28f}), eng::PartTransform{.position = {0, 0.9f, -0.6f}}, {1, 0.6f, 0.2f, 1});
    for (float x : {-0.2f, 0.2f})
        for (float z : {-0.4f, 0.4f})
            cat.add(Primitives::cylinder({.radius = 0.07f, .height = 0.5f}), eng::PartTransform{.position = {x, 0.25f, z}}, {1, 1, 1, 1});
    s.props.push_back(s.meshes.add("cat", cat.build()));
    eng::MeshBuilder house;
    house.add(Primitives::box(), eng::PartTransform{.position = {0, 2, 0}, .scale = {4, 4, 4}}, {0.8f, 0.4f, 0.3f, 1});
    for (int i = 0; i < 6; ++i)
        house.add(Primitives::box(), eng::PartTransform{.position = {-1.2f + 0.8f * static_cast<float>(i % 4), 1.0f + 2.0f * static_cast<float>(i / 4), 2.01f},
                                                       .scale = {0.5f, 0.7f, 0.05f}}, {0.3f, 0.5f, 0.9f, 1});
    s.props.push_back(s.meshes.add("house", house.build()));
    s.coin = s.meshes.add("coin", Primitives::cylinder({.radius = 0.4f, .height = 0.08f, .segments = 20}));
}

// 1,500 items spread along a 150 m track in front of the camera and 500 coins.
void buildScene(Scene& s) {
    buildMeshes(s);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> across(-12.0f, 12.0f), along(-150.0f, 0.0f), size(0.5f, 3.0f);
    for (int i = 0; i < 1500; ++i) {
        const eng::MeshId mesh = s.props[static_cast<std::size_t>(i) % s.props.size()];
        const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.0f), {across(rng), 0.0f, along(rng)}), glm::vec3(size(rng)));
        s.items.push_back({.mesh = mesh, .model = model, .colour = {0.4f + 0.1f * static_cast<float>(i % 6), 0.5f, 0.6f, 1}});
    }
    for (int i = 0; i < 500; ++i)
        s.coinMatrices.push_back(glm::rotate(glm::translate(glm::mat4(1.0f), {static_cast<float>(i % 3 - 1) * 2.5f, 0.8f, -2.0f * static_cast<float>(i / 3)}),
                                             1.57f, {0, 0, 1}));
}

// The scene side's work each frame: refill the frame, reusing its capacity.
void fillFrame(const Scene& s, const eng::GlRenderer& r, eng::RenderFrame& f, int frameNumber) {
    f.clear();
    f.camera.position = {0, 3, 6};
    f.camera.view = glm::lookAt(f.camera.position, glm::vec3(0, 1, -4), glm::vec3(0, 1, 0));
    f.globals.setFloat("_CurvatureX", 2.0f);
    f.globals.setFloat("_CurvatureY", -1.5f);
    f.globals.setVector("_Offset", {0, 0, 0, 0});
    for (const eng::DrawItem& item : s.items) f.add(item);
    f.addBatch(s.coin, s.coinMatrices, {1, 0.8f, 0.1f, 1});

    static const char* icons[] = {"coin", "heart", "star", "magnet", "shoe", "jetpack", "pause", "home", "sound_on", "music"};
    f.uiSize = {kWidth, kHeight};
    f.add(eng::UiQuad{.rect = {20, 20, 1240, 680}, .colour = {0, 0, 0, 0.3f}, .sprite = r.sprites().spriteId("panel"), .sliced = true});
    for (int i = 0; i < 10; ++i)  // icons
        f.add(eng::UiQuad{.rect = {40.0f + 70.0f * static_cast<float>(i), 620, 60, 60}, .sprite = r.sprites().spriteId(icons[i])});
    for (int i = 0; i < 12; ++i) {  // buttons with labels
        const eng::UiRect rect{60.0f + 300.0f * static_cast<float>(i % 4), 400.0f - 90.0f * static_cast<float>(i / 4), 260, 70};
        f.add(eng::UiQuad{.rect = rect, .colour = {0.2f, 0.6f, 1, 1}, .sprite = r.sprites().spriteId("button"), .sliced = true});
        f.addText(i % 2 ? "PLAY" : "Upgrades", {.fontSize = 32, .rect = rect});
    }
    for (int i = 0; i < 6; ++i) {  // bars and timers
        const eng::UiRect rect{900, 620.0f - 40.0f * static_cast<float>(i), 300, 28};
        f.add(eng::UiQuad{.rect = rect, .colour = {0.3f, 0.3f, 0.3f, 0.8f}, .sprite = r.sprites().spriteId("bar"), .sliced = true});
        f.add(eng::UiQuad{.rect = rect, .colour = {0.2f, 1, 0.3f, 1}, .sprite = r.sprites().spriteId("bar"), .sliced = true,
                          .fill = eng::FillMethod::Horizontal, .fillAmount = 0.1f * static_cast<float>((frameNumber + i) % 10)});
    }
    f.add(eng::UiQuad{.rect = {1180, 40, 80, 80}, .colour = {1, 1, 0, 1}, .sprite = r.sprites().spriteId("circle"),
                      .fill = eng::FillMethod::Radial360, .fillAmount = 0.7f});
    f.addText("Score 0123456", {.fontSize = 40, .align = eng::TextAlign::UpperRight, .rect = {800, 640, 440, 60}});
    f.addText("x 12", {.fontSize = 28, .align = eng::TextAlign::MiddleLeft, .rect = {110, 560, 200, 50}});
}

struct Rig {
    std::unique_ptr<eng::SdlWindow> window;
    Scene scene;
    std::unique_ptr<eng::GlRenderer> renderer;
    eng::RenderFrame frame;
};

Rig& rig() {
    static Rig* r = [] {
        eng::Log::setMinimumLevel(eng::LogLevel::Warning);
        auto* x = new Rig;
        x->window = std::make_unique<eng::SdlWindow>(eng::SdlWindowDef{.width = kWidth, .height = kHeight, .resizable = false, .vsync = false});
        buildScene(x->scene);
        x->renderer = std::make_unique<eng::GlRenderer>(*x->window, x->scene.meshes);
        return x;
    }();
    return *r;
}

void BM_FullFrame(benchmark::State& state) {
    Rig& r = rig();
    int n = 0;
    for (auto _ : state) {
        fillFrame(r.scene, *r.renderer, r.frame, n++);
        r.renderer->draw(r.frame);
        r.window->present();
        glFinish();
    }
    state.counters["draw_calls"] = r.renderer->stats().drawCalls;
    state.counters["triangles"] = static_cast<double>(r.renderer->stats().triangles);
}
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// Only draw(): sorting, instance and UI buffers, text layout and GL calls up to glFlush; the
// frame is filled and the software rasteriser finishes outside the timed part. own_ms leaves
// out the time inside glDraw* calls, where llvmpipe shades vertices on this thread.
void BM_Submission(benchmark::State& state) {
    Rig& r = rig();
    int n = 0;
    long long allocations = 0;
    double ownMs = 0.0;
    for (auto _ : state) {
        fillFrame(r.scene, *r.renderer, r.frame, n++);
        const long long before = benchsupport::gAllocations.load();
        const auto start = std::chrono::steady_clock::now();
        r.renderer->draw(r.frame);
        const auto end = std::chrono::steady_clock::now();
        allocations += benchsupport::gAllocations.load() - before;
        ownMs += r.renderer->stats().submitMs - r.renderer->stats().drawCallMs;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        r.window->present();
        glFinish();
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["own_ms"] = ownMs / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Submission)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

// The scene side's share: refilling the frame description.
void BM_FillFrame(benchmark::State& state) {
    Rig& r = rig();
    int n = 0;
    fillFrame(r.scene, *r.renderer, r.frame, n++);
    const long long before = benchsupport::gAllocations.load();
    for (auto _ : state) fillFrame(r.scene, *r.renderer, r.frame, n++);
    state.counters["allocs_per_frame"] =
        static_cast<double>(benchsupport::gAllocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FillFrame)->Unit(benchmark::kMicrosecond);

// What a fresh process does before its first frame: window, renderer (shaders, sprite atlas,
// font), meshes, one frame with text, present.
int coldStartProbe() {
    eng::Log::setMinimumLevel(eng::LogLevel::Warning);
    eng::SdlWindow window({.width = kWidth, .height = kHeight, .vsync = false});
    Scene scene;
    buildScene(scene);
    eng::GlRenderer renderer(window, scene.meshes);
    eng::RenderFrame frame;
    fillFrame(scene, renderer, frame, 0);
    renderer.draw(frame);
    window.present();
    glFinish();
    return renderer.ok() ? 0 : 1;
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
    if (argc > 1 && std::strcmp(argv[1], "--cold-start-probe") == 0) return coldStartProbe();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
