/*
 * Answers whether a sideways move is blocked by casting two parallel rays and combining their
 * results.
 */
#include "run/player_obstacle_check.h"

#include "platform/core/game_object.h"

namespace {
constexpr float kProbeLength = 8.0f;
}  // namespace

bool PlayerObstacleCheck::CheckLeftSide() { return CheckSide(glm::vec3(-1.0f, 0.0f, 0.0f)); }

bool PlayerObstacleCheck::CheckRightSide() { return CheckSide(glm::vec3(1.0f, 0.0f, 0.0f)); }

bool PlayerObstacleCheck::CheckSide(const glm::vec3& direction) {
    firstHit = false;
    SecondHIt = false;
    const glm::vec3 origin = transform()->position();
    // Both rays are always cast, so the second may overwrite what the first left in hit and
    // ObstacleAtRightSide.
    firstHit = RayTest(origin + charPositionOffset, direction);
    SecondHIt = RayTest(origin - charPositionOffset, direction);
    return firstHit || SecondHIt;
}

bool PlayerObstacleCheck::RayTest(const glm::vec3& origin, const glm::vec3& direction) {
    if (!eng::Physics::raycast(origin, direction, hit, kProbeLength)) return false;
    // Set for either direction, and left unchanged when the ray meets nothing.
    ObstacleAtRightSide = hit.gameObject && hit.gameObject->tag().find("Obstacle") != std::string::npos;
    return ObstacleAtRightSide;
}
