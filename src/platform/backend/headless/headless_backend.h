// The headless backend: no window, no sound, a manual clock that advances a fixed step per
// frame (1/60 s unless told otherwise), so runs are deterministic and as fast as the machine
// allows: frame N of a headless run is the same moment of game on every machine.
#pragma once
#include "platform/app/app_backend.h"

namespace eng {

class HeadlessBackend : public AppBackend {
public:
    explicit HeadlessBackend(double frameSeconds = 1.0 / 60.0) : mStep(frameSeconds) {}
    // Also false once SIGINT or SIGTERM arrived after catchStopSignals().
    bool pumpEvents() override;
    double now() override {
        ++mTicks;
        return static_cast<double>(mTicks) * mStep;
    }
    double frameSeconds() const override { return mStep; }
    bool headless() const override { return true; }
    void requestQuit() { mQuit = true; }

    // Turns SIGINT and SIGTERM into a quit at the next frame, so the run ends the normal way
    // (save flushed, last log line). A second signal ends the process at once, in case the
    // normal way hangs.
    static void catchStopSignals();

private:
    double mStep;
    long long mTicks = 0;
    bool mQuit = false;
};

}  // namespace eng
