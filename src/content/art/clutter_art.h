// Loose clutter lying on the road's shoulders — a cardboard box, a stack of newspapers, a tipped
// paint tin, a few stones: small things the bonus jet pack sweeps away. Registered once under
// "clutter/..." names.
#pragma once
#include "platform/render/mesh_library.h"

namespace content::clutter_art {

inline constexpr int kClutterKinds = 4;

// Clutter kind 0..kClutterKinds-1 (others wrap), standing on y = 0, at most 0.6 across.
eng::MeshId clutterMesh(int kind);

}  // namespace content::clutter_art
