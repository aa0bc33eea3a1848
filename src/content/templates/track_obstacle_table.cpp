/*
 * Holds the obstacle rows in one compile-time array and answers lookups on it. A row's position is
 * its identity: obstacleDef turns a template number into a pointer to the row, and the caller
 * passes that row's kind to obstacleTag for the tag of the collider's part. Meshes are requested
 * by the same number, so inserting or reordering rows would pair boxes with the wrong art. Nothing
 * here changes at run time, so calls may come in any order.
 */
#include "content/templates/track_obstacle_table.h"

namespace content {
namespace {

using K = ObstacleKind;

// Widths stay within 2.2 so objects in neighbouring lanes (2.5 apart) never touch.
constexpr ObstacleDef kObstacleDefs[kObstacleTemplateCount] = {
    {"LowFence", K::Low, {0.0f, 0.4f, 0.0f}, {2.0f, 0.8f, 0.25f}},
    {"RoadBarrier", K::Low, {0.0f, 0.45f, 0.0f}, {2.0f, 0.9f, 0.4f}},
    {"Crates", K::Low, {0.0f, 0.425f, 0.0f}, {1.8f, 0.85f, 0.9f}},
    {"HayBale", K::Low, {0.0f, 0.425f, 0.0f}, {1.9f, 0.85f, 1.0f}},
    {"Sandbags", K::Low, {0.0f, 0.325f, 0.0f}, {2.0f, 0.65f, 0.8f}},
    {"LogPile", K::Low, {0.0f, 0.375f, 0.0f}, {2.0f, 0.75f, 0.9f}},
    {"TrafficCones", K::Low, {0.0f, 0.4f, 0.0f}, {1.9f, 0.8f, 0.5f}},
    {"Hurdle", K::Low, {0.0f, 0.45f, 0.0f}, {2.0f, 0.9f, 0.2f}},
    {"LowRocks", K::Low, {0.0f, 0.35f, 0.0f}, {1.8f, 0.7f, 1.0f}},
    {"Planter", K::Low, {0.0f, 0.4f, 0.0f}, {1.8f, 0.8f, 0.8f}},
    {"HighBar", K::High, {0.0f, 1.5f, 0.0f}, {2.0f, 0.6f, 0.3f}},
    {"HangingSign", K::High, {0.0f, 1.75f, 0.0f}, {2.0f, 1.1f, 0.2f}},
    {"BannerBar", K::High, {0.0f, 1.55f, 0.0f}, {2.0f, 0.8f, 0.15f}},
    {"OverheadPipe", K::High, {0.0f, 1.55f, 0.0f}, {2.0f, 0.7f, 0.7f}},
    {"LogBridge", K::High, {0.0f, 1.65f, 0.0f}, {2.0f, 0.9f, 0.6f}},
    {"BoomGate", K::High, {0.0f, 1.4f, 0.0f}, {2.0f, 0.6f, 0.2f}},
    {"SwingBeam", K::High, {0.0f, 1.625f, 0.0f}, {2.0f, 0.75f, 0.3f}},
    {"WallBlocker", K::Blocker, {0.0f, 1.7f, 0.0f}, {2.1f, 3.4f, 0.6f}},
    {"ContainerBlocker", K::Blocker, {0.0f, 1.7f, 0.0f}, {2.2f, 3.4f, 5.0f}},
    {"FenceBlocker", K::Blocker, {0.0f, 1.7f, 0.0f}, {2.1f, 3.4f, 0.3f}},
    {"StallBlocker", K::Blocker, {0.0f, 1.75f, 0.0f}, {2.1f, 3.5f, 2.0f}},
    {"RockBlocker", K::Blocker, {0.0f, 1.7f, 0.0f}, {2.0f, 3.4f, 2.0f}},
    {"ConcreteBLOCKER", K::Blocker, {0.0f, 1.7f, 0.0f}, {2.1f, 3.4f, 1.0f}},
    {"CarBlocker", K::Car, {0.0f, 0.75f, 0.0f}, {1.9f, 1.5f, 3.8f}},
    {"VanBlocker", K::Car, {0.0f, 1.15f, 0.0f}, {2.0f, 2.3f, 4.5f}},
    {"TruckBlocker", K::Car, {0.0f, 1.6f, 0.0f}, {2.2f, 3.2f, 6.0f}},
    {"TaxiBlocker", K::Car, {0.0f, 0.75f, 0.0f}, {1.9f, 1.5f, 3.8f}},
    {"Barrel", K::Barrel, {0.0f, 0.425f, 0.0f}, {1.0f, 0.85f, 1.0f}},
    {"BarrelPair", K::Barrel, {0.0f, 0.425f, 0.0f}, {1.9f, 0.85f, 1.0f}},
    {"OilDrum", K::Barrel, {0.0f, 0.45f, 0.0f}, {0.9f, 0.9f, 0.9f}},
    {"ClayPot", K::Pot, {0.0f, 0.4f, 0.0f}, {0.9f, 0.8f, 0.9f}},
    {"TwinPots", K::Pot, {0.0f, 0.375f, 0.0f}, {1.8f, 0.75f, 0.9f}},
    {"FlowerPot", K::Pot, {0.0f, 0.4f, 0.0f}, {0.9f, 0.8f, 0.9f}},
    {"JumpPad", K::Pad, {0.0f, 0.15f, 0.0f}, {1.8f, 0.3f, 1.6f}},
    {"SpringPad", K::Pad, {0.0f, 0.175f, 0.0f}, {1.6f, 0.35f, 1.4f}},
    {"RampPad", K::Pad, {0.0f, 0.2f, 0.0f}, {1.9f, 0.4f, 2.0f}},
    {"Tyres", K::Low, {0.0f, 0.35f, 0.0f}, {1.8f, 0.7f, 0.9f}},
};

}  // namespace

// The pointer refers to static storage, so it stays valid for the whole program and the caller
// must not free it.
const ObstacleDef* obstacleDef(int number) {
    // Numbers start at 1 and the array at 0: 1 gives index 0 (LowFence), 37 gives index 36
    // (Tyres), while 0 and 38 give nullptr. buildObstacle dereferences the result directly, so its
    // number must be in range.
    return number >= 1 && number <= kObstacleTemplateCount ? &kObstacleDefs[number - 1] : nullptr;
}

const char* obstacleTag(ObstacleKind kind) {
    // The strings can't be derived from the enumerator names: Pot becomes the plural "Pots" and
    // Pad becomes "DoubleJump".
    switch (kind) {
        case K::Car: return "Car";
        case K::Barrel: return "Barrel";
        case K::Pot: return "Pots";
        case K::Pad: return "DoubleJump";
        // Low, High and Blocker share this tag, and a new kind without its own case would get it
        // too.
        default: return "Obstacle";
    }
}

}  // namespace content
