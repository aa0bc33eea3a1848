// The HUD's ball counter answers a throw: the track generator's "projectileTween" script call
// makes the counter's icon pop, so the player sees a ball leave the count.
#pragma once

namespace eng {
class GameObject;
}

namespace content {

// The name the track generator calls when it throws a ball.
inline constexpr const char* kThrowCallName = "projectileTween";

// `counter` listens for the throw and restarts the pop tween on `icon` (a child of the counter).
void addThrowPulse(eng::GameObject* counter, eng::GameObject* icon);

}  // namespace content
