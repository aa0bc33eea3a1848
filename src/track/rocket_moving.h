// A rocket that flies along its own -z axis at 5 units/s while some camera sees it, and hangs
// still while none does. Needs a renderer on its own object.
#pragma once
#include "platform/core/component.h"

class RocketMoving : public eng::Component {
public:
    static constexpr float kSpeed = 5.0f;  // units/s

    bool isMoving = false;

    void OnBecameVisible() override;
    void OnBecameInvisible() override;
    void Update() override;
};
