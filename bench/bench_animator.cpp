// Cost of advancing many cat animators per frame, of parameter sets by hash, and of hashing a
// state name. Counts heap allocations made inside the timed loops (steady state must show 0).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/anim/animator_controller_builder.h"
#include "platform/anim/animator_runtime.h"
#include "platform/core/log.h"

namespace {
// Every operator new in the binary raises this one counter, the benchmark library's own calls
// included, so a benchmark copies it just before its timed loop and reports the difference. It is
// a plain integer, so it holds only while one thread allocates.
std::size_t gAllocations = 0;
}

// NOTE: out of line so the compiler does not pair inlined malloc/free with new/delete and warn.
[[gnu::noinline]] void* operator new(std::size_t size) {
    ++gAllocations;
    // malloc(0) may return null, which would look like out of memory here, so an empty request
    // asks for one byte. The standard array forms of new forward to this operator, so they are
    // counted too.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace eng;

// Counts events without keeping their names, so the sink adds no allocations of its own to the
// measured loop.
struct CountingSink : AnimEventSink {
    int count = 0;
    void onAnimationEvent(std::string_view) override { ++count; }
};

// Builds the one controller that all runners of a benchmark share. Triggers are declared first,
// then states, then the transitions that refer to both.
std::shared_ptr<const AnimatorController> catController() {
    AnimatorControllerBuilder b;
    for (const char* t : {"Run", "Jump", "JumpPower", "Roll", "Down", "LeftTurn", "RightTurn", "LeftSideHit",
                          "RightSideHit", "JetPackFly", "IdleToRun", "CrashBack", "JetPackJump", "JetPackLand"})
        b.trigger(t);
    auto run = b.state("Base Layer", "Run", {.length = 0.6f, .loop = true});
    auto jump = b.state("Base Layer", "Jump", {.length = 0.8f});
    auto dbl = b.state("Base Layer", "Double_Jump", {.length = 1.1f});
    auto roll = b.state("Base Layer", "Roll", {.length = 0.9f});
    auto left = b.state("Base Layer", "LeftTurn", {.length = 0.3f});
    auto right = b.state("Base Layer", "RightTurn", {.length = 0.3f});
    auto crash = b.state("Base Layer", "CrashBack", {.length = 1.2f});
    auto fly = b.state("Base Layer", "JetPackFly", {.length = 0.5f, .loop = true});
    b.transition(run, jump).onTrigger("Jump");
    b.transition(run, dbl).onTrigger("JumpPower");
    b.transition(run, roll).onTrigger("Roll");
    b.transition(run, left).onTrigger("LeftTurn");
    b.transition(run, right).onTrigger("RightTurn");
    // These five moves leave by exit time and need no trigger to get back to Run, the only state
    // whose transitions answer the benchmark's four triggers.
    for (auto s : {jump, dbl, roll, left, right}) b.transition(s, run).exitTime(1.0f);
    // CrashBack and JetPackFly have no timed exit: each waits for its own trigger. The benchmarks
    // here fire none of the triggers that enter or leave them.
    b.transition(crash, run).onTrigger("Run");
    b.transition(fly, run).onTrigger("JetPackLand");
    b.anyState(crash).onTrigger("CrashBack");
    b.anyState(fly).onTrigger("JetPackFly");
    b.event(roll, 0.9f, "playerisNowOutOfBendDown");
    b.event(run, 0.5f, "footstep");
    return b.build();
}

// One frame of N runners at 60 Hz; every runner gets a trigger every half second.
void BM_AnimatorFrame(benchmark::State& state) {
    Log::setMinimumLevel(LogLevel::Error);
    auto controller = catController();
    std::vector<AnimatorRuntime> runners;
    for (int i = 0; i < state.range(0); ++i) runners.emplace_back(controller);
    const uint32_t triggers[] = {Animator::stringToHash("Jump"), Animator::stringToHash("Roll"),
                                 Animator::stringToHash("LeftTurn"), Animator::stringToHash("RightTurn")};
    CountingSink sink;
    size_t frame = 0;
    // Taken after the controller, runners and hashes exist, so their allocations stay out of the
    // result.
    const std::size_t before = gAllocations;
    for (auto _ : state) {
        for (size_t i = 0; i < runners.size(); ++i) {
            // Adding i staggers the runners, so with 64 of them two or three are triggered in a
            // frame. Runner 1 gets Roll at frame 29, (0 + 1) % 4 = 1, then LeftTurn at frame 59,
            // (1 + 1) % 4 = 2.
            if ((frame + i) % 30 == 0) runners[i].setTrigger(triggers[(frame / 30 + i) % 4]);
            runners[i].update(1.0f / 60.0f, sink);
        }
        ++frame;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(gAllocations - before) / static_cast<double>(frame));
    state.counters["events_per_frame"] =
        benchmark::Counter(static_cast<double>(sink.count) / static_cast<double>(frame));
    // One item is one runner's update, which makes the item rates for 1 and 64 runners comparable.
    state.SetItemsProcessed(static_cast<int64_t>(frame * runners.size()));
}
BENCHMARK(BM_AnimatorFrame)->Arg(1)->Arg(64);

void BM_ParameterSetsByHash(benchmark::State& state) {
    AnimatorRuntime runner(catController());
    const uint32_t jump = Animator::stringToHash("Jump");
    const std::size_t before = gAllocations;
    for (auto _ : state) {
        // The reset undoes the set and no update runs between them, so each iteration starts from
        // the same state.
        runner.setTrigger(jump);
        runner.resetTrigger(jump);
        benchmark::DoNotOptimize(runner.getBool(jump));
    }
    // A total over the whole loop, not an average, so even a single allocation shows.
    state.counters["allocs"] = static_cast<double>(gAllocations - before);
}
BENCHMARK(BM_ParameterSetsByHash);

void BM_StringToHash(benchmark::State& state) {
    const char* name = "Base Layer.Double_Jump";
    for (auto _ : state) {
        // Makes the compiler treat the pointer as possibly changed, so it cannot hash the literal
        // once and reuse the result.
        benchmark::DoNotOptimize(name);
        benchmark::DoNotOptimize(Animator::stringToHash(name));
    }
}
BENCHMARK(BM_StringToHash);

}  // namespace

BENCHMARK_MAIN();
