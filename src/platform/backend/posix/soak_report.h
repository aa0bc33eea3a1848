// The soak run's reporter (--soak-report SECONDS): every SECONDS of wall-clock time it logs one
// line with the live objects and components, the heap in use and the resident set, so a long
// headless run shows whether anything grows without bound. The line's form is
// "soak: report N at S s objects O components C heap H KiB rss R KiB frames F" (S: wall-clock
// seconds since the start).
#pragma once
#include <chrono>

#include "platform/app/frame_system.h"

namespace eng {

class SoakReport final : public FrameSystem {
public:
    explicit SoakReport(double seconds) : mInterval(seconds) {}
    void endFrame() override;

private:
    using Clock = std::chrono::steady_clock;
    std::chrono::duration<double> mInterval;
    Clock::time_point mStart = Clock::now();
    Clock::time_point mNext = mStart + std::chrono::duration_cast<Clock::duration>(mInterval);
    long long mFrames = 0;
    int mReports = 0;
};

}  // namespace eng
