// A cart or train car that starts driving along its own -z axis at 20 units/s the first time a
// camera sees it, and keeps driving until its object goes. Needs a renderer on its own object.
#pragma once
#include "platform/core/component.h"

class ObstacleMoving_Cart : public eng::Component {
public:
    static constexpr float kSpeed = 20.0f;  // units/s

    bool isVisible = false;  // set when first seen, never cleared

    void OnBecameVisible() override;
    void Update() override;
};
