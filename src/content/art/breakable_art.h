// Meshes of the things the runner or its ball breaks: a wooden barrel and a clay pot, whole, and
// each as a set of loose pieces for the effect that throws them apart. Origins are on the ground
// under the middle, +y up. Each piece's mesh is centred on its own middle; its part position is
// where that middle sits in the whole object, so a set created as-is looks like the unbroken
// thing and each piece can be flung from there. Registered once under "breakable/..." names.
#pragma once
#include "content/art/art_model.h"
#include "platform/render/mesh_library.h"

namespace content::breakable_art {

inline constexpr float kBarrelHeight = 0.9f;
inline constexpr float kPotHeight = 0.78f;

// A banded wooden barrel 0.9 tall and about 0.94 across at the belly.
eng::MeshId barrelMesh();
// A round terracotta pot 0.78 tall with a cream band and a rolled lip.
eng::MeshId potMesh();

// The barrel in 8 pieces: "Stave1".."Stave5" (runs of staves with their hoop bands), "Lid",
// "HoopTop", "HoopBottom". No part has a parent.
art::ArtModel brokenBarrelPieces();
// The pot in 7 pieces: "ShardBase" (the foot), "Shard1".."Shard4" round the belly, "ShardLip1" and
// "ShardLip2" (neck and lip); the broken edges are jagged and fit together.
art::ArtModel brokenPotPieces();

}  // namespace content::breakable_art
