// Sways its object (a camera or a camera's parent) with the device's sideways tilt, slowly:
// about a tenth of the remaining difference per second. Sets the local rotation, so on a child it
// sways within its parent's view. Tilt does not steer; runs in every state.
#pragma once
#include "platform/core/component.h"

class rotateCameraOnAcceleration : public eng::Component {
public:
    float target = 0.0f;  // the smoothed tilt value

    void Update() override;
};
