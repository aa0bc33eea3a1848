/*
 * Start caches the transform and begins the repeating check, which asks the run controller to
 * despawn the segment. The live flag is cleared there and on disable, so it must be set again for
 * each placement.
 */
#include "track/ground_destroyer.h"

#include "common/run_types.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "track/run_controller_port.h"

namespace {
constexpr float kFirstCheck = 2.0f;
constexpr float kCheckRate = 1.5f;
constexpr float kSceneSettleTime = 0.5f;
constexpr float kRetireDistance = 120.0f;
}  // namespace

void groundDestroyer::Start() {
    thisTrans = transform();
    if (canBeDestroyed) invokeRepeating(ENG_SELF(CheckStatus), kFirstCheck, kCheckRate);
}

void groundDestroyer::OnDisable() { canBeDestroyed = false; }

void groundDestroyer::CheckStatus() {
    if (!canBeDestroyed || !thisTrans) return;
    if (eng::Time::timeSinceLevelLoad() <= kSceneSettleTime) return;
    // A segment at local z 240 stays until the runner's z exceeds 360.
    if (RunShared::thisPosition.z <= thisTrans->localPosition().z + kRetireDistance) return;
    if (RunControllerPort* run = RunControllerPort::current()) run->despawnSegment(thisTrans);
    canBeDestroyed = false;
}
