// A vehicle that always drives along its own -z axis at 10 units/s of game time: toward the
// runner when placed facing along the track.
#pragma once
#include "platform/core/component.h"

class ObstacleMoving : public eng::Component {
public:
    static constexpr float kSpeed = 10.0f;  // units/s

    void Update() override;
};
