// Holds shown frames to at most a given rate: after each present it says how long to wait so the
// next present comes no sooner than one interval after the last. The cadence is kept across frames
// that finish early or a little late; after a slow frame (a full interval late or more) it starts
// again from that present instead of rushing to catch up. Waits too short to be worth a sleep are
// skipped, so a display whose vsync already holds the rate is never made to miss a refresh.
// Arithmetic only: the caller reads the clock and sleeps.
#pragma once

namespace eng {

class FramePacer {
public:
    // Waits shorter than this (seconds) are not slept.
    static constexpr double kSmallestWait = 0.001;

    // 0 or less: no cap.
    explicit FramePacer(double maxFramesPerSecond = 60.0)
        : mInterval(maxFramesPerSecond > 0.0 ? 1.0 / maxFramesPerSecond : 0.0) {}

    // `now`: the clock (seconds) right after a present. Returns the seconds to wait (>= 0).
    double waitAfterPresent(double now) {
        if (mInterval <= 0.0) return 0.0;
        if (!mStarted) {
            mStarted = true;
            mLast = now;
            return 0.0;
        }
        const double due = mLast + mInterval;
        if (now >= due) {
            mLast = now - due < mInterval ? due : now;
            return 0.0;
        }
        mLast = due;
        const double wait = due - now;
        return wait >= kSmallestWait ? wait : 0.0;
    }
    // Forgets the cadence (after a pause, the next present starts a new one).
    void restart() { mStarted = false; }
    double interval() const { return mInterval; }

private:
    double mInterval;
    double mLast = 0.0;
    bool mStarted = false;
};

}  // namespace eng
