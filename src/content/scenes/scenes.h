// The game's scenes by build index, registered with the scene manager at start-up.
#pragma once

namespace content {

// Registers every scene builder and template. Safe to call again after an engine reset.
void registerAll();

}  // namespace content
