/*
 * Stores a fade as endpoints and a start time, then interpolates between them whenever the alpha
 * is read.
 */
#include "platform/ui/ui_widget.h"

#include <algorithm>

#include "platform/core/time.h"

namespace eng {

namespace {
double fadeClock(bool unscaled) { return unscaled ? Time::unscaledTimeExact() : Time::timeExact(); }
}  // namespace

void UiWidget::crossFadeAlpha(float alpha, float seconds, bool ignoreTimeScale) {
    // Must come first: fadeAlpha() reads the fields overwritten below, and its result lets a new
    // fade continue from a half-finished one.
    mFadeFrom = fadeAlpha();
    mFadeTo = alpha >= 0.0f ? std::min(alpha, 1.0f) : 0.0f;  // NaN counts as 0
    mFadeSeconds = seconds > 0.0f ? seconds : 0.0f;
    mFadeUnscaled = ignoreTimeScale;
    mFadeStart = fadeClock(ignoreTimeScale);
}

float UiWidget::fadeAlpha() const {
    // Also keeps the division below from seeing zero.
    if (!(mFadeSeconds > 0.0f)) return mFadeTo;
    const double t = (fadeClock(mFadeUnscaled) - mFadeStart) / mFadeSeconds;
    if (t >= 1.0) return mFadeTo;
    if (t <= 0.0) return mFadeFrom;
    return mFadeFrom + (mFadeTo - mFadeFrom) * static_cast<float>(t);
}

}  // namespace eng
