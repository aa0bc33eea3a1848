// An obstacle slot inside a track segment: 0.1 s after each activation it takes a random
// obstacle ("1".."37") from the obstacle pool and stands it on its own spot; on deactivation it
// gives the obstacle back. The pool owns the obstacle; the slot only borrows it.
#pragma once
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace eng {
class Transform;
}

class RandomObstacles : public eng::Component {
public:
    eng::Handle<eng::Transform> obj;  // the borrowed obstacle, or none (also once it is destroyed)

    // Spawns an obstacle when the slot holds none, then moves it to the slot and activates it.
    void ShowObj();

    void OnEnable() override;
    void OnDisable() override;

    ENG_METHODS(RandomObstacles, eng::Component, ENG_METHOD(RandomObstacles, ShowObj))
};
