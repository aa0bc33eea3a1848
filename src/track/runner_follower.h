// Keeps its object level with the runner's published position every physics step: `ahead`
// units further along z, at a fixed height, and either at a fixed x or easing towards the
// runner's x. Carries what travels with the run without riding on the runner itself (the
// chaser's rig, the marker that wakes the animal volumes ahead), so jumps, flight and the
// runner's turns do not move it.
#pragma once
#include "platform/core/component.h"

class RunnerFollower : public eng::Component {
public:
    float ahead = 0.0f;    // world units in front of the runner (negative: behind)
    float height = 0.0f;   // world y
    float x = 0.0f;        // world x while followX is 0
    float followX = 0.0f;  // share of the gap to the runner's x closed per physics step (0..1)

    void FixedUpdate() override;
};
