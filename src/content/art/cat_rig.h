// Where a cat's parts hang: the rest pose of the jointed model shared by the meshes, the runner
// templates and the poser. Units are metres; the model's origin is on the ground under the cat,
// +z towards the nose. Each part's mesh is built around its joint, so rotating the part poses it.
#pragma once
#include <glm/glm.hpp>

namespace content::CatRig {

// The model hangs this far below the runner's transform (which rests 1.0 above the ground).
inline constexpr glm::vec3 kModel{0.0f, -1.0f, 0.0f};
// Body centre above the ground; rolls, flips and leans turn about this point.
inline constexpr glm::vec3 kSpin{0.0f, 0.6f, 0.0f};
inline constexpr float kBodyRadius = 0.22f;
inline constexpr float kBodyLength = 0.95f;
// Joints relative to the body centre.
inline constexpr glm::vec3 kNeck{0.0f, 0.16f, 0.4f};
inline constexpr glm::vec3 kTailBase{0.0f, 0.1f, -0.42f};
inline constexpr glm::vec3 kFrontLeft{-0.12f, -0.08f, 0.28f};
inline constexpr glm::vec3 kFrontRight{0.12f, -0.08f, 0.28f};
inline constexpr glm::vec3 kBackLeft{-0.12f, -0.08f, -0.3f};
inline constexpr glm::vec3 kBackRight{0.12f, -0.08f, -0.3f};
inline constexpr float kLegLength = 0.5f;
// Ears relative to the neck joint.
inline constexpr glm::vec3 kEarLeft{-0.1f, 0.25f, 0.06f};
inline constexpr glm::vec3 kEarRight{0.1f, 0.25f, 0.06f};
// Head centre relative to the neck joint.
inline constexpr glm::vec3 kHeadCentre{0.0f, 0.1f, 0.06f};

}  // namespace content::CatRig
