/*
 * Drives the engine through frames of chosen length with step(), then checks how many fixed steps,
 * and how much game and real time, came out. The time scale, the capture rate or the frame length
 * is varied, and components added to a fresh object record what their hooks saw.
 */
#include <gtest/gtest.h>

#include "platform/app/frame_loop.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "support/engine_fixture.h"
#include "support/hook_recorder.h"

using eng::FrameLoop;
using eng::GameObject;
using eng::Time;

namespace {

class FrameLoopTest : public testsupport::EngineTest {};

TEST_F(FrameLoopTest, FixedStepsFollowTheTimeScale) {
    struct Row {
        float scale;
        int frames;
        double dt;
        int expectedSteps;
    };
    // Expected steps are scale * frames * dt / 0.02: 1.4 * 50 * 0.02 is 1.4 s, so 70. Uncapped,
    // the last row would give 100.
    const Row rows[] = {
        {0.0f, 50, 0.02, 0},
        {1.0f, 50, 0.02, 50},
        {1.4f, 50, 0.02, 70},
        {1.0f, 10, 0.05, 25},
        {1.0f, 1, 2.0, 16},  // one long frame: game time is capped, and so are its steps
    };
    for (const Row& r : rows) {
        // Exact counts need a fresh engine per row, without the previous row's recorder or
        // leftover fixed time.
        eng::Engine::reset();
        auto* rec = GameObject::create("a")->addComponent<testsupport::HookRecorder>();
        Time::setTimeScale(r.scale);
        step(r.frames, r.dt);
        EXPECT_EQ(rec->fixedUpdates, r.expectedSteps) << "scale " << r.scale << " dt " << r.dt;
        EXPECT_EQ(rec->updates, r.frames);
    }
}

TEST_F(FrameLoopTest, GameAndRealTimeAdvanceSeparately) {
    Time::setTimeScale(0.5f);
    step(10, 0.1);
    EXPECT_NEAR(Time::unscaledTime(), 1.0f, 1e-5f);
    EXPECT_NEAR(Time::time(), 0.5f, 1e-5f);
    EXPECT_NEAR(Time::deltaTime(), 0.05f, 1e-6f);
    EXPECT_EQ(Time::frameCount(), 10);
    Time::setTimeScale(0.0f);
    step(5, 0.1);
    EXPECT_NEAR(Time::time(), 0.5f, 1e-5f);
    EXPECT_NEAR(Time::unscaledTime(), 1.5f, 1e-5f);
}

TEST_F(FrameLoopTest, CaptureFramerateFixesTheGameStep) {
    Time::setCaptureFramerate(30);
    step(30, 0.5);  // the wall clock says 15 s
    EXPECT_NEAR(Time::time(), 1.0f, 1e-4f);
    EXPECT_NEAR(Time::unscaledTime(), 1.0f, 1e-4f);
}

class FixedDeltaProbe : public eng::Component {
public:
    void FixedUpdate() override { seen = Time::deltaTime(); }
    float seen = 0;
};

TEST_F(FrameLoopTest, DeltaTimeInsideAFixedStepIsTheFixedStep) {
    auto* p = GameObject::create("a")->addComponent<FixedDeltaProbe>();
    // Three frames make 0.15 s, enough for several fixed steps; the probe keeps the last value.
    step(3, 0.05);
    EXPECT_FLOAT_EQ(p->seen, 0.02f);
    EXPECT_NEAR(Time::deltaTime(), 0.05f, 1e-6f);
}

}  // namespace
