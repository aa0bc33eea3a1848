// The run scene's other creatures: the chaser dog on its rig (a RunnerFollower level with the
// runner carrying the PlayerEnemyController, the jointed dog 10 behind it) and the roaming cat
// with its area (a floor of its own, sized by the area's scale), its destination marker and a
// cat that walks, runs, sits, grooms and loafs. registerCreatureTemplates() registers both.
#pragma once

namespace content {

inline constexpr const char* kChaserTemplate = "PlayerEnemy";
inline constexpr const char* kRoamingCatTemplate = "Cat5_AI";
// The roaming cat wears the coat of this breed.
inline constexpr int kRoamingCatBreed = 5;

// Registers both templates. Safe to call again after an engine reset.
void registerCreatureTemplates();

}  // namespace content
