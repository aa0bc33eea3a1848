// The obstacle templates "1".."37" as a table: the name of each root (impassable ones contain
// "Blocker"), what kind it is, and its collider box. The box sets what the runner must do:
// low kinds end at or below 0.9 (jump), high kinds start at 1.1 or more (roll), blockers stand
// from the ground past the top of a jump, and parked cars count as walls. Art and templates read it.
#pragma once
#include <glm/glm.hpp>

namespace content {

enum class ObstacleKind { Low, High, Blocker, Car, Barrel, Pot, Pad };

struct ObstacleDef {
    const char* name;
    ObstacleKind kind;
    glm::vec3 centre;  // of the collider, in the root's space (the root stands on the ground)
    glm::vec3 size;
};

inline constexpr int kObstacleTemplateCount = 37;

// The table row of obstacle template `number` (1..37); nullptr otherwise.
const ObstacleDef* obstacleDef(int number);
// Tag of the part that carries the collider, by kind.
const char* obstacleTag(ObstacleKind kind);

}  // namespace content
