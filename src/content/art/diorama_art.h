// The carousel's stops: for each cat after the first a small world of its own round the spot
// where it stands (a clearing in a meadow, a garden, cherry trees, snow and pines, autumn, a
// beach), with a cushion under the cat and cat things beside it, merged into one mesh; and the
// video gift marker, a wrapped present. Local frame: origin on the ground under the cat, +z away
// from the camera that looks at it, +x to that camera's right. Registered once under
// "diorama/..." names.
#pragma once
#include "platform/render/mesh_library.h"

namespace content::diorama_art {

// Stops with a diorama: cats 1 to 6 (the first cat stands in the street).
inline constexpr int kFirstDiorama = 1;
inline constexpr int kLastDiorama = 6;

// The scenery of cat `cat`'s stop (1..6; others give stop 1's).
eng::MeshId dioramaMesh(int cat);
// A present about 0.6 across standing on y = 0.
eng::MeshId giftMesh();

}  // namespace content::diorama_art
