// Where the chaser dog's parts hang: the rest pose of its jointed model, shared by its meshes,
// its template and its poser. Metres; the model's origin is on the ground under the hind legs,
// +z towards the nose, so the chaser's depth behind the runner is measured to its hind end and
// its head reaches 1.3 further. Each part's mesh is built around its joint.
#pragma once
#include <glm/glm.hpp>

namespace content::DogRig {

// Body centre; the whole dog leans and lunges about this point.
inline constexpr glm::vec3 kSpin{0.0f, 0.86f, 0.4f};
inline constexpr float kBodyRadius = 0.27f;
inline constexpr float kBodyLength = 1.05f;
// Joints relative to the body centre.
inline constexpr glm::vec3 kNeck{0.0f, 0.2f, 0.5f};
inline constexpr glm::vec3 kTailBase{0.0f, 0.16f, -0.5f};
inline constexpr glm::vec3 kFrontLeft{-0.15f, -0.12f, 0.36f};
inline constexpr glm::vec3 kFrontRight{0.15f, -0.12f, 0.36f};
inline constexpr glm::vec3 kBackLeft{-0.15f, -0.1f, -0.36f};
inline constexpr glm::vec3 kBackRight{0.15f, -0.1f, -0.36f};
inline constexpr float kLegLength = 0.72f;
// Relative to the neck joint: the head's centre, the jaw's hinge and the ears' roots.
inline constexpr glm::vec3 kHeadCentre{0.0f, 0.14f, 0.14f};
inline constexpr glm::vec3 kJaw{0.0f, 0.06f, 0.24f};
inline constexpr glm::vec3 kEarLeft{-0.15f, 0.28f, 0.1f};
inline constexpr glm::vec3 kEarRight{0.15f, 0.28f, 0.1f};

}  // namespace content::DogRig
