// Outcome of one character move: where the owner ended up and what the capsule touched.
// Flags describe this move only; nothing is remembered between moves.
#pragma once
#include <glm/vec3.hpp>

namespace eng {

struct MoveResult {
    glm::vec3 position{0.0f};   // the owner's new world position (the capsule keeps its local offset)
    bool grounded = false;      // something below supports the capsule after the move
    bool touchedSides = false;  // met a surface whose normal is mostly horizontal
    bool touchedAbove = false;  // met a surface facing down onto the capsule
};

}  // namespace eng
