// The jump pad's bounce: while the pad's animator plays its launch, the pad's look stretches up
// and settles back, so the launch reads from the camera. The animator and its one trigger,
// "DoubleJumpTrigger", are what the pad's launch fires; padAnimatorController() builds them.
#pragma once
#include <memory>

#include "platform/anim/animator_controller.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace eng {
class Animator;
class Transform;
}  // namespace eng

namespace content {

// "Base Layer.Ready" until "DoubleJumpTrigger", then "Base Layer.Launch" for 0.45 s and back.
std::shared_ptr<const eng::AnimatorController> padAnimatorController();

class PadSpring : public eng::Component {
public:
    eng::Handle<eng::Animator> animator;
    eng::Handle<eng::Transform> look;  // the part that stretches

    void Update() override;
};

}  // namespace content
