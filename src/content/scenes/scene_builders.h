// The builders of the game's three scenes, by build index: 0 the boot (the splash logo and the
// pool builder), 1 the loading screen, 2 the run scene with the world, the cats, the camera rig,
// sound and input.
#pragma once

namespace content {

inline constexpr int kBootScene = 0;
inline constexpr int kLoadingScene = 1;
inline constexpr int kRunScene = 2;
inline constexpr const char* kRunSceneName = "Game";

// The splash with the logo, which moves on to the loading screen after 1 s or a touch, and the
// pool builder (once per process).
void buildBootScene();
// The spinner and the "Loading" frames, then the run scene (asynchronously) 2 s later.
void buildLoadingScene();
// The world of the chosen start world, the cats, the camera rig, sound and input; a run starts by itself.
void buildRunScene();

}  // namespace content
