// The rounder shapes the pickups, breakables, vehicles and creatures are made of, on top of the
// engine's primitives: surfaces of revolution (pots, barrels, nozzles), rings and arcs (rims,
// hoops, the magnet's horseshoe), extruded outlines (fins), curved shell pieces (shards and
// staves), and `Sculpt`, which merges them into one flat-coloured mesh. Every shape has unit
// normals and triangles wound counter-clockwise seen from outside, as the culled renderer needs.
#pragma once
#include <functional>
#include <span>

#include <glm/glm.hpp>

#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_data.h"

namespace content::art {

constexpr glm::vec4 rgb(float r, float g, float b) { return {r, g, b, 1.0f}; }
// `colour` scaled towards black (< 1) or white (> 1), alpha kept.
glm::vec4 tint(glm::vec4 colour, float factor);

// A surface turned about y from `profile` (x = radius, y = height), listed bottom to top.
// Neighbouring bands share smooth normals unless they meet at more than 50 degrees, so a repeated
// point or a sharp step gives a crisp edge. Ends with a radius above zero are closed with flat
// caps when asked.
eng::MeshData lathe(std::span<const glm::vec2> profile, int segments = 24, bool capBottom = true, bool capTop = true);

// A ring of tube radius `minor` round a circle of radius `major` in the xz plane, centred on the
// origin. A partial ring runs `arcDegrees` from +x towards +z and gets flat end caps.
eng::MeshData torus(float major, float minor, float arcDegrees = 360.0f, int segments = 28, int sides = 10);

// A convex outline in the xy plane (any winding) pushed out to `depth` along z, centred on z = 0.
eng::MeshData prism(std::span<const glm::vec2> outline, float depth);

// A piece of the wall of a lathe shape: the part of `profile` (as for `lathe`) between angles
// a0 and a1 (degrees about y, 0 on +z, growing towards +x) and, at each angle, between profile
// fractions low(u) and high(u) (u = 0 at a0, 1 at a1; fractions of the profile's length, so
// wavy functions give broken edges). `thickness` is taken inwards. The result is centred on its
// own middle; `centreOut` receives where that middle sat in the whole shape.
// Vertex colours: `paint` of each outer point (radius, height); the inner face and the broken
// edges get it darkened by `innerShade` and `edgeShade`, so add the piece with a white tint.
struct ShellCut {
    float a0 = 0.0f, a1 = 90.0f;
    std::function<float(float)> low = [](float) { return 0.0f; };
    std::function<float(float)> high = [](float) { return 1.0f; };
    std::function<glm::vec4(glm::vec2)> paint = [](glm::vec2) { return glm::vec4(1.0f); };
    float innerShade = 0.6f;
    float edgeShade = 0.8f;
    int columns = 8;
    int rows = 8;
};
eng::MeshData shellPiece(std::span<const glm::vec2> profile, const ShellCut& cut, float thickness,
                         glm::vec3* centreOut = nullptr);

// A box of `size` with every edge rounded by `round` (clamped to half the smallest side).
eng::MeshData roundedBox(glm::vec3 size, float round);

// Moves a mesh so its bounds' centre is the origin; returns the centre it had.
glm::vec3 recentre(eng::MeshData& mesh);

// Merges shapes, each placed and flat-coloured. Rotations are degrees, x then y then z, as in
// eng::PartTransform; shapes are centred on `centre` unless said otherwise.
class Sculpt {
public:
    Sculpt& add(const eng::MeshData& mesh, const glm::mat4& transform, glm::vec4 colour);
    Sculpt& add(const eng::MeshData& mesh, const eng::PartTransform& transform, glm::vec4 colour);

    void box(glm::vec3 centre, glm::vec3 size, glm::vec4 colour, glm::vec3 rotation = glm::vec3(0.0f));
    // A box with its edges rounded by `round` (at most half the smallest side).
    void roundBox(glm::vec3 centre, glm::vec3 size, float round, glm::vec4 colour, glm::vec3 rotation = glm::vec3(0.0f));
    // Upright before `rotation`.
    void cylinder(glm::vec3 centre, float radius, float height, glm::vec4 colour, glm::vec3 rotation = glm::vec3(0.0f));
    void sphere(glm::vec3 centre, glm::vec3 radii, glm::vec4 colour, glm::vec3 rotation = glm::vec3(0.0f));
    // Upright before `rotation`; `height` includes the round ends.
    void capsule(glm::vec3 centre, float radius, float height, glm::vec4 colour, glm::vec3 rotation = glm::vec3(0.0f));
    // Upright frustum: `bottom` radius at the lower end, `top` at the upper (0 for a cone).
    void cone(glm::vec3 centre, float bottom, float top, float height, glm::vec4 colour,
              glm::vec3 rotation = glm::vec3(0.0f));
    // A flat ring lying in the xz plane before `rotation` (see `torus`).
    void ring(glm::vec3 centre, float major, float minor, glm::vec4 colour, glm::vec3 rotation = glm::vec3(0.0f),
              float arcDegrees = 360.0f);
    // A capsule of radius `radius` whose round ends sit on a and b.
    void tube(glm::vec3 a, glm::vec3 b, float radius, glm::vec4 colour);
    // A flat-ended cylinder from a to b.
    void rod(glm::vec3 a, glm::vec3 b, float radius, glm::vec4 colour);
    void lathe(std::span<const glm::vec2> profile, glm::vec3 base, glm::vec4 colour, glm::vec3 rotation = glm::vec3(0.0f),
               int segments = 24);

    std::size_t vertexCount() const { return builder_.vertexCount(); }
    // The merged mesh with its bounds; leaves the sculpt empty.
    eng::MeshData build() { return builder_.build(); }

private:
    eng::MeshBuilder builder_;
};

// Placement that maps the unit y axis of a shape onto the segment from a to b (length |b - a|
// along y, centred between them); x and z keep their scale.
glm::mat4 along(glm::vec3 a, glm::vec3 b);

}  // namespace content::art
