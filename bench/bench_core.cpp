// Frame loop costs: per-component update, delayed calls and routines, and heap allocations in a
// steady-state frame.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "platform/app/engine.h"
#include "platform/app/frame_loop.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/routine.h"
#include "platform/core/time.h"

namespace {

// The smallest load for each way the frame loop can reach a component: a virtual Update, a method
// called by name after a delay, and two routines. The work is a bare increment or nothing, so the
// measured time is nearly all the engine's dispatch.
class Trivial : public eng::Component {
public:
    void Update() override { ++n; }
    void Tick() { ++n; }
    ENG_METHODS(Trivial, eng::Component, ENG_METHOD(Trivial, Tick))
    eng::Routine spin() {
        for (;;) {
            ++n;
            co_await eng::WaitNextFrame{};
        }
    }
    // Wakes about every 32 frames at 0.016 s a frame, so it mostly measures a waiting routine,
    // where spin() resumes every frame.
    eng::Routine sleepy() {
        for (;;) co_await eng::WaitSeconds{0.5f};
    }
    int n = 0;
};

void BM_FrameWithTrivialComponents(benchmark::State& state) {
    eng::Engine::reset();
    eng::Log::setMinimumLevel(eng::LogLevel::Error);
    const int count = static_cast<int>(state.range(0));
    // Ten components go on each object, so 10000 makes 1000 objects. Keep the argument a multiple
    // of ten: the division drops a remainder, but the counter below divides by the full count.
    for (int i = 0; i < count / 10; ++i) {
        eng::GameObject* o = eng::GameObject::create("o");
        for (int k = 0; k < 10; ++k) o->addComponent<Trivial>();
    }
    // Runs once untimed, so that first-frame work stays out of the loop.
    eng::FrameLoop::frame(0.016);
    for (auto _ : state) eng::FrameLoop::frame(0.016);
    // The inverted rate is time per component update, in seconds: a 50 us frame over 10000
    // components gives 5e-9, printed with an n suffix.
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    eng::Engine::reset();
}
BENCHMARK(BM_FrameWithTrivialComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Expects a freshly reset engine and at least one component, since the modulo below divides by
// their number. Calls and routines are dealt out in turn: with 100 components and 1000 calls, each
// gets ten.
void setupCallsAndRoutines(int components, int calls, int routines) {
    std::vector<Trivial*> all;
    for (int i = 0; i < components; ++i) all.push_back(eng::GameObject::create("o")->addComponent<Trivial>());
    for (int i = 0; i < calls; ++i) {
        // Long repeating calls: pending, and a few fire each frame.
        all[i % all.size()]->invokeRepeating(ENG_NAME(Trivial, Tick), 0.5f + 0.001f * static_cast<float>(i), 10.0f);
    }
    for (int i = 0; i < routines; ++i) {
        Trivial* t = all[i % all.size()];
        // Odd indices spin and even ones sleep, so 100 routines split into 50 of each.
        if (i % 2) {
            t->startCoroutine(t->spin());
        } else {
            t->startCoroutine(t->sleepy());
        }
    }
}

void BM_DelayedCallsAndRoutines(benchmark::State& state) {
    eng::Engine::reset();
    setupCallsAndRoutines(100, 1000, 100);
    eng::FrameLoop::frame(0.016);
    for (auto _ : state) eng::FrameLoop::frame(0.016);
    eng::Engine::reset();
}
BENCHMARK(BM_DelayedCallsAndRoutines)->Unit(benchmark::kMicrosecond);

void BM_SteadyFrameAllocations(benchmark::State& state) {
    eng::Engine::reset();
    setupCallsAndRoutines(1000, 1000, 100);
    for (int i = 0; i < 10; ++i) eng::FrameLoop::frame(0.016);
    // Read after the setup and ten frames, so objects, pending calls and routine starts are not
    // counted.
    const long long before = benchsupport::gAllocations.load();
    long long frames = 0;
    for (auto _ : state) {
        eng::FrameLoop::frame(0.016);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(benchsupport::gAllocations.load() - before) / static_cast<double>(frames);
    eng::Engine::reset();
}
BENCHMARK(BM_SteadyFrameAllocations)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
