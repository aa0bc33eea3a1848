/*
 * Builds the shared drawing kit of the track art: theme colours, a repeatable number sequence and
 * helpers that append coloured primitives to a mesh builder. The shape helpers reuse primitives of
 * unit size, created on first use and kept for the program's life, and give them their real size
 * through the part's scale. Art functions fetch a palette, call the helpers in turn on one
 * builder, then build the mesh. The helpers keep no record of what was added, so overlaps and
 * layering are up to the caller.
 */
#include "content/art/track_art.h"

#include <algorithm>

#include "platform/render/primitives.h"

namespace content::track_art {
namespace {

// With every side 1, a part's scale is directly its size in world units. Changing this size would
// resize everything made with addBox and addLongBox.
const eng::MeshData& unitBox() {
    static const eng::MeshData m = eng::Primitives::box({.size = {1.0f, 1.0f, 1.0f}});
    return m;
}
// The diameter is 1, not the radius, which is why addCylinder and addSphere double the radii they
// are given.
const eng::MeshData& unitCylinder() {
    static const eng::MeshData m = eng::Primitives::cylinder({.radius = 0.5f, .height = 1.0f, .segments = 12});
    return m;
}
const eng::MeshData& unitSphere() {
    static const eng::MeshData m = eng::Primitives::sphere({.radius = 0.5f, .segments = 12, .rings = 8});
    return m;
}

constexpr glm::vec4 rgb(float r, float g, float b) { return {r, g, b, 1.0f}; }

// Indexed by the numeric value of Theme, as is kThemeNames, so both must keep the enum's order.
const Palette kPalettes[4] = {
    // Street: asphalt, white marks, pale pavement, plastered houses.
    {.road = rgb(0.24f, 0.25f, 0.28f),
     .roadMark = rgb(0.95f, 0.95f, 0.9f),
     .verge = rgb(0.72f, 0.70f, 0.66f),
     .vergeEdge = rgb(0.52f, 0.52f, 0.54f),
     .far = rgb(0.60f, 0.60f, 0.58f),
     .wall = {rgb(0.85f, 0.55f, 0.42f), rgb(0.93f, 0.87f, 0.70f), rgb(0.55f, 0.66f, 0.78f), rgb(0.62f, 0.80f, 0.68f)},
     .trim = rgb(0.96f, 0.96f, 0.94f),
     .trunk = rgb(0.42f, 0.30f, 0.20f),
     .foliage = rgb(0.30f, 0.58f, 0.28f),
     .accent = rgb(0.90f, 0.25f, 0.22f)},
    // Beach: planked boardwalk, warm sand, sea, bright huts.
    {.road = rgb(0.62f, 0.46f, 0.30f),
     .roadMark = rgb(0.50f, 0.36f, 0.22f),
     .verge = rgb(0.95f, 0.86f, 0.62f),
     .vergeEdge = rgb(0.88f, 0.78f, 0.55f),
     .far = rgb(0.18f, 0.55f, 0.78f),
     .wall = {rgb(0.95f, 0.45f, 0.45f), rgb(0.35f, 0.75f, 0.85f), rgb(0.98f, 0.82f, 0.30f), rgb(0.55f, 0.85f, 0.55f)},
     .trim = rgb(1.0f, 1.0f, 1.0f),
     .trunk = rgb(0.60f, 0.45f, 0.28f),
     .foliage = rgb(0.25f, 0.70f, 0.35f),
     .accent = rgb(0.95f, 0.95f, 0.98f)},
    // Farm: dirt track, grass, red barns, golden hay.
    {.road = rgb(0.56f, 0.42f, 0.28f),
     .roadMark = rgb(0.45f, 0.33f, 0.21f),
     .verge = rgb(0.42f, 0.66f, 0.30f),
     .vergeEdge = rgb(0.36f, 0.58f, 0.26f),
     .far = rgb(0.50f, 0.72f, 0.34f),
     .wall = {rgb(0.72f, 0.18f, 0.15f), rgb(0.85f, 0.80f, 0.68f), rgb(0.62f, 0.45f, 0.30f), rgb(0.80f, 0.70f, 0.35f)},
     .trim = rgb(0.97f, 0.95f, 0.90f),
     .trunk = rgb(0.40f, 0.28f, 0.17f),
     .foliage = rgb(0.22f, 0.50f, 0.20f),
     .accent = rgb(0.93f, 0.78f, 0.32f)},
    // Trains: ballast and rails, concrete platforms, painted wagons.
    {.road = rgb(0.46f, 0.43f, 0.40f),
     .roadMark = rgb(0.66f, 0.67f, 0.70f),
     .verge = rgb(0.68f, 0.68f, 0.66f),
     .vergeEdge = rgb(0.95f, 0.80f, 0.15f),
     .far = rgb(0.40f, 0.38f, 0.35f),
     .wall = {rgb(0.20f, 0.45f, 0.70f), rgb(0.80f, 0.30f, 0.20f), rgb(0.25f, 0.55f, 0.35f), rgb(0.85f, 0.85f, 0.80f)},
     .trim = rgb(0.30f, 0.30f, 0.32f),
     .trunk = rgb(0.38f, 0.26f, 0.16f),
     .foliage = rgb(0.35f, 0.52f, 0.28f),
     .accent = rgb(0.95f, 0.80f, 0.15f)},
};

const char* const kThemeNames[4] = {"street", "beach", "farm", "trains"};

}  // namespace

// The mask keeps the index within the four entries: a value of 5 would read entry 1.
const Palette& palette(Theme theme) { return kPalettes[static_cast<int>(theme) & 3]; }
const char* themeName(Theme theme) { return kThemeNames[static_cast<int>(theme) & 3]; }

// A xorshift step: each call changes the state, so the order of calls decides a layout. The top 24
// bits are divided by 2^24, which a float holds exactly, so the largest result stays below 1.
float Scatter::next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state >> 8) / 16777216.0f;
}

// Factors above 1 brighten, capped per channel: 0.95 at 1.1 gives 1.0, not 1.045. Alpha is kept.
glm::vec4 shade(glm::vec4 colour, float factor) {
    return {std::min(colour.r * factor, 1.0f), std::min(colour.g * factor, 1.0f), std::min(colour.b * factor, 1.0f),
            colour.a};
}

void addBox(eng::MeshBuilder& b, glm::vec3 centre, glm::vec3 size, glm::vec4 colour, glm::vec3 rotation) {
    b.add(unitBox(), eng::PartTransform{.position = centre, .rotationDegrees = rotation, .scale = size}, colour);
}

void addCylinder(eng::MeshBuilder& b, glm::vec3 centre, float radius, float height, glm::vec4 colour,
                 glm::vec3 rotation) {
    b.add(unitCylinder(),
          eng::PartTransform{.position = centre, .rotationDegrees = rotation, .scale = {radius * 2.0f, height, radius * 2.0f}},
          colour);
}

void addSphere(eng::MeshBuilder& b, glm::vec3 centre, glm::vec3 radii, glm::vec4 colour) {
    b.add(unitSphere(), eng::PartTransform{.position = centre, .scale = radii * 2.0f}, colour);
}

void addStrip(eng::MeshBuilder& b, float x0, float x1, float z0, float z1, float y, glm::vec4 colour, float chunk) {
    static const eng::MeshData tile = eng::Primitives::plane({.size = {1.0f, 1.0f}, .subdivisions = 1});
    // The last piece is shortened to end at z1: 0 to 12 in chunks of 5 gives 0-5, 5-10 and 10-12.
    // The small tolerance prevents a sliver from rounding. An empty range adds nothing, and chunk
    // must be positive for the loop to advance.
    for (float z = z0; z < z1 - 1e-3f; z += chunk) {
        const float e = std::min(z + chunk, z1);
        b.add(tile, eng::PartTransform{.position = {(x0 + x1) * 0.5f, y, (z + e) * 0.5f}, .scale = {x1 - x0, 1.0f, e - z}},
              colour);
    }
}

// Cuts at the same z values as addStrip for equal z0, z1 and chunk, so kerbs and the surfaces
// beside them bend together.
void addLongBox(eng::MeshBuilder& b, float x0, float x1, float y0, float y1, float z0, float z1, glm::vec4 colour,
                float chunk) {
    for (float z = z0; z < z1 - 1e-3f; z += chunk) {
        const float e = std::min(z + chunk, z1);
        addBox(b, {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f, (z + e) * 0.5f}, {x1 - x0, y1 - y0, e - z}, colour);
    }
}

}  // namespace content::track_art
