// Manual screenshots for store pages. G switches the window to a 640 x 1136 phone screen and
// saves the frame at three times the screen's resolution as "ScreenShot-<w>X<h>-<n>.png", n
// being the saved running "number"; S starts a repeating capture (2 s later, then every second,
// at the screen's resolution) that runs until the component goes away, one more per press.
// Files go to the screenshot folder.
#pragma once
#include <string>

#include "platform/core/component.h"

class takeScreenShot : public eng::Component {
public:
    // Carried by the scenes; nothing reads it.
    bool takeScreenShots = false;
    // The last "<width>X<height>" text used in a file name.
    std::string resolution;
    // The repeating capture also needs Shift held where S is a game key (the run scene's roll).
    bool repeatNeedsShift = false;

    void Update() override;
    // One capture at the screen's resolution (the repeating capture's step).
    void ScreeShorts();

    ENG_METHODS(takeScreenShot, eng::Component, ENG_METHOD(takeScreenShot, ScreeShorts))

    static constexpr int kShotWidth = 640;
    static constexpr int kShotHeight = 1136;
    static constexpr int kSuperSize = 3;
    static constexpr float kRepeatDelay = 2.0f;
    static constexpr float kRepeatRate = 1.0f;

private:
    void shoot(int scale);
};
