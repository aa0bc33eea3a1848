/*
 * Lays out the ground of a track segment as one mesh per theme and z range. The public functions
 * make a library name from the inputs that shape the mesh and give meshOnce a builder to run if
 * that name is absent. buildGround first lays the apron, then passes the same builder and palette
 * to the theme's function, which works from the road outwards and mirrors the sides with s = -1
 * and 1. Overlapping flat layers differ slightly in height so that they don't flicker against each
 * other.
 */
#include <string>

#include "content/art/track_art.h"

namespace content::track_art {
namespace {

constexpr float kLanes[3] = {-2.5f, 0.0f, 2.5f};
constexpr float kRoadHalf = 4.0f;
constexpr float kApron = 12.0f;  // road reaching under the previous segment, hidden until it goes

void streetGround(eng::MeshBuilder& b, const Palette& p, float z0, float z1) {
    addStrip(b, -kRoadHalf, kRoadHalf, z0, z1, 0.0f, p.road);
    // Dashes lie midway between lane centres. A dash is added only if all 3 units fit: from 0 to
    // 30 they start at 1, 7, 13, 19 and 25.
    for (float x : {-1.25f, 1.25f})
        for (float z = z0 + 1.0f; z + 3.0f <= z1; z += 6.0f) addBox(b, {x, 0.004f, z + 1.5f}, {0.14f, 0.01f, 3.0f}, p.roadMark);
    for (float s : {-1.0f, 1.0f}) {
        addStrip(b, s * 3.9f - 0.07f, s * 3.9f + 0.07f, z0, z1, 0.006f, p.roadMark);
        // The bounds are swapped for the left side to keep x0 below x1; their difference becomes a
        // scale, and a negative one would mirror the part.
        addLongBox(b, s > 0 ? 4.0f : -4.3f, s > 0 ? 4.3f : -4.0f, -0.1f, 0.12f, z0, z1, p.vergeEdge);
        addStrip(b, s > 0 ? 4.3f : -12.5f, s > 0 ? 12.5f : -4.3f, z0, z1, 0.02f, p.verge);
        // Thin joints across the pavement. Centre 8.4 and width 8.2 span exactly the verge, 4.3 to
        // 12.5.
        for (float z = z0; z < z1; z += 2.0f)
            addBox(b, {s * 8.4f, 0.021f, z + 1.0f}, {8.2f, 0.004f, 0.05f}, shade(p.verge, 0.88f));
        addStrip(b, s > 0 ? 12.5f : -40.0f, s > 0 ? 40.0f : -12.5f, z0, z1, 0.0f, p.far);
    }
}

void beachGround(eng::MeshBuilder& b, const Palette& p, float z0, float z1, bool pier) {
    // Each plank is 0.92 deep in a step of 1, leaving a gap of 0.08, and its top lies at y = 0.
    for (float z = z0; z < z1 - 0.01f; z += 1.0f) {
        const bool odd = static_cast<int>(z - z0) % 2 != 0;
        addBox(b, {0.0f, -0.06f, z + 0.5f}, {2.0f * kRoadHalf, 0.12f, 0.92f}, odd ? p.road : shade(p.road, 0.9f));
    }
    for (float s : {-1.0f, 1.0f}) {
        addLongBox(b, s * kRoadHalf - 0.15f, s * kRoadHalf + 0.15f, -0.3f, 0.02f, z0, z1, p.roadMark);
        if (pier) {
            // A wide deck over the water on posts, with a railing at its rim.
            for (float z = z0; z < z1 - 0.01f; z += 1.5f) {
                const float x0 = s > 0 ? kRoadHalf + 0.15f : -12.5f;
                const float x1 = s > 0 ? 12.5f : -kRoadHalf - 0.15f;
                addBox(b, {(x0 + x1) * 0.5f, -0.06f, z + 0.75f}, {x1 - x0, 0.12f, 1.4f}, shade(p.road, 1.08f));
            }
            // Support posts run from y = -2.4 up to the deck; the railing posts above them share
            // their x and z.
            for (float z = z0 + 2.0f; z < z1; z += 6.0f) {
                addCylinder(b, {s * 12.3f, -1.2f, z}, 0.18f, 2.4f, shade(p.road, 0.7f));
                addCylinder(b, {s * 12.3f, 0.5f, z}, 0.06f, 1.0f, p.trim);
            }
            addLongBox(b, s * 12.3f - 0.05f, s * 12.3f + 0.05f, 0.95f, 1.05f, z0, z1, p.trim);
            // Water stretches far to the side, so chunks of 10 halve the number of pieces.
            addStrip(b, s > 0 ? 12.5f : -120.0f, s > 0 ? 120.0f : -12.5f, z0, z1, -0.6f, p.far, 10.0f);
        } else {
            addStrip(b, s > 0 ? kRoadHalf + 0.15f : -14.0f, s > 0 ? 14.0f : -kRoadHalf - 0.15f, z0, z1, 0.0f, p.verge);
        }
    }
    // The open beach is not symmetrical: the shore steps down to the sea on the left, while sand
    // continues on the right.
    if (!pier) {
        addStrip(b, -15.0f, -14.0f, z0, z1, -0.02f, p.vergeEdge);
        addStrip(b, -15.6f, -15.0f, z0, z1, -0.3f, p.accent);
        addStrip(b, -120.0f, -15.0f, z0, z1, -0.32f, p.far, 10.0f);
        addStrip(b, 14.0f, 60.0f, z0, z1, 0.0f, p.vergeEdge);
    }
}

void farmGround(eng::MeshBuilder& b, const Palette& p, float z0, float z1) {
    addStrip(b, -kRoadHalf, kRoadHalf, z0, z1, 0.0f, p.road);
    // Two wheel ruts per lane, 0.55 either side of its centre: the right lane gets them at 1.95
    // and 3.05.
    for (float lane : kLanes)
        for (float x : {lane - 0.55f, lane + 0.55f}) addStrip(b, x - 0.16f, x + 0.16f, z0, z1, 0.004f, p.roadMark);
    for (float s : {-1.0f, 1.0f}) {
        addStrip(b, s > 0 ? kRoadHalf : -kRoadHalf - 0.6f, s > 0 ? kRoadHalf + 0.6f : -kRoadHalf, z0, z1, 0.01f, p.vergeEdge);
        addStrip(b, s > 0 ? kRoadHalf + 0.6f : -13.0f, s > 0 ? 13.0f : -kRoadHalf - 0.6f, z0, z1, 0.0f, p.verge);
        addStrip(b, s > 0 ? 13.0f : -60.0f, s > 0 ? 60.0f : -13.0f, z0, z1, -0.01f, p.far);
    }
}

void trainsGround(eng::MeshBuilder& b, const Palette& p, float z0, float z1) {
    addStrip(b, -4.2f, 4.2f, z0, z1, 0.0f, p.road);
    for (float lane : kLanes) {
        // Starting half a step in keeps the spacing even across a seam when the length is a
        // multiple of 1.2: in 30 units the last sleeper is at 29.4 and the next segment's first at
        // 30.6.
        for (float z = z0 + 0.6f; z < z1; z += 1.2f) addBox(b, {lane, 0.03f, z}, {2.3f, 0.06f, 0.26f}, p.trunk);
        for (float x : {lane - kRailOffset, lane + kRailOffset})
            addLongBox(b, x - 0.05f, x + 0.05f, 0.0f, kRailTop, z0, z1, p.roadMark);
    }
    for (float s : {-1.0f, 1.0f}) {
        addLongBox(b, s > 0 ? 4.2f : -4.5f, s > 0 ? 4.5f : -4.2f, -0.1f, 0.05f, z0, z1, p.trim);
        addStrip(b, s > 0 ? 4.5f : -4.9f, s > 0 ? 4.9f : -4.5f, z0, z1, 0.03f, p.vergeEdge);
        addStrip(b, s > 0 ? 4.9f : -13.0f, s > 0 ? 13.0f : -4.9f, z0, z1, 0.02f, p.verge);
        addStrip(b, s > 0 ? 13.0f : -60.0f, s > 0 ? 60.0f : -13.0f, z0, z1, 0.0f, p.far);
        // A further track beyond the platform on each side, without sleepers.
        for (float x : {s * 15.3f, s * 16.7f}) addLongBox(b, x - 0.05f, x + 0.05f, 0.0f, 0.13f, z0, z1, p.roadMark);
    }
}

eng::MeshData buildGround(Theme theme, float z0, float z1, bool pier) {
    const Palette& p = palette(theme);
    eng::MeshBuilder b;
    // Slightly below y = 0 so that it does not fight with the road it overlaps.
    addStrip(b, -kRoadHalf, kRoadHalf, z0 - kApron, z0, -0.02f, p.road);
    switch (theme) {
        case Theme::Street: streetGround(b, p, z0, z1); break;
        case Theme::Beach: beachGround(b, p, z0, z1, pier); break;
        case Theme::Farm: farmGround(b, p, z0, z1); break;
        case Theme::Trains: trainsGround(b, p, z0, z1); break;
    }
    return b.build();
}

}  // namespace

eng::MeshId groundMesh(Theme theme, int z0, int z1) {
    // The extents are part of the name because they are baked into the vertices; without them, a
    // segment of another length would get the first one's mesh.
    const std::string name =
        std::string("track/") + themeName(theme) + "/ground_" + std::to_string(z0) + "_" + std::to_string(z1);
    return meshOnce(name, [&] { return buildGround(theme, static_cast<float>(z0), static_cast<float>(z1), false); });
}

eng::MeshId beachPierGroundMesh(int z0, int z1) {
    // A separate prefix keeps the pier from sharing an id with the sandy beach of the same
    // extents.
    const std::string name = "track/beach/pier_" + std::to_string(z0) + "_" + std::to_string(z1);
    return meshOnce(name, [&] { return buildGround(Theme::Beach, static_cast<float>(z0), static_cast<float>(z1), true); });
}

}  // namespace content::track_art
