// The frame cap's arithmetic: what it asks the window backend to wait after each present.
#include <gtest/gtest.h>

#include <vector>

#include "platform/app/frame_pacer.h"

namespace {

using eng::FramePacer;

constexpr double kFrame = 1.0 / 60.0;

TEST(FramePacer, WaitsOutTheRestOfEachSixtiethAfterAPresent) {
    struct Row {
        const char* what;
        std::vector<double> presents;  // clock readings right after each present
        std::vector<double> waits;     // what the pacer answers to each
    };
    const Row rows[] = {
        {"the first present never waits", {5.0}, {0.0}},
        {"a quick frame waits for the rest of the interval", {0.0, 0.005}, {0.0, kFrame - 0.005}},
        {"the cadence carries on from the last due time, not from the wake-up",
         {0.0, 0.005, kFrame + 0.004},
         {0.0, kFrame - 0.005, kFrame - 0.004}},
        {"a little late: no wait, and the next due time keeps the cadence",
         {0.0, 0.020, 0.025},
         {0.0, 0.0, 2.0 * kFrame - 0.025}},
        {"a slow frame starts a new cadence instead of rushing to catch up",
         {0.0, 0.050, 0.055},
         {0.0, 0.0, 0.050 + kFrame - 0.055}},
        {"waits below a millisecond are not slept (vsync holds the rate)",
         {0.0, kFrame - 0.0004, 2.0 * kFrame - 0.0002},
         {0.0, 0.0, 0.0}},
        {"a 30 Hz display is slower than the cap: never a wait", {0.0, 2.0 * kFrame, 4.0 * kFrame}, {0.0, 0.0, 0.0}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        FramePacer pacer(60.0);
        ASSERT_EQ(r.presents.size(), r.waits.size());
        for (std::size_t i = 0; i < r.presents.size(); ++i)
            EXPECT_NEAR(pacer.waitAfterPresent(r.presents[i]), r.waits[i], 1e-9) << "present " << i;
    }
}

TEST(FramePacer, AFastDisplayIsHeldToSixtyFramesASecond) {
    // A frame takes 4 ms of work (a 240 Hz display's vsync would allow that): ten seconds of
    // frames paced by the answers show 600 frames, give or take the first.
    for (const double work : {0.004, 0.010, 0.016}) {
        SCOPED_TRACE(work);
        FramePacer pacer(60.0);
        double clock = 0.0;
        int frames = 0;
        while (clock < 10.0) {
            clock += work;
            clock += pacer.waitAfterPresent(clock);
            ++frames;
        }
        EXPECT_NEAR(frames, 600, 1);
    }
}

TEST(FramePacer, NoRateMeansNoCap) {
    FramePacer pacer(0.0);
    EXPECT_EQ(pacer.waitAfterPresent(0.0), 0.0);
    EXPECT_EQ(pacer.waitAfterPresent(0.001), 0.0);
}

}  // namespace
