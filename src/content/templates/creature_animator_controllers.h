// The state machines of the run's other creatures, each built once per process and shared:
// the chaser dog (triggers "attack" and "Run": a gallop, and a lunge that ends snapping)
// and the roaming cat (int "pat" picks the next idle variant when one ends; bools "walk" and
// "run" take it into those gaits at once and back to standing when both are false; "y_walk" is
// declared for the roaming code, which only ever clears it).
#pragma once
#include <memory>

#include "platform/anim/animator_controller.h"

namespace content {

std::shared_ptr<const eng::AnimatorController> dogAnimatorController();
std::shared_ptr<const eng::AnimatorController> roamingCatAnimatorController();

// The roaming cat's states beyond the runner's "Base Layer.Run 0" (stand) and "Base Layer.Run".
inline constexpr const char* kCatWalkState = "Base Layer.Walk";
inline constexpr const char* kCatSitState = "Base Layer.Sit";
inline constexpr const char* kCatGroomState = "Base Layer.Groom";
inline constexpr const char* kCatLieState = "Base Layer.Lie";
inline constexpr const char* kCatLookAroundState = "Base Layer.LookAround";

}  // namespace content
