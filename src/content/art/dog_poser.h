// Poses the chaser dog's jointed model from its animator: each frame (after the animators) it
// reads the current state and normalized time and turns the body, head, jaw, ears, tail and legs:
// a bounding gallop with the tongue out, a lunge with snapping jaws for "attack", and standing
// barking afterwards. Visual only.
#pragma once
#include <array>
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace eng {
class Animator;
class Transform;
}  // namespace eng

namespace content {

// The dog's animator states, by full path.
inline constexpr const char* kDogRunState = "Base Layer.Run";
inline constexpr const char* kDogAttackState = "Base Layer.attack";
inline constexpr const char* kDogBarkState = "Base Layer.Bark";

// Joint angles in degrees (x pitch, y yaw, z roll) and offsets in metres, from the rest pose.
struct DogPose {
    glm::vec3 offset{0.0f};  // of the body centre
    float bodyPitch = 0.0f;  // + noses down
    float bodyRoll = 0.0f;
    float turn = 0.0f;  // yaw of the whole dog; + turns the nose to +x
    glm::vec3 head{0.0f};
    float jaw = 0.0f;       // + opens
    float earPitch = 0.0f;  // + swings the hanging ears back
    glm::vec3 tail{-30.0f, 0.0f, 0.0f};
    std::array<float, 4> legPitch{};  // front left, front right, back left, back right; + swings the paw back
};

class DogPoser : public eng::Component {
public:
    // Template wiring (all owned by the dog's hierarchy).
    eng::Animator* animator = nullptr;
    eng::Transform* spin = nullptr;
    eng::Transform* head = nullptr;
    eng::Transform* jaw = nullptr;
    eng::Transform* tail = nullptr;
    eng::Transform* earLeft = nullptr;
    eng::Transform* earRight = nullptr;
    std::array<eng::Transform*, 4> legs{};  // front left, front right, back left, back right
    float followRate = 20.0f;               // per second of game time

    // The pose of a state (full-path hash) at normalized time `nt`; `clock` (game seconds)
    // drives idle motion. Unknown states stand.
    static DogPose poseFor(uint32_t stateHash, float nt, float clock);

    void Start() override;
    void LateUpdate() override;

private:
    DogPose target() const;
    void apply();
    DogPose mPose;
};

}  // namespace content
