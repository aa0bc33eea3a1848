// The track's templates: the four segment families and their pool holders, the opening stretch
// of each start world, the obstacles "1".."37", the obstacle groups, the moving hazards and
// their groups, the thrown ball, the obstacle catalogue and the pool builder.
// registerTrackTemplates() registers them all (again after an engine reset).
// Lane content comes only from generated groups; segments put their obstacles beside the road.
#pragma once
#include <string>
#include <vector>

class CreatePoolTerrains;
class GameController;
class ObstacleGenerator;

namespace content {

// Pool holder template of each world (pool index order world1..world4).
inline constexpr const char* kSegmentPoolHolders[4] = {"TerrainPool_world1", "TerrainPool_world2",
                                                        "TerrainPool_world3", "TerrainPool_world4"};
// Opening stretch of each start world (0..3), covering z -80..200.
inline constexpr const char* kStartingWorlds[4] = {"StartingWorld_world1", "StartingWorld_world2",
                                                    "StartingWorld_world3", "StartingWorld_world4"};
// The root that builds the segment pools and holds the obstacle pool; place it in the first scene.
inline constexpr const char* kPoolBuilderTemplate = "CreatePoolTerrains";
// The run scene's obstacle catalogue (an ObjectContainer).
inline constexpr const char* kObjectContainerTemplate = "ObjectContainer";
// The thrown ball (for the run controller's Projectile) and the effect it leaves on an obstacle.
// NOTE: the ball flies at the height it is made at; about 0.6 above the ground (a little below
// the runner's middle) it breaks barrels and pots and hits low obstacles. The run controller's
// throw names it "Projectile" + count, which the runner's ball-pack rule also matches, so it must
// be made clear of the runner's own trigger: its collider trails 1.95 behind it, so 2.5 or more
// ahead of the runner.
inline constexpr const char* kProjectileTemplate = "Projectile";
inline constexpr const char* kProjectileHitTemplate = "ProjectileHit";

// Streaming and generation settings that fit this content.
// The first streamed slot is StartWorldOffset + 240 = 200, exactly where every opening stretch
// ends, so the track is seamless from the runner's entrance point (z -46.6) on. The streaming
// tick adds at most one segment per 55 units of progress, and every family lays at least 60 per
// segment, so the look-ahead only grows until the last segment start is 300 away. A refused tick
// leaves it at 300 or more; the runner then covers 55 before the next tick, which places again,
// so the last start never comes closer than about 190, plus that segment's own 60 to 120 units:
// the track always reaches past the camera's far plane (250) and its fog. A value below 55 would
// let the runner pass the last segment between ticks and stop streaming for good.
inline constexpr float kStartWorldOffset = -40.0f;
inline constexpr float kDistanceToStopWorlds = 300.0f;
inline constexpr float kFirstDistance = 80.0f;
inline constexpr float kSecondStartDistance = 40.0f;

// Registers every track template with eng::Templates.
void registerTrackTemplates();
// Throws the pool builder's pools away and builds them as the template does: each run scene
// starts on pools no earlier run touched (power-ups it took stay taken in a kept segment).
void rebuildPools(CreatePoolTerrains& builder);
// The obstacle group template names, as the generator's obstaclesGroup.
const std::vector<std::string>& obstacleGroupTemplates();
// Sets the run controller's streaming settings (pooled, offsets, look-ahead, unpooled lists)
// and the generator's groups and distances to what this content expects.
void applyTrackSettings(GameController& controller, ObstacleGenerator& generator);

}  // namespace content
