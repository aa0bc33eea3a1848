// Coins as the templates lay them out: one coin as the coin template builds it, and the shapes
// coins come in — a line along a lane, the arc of a jump, a lane switch, a low run to roll
// through — plus the prepared groups a track segment carries under its coin pickers.
#pragma once
#include <glm/glm.hpp>

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace content::coins {

inline constexpr float kCoinY = 1.0f;   // the runner's middle: collected standing or jumping off
inline constexpr float kRollY = 0.55f;  // low enough to collect while rolling under a bar
inline constexpr float kSpacing = 2.0f;
inline constexpr float kJumpRise = 1.6f;        // a normal jump
inline constexpr float kPadJumpRise = 3.0f;     // a pad launch or power jump

// One coin at `local` under `parent`: the pickup volume, visibility bounds and coinControl on
// the root, the spinning model as its child "coinObj".
eng::GameObject* addCoin(eng::Transform* parent, glm::vec3 local);
// An empty child named `name` to hold a group of coins; hidden when a picker will choose it.
eng::GameObject* addGroup(eng::Transform* parent, const char* name, bool hidden);
// `count` coins along z from z0, kSpacing apart, at lane x and height y.
void addLine(eng::Transform* parent, float x, float z0, int count, float y = kCoinY);
// `count` coins over a jump centred on z = centre, from centre - half to centre + half, rising
// `rise` above y at the middle.
void addArc(eng::Transform* parent, float x, float centre, float half, int count, float rise = kJumpRise,
            float y = kCoinY);
// `count` coins moving from lane x0 to lane x1 between z0 and z1.
void addSwitch(eng::Transform* parent, float x0, float x1, float z0, float z1, int count, float y = kCoinY);

// The prepared coin groups of a stretch of track from z0 to z1, in 60-unit blocks: per block a
// RandomCoinActivation choosing a lane line or a lane switch, and a CoinRandomActivation over
// four short runs. `seed` varies the lanes from segment to segment.
void addSegmentCoins(eng::Transform* parent, unsigned seed, float z0, float z1);

}  // namespace content::coins
