// Idle motion for the creatures that have no animator (the track's animals): each listed joint
// swings about its rest angles on its own sine (wings flap, heads peck, claws snap), and the
// body may bob. Visual only; no collider moves with it.
#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace eng {
class Transform;
}

namespace content {

class CreatureWiggle : public eng::Component {
public:
    struct Swing {
        eng::Transform* joint = nullptr;  // owned by the creature's hierarchy
        glm::vec3 rest{0.0f};             // Euler degrees
        glm::vec3 swing{0.0f};            // Euler degrees at the sine's peak
        float rate = 1.0f;                // cycles per second of game time
        float phase = 0.0f;               // of a cycle, 0..1
    };
    std::vector<Swing> swings;  // filled by the template
    eng::Transform* bobber = nullptr;
    glm::vec3 bobRest{0.0f};
    float bobHeight = 0.0f;  // metres
    float bobRate = 1.0f;

    void LateUpdate() override;
};

}  // namespace content
