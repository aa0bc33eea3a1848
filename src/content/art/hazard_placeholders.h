// Stand-in looks for the moving hazards and the thrown ball, made from primitives, until their
// proper models arrive. Each hazard's template picks its mesh in one small function, so swapping
// one of these for the real model is a one-line change there. Local space: y up, the front
// toward -z (the way the hazards drive).
#pragma once
#include "platform/render/mesh_library.h"

namespace content::hazard_placeholders {

// A farm cart without wheels: a wooden box on a frame, shafts in front (about 1.9 x 1.3 x 3.6).
eng::MeshId cartBody();
// A wagon without wheels: a painted box car on a chassis (about 2.1 x 2.4 x 5.0).
eng::MeshId trainCarBody();
// A wheel of `radius` whose axle is its local z, with spokes so its turning shows.
eng::MeshId wheel(float radius, bool spoked);
// A firework rocket lying along z, nose toward -z, with a flame at the back (about 0.9 x 0.9 x 2.4).
eng::MeshId rocket();
// A small parked plane without its propeller, nose toward -z (about 2.1 x 1.7 x 4.0).
eng::MeshId planeBody();
// Its propeller: two still blades across the local y axis, and the blurred disc in the local y-z plane.
eng::MeshId planeProp();
eng::MeshId planePropBlur();
// The thrown ball: a striped yarn ball of radius 0.25.
eng::MeshId ball();
// What a ball leaves where it hits an obstacle: a small star of shards.
eng::MeshId hitBurst();

}  // namespace content::hazard_placeholders
