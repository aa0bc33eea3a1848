// A jump pad's own trigger volume: the runner entering it gets a pad launch (the next grounded
// step jumps high) and the pad's colliders switch off, so each pad launches once whichever way
// the runner meets it first (this volume, the ground probe or running into it).
#pragma once
#include "platform/core/component.h"

namespace eng {
class Animator;
class Collider;
}  // namespace eng

class DoubleJumpMover : public eng::Component {
public:
    eng::Animator* DoubleJumpTriggerAnim = nullptr;  // the pad's own animator (template setting)

    void OnTriggerEnter(eng::Collider* other) override;
};
