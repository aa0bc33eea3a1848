// Culling cost: 5,000 renderers spread along the track against one camera, with objects moving
// in and out of view each frame.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "platform/app/engine.h"
#include "platform/app/frame_loop.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"

namespace {

void BM_CullFiveThousandRenderers(benchmark::State& state) {
    eng::Engine::reset();
    eng::Log::setMinimumLevel(eng::LogLevel::Error);
    eng::GameObject* cam = eng::GameObject::create("cam");
    cam->setTag("MainCamera");
    cam->transform()->setPosition({0, 3, -6});
    cam->transform()->setEulerAngles({17, 0, 0});
    eng::Camera* camera = cam->addComponent<eng::Camera>();
    // A fixed seed gives the same scatter of renderers on each run, so results can be compared.
    eng::Random::initState(1);
    for (int i = 0; i < 5000; ++i) {
        eng::GameObject* o = eng::GameObject::create("r");
        // The 5,000 objects cover 600 units of z, about 8 per unit, in a band 16 wide and 4 high.
        o->transform()->setPosition({eng::Random::range(-8.0f, 8.0f), eng::Random::range(0.0f, 4.0f),
                                     eng::Random::range(-50.0f, 550.0f)});
        o->addComponent<eng::MeshRenderer>()->setLocalBounds({glm::vec3(-0.5f), glm::vec3(0.5f)});
    }
    eng::RenderSystem& rs = eng::RenderSystem::instance();
    // A first cull before the allocation count is read keeps one-time buffer growth out of the
    // per-frame figure.
    rs.cull();
    float z = -6.0f;
    const long long before = benchsupport::gAllocations.load();
    long long frames = 0;
    for (auto _ : state) {
        // The camera runs forward, so renderers keep entering and leaving its view.
        z += 0.33f;
        // From -6 at 0.33 a frame, the camera passes 300 after about 928 frames and starts over.
        // Turning back there leaves 250 units of renderers ahead of it, so the view doesn't run
        // empty.
        if (z > 300.0f) z = -6.0f;
        cam->transform()->setPosition({0, 3, z});
        rs.cull();
        ++frames;
    }
    // Taken from the last cull, so it depends on where the camera stood when the loop ended.
    state.counters["visible"] = static_cast<double>(rs.visibleCount());
    state.counters["allocs_per_frame"] =
        static_cast<double>(benchsupport::gAllocations.load() - before) / static_cast<double>(frames);
    (void)camera;
    eng::Engine::reset();
}
BENCHMARK(BM_CullFiveThousandRenderers)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
