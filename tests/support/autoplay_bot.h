// A scripted player for tests and benchmarks: presses the arrow keys (the same path as swipes)
// on a fixed, seeded rhythm — lane changes, jumps and rolls — so long runs exercise the runner.
#pragma once
#include <cstdint>

#include "platform/input/input.h"

namespace testsupport {

class AutoplayBot {
public:
    explicit AutoplayBot(uint32_t seed = 1, int framesBetweenMoves = 30) : mState(seed ? seed : 1), mGap(framesBetweenMoves) {}

    // Call once before each frame: releases last frame's key and sometimes presses a new one.
    void beforeFrame() {
        if (mHeld != eng::Key::Unknown) {
            eng::Input::keyEvent(mHeld, false);
            mHeld = eng::Key::Unknown;
        }
        if (++mFrame % mGap != 0) return;
        static constexpr eng::Key kMoves[] = {eng::Key::Left, eng::Key::Right, eng::Key::Up, eng::Key::Down,
                                              eng::Key::Left, eng::Key::Right};
        mHeld = kMoves[next() % 6];
        eng::Input::keyEvent(mHeld, true);
        ++mMoves;
    }
    int moves() const { return mMoves; }

private:
    uint32_t next() {
        mState ^= mState << 13;
        mState ^= mState >> 17;
        mState ^= mState << 5;
        return mState;
    }
    uint32_t mState;
    int mGap;
    int mFrame = 0;
    int mMoves = 0;
    eng::Key mHeld = eng::Key::Unknown;
};

}  // namespace testsupport
