// Retires its track segment once the runner is more than 120 units past the segment's start:
// a repeating check (first after 2.0 s, then every 1.5 s) for the instance's whole lifetime,
// so a pooled segment is checked again each time it is placed.
#pragma once
#include "platform/core/component.h"

namespace eng {
class Transform;
}

class groundDestroyer : public eng::Component {
public:
    bool canBeDestroyed = false;
    eng::Transform* thisTrans = nullptr;

    // Despawns the segment through the run controller when it is live, the scene has been up
    // for more than 0.5 s and the runner's z is beyond the segment's local z + 120.
    void CheckStatus();

    // NOTE: the first activation is handled before the first frame, not in OnEnable: the
    // streaming step marks a segment live only after it has activated it.
    void Start() override;
    void OnDisable() override;

    ENG_METHODS(groundDestroyer, eng::Component, ENG_METHOD(groundDestroyer, CheckStatus))
};
