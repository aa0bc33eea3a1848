// The art gallery: every pickup, breakable, moving hazard, creature and UI icon laid out in rows
// so their looks can be seen and judged. `lanecats --gallery N` shows page N: 0 everything at a
// glance, 1 pickups and breakables, 2 moving hazards, 3 the chaser and the animals, 4 the icons.
#pragma once

namespace content {

inline constexpr int kGallerySceneIndex = 100;  // page N is build index 100 + N
inline constexpr int kGalleryPages = 5;

// Registers the "Gallery N" scenes.
void registerGalleryScenes();

}  // namespace content
