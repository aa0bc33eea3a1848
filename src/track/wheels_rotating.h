// A wheel that starts turning about its own z axis (its axle) at 500 degrees per second the
// first time a camera sees it, and keeps turning. Needs a renderer on its own object.
#pragma once
#include "platform/core/component.h"

class WheelsRotating : public eng::Component {
public:
    static constexpr float kDegreesPerSecond = 500.0f;

    bool isVisible = false;  // set when first seen, never cleared

    void OnBecameVisible() override;
    void Update() override;
};
