// Surfaces with their own textures: the beach's sea, drawn as a separate textured sheet so its
// ripples can scroll, and the street's neon shop sign, whose face flickers between a lit and an
// unlit texture. Textures are made once into the render system's texture library.
#pragma once
#include "platform/render/mesh_library.h"
#include "platform/render/render_frame.h"

namespace content::surface_art {

// Metres of sea per repeat of the ripple texture.
inline constexpr float kRippleTile = 6.0f;

// The sea beside a beach segment from local z0 to z1: left of the sand, or both sides of a pier
// deck, just above the ground mesh's own sea colour. Uvs run in world units / kRippleTile.
eng::MeshId seaMesh(int z0, int z1, bool pier);
eng::TextureId rippleTexture();

// A blade sign sticking out of a house front on the left of the street, its face toward -z:
// the board (material 0) and its face (material 1).
eng::MeshId signBoardMesh();
eng::MeshId signFaceMesh();
eng::TextureId signFaceLit();
eng::TextureId signFaceDark();

}  // namespace content::surface_art
