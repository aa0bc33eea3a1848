// Poses a cat's jointed model from its animator: each frame (after the animators) it reads the
// current state and normalized time and turns the body, head, ears, tail and legs so that every
// move reads on screen (gallop, stretched jump, flip, tucked roll, slide, leans, stumbles, crash
// flat on the ground, flight with the front legs spread). Visual only: no collider moves with it.
// The roaming cat's walk, sitting, grooming, loaf and look-around are posed here too.
#pragma once
#include <array>
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace eng {
class Animator;
class GameObject;
class Transform;
}  // namespace eng

namespace content {

// Joint angles in degrees (x pitch, y yaw, z roll) and offsets in metres, relative to the rest pose.
struct CatPose {
    glm::vec3 offset{0.0f};  // of the body centre
    glm::vec3 lean{0.0f};    // the whole cat about its body centre
    float flip = 0.0f;       // extra pitch about the body centre, applied without easing (rolls, flips)
    float bodyPitch = 0.0f;
    glm::vec3 bodyScale{1.0f};
    glm::vec3 head{0.0f};
    glm::vec3 tail{-40.0f, 0.0f, 0.0f};
    float earPitch = 0.0f;
    std::array<float, 4> legPitch{};   // front left, front right, back left, back right; + swings the paw back
    std::array<float, 4> legSpread{};  // + turns the paw outwards
    float legLength = 1.0f;
};

class CatPoser : public eng::Component {
public:
    // Template wiring (all owned by the cat's hierarchy).
    eng::Animator* animator = nullptr;
    eng::Transform* spin = nullptr;
    eng::Transform* body = nullptr;
    eng::Transform* head = nullptr;
    eng::Transform* tail = nullptr;
    eng::Transform* earLeft = nullptr;
    eng::Transform* earRight = nullptr;
    std::array<eng::Transform*, 4> legs{};  // front left, front right, back left, back right
    eng::GameObject* flames = nullptr;
    eng::GameObject* magnet = nullptr;
    eng::GameObject* sparkle = nullptr;
    // How fast the joints follow a new pose, per second of game time.
    float followRate = 18.0f;

    // The pose of a state (full-path hash) at normalized time `normalizedTime`; `clock` (game
    // seconds) drives idle motion. Unknown states stand.
    static CatPose poseFor(uint32_t stateHash, float normalizedTime, float clock);
    const CatPose& currentPose() const { return mPose; }

    void Start() override;
    void LateUpdate() override;

private:
    CatPose target() const;
    void apply();
    void animateProps(float clock);
    CatPose mPose;
};

}  // namespace content
