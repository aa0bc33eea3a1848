// Small math shared by the engine and the game.
#pragma once
#include <algorithm>

#include <glm/glm.hpp>

namespace eng {

// Clamps to [0, 1]: fractions, volumes, colour channels.
inline float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline glm::vec4 clamp01(const glm::vec4& v) { return glm::clamp(v, 0.0f, 1.0f); }

}  // namespace eng
