/*
 * Averages the frame rate over intervals of unscaled time, so slowing or pausing the game clock
 * does not distort it.
 */
#include "services/fps.h"

#include <cstdio>

#include "platform/core/time.h"
#include "platform/ui/ui_label.h"

void Fps::Start() {
    style.textColor = textColor;
    if (fps) fps->colour = style.textColor;
    f_LastInterval = eng::Time::unscaledTime();
    i_Frames = 0;
}

void Fps::Update() {
    ++i_Frames;
    const float now = eng::Time::unscaledTime();
    if (now <= f_LastInterval + f_UpdateInterval) return;
    // Divides by the time really elapsed, not by f_UpdateInterval: 31 frames in 0.52 s give "59.6
    // fps".
    f_Fps = static_cast<float>(i_Frames) / (now - f_LastInterval);
    i_Frames = 0;
    f_LastInterval = now;
    if (!fps) return;
    char text[32];
    std::snprintf(text, sizeof text, "%.1f fps", static_cast<double>(f_Fps));
    fps->setText(text);
}
