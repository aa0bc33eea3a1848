// Poses the chaser dog from its animator: each frame (after the animators) it picks the dog art's
// pose for the current state (the gallop for "Run", the lunge and snapping hold for "attack",
// standing otherwise) and eases the joints towards it. Through the attack the whole dog also
// steps aside and turns in towards the runner it caught, so a crashed cat stays in view.
// Visual only.
#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "content/art/art_model.h"
#include "platform/core/component.h"

namespace eng {
class Animator;
class Transform;
}  // namespace eng

namespace content {

// The dog's animator states, by full path.
inline constexpr const char* kDogRunState = "Base Layer.Run";
inline constexpr const char* kDogAttackState = "Base Layer.attack";

class DogPoser : public eng::Component {
public:
    // Template wiring (all owned by the dog's hierarchy).
    eng::Animator* animator = nullptr;
    eng::Transform* model = nullptr;  // the art's root, stepped aside through the attack
    glm::vec3 modelRest{0.0f};        // its local position otherwise
    art::ArtModel parts;
    art::ArtJoints joints{};
    float followRate = 20.0f;  // how fast the joints follow a new pose, per second of game time

    void Start() override;
    void LateUpdate() override;

private:
    art::ArtPose target(uint32_t state, float nt, float clock) const;
    art::ArtPose mPose;
    float mAside = 0.0f;  // 0 behind the runner, 1 beside it
};

}  // namespace content
