// A small showroom of what the engine draws: a lit floor, boxes, a spinning coin, particle
// effects, a label, a sprite with a fill and a button. `lanecats --demo` shows it; the render tests use it.
#pragma once

namespace content {

inline constexpr int kDemoSceneIndex = 99;

// Registers the "Demo" scene (build index 99) and its meshes.
void registerDemoScene();

}  // namespace content
