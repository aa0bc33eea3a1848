// Meshes of what the runner collects: the coin, the four power-ups (magnet, "2x" multiplier,
// jet pack, jump shoes), the bonus jet pack, the ball pack and the thrown ball. Each is centred on
// its own middle so it can float, bob and spin about y; the side that faces the oncoming runner
// is -z. Registered once by name ("pickup/...") in the render system's mesh library.
#pragma once
#include "platform/render/mesh_library.h"

namespace content::pickup_art {

// A gold disc 0.6 across, 0.1 thick, faces towards -z and +z, with a raised rim and a paw print
// on both faces; spun about y.
eng::MeshId coinMesh();
// A red horseshoe magnet with silver poles, about 0.8 tall, arch down.
eng::MeshId magnetMesh();
// A purple rounded token about 0.85 square with a gold border and "2x" in raised white on both
// faces (the back one mirrored so it reads the right way round from behind).
eng::MeshId multiplierMesh();
// Two red tanks with silver bands and nozzles on a back plate, about 0.95 tall with the flames.
eng::MeshId jetPackMesh();
// The bonus jet pack: the same shape in gold and white with a star on the plate.
eng::MeshId bonusJetPackMesh();
// A pair of red sneakers on silver coil springs, about 0.75 wide and 0.55 tall.
eng::MeshId jumpShoesMesh();
// A small open wooden crate, about 0.75 wide, full of yarn balls (the ball pickup).
eng::MeshId ballPackMesh();
// The thrown ball: a hot-pink yarn ball 0.44 across with wound strands, spun about z in flight.
eng::MeshId ballMesh();

}  // namespace content::pickup_art
