// A headless run's frames step a fixed sixtieth of a second. No process or signal here, so the
// browser build's suite under node runs it too.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/app/engine.h"
#include "platform/app/frame_loop.h"
#include "platform/app/frame_system.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/core/time.h"

namespace {


// Records the frame times a run hands to the frame loop.
struct FrameTimes : eng::FrameSystem {
    std::vector<float> real;
    std::vector<int> fixedSteps;
    int steps = 0;
    void beginFrame() override {
        real.push_back(eng::Time::unscaledDeltaTime());
        fixedSteps.push_back(steps);
        steps = 0;
    }
    void afterFixedStep() override { ++steps; }
};

// Every headless frame is exactly 1/60 s, the same as a captured (screenshot) run's, so frame N
// is the same moment of game, and the distance counted per frame the same, on any machine.
TEST(HeadlessRun, EveryFrameStepsExactlyOneSixtiethLikeACapturedRun) {
    static constexpr int kFrames = 3000;
    auto record = [](bool captured) {
        eng::Engine::reset();
        FrameTimes times;
        eng::FrameLoop::addSystem(&times);
        eng::HeadlessBackend headless;
        if (captured) eng::Time::setCaptureFramerate(60);
        EXPECT_EQ(eng::Engine::run(headless, kFrames), kFrames);
        const double total = eng::Time::unscaledTimeExact();
        eng::Engine::reset();
        return std::make_pair(times, total);
    };
    const auto [plain, plainTotal] = record(false);
    const auto [captured, capturedTotal] = record(true);
    double sum = 0.0;
    for (int i = 0; i < kFrames; ++i) sum += 1.0 / 60.0;
    EXPECT_EQ(plainTotal, sum);
    EXPECT_EQ(capturedTotal, sum);
    for (int i = 0; i < kFrames; ++i) ASSERT_EQ(plain.real[static_cast<std::size_t>(i)], static_cast<float>(1.0 / 60.0)) << i;
    EXPECT_EQ(plain.fixedSteps, captured.fixedSteps);
    // Five fixed steps of 0.02 s in every six frames.
    int steps = 0;
    for (int s : plain.fixedSteps) steps += s;
    EXPECT_NEAR(steps, kFrames * 5 / 6, 1);
}

}  // namespace
