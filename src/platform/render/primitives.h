// Builders for the primitive meshes that all art is made of: box, cylinder, sphere, capsule,
// plane and quad. Every primitive is centred on the origin, y up, with outward unit normals,
// counter-clockwise front faces and uvs in [0, 1]. Segment counts are clamped to sane minimums.
#pragma once
#include "platform/render/mesh_data.h"

namespace eng {

struct BoxDef {
    glm::vec3 size{1.0f, 1.0f, 1.0f};
};

// Upright along y.
struct CylinderDef {
    float radius = 0.5f;
    float height = 1.0f;
    int segments = 16;
};

struct SphereDef {
    float radius = 0.5f;
    int segments = 16;  // around y
    int rings = 12;     // pole to pole
};

// Upright along y; `height` is the full height, caps included (at least 2 * radius).
struct CapsuleDef {
    float radius = 0.5f;
    float height = 2.0f;
    int segments = 16;
    int rings = 6;  // per half-sphere cap
};

// Lies on the xz plane facing +y; uvs span the whole plane once.
struct PlaneDef {
    glm::vec2 size{10.0f, 10.0f};
    int subdivisions = 1;
};

// Lies on the xy plane facing +z.
struct QuadDef {
    glm::vec2 size{1.0f, 1.0f};
};

class Primitives {
public:
    // Each returns a fresh mesh with its bounds filled in.
    static MeshData box(const BoxDef& def = {});
    static MeshData cylinder(const CylinderDef& def = {});
    static MeshData sphere(const SphereDef& def = {});
    static MeshData capsule(const CapsuleDef& def = {});
    static MeshData plane(const PlaneDef& def = {});
    static MeshData quad(const QuadDef& def = {});
};

}  // namespace eng
