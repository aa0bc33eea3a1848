// The cats' meshes, made from primitives with flat vertex colours: per breed a body, head, ear,
// tail and front and back leg (each around its joint, see cat_rig.h), and the power-up props
// every cat shares (jet pack, its flames, magnet, jump shoe). Registered in the
// render system's mesh library on first use under "cat/..." names and reused afterwards.
#pragma once
#include "platform/render/mesh_library.h"

namespace content {

struct CatPartMeshes {
    eng::MeshId body = 0;
    eng::MeshId head = 0;
    eng::MeshId ear = 0;
    eng::MeshId tail = 0;
    eng::MeshId frontLeg = 0;
    eng::MeshId backLeg = 0;
};

struct CatPropMeshes {
    eng::MeshId jetPack = 0;
    eng::MeshId flame = 0;
    eng::MeshId magnet = 0;
    eng::MeshId shoe = 0;
};

// The meshes of breed `breed` (0..6; others log a warning and give breed 0's).
CatPartMeshes catPartMeshes(int breed);
// The power-up props, shared by every breed.
CatPropMeshes catPropMeshes();

}  // namespace content
