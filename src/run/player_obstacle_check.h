// The runner's side probe: before a lane change, two rays of 8 units go sideways from the probe's
// position plus and minus `charPositionOffset`; an "Obstacle" met by either blocks the change.
// Only the tag of the nearest solid collider counts; triggers are not seen.
#pragma once
#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/physics/physics.h"

class PlayerObstacleCheck : public eng::Component {
public:
    // Template setting: the two probes start at the probe's position +/- this offset (world units).
    glm::vec3 charPositionOffset{0.0f, 0.0f, 0.5f};
    eng::RaycastHit hit;
    bool ObstacleAtRightSide = false;
    bool firstHit = false;
    bool SecondHIt = false;

    // True when an "Obstacle" lies within 8 units towards world left of either probe start.
    bool CheckLeftSide();
    // The same towards world right.
    bool CheckRightSide();

private:
    bool CheckSide(const glm::vec3& direction);
    bool RayTest(const glm::vec3& origin, const glm::vec3& direction);
};
