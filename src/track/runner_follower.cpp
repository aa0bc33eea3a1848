/*
 * Rebuilds the whole position from the runner's published one on each physics step; an easing x
 * also depends on where the object was.
 */
#include "track/runner_follower.h"

#include "common/run_types.h"
#include "platform/core/math_util.h"
#include "platform/core/transform.h"

void RunnerFollower::FixedUpdate() {
    const glm::vec3 runner = RunShared::thisPosition;
    eng::Transform* t = transform();
    // With followX 0.25 and a gap of 8, one step closes 2.
    const float px = followX > 0.0f ? t->position().x + (runner.x - t->position().x) * eng::clamp01(followX) : x;
    t->setPosition({px, height, runner.z + ahead});
}
