// The creatures of a run scene: the track's animal list and the "ShowAnimals" marker (far enough
// ahead that the animals are in place before the theme's fog lets them through), the chaser dog
// behind the runner, and the roaming cat on the verge of the menu world.
#pragma once

namespace content {

// How much further ahead of the runner than the fog's end the marker travels (world units);
// the camera sits a few more behind the runner.
inline constexpr float kShowAnimalsBeyondFog = 5.0f;
// Centre of the roaming cat's area: on the verge behind the cats standing in the menu.
inline constexpr float kRoamingAreaX = -6.8f;
inline constexpr float kRoamingAreaZ = -43.0f;

// Adds them for a run on start world `startWorld` (0..3).
void addRunCreatures(int startWorld);

}  // namespace content
