/*
 * Puts the clock back to its in-class initial values; a default changed there must change here
 * too.
 */
#include "platform/core/time.h"

namespace eng {

void Time::reset() {
    sTime = sUnscaledTime = sFixedTime = sLevelLoadTime = 0.0;
    sDeltaTime = sUnscaledDeltaTime = 0.0f;
    sFixedDeltaTime = 0.02f;
    sMaximumDeltaTime = 0.3333f;
    sTimeScale = 1.0f;
    sFrameCount = 0;
    sCaptureFramerate = 0;
    sInFixedStep = false;
}

}  // namespace eng
