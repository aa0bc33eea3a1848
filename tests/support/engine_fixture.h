// A headless world for tests: resets every engine static before and after each test, captures
// the log, and steps frames on a manual clock.
#pragma once
#include <gtest/gtest.h>

#include "platform/app/engine.h"
#include "platform/app/frame_loop.h"
#include "platform/core/log.h"

namespace testsupport {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Engine::reset();
        eng::Engine::addStandardSystems();
        eng::Log::startCapture();
    }
    void TearDown() override {
        eng::Engine::reset();
        eng::Log::reset();
    }

public:
    // Runs `frames` frames of `dt` real seconds each.
    void step(int frames = 1, double dt = 0.02) {
        for (int i = 0; i < frames; ++i) eng::FrameLoop::frame(dt);
    }
    // Runs frames of `dt` until `seconds` of real time have passed.
    void advance(double seconds, double dt = 0.02) {
        const int n = static_cast<int>(seconds / dt + 0.5);
        step(n, dt);
    }
};

}  // namespace testsupport
