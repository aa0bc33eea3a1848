// The game's scenes by build index (0 boot, 1 loading, 2 the run scene) and every template they
// use, registered with the scene manager and the template registry at start-up.
#pragma once

namespace content {

// Registers every scene builder and template. Safe to call again after an engine reset.
void registerAll();

}  // namespace content
