// Meshes of the track, made from primitives with flat colours: the themed ground of each segment
// family, the roadside scenery and props of each theme, and the look of every obstacle kind.
// Each mesh is registered once by name in the render system's mesh library and its id reused;
// a cleared library gets it again on the next request. Main thread only.
#pragma once
#include <cstdint>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_library.h"

namespace content::track_art {

enum class Theme { Street = 0, Beach = 1, Farm = 2, Trains = 3 };

// The trains theme's rails: a pair under each lane, kRailOffset either side of its centre, their
// tops kRailTop above the road (what train wheels stand on).
inline constexpr float kRailOffset = 0.72f;
inline constexpr float kRailTop = 0.13f;

// Flat colours of one theme.
struct Palette {
    glm::vec4 road;
    glm::vec4 roadMark;
    glm::vec4 verge;
    glm::vec4 vergeEdge;
    glm::vec4 far;  // the ground beyond the verge (grass, sand, water)
    glm::vec4 wall[4];
    glm::vec4 trim;
    glm::vec4 trunk;
    glm::vec4 foliage;
    glm::vec4 accent;
};
const Palette& palette(Theme theme);
const char* themeName(Theme theme);

// The ground of a segment from local z = z0 to z1: the road over the three lanes (top at y = 0),
// verges and the far ground. Visual only; the segment adds its own collider.
eng::MeshId groundMesh(Theme theme, int z0, int z1);
// The beach's long pier: a wide deck on posts over the water instead of sand.
eng::MeshId beachPierGroundMesh(int z0, int z1);
// Roadside buildings and plants of one segment layout (`variant` picks it) from z0 to z1. Leaves
// the strips |x| in [9, 12] free where the segment's side obstacle slots stand.
eng::MeshId sceneryMesh(Theme theme, int variant, int z0, int z1);
// A small verge prop of the theme (0..3), for the random prop sets of a segment.
eng::MeshId propMesh(Theme theme, int kind);
// An overhead welcome arch for the opening stretch (no part below y = 5.5 within the lanes).
eng::MeshId archMesh(Theme theme);
// The look of obstacle template `number` (1..37); 0 for an unknown number.
eng::MeshId obstacleMesh(int number);

// Builder helpers shared by the art files.
// Registers `make()` under `name` unless the library has it; returns the id either way.
template <class Make>
eng::MeshId meshOnce(std::string_view name, Make&& make);

void addBox(eng::MeshBuilder& b, glm::vec3 centre, glm::vec3 size, glm::vec4 colour, glm::vec3 rotation = {});
// Upright cylinder (before `rotation`) centred on `centre`.
void addCylinder(eng::MeshBuilder& b, glm::vec3 centre, float radius, float height, glm::vec4 colour,
                 glm::vec3 rotation = {});
// Ellipsoid with the given radii.
void addSphere(eng::MeshBuilder& b, glm::vec3 centre, glm::vec3 radii, glm::vec4 colour);
// A flat surface at height y over x0..x1, z0..z1, cut every `chunk` units along z so the world
// bend curves it smoothly.
void addStrip(eng::MeshBuilder& b, float x0, float x1, float z0, float z1, float y, glm::vec4 colour,
              float chunk = 5.0f);
// The same cut up as boxes (for raised kerbs, rails and platforms).
void addLongBox(eng::MeshBuilder& b, float x0, float x1, float y0, float y1, float z0, float z1, glm::vec4 colour,
                float chunk = 5.0f);

// A small deterministic sequence for laying out scenery, apart from the game's random numbers
// so building art never shifts a seeded run.
class Scatter {
public:
    explicit Scatter(uint32_t seed) : state(seed * 2654435761u + 1013904223u) {}
    // Uniform in [0, 1).
    float next();
    float range(float lo, float hi) { return lo + (hi - lo) * next(); }
    int pick(int count) { return count > 0 ? static_cast<int>(next() * static_cast<float>(count)) % count : 0; }

private:
    uint32_t state;
};

glm::vec4 shade(glm::vec4 colour, float factor);

}  // namespace content::track_art

#include "platform/render/render_system.h"

namespace content::track_art {

template <class Make>
eng::MeshId meshOnce(std::string_view name, Make&& make) {
    eng::MeshLibrary& lib = eng::RenderSystem::meshes();
    if (lib.contains(name)) return lib.find(name);
    return lib.add(name, make());
}

}  // namespace content::track_art
