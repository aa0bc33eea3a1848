/*
 * Builds each carousel stop as one merged mesh from primitive shapes, plus a wrapped present. A
 * cat number picks a palette, and buildDiorama then lays ground, cat things, trees, bushes and
 * flowers into a single Sculpt that becomes a mesh at build(). Variation in placement, size and
 * colour comes from scatter, which depends only on an item's index and a salt, so there is no
 * random state to seed or share.
 */
#include "content/art/diorama_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "content/art/art_shapes.h"
#include "content/art/track_art.h"

namespace content::diorama_art {
namespace {

using art::rgb;
using art::tint;
using glm::vec2;
using glm::vec3;
using glm::vec4;

enum class Trees { Round, Pine, Blossom, Palm };

// The table in palette() fills this by position, so a new or moved field shifts the values after
// it. trees and snow come last because their defaults let the rows with round trees and no snow
// leave them out.
struct Palette {
    vec4 ground, clearing, leaf, leaf2, trunk, rug, accent;
    std::array<vec4, 3> flowers;
    Trees trees = Trees::Round;
    bool snow = false;
};

const Palette& palette(int cat) {
    static const std::array<Palette, 6> all = {{
        // A summer meadow.
        {rgb(0.42f, 0.7f, 0.3f), rgb(0.55f, 0.78f, 0.38f), rgb(0.28f, 0.6f, 0.24f), rgb(0.38f, 0.7f, 0.28f), rgb(0.45f, 0.3f, 0.18f),
         rgb(0.86f, 0.28f, 0.3f), rgb(0.98f, 0.78f, 0.2f), {rgb(1.0f, 0.9f, 0.3f), rgb(1.0f, 1.0f, 0.95f), rgb(0.95f, 0.45f, 0.4f)}},
        // A garden with hedges.
        {rgb(0.36f, 0.62f, 0.34f), rgb(0.82f, 0.74f, 0.58f), rgb(0.2f, 0.48f, 0.26f), rgb(0.26f, 0.56f, 0.3f), rgb(0.4f, 0.28f, 0.2f),
         rgb(0.3f, 0.45f, 0.82f), rgb(0.85f, 0.35f, 0.6f), {rgb(0.9f, 0.4f, 0.75f), rgb(0.62f, 0.45f, 0.95f), rgb(1.0f, 0.96f, 0.96f)}},
        // Cherry trees in flower.
        {rgb(0.5f, 0.72f, 0.4f), rgb(0.94f, 0.86f, 0.86f), rgb(1.0f, 0.72f, 0.82f), rgb(0.98f, 0.82f, 0.9f), rgb(0.36f, 0.24f, 0.22f),
         rgb(0.92f, 0.52f, 0.2f), rgb(0.85f, 0.2f, 0.25f), {rgb(1.0f, 0.75f, 0.85f), rgb(1.0f, 0.95f, 0.98f), rgb(0.95f, 0.55f, 0.7f)}, Trees::Blossom},
        // Snow and pines.
        {rgb(0.9f, 0.93f, 0.98f), rgb(0.8f, 0.86f, 0.95f), rgb(0.16f, 0.4f, 0.32f), rgb(0.22f, 0.48f, 0.38f), rgb(0.38f, 0.26f, 0.2f),
         rgb(0.55f, 0.4f, 0.82f), rgb(0.35f, 0.6f, 0.95f), {rgb(0.7f, 0.82f, 1.0f), rgb(1.0f, 1.0f, 1.0f), rgb(0.55f, 0.7f, 0.95f)}, Trees::Pine, true},
        // Autumn.
        {rgb(0.62f, 0.6f, 0.3f), rgb(0.78f, 0.64f, 0.38f), rgb(0.95f, 0.52f, 0.16f), rgb(0.86f, 0.3f, 0.14f), rgb(0.4f, 0.26f, 0.16f),
         rgb(0.2f, 0.62f, 0.6f), rgb(0.95f, 0.55f, 0.12f), {rgb(1.0f, 0.6f, 0.15f), rgb(0.95f, 0.85f, 0.3f), rgb(0.8f, 0.25f, 0.15f)}},
        // A beach with palms.
        {rgb(0.94f, 0.84f, 0.6f), rgb(0.98f, 0.9f, 0.7f), rgb(0.26f, 0.66f, 0.3f), rgb(0.36f, 0.76f, 0.34f), rgb(0.6f, 0.44f, 0.28f),
         rgb(0.95f, 0.45f, 0.62f), rgb(0.2f, 0.7f, 0.85f), {rgb(0.98f, 0.55f, 0.45f), rgb(1.0f, 0.9f, 0.5f), rgb(0.6f, 0.85f, 0.95f)}, Trees::Palm},
    }};
    // The clamp keeps the index inside the six rows: cat 1 gives row 0 and cat 6 row 5, while a
    // cat of 0 or 9 gives the first or last row.
    return all[static_cast<std::size_t>(std::clamp(cat, kFirstDiorama, kLastDiorama) - kFirstDiorama)];
}

// A fixed pseudo-random number in [0, 1) for item `i` of kind `salt`: the same scene every time.
float scatter(int i, int salt) {
    // Each use has its own salt so that one item's distance, angle and size don't vary in step.
    // Changing a salt or an item's index reshuffles the scene.
    const float v = std::sin(static_cast<float>(i) * 12.9898f + static_cast<float>(salt) * 78.233f) * 43758.5453f;
    // Subtracting the floor, rather than truncating, keeps negative products in range: -2.3
    // becomes 0.7.
    return v - std::floor(v);
}

// On the ground at distance `r` from the cat and `degrees` off the camera's line (0 straight
// behind the cat, positive to the right).
vec3 around(float r, float degrees) {
    // Sine goes to x and cosine to z because 0 degrees is +z: around(10, 30) gives about (5, 0,
    // 8.7).
    const float a = glm::radians(degrees);
    return {r * std::sin(a), 0.0f, r * std::cos(a)};
}

// Adds one tree with its foot at `at`. Offsets and radii are multiplied by size, so the
// proportions hold at any scale. i only seeds scatter, for the leaf colour, the palm crown's turn
// and the fallen petals.
void tree(art::Sculpt& s, const Palette& p, vec3 at, float size, int i) {
    const vec4 leaf = scatter(i, 7) < 0.5f ? p.leaf : p.leaf2;
    switch (p.trees) {
        case Trees::Round:
        case Trees::Blossom:
            s.cylinder(at + vec3(0, 1.1f, 0) * size, 0.22f * size, 2.2f * size, p.trunk);
            s.sphere(at + vec3(0, 2.9f, 0) * size, vec3(1.5f) * size, leaf);
            s.sphere(at + vec3(-0.8f, 2.3f, 0.2f) * size, vec3(1.0f) * size, tint(leaf, 0.92f));
            s.sphere(at + vec3(0.8f, 2.4f, -0.2f) * size, vec3(1.1f) * size, tint(leaf, 1.06f));
            break;
        case Trees::Pine:
            s.cylinder(at + vec3(0, 0.5f, 0) * size, 0.2f * size, 1.0f * size, p.trunk);
            for (int k = 0; k < 3; ++k) {
                // At size 1 the three tiers sit at heights 1.7, 2.75 and 3.8 with radii 1.5, 1.1
                // and 0.7; each is 1.7 tall, so they overlap and leave no gap.
                const float y = (0.9f + 1.05f * static_cast<float>(k)) * size;
                s.cone(at + vec3(0, y + 0.8f * size, 0), (1.5f - 0.4f * static_cast<float>(k)) * size, 0.0f, 1.7f * size, leaf);
                if (p.snow) s.cone(at + vec3(0, y + 1.35f * size, 0), (0.62f - 0.15f * static_cast<float>(k)) * size, 0.0f, 0.62f * size, rgb(0.96f, 0.97f, 1.0f));
            }
            break;
        case Trees::Palm: {
            const vec3 top = at + vec3(0.5f, 3.6f, 0.0f) * size;
            s.tube(at, at + vec3(0.25f, 1.8f, 0) * size, 0.18f * size, p.trunk);
            s.tube(at + vec3(0.25f, 1.8f, 0) * size, top, 0.15f * size, tint(p.trunk, 1.1f));
            for (int k = 0; k < 6; ++k) {
                // Six fronds 60 degrees apart. The scatter turns the whole crown by up to 20
                // degrees; it uses i and not k, so the spacing stays even.
                const float a = glm::radians(60.0f * static_cast<float>(k) + 20.0f * scatter(i, 3));
                const vec3 tip = top + vec3(std::cos(a) * 1.7f, -0.7f, std::sin(a) * 1.7f) * size;
                // A frond is a flat ellipsoid centred halfway between crown and tip. Its yaw is -a
                // because a positive turn about y takes +x towards -z, and the -22 about z follows
                // the droop of 0.7 over 1.7, an angle of about 22 degrees.
                s.sphere((top + tip) * 0.5f, vec3(0.95f, 0.14f, 0.32f) * size, k % 2 ? leaf : tint(leaf, 0.9f),
                         vec3(0.0f, -glm::degrees(a), -22.0f));
            }
            s.sphere(top + vec3(0, -0.2f, 0) * size, vec3(0.22f) * size, rgb(0.5f, 0.35f, 0.2f));
            break;
        }
    }
    // Petals on the ground, up to 0.8 from the trunk on each axis before scaling. The index i * 4
    // + k gives each tree four draws of its own; with k alone the trees would all drop the same
    // pattern.
    if (p.trees == Trees::Blossom)
        for (int k = 0; k < 4; ++k)
            s.sphere(at + vec3(1.6f * scatter(i * 4 + k, 5) - 0.8f, 0.03f, 1.6f * scatter(i * 4 + k, 6) - 0.8f) * size, vec3(0.5f, 0.05f, 0.5f) * size,
                     tint(p.leaf2, 1.02f));
}

void bush(art::Sculpt& s, const Palette& p, vec3 at, float size, int i) {
    const vec4 c = p.snow ? rgb(0.95f, 0.97f, 1.0f) : (scatter(i, 11) < 0.5f ? p.leaf : p.leaf2);
    // Blossom scenery has pink leaf colours, so its bushes take a fixed green instead; palm
    // scenery does too, and in both cases the colour picked above is overridden.
    const vec4 base = p.trees == Trees::Blossom || p.trees == Trees::Palm ? rgb(0.3f, 0.6f, 0.28f) : c;
    s.sphere(at + vec3(0, 0.35f, 0) * size, vec3(0.7f, 0.55f, 0.7f) * size, base);
    s.sphere(at + vec3(0.55f, 0.28f, 0.1f) * size, vec3(0.5f, 0.42f, 0.5f) * size, tint(base, 0.9f));
    s.sphere(at + vec3(-0.5f, 0.25f, -0.1f) * size, vec3(0.48f, 0.4f, 0.48f) * size, tint(base, 1.08f));
}

void flower(art::Sculpt& s, const Palette& p, vec3 at, int i) {
    // Neighbouring indices cycle through the three colours; i must not be negative, or the index
    // leaves the array.
    const vec4 c = p.flowers[static_cast<std::size_t>(i % 3)];
    if (p.snow) {
        s.sphere(at + vec3(0, 0.08f, 0), vec3(0.22f, 0.12f, 0.18f), rgb(0.62f, 0.64f, 0.7f));  // a stone in the snow
        return;
    }
    const float h = 0.28f + 0.16f * scatter(i, 13);
    s.rod(at, at + vec3(0, h, 0), 0.025f, rgb(0.25f, 0.55f, 0.22f));
    for (int k = 0; k < 5; ++k) {
        const float a = glm::radians(72.0f * static_cast<float>(k));
        s.sphere(at + vec3(std::cos(a) * 0.07f, h, std::sin(a) * 0.07f), vec3(0.06f, 0.03f, 0.06f), c);
    }
    s.sphere(at + vec3(0, h + 0.01f, 0), vec3(0.045f), rgb(1.0f, 0.85f, 0.25f));
}

// Cat things round the cushion: a scratching post, a ball of wool, a bowl and a cardboard box.
void catThings(art::Sculpt& s, const Palette& p) {
    // The cushion the cat stands on.
    s.cylinder({0, 0.04f, 0}, 0.9f, 0.08f, p.rug);
    s.ring({0, 0.09f, 0}, 0.9f, 0.08f, tint(p.rug, 0.8f));
    s.cylinder({0, 0.085f, 0}, 0.6f, 0.02f, tint(p.rug, 1.12f));

    // Scratching post behind on the left.
    const vec3 post{-2.1f, 0.0f, 2.4f};
    s.box(post + vec3(0, 0.08f, 0), {1.0f, 0.16f, 1.0f}, rgb(0.9f, 0.82f, 0.7f));
    s.cylinder(post + vec3(0, 0.95f, 0), 0.16f, 1.6f, rgb(0.82f, 0.66f, 0.42f));
    for (int k = 0; k < 6; ++k) s.ring(post + vec3(0, 0.3f + 0.25f * static_cast<float>(k), 0), 0.165f, 0.02f, rgb(0.7f, 0.54f, 0.32f));
    s.cylinder(post + vec3(0, 1.8f, 0), 0.55f, 0.12f, tint(p.rug, 1.05f));
    s.rod(post + vec3(0.4f, 1.74f, 0), post + vec3(0.4f, 1.35f, 0), 0.012f, rgb(0.9f, 0.9f, 0.9f));
    s.sphere(post + vec3(0.4f, 1.3f, 0), vec3(0.08f), p.accent);

    // A ball of wool in front on the left, a loose end trailing.
    const vec3 wool{-1.55f, 0.27f, -0.5f};
    // The centre's height equals the radius, 0.27, so the ball rests on the ground; change both
    // together.
    s.sphere(wool, vec3(0.27f), p.accent);
    s.ring(wool, 0.27f, 0.025f, tint(p.accent, 0.8f), {60.0f, 0.0f, 20.0f});
    s.ring(wool, 0.27f, 0.025f, tint(p.accent, 0.8f), {-50.0f, 30.0f, 0.0f});
    s.tube(wool + vec3(0.2f, -0.22f, -0.1f), wool + vec3(0.8f, -0.25f, -0.3f), 0.02f, tint(p.accent, 0.9f));

    // A food bowl on the right.
    const vec2 bowl[] = {{0.2f, 0.0f}, {0.3f, 0.05f}, {0.34f, 0.14f}, {0.28f, 0.14f}, {0.24f, 0.07f}};
    // The profile climbs the outside to the rim at 0.14 and comes back down inside to 0.07, which
    // gives the wall its thickness.
    s.lathe(bowl, {1.55f, 0.0f, 0.3f}, rgb(0.92f, 0.92f, 0.95f));
    for (int k = 0; k < 5; ++k)
        s.sphere({1.55f + 0.1f * std::cos(static_cast<float>(k) * 1.3f), 0.11f, 0.3f + 0.1f * std::sin(static_cast<float>(k) * 1.3f)}, vec3(0.05f),
                 rgb(0.6f, 0.38f, 0.2f));

    // An open cardboard box behind on the right.
    const vec3 box{2.5f, 0.0f, 3.0f};
    const vec4 card = rgb(0.82f, 0.64f, 0.42f);
    s.box(box + vec3(0, 0.03f, 0), {1.2f, 0.06f, 0.9f}, tint(card, 0.85f));
    s.box(box + vec3(-0.58f, 0.35f, 0), {0.04f, 0.7f, 0.9f}, card);
    s.box(box + vec3(0.58f, 0.35f, 0), {0.04f, 0.7f, 0.9f}, card);
    s.box(box + vec3(0, 0.35f, 0.43f), {1.2f, 0.7f, 0.04f}, tint(card, 0.95f));
    s.box(box + vec3(0, 0.35f, -0.43f), {1.2f, 0.7f, 0.04f}, tint(card, 1.05f));
    s.box(box + vec3(-0.8f, 0.72f, 0), {0.45f, 0.03f, 0.9f}, card, {0.0f, 0.0f, -35.0f});
    s.box(box + vec3(0.8f, 0.72f, 0), {0.45f, 0.03f, 0.9f}, card, {0.0f, 0.0f, 35.0f});
}

eng::MeshData buildDiorama(int cat) {
    const Palette& p = palette(cat);
    art::Sculpt s;
    // A wide ground whose far edge lies in the fog, and a lighter clearing round the cat.
    s.cylinder({0.0f, -0.1f, 22.0f}, 70.0f, 0.2f, p.ground);
    // Its top is at 0.01, just above the ground's top at 0; two surfaces in the same plane would
    // flicker.
    s.cylinder({0.0f, 0.005f, 1.0f}, 6.5f, 0.01f, p.clearing);
    catThings(s, p);
    // A half ring of trees behind, a few nearer bushes, flowers round the clearing.
    for (int i = 0; i < 16; ++i) {
        const float r = 16.0f + 18.0f * scatter(i, 1);
        // Each tree gets its own slot of 156 / 16 = 9.75 degrees and a scattered place inside it,
        // which spreads the ring evenly without looking regular: tree 0 lands between -78 and
        // -68.25.
        const float a = -78.0f + 156.0f * (static_cast<float>(i) + scatter(i, 2)) / 16.0f;
        tree(s, p, around(r, a), 0.9f + 0.6f * scatter(i, 4), i);
    }
    // Three nearer trees at -28, 12 and 52 degrees, so none stands straight behind the cat.
    // Passing i + 20 keeps the draws inside tree() apart from those of the sixteen above.
    for (int i = 0; i < 3; ++i) tree(s, p, around(8.5f + 2.0f * scatter(i, 21), (i - 1) * 40.0f + 12.0f), 0.8f, i + 20);
    for (int i = 0; i < 9; ++i) {
        const float r = 6.5f + 5.0f * scatter(i, 8);
        const float a = -70.0f + 140.0f * (static_cast<float>(i) + scatter(i, 9)) / 9.0f;
        bush(s, p, around(r, a), 0.8f + 0.5f * scatter(i, 10), i);
    }
    for (int i = 0; i < 28; ++i) {
        const float r = 2.2f + 5.5f * scatter(i, 14);
        // Flowers have no slots as the trees and bushes do, so they may bunch.
        const float a = -95.0f + 190.0f * scatter(i, 15);
        const vec3 at = around(r, a);
        if (std::abs(at.x) < 1.4f && at.z < 1.3f) continue;  // keep the cushion's front clear
        flower(s, p, at, i);
    }
    return s.build();
}

}  // namespace

eng::MeshId dioramaMesh(int cat) {
    // Clamped before the name is made, so out-of-range cats share a stop's mesh instead of
    // registering another: 0 uses stop_1 and 9 uses stop_6.
    const int stop = std::clamp(cat, kFirstDiorama, kLastDiorama);
    return track_art::meshOnce("diorama/stop_" + std::to_string(stop), [stop] { return buildDiorama(stop); });
}

eng::MeshId giftMesh() {
    return track_art::meshOnce("diorama/gift", [] {
        art::Sculpt s;
        const vec4 paper = rgb(0.9f, 0.22f, 0.3f), ribbon = rgb(1.0f, 0.84f, 0.25f);
        s.roundBox({0, 0.24f, 0}, {0.5f, 0.48f, 0.5f}, 0.03f, paper);
        s.roundBox({0, 0.5f, 0}, {0.58f, 0.1f, 0.58f}, 0.03f, tint(paper, 1.08f));
        // The bands are 0.52 long against the box's 0.5, so they stand 0.01 proud of its sides,
        // and they reach 0.58, above the lid's top at 0.55.
        s.box({0, 0.28f, 0}, {0.1f, 0.6f, 0.52f}, ribbon);
        s.box({0, 0.28f, 0}, {0.52f, 0.6f, 0.1f}, ribbon);
        s.ring({-0.1f, 0.6f, 0}, 0.09f, 0.03f, ribbon, {90.0f, 0.0f, 25.0f});
        s.ring({0.1f, 0.6f, 0}, 0.09f, 0.03f, ribbon, {90.0f, 0.0f, -25.0f});
        s.sphere({0, 0.58f, 0}, vec3(0.05f), tint(ribbon, 0.9f));
        return s.build();
    });
}

}  // namespace content::diorama_art
