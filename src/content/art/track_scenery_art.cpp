/*
 * Builds the meshes that dress the track: long stretches of scenery, small props and an overhead
 * arch. The public functions make a name from their arguments and hand it to meshOnce with a
 * lambda, which runs a builder that fills one MeshBuilder and returns the finished MeshData. For
 * scenery, one seeded Scatter goes by reference through the theme's side function, first for the
 * left side and then for the right, so each draw depends on the draws before it. The track's
 * middle is x = 0, lengths run along z, and side is -1 or +1 to mirror x.
 */
#include <algorithm>
#include <string>

#include "content/art/track_art.h"

namespace content::track_art {
namespace {

// Scenery keeps |x| in [9, 12] clear for the side obstacle slots and the lanes' verges below 9
// for small props; buildings and big plants stand from |x| = 13 outwards.
constexpr float kFarStart = 13.0f;

// base is the point on the ground under the trunk, and size scales the whole tree. The trunk
// reaches from 0 to 2.2 * size, and the main crown starts at about 1.4 * size, so the two overlap
// and no gap shows between them.
void tree(eng::MeshBuilder& b, const Palette& p, glm::vec3 base, float size) {
    addCylinder(b, base + glm::vec3(0.0f, 1.1f * size, 0.0f), 0.16f * size, 2.2f * size, p.trunk);
    addSphere(b, base + glm::vec3(0.0f, 2.9f * size, 0.0f), glm::vec3(1.3f, 1.5f, 1.3f) * size, p.foliage);
    // The height is already multiplied by size, so the second factor has 1 in y to avoid scaling
    // it twice. With size 0.8 the offset is (0.4, 1.92, 0.24).
    addSphere(b, base + glm::vec3(0.5f, 2.4f * size, 0.3f) * glm::vec3(size, 1.0f, size), glm::vec3(0.9f) * size,
              shade(p.foliage, 1.12f));
}

// Stacks five thin cylinders, each moved sideways by a quarter of lean, so the trunk slants
// towards +x for a positive lean and towards -x for a negative one.
void palm(eng::MeshBuilder& b, const Palette& p, glm::vec3 base, float lean) {
    for (int i = 0; i < 5; ++i) {
        const float t = static_cast<float>(i);
        // Segments are 1.1 apart but 1.15 tall, so neighbours overlap a little and the slanted
        // trunk has no cracks. The radius shrinks from 0.2 to 0.12, and the tilt follows the
        // slant: a lean of 0.6 turns each piece by -4.8 degrees.
        addCylinder(b, base + glm::vec3(lean * t * 0.25f, 0.6f + t * 1.1f, 0.0f), 0.2f - t * 0.02f, 1.15f,
                    i % 2 ? p.trunk : shade(p.trunk, 0.85f), {0.0f, 0.0f, -lean * 8.0f});
    }
    // The crown continues the trunk's slant by one more step: the last segment sits at lean * 1.0
    // and this point at lean * 1.25. Change it together with the segment count or spacing.
    const glm::vec3 top = base + glm::vec3(lean * 1.25f, 5.8f, 0.0f);
    // Each leaf box is centred on the crown, so it reaches 1.6 out on both sides of it.
    for (int i = 0; i < 6; ++i)
        addBox(b, top + glm::vec3(0.0f, -0.1f, 0.0f), {3.2f, 0.08f, 0.7f}, p.foliage,
               {0.0f, static_cast<float>(i) * 60.0f, -18.0f});
    addSphere(b, top, glm::vec3(0.35f), shade(p.trunk, 0.7f));
}

// Subtracting side times an offset moves a part from the wall towards the track on either side.
// The glass is pushed out further than the frame, so it is not buried in it; at faceX = 13 on the
// right, the frame's front is at 12.93 and the glass's at 12.90.
void window(eng::MeshBuilder& b, float side, float faceX, float y, float z, glm::vec4 glass, glm::vec4 frame) {
    addBox(b, {faceX - side * 0.03f, y, z}, {0.08f, 1.35f, 1.15f}, frame);
    addBox(b, {faceX - side * 0.07f, y, z}, {0.06f, 1.1f, 0.9f}, glass);
}

// Houses along one side of the street, with windows, shop awnings and roof trims.
void streetSide(eng::MeshBuilder& b, const Palette& p, Scatter& s, float side, float z0, float z1) {
    const glm::vec4 glass{0.25f, 0.35f, 0.50f, 1.0f};
    // Each pass places one house and moves z on by its plot width. The width is cut to what is
    // left, so no plot runs past z1, and the loop stops once 3 or less remains, so the last house
    // is never a sliver.
    for (float z = z0; z < z1 - 3.0f;) {
        const float w = std::min(s.range(8.0f, 14.0f), z1 - z);
        const float depth = s.range(6.0f, 10.0f);
        const float h = s.range(7.0f, 18.0f);
        const glm::vec4 wall = p.wall[s.pick(4)];
        const float face = side * kFarStart;
        // Half the depth is added to the centre, so the front wall stays at |x| = 13 whatever
        // depth was drawn. The body is 0.6 narrower than its plot, which leaves a gap between
        // neighbours.
        addBox(b, {side * (kFarStart + depth * 0.5f), h * 0.5f, z + w * 0.5f}, {depth, h, w - 0.6f}, wall);
        // The roof slab rests on the walls, from h to h + 0.4, and sticks out 0.2 beyond them all
        // round.
        addBox(b, {side * (kFarStart + depth * 0.5f), h + 0.2f, z + w * 0.5f}, {depth + 0.4f, 0.4f, w - 0.2f}, p.trim);
        // The second draw happens only when the first is 0.5 or more, so the colour choice also
        // decides how many draws the house uses up. The tilt is multiplied by side to mirror the
        // awning.
        addBox(b, {face - side * 0.6f, 3.2f, z + w * 0.5f}, {1.2f, 0.15f, w - 1.6f}, s.next() < 0.5f ? p.accent : p.wall[s.pick(4)],
               {0.0f, 0.0f, side * -12.0f});
        addBox(b, {face - side * 0.04f, 1.2f, z + w * 0.5f}, {0.08f, 2.2f, 1.6f}, shade(wall, 0.5f));
        // Rows start at 5, above the awning, and stop 1.2 below the roof so a window 1.35 tall
        // keeps clear of it. A house 12 high gets rows at 5 and 8; one 18 high gets 5, 8, 11 and
        // 14.
        for (float y = 5.0f; y < h - 1.2f; y += 3.0f)
            for (float wz = z + 1.6f; wz < z + w - 1.4f; wz += 2.4f) window(b, side, face, y, wz, glass, p.trim);
        z += w;
    }
    for (float z = z0 + 5.0f; z < z1; z += 20.0f) {
        addCylinder(b, {side * 8.6f, 2.6f, z}, 0.09f, 5.2f, p.vergeEdge);
        addBox(b, {side * 8.0f, 5.15f, z}, {1.3f, 0.12f, 0.12f}, p.vergeEdge);
        addBox(b, {side * 7.45f, 5.0f, z}, {0.45f, 0.2f, 0.3f}, {1.0f, 0.95f, 0.7f, 1.0f});
    }
    // The tree starts at 0.6 because that is the top of its planter box.
    for (float z = z0 + 15.0f; z < z1; z += 30.0f) {
        addBox(b, {side * 6.8f, 0.3f, z}, {1.4f, 0.6f, 1.4f}, shade(p.vergeEdge, 0.9f));
        tree(b, p, {side * 6.8f, 0.6f, z}, 0.8f);
    }
}

// Sand, sea and beach huts: the sea lies on the left, huts and palms on the right.
void beachSide(eng::MeshBuilder& b, const Palette& p, Scatter& s, float side, float z0, float z1) {
    // The left side is finished inside this branch and returns, so the code below can write its x
    // values as plain positives without using side.
    if (side < 0) {
        for (float z = z0 + 4.0f; z < z1; z += s.range(10.0f, 18.0f)) {
            const glm::vec3 at{-s.range(5.6f, 7.4f), 0.0f, z};
            addCylinder(b, at + glm::vec3(0.0f, 1.2f, 0.0f), 0.05f, 2.4f, p.trim);
            addCylinder(b, at + glm::vec3(0.0f, 2.4f, 0.0f), 1.3f, 0.12f, p.wall[s.pick(4)]);
            addSphere(b, at + glm::vec3(0.0f, 2.5f, 0.0f), {0.9f, 0.25f, 0.9f}, p.trim);
            addBox(b, at + glm::vec3(0.9f, 0.02f, 0.6f), {0.9f, 0.03f, 1.8f}, p.wall[s.pick(4)]);
        }
        // The centre lies 0.2 below zero with a radius of 0.35, so just the top 0.15 of each ball
        // rises above y = 0.
        for (float z = z0 + 8.0f; z < z1; z += s.range(14.0f, 24.0f))
            addSphere(b, {-s.range(20.0f, 40.0f), -0.2f, z}, glm::vec3(0.35f), s.next() < 0.5f ? p.accent : p.wall[0]);
        // One draw decides whether this stretch has a boat at all, about six times in ten.
        if (s.next() < 0.6f) {
            const float z = s.range(z0, z1);
            addBox(b, {-45.0f, 0.2f, z}, {3.0f, 1.0f, 8.0f}, p.trim);
            addCylinder(b, {-45.0f, 3.5f, z}, 0.08f, 6.0f, p.trunk);
            addBox(b, {-45.0f, 3.8f, z + 1.3f}, {0.05f, 4.0f, 2.4f}, p.wall[2]);
        }
        return;
    }
    for (float z = z0; z < z1 - 4.0f;) {
        const float w = std::min(s.range(5.0f, 7.5f), z1 - z);
        const glm::vec4 wall = p.wall[s.pick(4)];
        // The random setback is added outwards only. A hut is 4 deep, so its front wall is at x -
        // 2, never nearer to the track than 13.5.
        const float x = kFarStart + 2.5f + s.range(0.0f, 4.0f);
        addBox(b, {x, 1.6f, z + w * 0.5f}, {4.0f, 3.2f, w - 1.2f}, wall);
        // A square bar turned 45 degrees gives the ridged roof. Its half diagonal is about 2.26,
        // against a half depth of 2 for the hut, so the eaves overhang by about 0.26 and the ridge
        // is near 5.8.
        addBox(b, {x, 3.55f, z + w * 0.5f}, {3.2f, 3.2f, w - 0.8f}, p.trim, {0.0f, 0.0f, 45.0f});
        addBox(b, {x - 2.02f, 1.1f, z + w * 0.5f}, {0.06f, 2.0f, 1.1f}, shade(wall, 0.55f));
        for (int stripe = 0; stripe < 3; ++stripe)
            addBox(b, {x - 2.03f, 0.5f + static_cast<float>(stripe) * 1.0f, z + w * 0.5f + 1.4f}, {0.04f, 0.35f, 0.9f}, p.trim);
        z += w + s.range(2.0f, 8.0f);
    }
    for (float z = z0 + 3.0f; z < z1; z += s.range(7.0f, 12.0f)) palm(b, p, {s.range(5.8f, 8.0f), 0.0f, z}, s.range(-0.6f, 0.6f));
}

// base is the foot of the front wall, not the centre of the barn. The body grows away from the
// track by side * depth / 2, while the door parts take -side offsets to stand out towards the
// track.
void barn(eng::MeshBuilder& b, const Palette& p, glm::vec3 base, float w, float side) {
    const float depth = 9.0f;
    const float h = 5.5f;
    addBox(b, base + glm::vec3(side * depth * 0.5f, h * 0.5f, 0.0f), {depth, h, w}, p.wall[0]);
    // The factor 0.74 sizes the turned square so that its diagonal, 6.66 * 1.414 = 9.42, just
    // covers the depth of 9. Keep the two in step or the roof will fall short of the walls.
    addBox(b, base + glm::vec3(side * depth * 0.5f, h + 1.1f, 0.0f), {depth * 0.74f, depth * 0.74f, w + 0.4f},
           shade(p.wall[2], 0.8f), {0.0f, 0.0f, 45.0f});
    // Frame, door and cross bars are layered outwards, with front faces 0.07, 0.09 and 0.105 from
    // the wall, so none hides the next. A bar 4.2 long at 45 degrees spans about 2.97 each way,
    // which fits the door of 3.0 by 3.2.
    addBox(b, base + glm::vec3(-side * 0.03f, 1.8f, 0.0f), {0.08f, 3.6f, 3.4f}, p.trim);
    addBox(b, base + glm::vec3(-side * 0.06f, 1.8f, 0.0f), {0.06f, 3.2f, 3.0f}, shade(p.wall[0], 0.75f));
    addBox(b, base + glm::vec3(-side * 0.08f, 1.8f, 0.0f), {0.05f, 0.18f, 4.2f}, p.trim, {45.0f, 0.0f, 0.0f});
    addBox(b, base + glm::vec3(-side * 0.08f, 1.8f, 0.0f), {0.05f, 0.18f, 4.2f}, p.trim, {-45.0f, 0.0f, 0.0f});
}

void fence(eng::MeshBuilder& b, const Palette& p, float x, float z0, float z1) {
    // The test includes z1, so a length that is a multiple of 3 gets a post at both ends.
    for (float z = z0; z <= z1; z += 3.0f) addBox(b, {x, 0.6f, z}, {0.14f, 1.2f, 0.14f}, p.trim);
    for (float y : {0.5f, 1.0f}) addLongBox(b, x - 0.04f, x + 0.04f, y - 0.06f, y + 0.06f, z0, z1, p.trim, 6.0f);
}

// Fences, barns, silos, hay and crop rows.
void farmSide(eng::MeshBuilder& b, const Palette& p, Scatter& s, float side, float z0, float z1) {
    fence(b, p, side * 12.6f, z0, z1);
    for (float z = z0 + 2.0f; z < z1; z += s.range(6.0f, 14.0f)) {
        if (s.next() < 0.5f) {
            // Turned 90 degrees about z, the cylinder lies on its side; its radius equals its
            // height above the ground, so it rests on it.
            addCylinder(b, {side * s.range(5.5f, 8.0f), 0.55f, z}, 0.55f, 1.4f, p.accent, {0.0f, 0.0f, 90.0f});
        } else {
            tree(b, p, {side * s.range(6.0f, 8.2f), 0.0f, z}, s.range(0.8f, 1.1f));
        }
    }
    // One draw picks what fills the next piece: a barn below 0.45, a silo below 0.7, else crop
    // rows. Every branch must move z forward or the loop would not end. More than 6 always remains
    // here, which is enough for the silo, whose far edge is at z + 5.
    for (float z = z0; z < z1 - 6.0f;) {
        const float pickBuilding = s.next();
        if (pickBuilding < 0.45f) {
            const float w = std::min(s.range(9.0f, 13.0f), z1 - z);
            barn(b, p, {side * (kFarStart + 3.0f), 0.0f, z + w * 0.5f}, w - 1.0f, side);
            z += w + 2.0f;
        } else if (pickBuilding < 0.7f) {
            const glm::vec3 at{side * (kFarStart + 5.0f), 0.0f, z + 3.0f};
            addCylinder(b, at + glm::vec3(0.0f, 4.5f, 0.0f), 2.0f, 9.0f, p.wall[1]);
            addSphere(b, at + glm::vec3(0.0f, 9.0f, 0.0f), {2.0f, 1.2f, 2.0f}, shade(p.wall[2], 0.9f));
            z += 7.0f;
        } else {
            const float len = std::min(s.range(10.0f, 16.0f), z1 - z);
            // Rows stand 1.6 apart from |x| = 14 to 20.4. The half width of 0.35 is added after
            // multiplying by side, so the smaller x comes first on both sides.
            for (int row = 0; row < 5; ++row)
                addLongBox(b, side * (kFarStart + 1.0f + row * 1.6f) - 0.35f, side * (kFarStart + 1.0f + row * 1.6f) + 0.35f,
                           0.0f, 0.5f, z, z + len, row % 2 ? p.foliage : shade(p.foliage, 1.2f), 4.0f);
            z += len + 1.0f;
        }
    }
}

// base is on the ground under the wagon's middle. Windows start 1.2 from one end and stop before
// 1.0 from the other, so longer wagons get more: a len of 11 gives five on each flank. The wheels
// stay 1.5 from the ends.
void wagon(eng::MeshBuilder& b, const Palette& p, glm::vec3 base, float len, glm::vec4 colour) {
    addBox(b, base + glm::vec3(0.0f, 1.9f, 0.0f), {2.8f, 2.6f, len}, colour);
    addBox(b, base + glm::vec3(0.0f, 3.3f, 0.0f), {2.6f, 0.25f, len - 0.3f}, p.trim);
    for (float z = -len * 0.5f + 1.2f; z < len * 0.5f - 1.0f; z += 1.8f)
        for (float sx : {-1.0f, 1.0f}) addBox(b, base + glm::vec3(sx * 1.41f, 2.3f, z), {0.04f, 0.8f, 1.2f}, {0.85f, 0.92f, 1.0f, 1.0f});
    for (float z : {-len * 0.5f + 1.5f, len * 0.5f - 1.5f})
        for (float sx : {-0.7f, 0.7f}) addCylinder(b, base + glm::vec3(sx, 0.4f, z), 0.4f, 0.2f, p.trim, {0.0f, 0.0f, 90.0f});
}

// Platform canopies, signals, catenary masts and wagons parked on the siding.
void trainsSide(eng::MeshBuilder& b, const Palette& p, Scatter& s, float side, float z0, float z1) {
    // The posts end at 4.5, where the underside of the canopy begins.
    for (float z = z0 + 6.0f; z < z1; z += 12.0f) addCylinder(b, {side * 12.6f, 2.25f, z}, 0.15f, 4.5f, p.trim);
    addLongBox(b, side * 6.5f, side * 13.2f, 4.5f, 4.75f, z0 + 4.0f, z1 - 2.0f, shade(p.wall[3], 0.9f), 6.0f);
    for (float z = z0 + 10.0f; z < z1; z += 30.0f) {
        addCylinder(b, {side * 4.75f, 3.3f, z}, 0.12f, 6.6f, p.trim);
        // This function runs once for each side and both runs use the same z values, so the beam
        // joining the two masts is added in the right-hand run only. Its width of 9.8 covers the
        // masts at x = -4.75 and 4.75.
        if (side > 0) addBox(b, {0.0f, 6.5f, z}, {9.8f, 0.18f, 0.18f}, p.trim);
    }
    for (float z = z0 + 20.0f; z < z1; z += 40.0f) {
        addCylinder(b, {side * 7.6f, 1.6f, z}, 0.08f, 3.2f, p.trim);
        addBox(b, {side * 7.6f, 3.4f, z}, {0.4f, 0.9f, 0.3f}, {0.1f, 0.1f, 0.1f, 1.0f});
        // The housing's front face is at z - 0.15, so lamps at z - 0.16 bulge out of it towards
        // lower z.
        addSphere(b, {side * 7.6f, 3.6f, z - 0.16f}, glm::vec3(0.1f), {0.9f, 0.15f, 0.1f, 1.0f});
        addSphere(b, {side * 7.6f, 3.25f, z - 0.16f}, glm::vec3(0.1f), {0.2f, 0.9f, 0.3f, 1.0f});
    }
    // The random start keeps the two sides from lining up. A slot is used up even when its wagon
    // is left out, about one time in four, which leaves longer gaps in the row.
    for (float z = z0 + s.range(0.0f, 6.0f); z < z1 - 8.0f;) {
        const float len = std::min(s.range(10.0f, 14.0f), z1 - z);
        if (s.next() < 0.75f) wagon(b, p, {side * 16.0f, 0.0f, z + len * 0.5f}, len - 0.6f, p.wall[s.pick(3)]);
        z += len + s.range(0.5f, 6.0f);
    }
    // A block fills z + 0.5 to z + 9.5, so stopping 10 before z1 keeps it inside the stretch. Its
    // nearest wall is at |x| = 20 or more, behind the parked wagons.
    for (float z = z0; z < z1 - 10.0f; z += s.range(12.0f, 20.0f)) {
        const float h = s.range(6.0f, 12.0f);
        addBox(b, {side * s.range(24.0f, 30.0f), h * 0.5f, z + 5.0f}, {8.0f, h, 9.0f}, shade(p.wall[3], s.range(0.7f, 0.95f)));
    }
}

// The seed mixes theme and variant but not z0 and z1; a theme numbered 1 with variant 2 gives 977
// + 262 + 7 = 1246. Both sides share the one Scatter, so adding a draw to the left side also
// changes the right.
eng::MeshData buildScenery(Theme theme, int variant, float z0, float z1) {
    const Palette& p = palette(theme);
    Scatter s(static_cast<uint32_t>(static_cast<int>(theme) * 977 + variant * 131 + 7));
    eng::MeshBuilder b;
    for (float side : {-1.0f, 1.0f}) {
        switch (theme) {
            case Theme::Street: streetSide(b, p, s, side, z0, z1); break;
            case Theme::Beach: beachSide(b, p, s, side, z0, z1); break;
            case Theme::Farm: farmSide(b, p, s, side, z0, z1); break;
            case Theme::Trains: trainsSide(b, p, s, side, z0, z1); break;
        }
    }
    return b.build();
}

// Builds a prop around x = z = 0 with the ground at y = 0, for the caller to place. Kinds 0 to 2
// are tested by number and anything else falls to the last one, so the fourth prop of a theme
// needs no test.
eng::MeshData buildProp(Theme theme, int kind) {
    const Palette& p = palette(theme);
    eng::MeshBuilder b;
    switch (theme) {
        case Theme::Street:
            if (kind == 0) {  // bench
                addBox(b, {0.0f, 0.45f, 0.0f}, {0.5f, 0.08f, 1.8f}, p.trunk);
                addBox(b, {0.22f, 0.75f, 0.0f}, {0.06f, 0.5f, 1.8f}, p.trunk);
                for (float z : {-0.75f, 0.75f}) addBox(b, {0.0f, 0.22f, z}, {0.45f, 0.44f, 0.08f}, p.trim);
            } else if (kind == 1) {  // bin
                addCylinder(b, {0.0f, 0.45f, 0.0f}, 0.3f, 0.9f, p.foliage);
                addCylinder(b, {0.0f, 0.93f, 0.0f}, 0.33f, 0.06f, shade(p.foliage, 0.7f));
            } else if (kind == 2) {  // post box
                addBox(b, {0.0f, 0.6f, 0.0f}, {0.5f, 1.2f, 0.5f}, p.accent);
                addSphere(b, {0.0f, 1.2f, 0.0f}, {0.25f, 0.15f, 0.25f}, p.accent);
            } else {  // hydrant
                addCylinder(b, {0.0f, 0.35f, 0.0f}, 0.14f, 0.7f, p.accent);
                addSphere(b, {0.0f, 0.72f, 0.0f}, glm::vec3(0.15f), p.accent);
                addCylinder(b, {0.0f, 0.45f, 0.0f}, 0.06f, 0.45f, p.accent, {0.0f, 0.0f, 90.0f});
            }
            break;
        case Theme::Beach:
            if (kind == 0) {  // beach ball
                addSphere(b, {0.0f, 0.35f, 0.0f}, glm::vec3(0.35f), p.wall[0]);
                // A flattened sphere 0.01 wider than the ball breaks through its surface around
                // the middle only, which shows as a stripe.
                addSphere(b, {0.0f, 0.35f, 0.0f}, {0.36f, 0.12f, 0.36f}, p.trim);
            } else if (kind == 1) {  // deck chair
                addBox(b, {0.0f, 0.3f, 0.0f}, {0.7f, 0.06f, 1.2f}, p.wall[1], {20.0f, 0.0f, 0.0f});
                addBox(b, {0.0f, 0.6f, -0.6f}, {0.7f, 0.06f, 0.8f}, p.wall[1], {-55.0f, 0.0f, 0.0f});
            } else if (kind == 2) {  // sandcastle
                addBox(b, {0.0f, 0.25f, 0.0f}, {1.2f, 0.5f, 1.2f}, p.vergeEdge);
                for (float x : {-0.45f, 0.45f})
                    for (float z : {-0.45f, 0.45f}) addCylinder(b, {x, 0.6f, z}, 0.18f, 0.5f, shade(p.vergeEdge, 0.95f));
            } else {  // surfboard
                addBox(b, {0.0f, 1.0f, 0.0f}, {0.08f, 2.0f, 0.55f}, p.wall[2], {0.0f, 0.0f, 8.0f});
            }
            break;
        case Theme::Farm:
            if (kind == 0) {  // scarecrow
                addCylinder(b, {0.0f, 1.0f, 0.0f}, 0.06f, 2.0f, p.trunk);
                addBox(b, {0.0f, 1.5f, 0.0f}, {0.1f, 0.1f, 1.4f}, p.trunk);
                addBox(b, {0.0f, 1.35f, 0.0f}, {0.3f, 0.6f, 0.5f}, p.wall[1]);
                addSphere(b, {0.0f, 1.9f, 0.0f}, glm::vec3(0.2f), p.accent);
            } else if (kind == 1) {  // milk churns
                for (float z : {-0.3f, 0.3f}) addCylinder(b, {0.0f, 0.4f, z}, 0.22f, 0.8f, {0.8f, 0.8f, 0.82f, 1.0f});
            } else if (kind == 2) {  // pumpkins
                for (float z : {-0.4f, 0.1f, 0.5f}) addSphere(b, {0.0f, 0.25f, z}, {0.3f, 0.25f, 0.3f}, {0.95f, 0.55f, 0.12f, 1.0f});
            } else {  // wheelbarrow
                addBox(b, {0.0f, 0.5f, 0.0f}, {0.6f, 0.3f, 0.9f}, p.wall[2]);
                addCylinder(b, {0.0f, 0.2f, 0.55f}, 0.2f, 0.08f, p.trim, {0.0f, 0.0f, 90.0f});
            }
            break;
        case Theme::Trains:
            if (kind == 0) {  // luggage trolley
                addBox(b, {0.0f, 0.35f, 0.0f}, {0.8f, 0.08f, 1.4f}, p.trim);
                addBox(b, {0.0f, 0.6f, 0.2f}, {0.6f, 0.45f, 0.7f}, p.wall[1]);
            } else if (kind == 1) {  // suitcases
                addBox(b, {0.0f, 0.3f, 0.0f}, {0.3f, 0.6f, 0.8f}, p.wall[0]);
                addBox(b, {0.0f, 0.2f, 0.7f}, {0.3f, 0.4f, 0.5f}, p.wall[2]);
            } else if (kind == 2) {  // ticket machine
                addBox(b, {0.0f, 0.8f, 0.0f}, {0.6f, 1.6f, 0.7f}, p.wall[0]);
                addBox(b, {-0.31f, 1.1f, 0.0f}, {0.02f, 0.4f, 0.5f}, {0.6f, 0.9f, 1.0f, 1.0f});
            } else {  // bench
                addBox(b, {0.0f, 0.45f, 0.0f}, {0.5f, 0.08f, 1.8f}, p.wall[2]);
                for (float z : {-0.75f, 0.75f}) addBox(b, {0.0f, 0.22f, z}, {0.45f, 0.44f, 0.08f}, p.trim);
            }
            break;
    }
    return b.build();
}

// The beam's underside is at 5.9 and the posts leave 11.4 between them, so that is the opening to
// keep clear. The coloured plates sit on the face towards lower z and repeat the four wall
// colours.
eng::MeshData buildArch(Theme theme) {
    const Palette& p = palette(theme);
    eng::MeshBuilder b;
    for (float x : {-6.0f, 6.0f}) addBox(b, {x, 3.5f, 0.0f}, {0.6f, 7.0f, 0.6f}, p.trim);
    addBox(b, {0.0f, 6.6f, 0.0f}, {13.0f, 1.4f, 0.4f}, p.accent);
    for (int i = 0; i < 6; ++i)
        addBox(b, {-4.0f + static_cast<float>(i) * 1.6f, 6.6f, -0.22f}, {1.0f, 0.8f, 0.05f}, p.wall[i % 4]);
    return b.build();
}

}  // namespace

// The name holds every input that shapes the mesh, and the underscores keep, say, 1 and 12 apart
// from 11 and 2. A new input must go into the name as well. The lambda captures by reference, so
// it has to run before this function returns.
eng::MeshId sceneryMesh(Theme theme, int variant, int z0, int z1) {
    const std::string name = std::string("track/") + themeName(theme) + "/scenery_" + std::to_string(variant) + "_" +
                             std::to_string(z0) + "_" + std::to_string(z1);
    return meshOnce(name, [&] { return buildScenery(theme, variant, static_cast<float>(z0), static_cast<float>(z1)); });
}

// The mask goes into both the name and the build, so they agree: kind 5 gives prop 1, and no value
// falls outside 0 to 3.
eng::MeshId propMesh(Theme theme, int kind) {
    const std::string name = std::string("track/") + themeName(theme) + "/prop_" + std::to_string(kind & 3);
    return meshOnce(name, [&] { return buildProp(theme, kind & 3); });
}

eng::MeshId archMesh(Theme theme) {
    return meshOnce(std::string("track/") + themeName(theme) + "/arch", [&] { return buildArch(theme); });
}

}  // namespace content::track_art
