// Particle costs with 200 looping emitters of 20 live particles each (4,000 particles): the
// simulation step, building the frame's sprites (culling and sorting included), 200 dormant
// emitters, pooled emitters switched off and on, and on the offscreen driver the renderer's
// submission of those particles over a 2,000-instance world, plus how far the process grows
// when frames are drawn without ever waiting for the driver.
#include <benchmark/benchmark.h>
#include <GLES3/gl3.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "alloc_counter.h"
#include "platform/app/engine.h"
#include "platform/app/frame_loop.h"
#include "platform/backend/sdl_gles3/gl_renderer.h"
#include "platform/backend/sdl_gles3/sdl_window.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/fx/particle_emitter.h"
#include "platform/fx/particle_system.h"
#include "platform/render/camera.h"
#include "platform/render/primitives.h"
#include "platform/render/render_system.h"

namespace {

constexpr int kEmitters = 200;
constexpr float kDt = 1.0f / 60.0f;

// A camera at the start of a 100 m stretch with 200 emitters along it, each kept full at 20
// live particles (40 a second for half a second), half twinkles, half soft.
std::vector<eng::ParticleEmitter*> buildScene() {
    eng::Engine::reset();
    eng::Engine::addStandardSystems();
    eng::Log::setMinimumLevel(eng::LogLevel::Error);
    eng::GameObject* cam = eng::GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform()->setPosition({0, 3, -6});
    cam->transform()->setEulerAngles({17, 0, 0});
    cam->addComponent<eng::Camera>()->aspect = 16.0f / 9.0f;
    std::vector<eng::ParticleEmitter*> emitters;
    for (int i = 0; i < kEmitters; ++i) {
        eng::GameObject* o = eng::GameObject::create("Emitter");
        o->transform()->setPosition({static_cast<float>(i % 5) * 2.0f - 4.0f, 1.0f, static_cast<float>(i / 5) * 2.5f});
        emitters.push_back(o->addComponent<eng::ParticleEmitter>(eng::ParticleEmitterDef{
            .rate = 40, .lifetime = 0.5f, .speed = 1.5f, .spread = 60, .gravity = {0, -3, 0}, .startSize = 0.3f,
            .endSize = 0.05f, .spin = 90, .maxParticles = 20,
            .shape = i % 2 ? eng::ParticleShape::Sparkle : eng::ParticleShape::Soft}));
    }
    for (int i = 0; i < 90; ++i) eng::FrameLoop::frame(kDt);
    return emitters;
}

std::size_t liveParticles(const std::vector<eng::ParticleEmitter*>& emitters) {
    std::size_t n = 0;
    for (const eng::ParticleEmitter* e : emitters) n += e->particleCount();
    return n;
}

void BM_ParticleSimulate(benchmark::State& state) {
    const auto emitters = buildScene();
    eng::ParticleSystem& ps = eng::ParticleSystem::instance();
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = benchsupport::gAllocations.load();
        ps.simulate(kDt);
        allocations += benchsupport::gAllocations.load() - before;
    }
    state.counters["particles"] = static_cast<double>(liveParticles(emitters));
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    eng::Engine::reset();
}
BENCHMARK(BM_ParticleSimulate)->Unit(benchmark::kMicrosecond);

// Culling the emitters against the main camera, sorting them and writing every visible sprite.
void BM_ParticleFrameBuild(benchmark::State& state) {
    buildScene();
    eng::ParticleSystem& ps = eng::ParticleSystem::instance();
    eng::RenderFrame frame;
    ps.contribute(frame);
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = benchsupport::gAllocations.load();
        frame.particles.clear();
        ps.contribute(frame);
        allocations += benchsupport::gAllocations.load() - before;
    }
    state.counters["sprites"] = static_cast<double>(frame.particles.size());
    state.counters["emitters_drawn"] = static_cast<double>(ps.drawnEmitters());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    eng::Engine::reset();
}
BENCHMARK(BM_ParticleFrameBuild)->Unit(benchmark::kMicrosecond);

// The same emitters stopped and empty (coins not yet collected): what they cost doing nothing.
void BM_ParticleDormant(benchmark::State& state) {
    const auto emitters = buildScene();
    for (eng::ParticleEmitter* e : emitters) {
        e->stop();
        e->clear();
    }
    eng::ParticleSystem& ps = eng::ParticleSystem::instance();
    eng::RenderFrame frame;
    for (auto _ : state) {
        ps.simulate(kDt);
        frame.particles.clear();
        ps.contribute(frame);
    }
    eng::Engine::reset();
}
BENCHMARK(BM_ParticleDormant)->Unit(benchmark::kMicrosecond);

// Pooled coins: every emitter switched off and on again, then one frame (burst replayed).
void BM_ParticlePooledReenable(benchmark::State& state) {
    const auto emitters = buildScene();
    for (eng::ParticleEmitter* e : emitters) e->def.burst = 8;
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = benchsupport::gAllocations.load();
        for (eng::ParticleEmitter* e : emitters) e->gameObject()->setActive(false);
        for (eng::ParticleEmitter* e : emitters) e->gameObject()->setActive(true);
        eng::FrameLoop::frame(kDt);
        allocations += benchsupport::gAllocations.load() - before;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    eng::Engine::reset();
}
BENCHMARK(BM_ParticlePooledReenable)->Unit(benchmark::kMicrosecond);

// ---- Drawing, on the offscreen driver at 1280 x 720.

struct Rig {
    std::unique_ptr<eng::SdlWindow> window;
    eng::MeshLibrary meshes;
    std::unique_ptr<eng::GlRenderer> renderer;
    eng::RenderFrame frame;       // the particle scene's frame, as the engine built it
    std::vector<glm::mat4> boxes;  // a world under the particles
    eng::MeshId box = 0, floor = 0;
};

Rig& rig() {
    static Rig* r = [] {
        auto* x = new Rig;
        x->window = std::make_unique<eng::SdlWindow>(eng::SdlWindowDef{.width = 1280, .height = 720, .resizable = false, .vsync = false});
        x->box = x->meshes.add("box", eng::Primitives::box());
        x->floor = x->meshes.add("floor", eng::Primitives::plane({.size = {12, 120}, .subdivisions = 16}));
        for (int i = 0; i < 2000; ++i)
            x->boxes.push_back(glm::translate(glm::mat4(1.0f), {static_cast<float>(i % 20) - 10.0f, 0.3f, 4.0f + 0.5f * static_cast<float>(i / 20)}) *
                               glm::scale(glm::mat4(1.0f), glm::vec3(0.3f)));
        x->renderer = std::make_unique<eng::GlRenderer>(*x->window, x->meshes);
        buildScene();
        eng::RenderSystem::instance().buildFrames = true;
        eng::FrameLoop::frame(kDt);
        x->frame = eng::RenderSystem::instance().frame();
        eng::Engine::reset();
        return x;
    }();
    return *r;
}

// Refills the world part of the frame; the particles stay as built.
void fillWorld(Rig& r, bool withWorld) {
    r.frame.items.clear();
    r.frame.batches.clear();
    r.frame.instanceMatrices.clear();
    if (!withWorld) return;
    r.frame.add(eng::DrawItem{.mesh = r.floor, .model = glm::translate(glm::mat4(1.0f), {0, 0, 50}), .colour = {0.35f, 0.62f, 0.32f, 1}});
    r.frame.addBatch(r.box, r.boxes, {0.8f, 0.5f, 0.3f, 1});
}

// Only draw(): the particle pass's instance packing and GL calls up to glFlush, the software
// rasteriser finishing outside the timed part. own_ms leaves out the time inside glDraw* calls.
void BM_ParticleSubmission(benchmark::State& state) {
    Rig& r = rig();
    fillWorld(r, false);
    long long allocations = 0;
    double ownMs = 0.0;
    for (auto _ : state) {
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
    state.counters["particles"] = r.renderer->stats().particles;
    state.counters["draw_calls"] = r.renderer->stats().drawCalls;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["own_ms"] = ownMs / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ParticleSubmission)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1.0);

// A whole frame, rasterised: a 2,000-instance world and the 4,000 particles over it.
void BM_ParticleFullFrame(benchmark::State& state) {
    Rig& r = rig();
    fillWorld(r, true);
    for (auto _ : state) {
        r.renderer->draw(r.frame);
        r.window->present();
        glFinish();
    }
    state.counters["draw_calls"] = r.renderer->stats().drawCalls;
}
BENCHMARK(BM_ParticleFullFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

long residentMegabytes() {
    std::ifstream f("/proc/self/status");
    std::string line;
    while (std::getline(f, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6)) / 1024;
    return 0;
}

// 600 frames of world and particles drawn and presented as fast as the CPU can, never waiting
// for the driver: the growth of the process shows whether frames pile up in it.
void BM_DrawWithoutWaiting(benchmark::State& state) {
    Rig& r = rig();
    fillWorld(r, true);
    r.renderer->draw(r.frame);
    r.window->present();
    glFinish();
    const long start = residentMegabytes();
    long peak = start;
    for (auto _ : state) {
        for (int i = 0; i < 600; ++i) {
            r.renderer->draw(r.frame);
            r.window->present();
            if (i % 20 == 0) peak = std::max(peak, residentMegabytes());
        }
    }
    glFinish();
    state.counters["rss_growth_mb"] = static_cast<double>(peak - start);
}
BENCHMARK(BM_DrawWithoutWaiting)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
