/*
 * Models each numbered obstacle from primitives around a local origin at road level, x across the
 * lane and z along the track. obstacleMesh looks up the number in the obstacle table and, if the
 * library lacks the mesh, has buildObstacle choose a function by the entry's kind; that function
 * then picks the shape by number. Number and kind must therefore agree: a number that its kind's
 * function does not list yields an empty mesh. Colours are fixed here and not taken from a theme
 * palette, so one mesh per obstacle serves all themes.
 */
#include <string>

#include "content/art/breakable_art.h"
#include "content/art/track_art.h"
#include "content/templates/track_obstacle_table.h"

namespace content::track_art {
namespace {

constexpr glm::vec4 rgb(float r, float g, float b) { return {r, g, b, 1.0f}; }

constexpr glm::vec4 kWood = rgb(0.62f, 0.43f, 0.25f);
constexpr glm::vec4 kDarkWood = rgb(0.42f, 0.28f, 0.16f);
constexpr glm::vec4 kWhite = rgb(0.95f, 0.95f, 0.95f);
constexpr glm::vec4 kRed = rgb(0.85f, 0.15f, 0.12f);
constexpr glm::vec4 kYellow = rgb(0.98f, 0.80f, 0.10f);
constexpr glm::vec4 kBlack = rgb(0.08f, 0.08f, 0.09f);
constexpr glm::vec4 kSteel = rgb(0.55f, 0.58f, 0.62f);
constexpr glm::vec4 kStone = rgb(0.52f, 0.50f, 0.48f);
constexpr glm::vec4 kOrange = rgb(0.97f, 0.45f, 0.08f);
constexpr glm::vec4 kGlass = rgb(0.45f, 0.65f, 0.85f);
constexpr glm::vec4 kTerracotta = rgb(0.78f, 0.40f, 0.24f);

// x of one object at the centre, or of two side by side.
struct Placements {
    float x[2];
    int count;
    const float* begin() const { return x; }
    const float* end() const { return x + count; }
};
constexpr Placements kSingle{{0.0f, 0.0f}, 1};
constexpr Placements kPairOf(float dx) { return {{-dx, dx}, 2}; }

// Two thin uprights rising from the top of an overhead bar, so it reads as hung from above.
void hangers(eng::MeshBuilder& b, float top, glm::vec4 colour) {
    for (float x : {-0.8f, 0.8f}) addBox(b, {x, top + (4.6f - top) * 0.5f, 0.0f}, {0.05f, 4.6f - top, 0.05f}, colour);
}

// Four wheels for a vehicle of the given length and track width, with axles at a third of the
// length either side of the middle. The centre height equals the tyre radius, so the tyres just
// touch the road.
void wheels(eng::MeshBuilder& b, float len, float width) {
    for (float z : {-len * 0.33f, len * 0.33f})
        for (float x : {-width * 0.5f, width * 0.5f}) {
            // Turning the cylinder 90 degrees about z lays its axis across the vehicle.
            addCylinder(b, {x, 0.34f, z}, 0.34f, 0.24f, kBlack, {0.0f, 0.0f, 90.0f});
            // The hub is a little longer and moved 2% outwards so it shows past the tyre: at x =
            // 0.85 the tyre ends at 0.97 and the hub at 0.992.
            addCylinder(b, {x * 1.02f, 0.34f, z}, 0.16f, 0.25f, kSteel, {0.0f, 0.0f, 90.0f});
        }
}

// The body is 3.8 long and faces -z, where the lamps are. The cabin starts slightly below the
// body's top, so no gap shows between them.
void car(eng::MeshBuilder& b, glm::vec4 body, bool taxi) {
    addBox(b, {0.0f, 0.62f, 0.0f}, {1.85f, 0.6f, 3.8f}, body);
    addBox(b, {0.0f, 1.17f, -0.2f}, {1.6f, 0.55f, 2.0f}, body);
    // The two end windows lean in opposite directions, giving the cabin its sloped ends.
    addBox(b, {0.0f, 1.17f, 0.82f}, {1.5f, 0.45f, 0.05f}, kGlass, {-25.0f, 0.0f, 0.0f});
    addBox(b, {0.0f, 1.17f, -1.22f}, {1.5f, 0.45f, 0.05f}, kGlass, {25.0f, 0.0f, 0.0f});
    for (float x : {-0.81f, 0.81f}) addBox(b, {x, 1.17f, -0.2f}, {0.03f, 0.4f, 1.7f}, kGlass);
    for (float x : {-0.6f, 0.6f}) addBox(b, {x, 0.7f, -1.91f}, {0.35f, 0.15f, 0.03f}, kYellow);
    // The sign sinks a little into the roof, whose top is at 1.445, so it does not float.
    if (taxi) addBox(b, {0.0f, 1.5f, -0.2f}, {0.6f, 0.15f, 0.3f}, kWhite);
    wheels(b, 3.8f, 1.7f);
}

// Low obstacles, jumped over.
void addLowObstacle(eng::MeshBuilder& b, int number) {
    switch (number) {
        case 1:  // picket fence
            for (float x : {-0.95f, 0.95f}) addBox(b, {x, 0.4f, 0.0f}, {0.1f, 0.8f, 0.12f}, kDarkWood);
            for (float y : {0.25f, 0.6f}) addBox(b, {0.0f, y, 0.05f}, {2.0f, 0.08f, 0.05f}, kWood);
            // The bound is a little over 0.8 because repeated adding of 0.2 is inexact; without
            // the slack the ninth picket could be lost.
            for (float x = -0.8f; x <= 0.81f; x += 0.2f) addBox(b, {x, 0.38f, 0.09f}, {0.1f, 0.76f, 0.03f}, kWhite);
            break;
        case 2:  // striped road barrier on two legs
            for (float x : {-0.85f, 0.85f}) addBox(b, {x, 0.35f, 0.0f}, {0.08f, 0.7f, 0.4f}, kSteel);
            // Five panels of 0.4 meet edge to edge from -1 to 1. Even indices are red, so both
            // ends are red.
            for (int i = 0; i < 5; ++i)
                addBox(b, {-0.8f + static_cast<float>(i) * 0.4f, 0.72f, 0.0f}, {0.4f, 0.3f, 0.06f}, i % 2 ? kWhite : kRed);
            break;
        case 3:  // two crates
            for (float x : {-0.46f, 0.46f}) {
                addBox(b, {x, 0.425f, 0.0f}, {0.86f, 0.85f, 0.86f}, kWood);
                // The slats are 0.04 wider than the crate and so stand out from its sides. With
                // centres 0.92 apart, the two crates' slats still leave a gap of 0.02.
                for (float y : {0.1f, 0.75f}) addBox(b, {x, y, 0.0f}, {0.9f, 0.08f, 0.9f}, kDarkWood);
                addBox(b, {x, 0.425f, 0.44f}, {0.1f, 0.85f, 0.02f}, kDarkWood, {0.0f, 0.0f, 40.0f});
            }
            break;
        case 4:  // hay bale on its side
            // The centre is lower than the radius, so the bale sinks 0.025 into the ground and
            // seems to rest under its weight.
            addCylinder(b, {0.0f, 0.425f, 0.0f}, 0.45f, 1.9f, rgb(0.92f, 0.78f, 0.35f), {0.0f, 0.0f, 90.0f});
            for (float x : {-0.5f, 0.5f}) addCylinder(b, {x, 0.425f, 0.0f}, 0.455f, 0.06f, rgb(0.7f, 0.5f, 0.2f), {0.0f, 0.0f, 90.0f});
            break;
        case 5:  // sandbags
            // Four bags below and three above, the upper row shifted by half a bag spacing: x runs
            // -0.75, -0.25, 0.25, 0.75, then -0.5, 0, 0.5. The ellipsoids overlap slightly, which
            // closes the gaps.
            for (int row = 0; row < 2; ++row)
                for (int i = 0; i < 4 - row; ++i)
                    addSphere(b, {-0.75f + static_cast<float>(i) * 0.5f + static_cast<float>(row) * 0.25f, 0.16f + row * 0.3f, 0.0f},
                              {0.27f, 0.16f, 0.38f}, rgb(0.76f, 0.68f, 0.48f));
            break;
        case 6:  // log pile
            for (int i = 0; i < 3; ++i) {
                // Logs 0 and 1 lie side by side and log 2 rests in the groove between them. Its
                // centre is about 0.405 from each of theirs, just under two radii (0.42), so the
                // logs touch.
                const glm::vec3 at{0.0f, 0.2f + (i == 2 ? 0.34f : 0.0f), i == 2 ? 0.0f : (i ? 0.22f : -0.22f)};
                addCylinder(b, at, 0.21f, 2.0f, kWood, {0.0f, 0.0f, 90.0f});
                for (float x : {-1.0f, 1.0f}) addCylinder(b, at + glm::vec3(x, 0.0f, 0.0f), 0.17f, 0.02f, rgb(0.85f, 0.7f, 0.5f), {0.0f, 0.0f, 90.0f});
            }
            break;
        case 7:  // three cones and a bar
            for (float x : {-0.7f, 0.0f, 0.7f}) {
                addBox(b, {x, 0.03f, 0.0f}, {0.5f, 0.06f, 0.5f}, kBlack);
                // Each cone is four stacked discs with radii 0.2, 0.16, 0.12 and 0.08. Their step
                // equals their height, so the stack has no gaps.
                for (int i = 0; i < 4; ++i)
                    addCylinder(b, {x, 0.12f + i * 0.16f, 0.0f}, 0.2f - i * 0.04f, 0.16f, i == 2 ? kWhite : kOrange);
            }
            addBox(b, {0.0f, 0.62f, 0.0f}, {1.9f, 0.06f, 0.06f}, kWhite);
            break;
        case 8:  // athletics hurdle
            for (float x : {-0.95f, 0.95f}) addBox(b, {x, 0.4f, 0.0f}, {0.06f, 0.8f, 0.06f}, kSteel);
            for (int i = 0; i < 4; ++i)
                addBox(b, {-0.75f + static_cast<float>(i) * 0.5f, 0.8f, 0.0f}, {0.5f, 0.18f, 0.04f}, i % 2 ? kBlack : kWhite);
            break;
        case 9:  // low rocks
            // Each rock's centre height equals its vertical radius, so all three just reach the
            // ground.
            addSphere(b, {-0.5f, 0.3f, 0.0f}, {0.5f, 0.3f, 0.5f}, kStone);
            addSphere(b, {0.35f, 0.35f, 0.1f}, {0.55f, 0.35f, 0.45f}, shade(kStone, 0.85f));
            addSphere(b, {0.0f, 0.2f, -0.3f}, {0.35f, 0.2f, 0.25f}, shade(kStone, 1.1f));
            break;
        case 10:  // planter with flowers
            addBox(b, {0.0f, 0.3f, 0.0f}, {1.8f, 0.6f, 0.8f}, rgb(0.7f, 0.7f, 0.68f));
            // Five flowers from -0.7 to 0.7. The middle one is not below zero, so two are pink and
            // three yellow.
            for (float x = -0.7f; x <= 0.71f; x += 0.35f)
                addSphere(b, {x, 0.66f, 0.0f}, glm::vec3(0.16f), x < 0.0f ? rgb(0.9f, 0.3f, 0.5f) : rgb(0.95f, 0.85f, 0.2f));
            break;
        // The number is out of sequence, but the choice of function depends on the kind, so it
        // belongs with the other low shapes.
        case 37:  // tyre stack
            for (float x : {-0.45f, 0.45f})
                for (int i = 0; i < 2; ++i) {
                    addCylinder(b, {x, 0.17f + i * 0.35f, 0.0f}, 0.42f, 0.32f, kBlack);
                    // The inner disc is 0.01 taller than the tyre; at equal height their flat ends
                    // would coincide and flicker.
                    addCylinder(b, {x, 0.17f + i * 0.35f, 0.0f}, 0.2f, 0.33f, rgb(0.25f, 0.25f, 0.25f));
                }
            break;
        default: break;
    }
}

// Overhead bars, rolled under.
void addHighObstacle(eng::MeshBuilder& b, int number) {
    switch (number) {
        case 11:  // hazard bar
            for (int i = 0; i < 5; ++i)
                addBox(b, {-0.8f + static_cast<float>(i) * 0.4f, 1.5f, 0.0f}, {0.4f, 0.6f, 0.3f}, i % 2 ? kBlack : kYellow);
            hangers(b, 1.8f, kSteel);
            break;
        case 12:  // hanging shop sign
            addBox(b, {0.0f, 1.75f, 0.0f}, {2.0f, 1.1f, 0.2f}, rgb(0.2f, 0.45f, 0.7f));
            // The panel and then its lettering lines are stacked towards -z, each standing
            // slightly proud of the one behind.
            addBox(b, {0.0f, 1.75f, -0.11f}, {1.7f, 0.8f, 0.02f}, kWhite);
            for (float y : {1.6f, 1.9f}) addBox(b, {0.0f, y, -0.125f}, {1.3f, 0.1f, 0.01f}, rgb(0.2f, 0.45f, 0.7f));
            hangers(b, 2.3f, kBlack);
            break;
        case 13:  // festival banner
            for (int i = 0; i < 4; ++i)
                addBox(b, {-0.75f + static_cast<float>(i) * 0.5f, 1.55f, 0.0f}, {0.5f, 0.8f, 0.15f},
                       i % 2 ? rgb(0.3f, 0.6f, 0.95f) : rgb(0.95f, 0.35f, 0.6f));
            hangers(b, 1.95f, kWhite);
            break;
        case 14:  // overhead pipe
            addCylinder(b, {0.0f, 1.55f, 0.0f}, 0.35f, 2.0f, rgb(0.3f, 0.55f, 0.35f), {0.0f, 0.0f, 90.0f});
            // The collars are wider than the pipe, so they reach down to 1.17, a little below its
            // underside at 1.2.
            for (float x : {-0.6f, 0.6f}) addCylinder(b, {x, 1.55f, 0.0f}, 0.38f, 0.08f, kSteel, {0.0f, 0.0f, 90.0f});
            hangers(b, 1.9f, kSteel);
            break;
        case 15:  // log across two trestles
            addCylinder(b, {0.0f, 1.65f, 0.0f}, 0.3f, 2.0f, kWood, {0.0f, 0.0f, 90.0f});
            // The legs stand just outside the log's ends at x = 1.0. Each pair leans 15 degrees in
            // opposite directions to form a trestle.
            for (float x : {-1.02f, 1.02f}) {
                addBox(b, {x, 0.9f, -0.2f}, {0.08f, 1.9f, 0.08f}, kDarkWood, {15.0f, 0.0f, 0.0f});
                addBox(b, {x, 0.9f, 0.2f}, {0.08f, 1.9f, 0.08f}, kDarkWood, {-15.0f, 0.0f, 0.0f});
            }
            break;
        case 16:  // boom gate with its post on the right
            for (int i = 0; i < 5; ++i)
                addBox(b, {-0.8f + static_cast<float>(i) * 0.4f, 1.4f, 0.0f}, {0.4f, 0.2f, 0.2f}, i % 2 ? kWhite : kRed);
            // The post stands beyond the bar's right end at 1.0, so the bar seems to swing from
            // it.
            addBox(b, {1.05f, 0.85f, 0.0f}, {0.2f, 1.7f, 0.25f}, kSteel);
            addSphere(b, {1.05f, 1.75f, 0.0f}, glm::vec3(0.12f), kRed);
            break;
        case 17:  // beam with lanterns
            addBox(b, {0.0f, 1.8f, 0.0f}, {2.0f, 0.4f, 0.3f}, kDarkWood);
            for (float x : {-0.6f, 0.6f}) addSphere(b, {x, 1.45f, 0.0f}, {0.17f, 0.2f, 0.17f}, rgb(1.0f, 0.6f, 0.25f));
            hangers(b, 2.0f, kDarkWood);
            break;
        default: break;
    }
}

// Walls from the ground past the top of a jump.
void addBlockerObstacle(eng::MeshBuilder& b, int number) {
    switch (number) {
        case 18:  // brick wall
            for (int row = 0; row < 11; ++row)
                for (int i = 0; i < 4; ++i) {
                    // Odd rows shift by about half a brick, as in real brickwork.
                    const float off = row % 2 ? 0.25f : 0.0f;
                    const float x = -0.79f + static_cast<float>(i) * 0.52f + off;
                    // Drops the brick that would stick out of the wall: in odd rows the fourth
                    // would be centred at 1.02. Even rows keep theirs at 0.77.
                    if (x > 0.8f) continue;
                    addBox(b, {x, 0.155f + row * 0.31f, 0.0f}, {0.5f, 0.29f, 0.6f},
                           (row + i) % 3 ? rgb(0.70f, 0.30f, 0.22f) : rgb(0.62f, 0.26f, 0.2f));
                }
            // The mortar is one block inside the wall, 0.04 shallower than the bricks on either
            // face, so it shows in the joints.
            addBox(b, {0.0f, 1.7f, 0.0f}, {2.04f, 3.4f, 0.52f}, rgb(0.8f, 0.75f, 0.68f));
            break;
        case 19:  // shipping container
            addBox(b, {0.0f, 1.7f, 0.0f}, {2.2f, 3.4f, 5.0f}, rgb(0.15f, 0.45f, 0.6f));
            // Nine ribs from -2.2 to 2.2; the extra 0.01 in the bound keeps rounding from dropping
            // the last.
            for (float z = -2.2f; z <= 2.21f; z += 0.55f)
                for (float x : {-1.11f, 1.11f}) addBox(b, {x, 1.7f, z}, {0.04f, 3.2f, 0.12f}, rgb(0.12f, 0.38f, 0.52f));
            addBox(b, {0.0f, 1.7f, -2.51f}, {2.0f, 3.2f, 0.04f}, rgb(0.12f, 0.38f, 0.52f));
            for (float x : {-0.4f, 0.4f}) addBox(b, {x, 1.6f, -2.54f}, {0.05f, 2.8f, 0.05f}, kSteel);
            break;
        case 20:  // tall mesh fence
            for (float x : {-1.0f, 1.0f}) addBox(b, {x, 1.7f, 0.0f}, {0.1f, 3.4f, 0.1f}, kSteel);
            for (float y : {0.05f, 1.7f, 3.35f}) addBox(b, {0.0f, y, 0.0f}, {2.1f, 0.08f, 0.08f}, kSteel);
            for (float x = -0.9f; x <= 0.91f; x += 0.2f) addBox(b, {x, 1.7f, 0.0f}, {0.03f, 3.3f, 0.03f}, shade(kSteel, 0.8f));
            // A thin sheet behind the bars stands in for the fine mesh, which would otherwise need
            // many more parts.
            addBox(b, {0.0f, 1.7f, 0.0f}, {2.0f, 3.3f, 0.02f}, rgb(0.55f, 0.6f, 0.55f));
            break;
        case 21:  // market stall
            addBox(b, {0.0f, 0.55f, 0.0f}, {2.1f, 1.1f, 2.0f}, kWood);
            for (float x : {-1.0f, 1.0f}) addBox(b, {x, 2.2f, -0.9f}, {0.08f, 2.2f, 0.08f}, kDarkWood);
            // This block fills the space between counter and awning, from 1.1 to 3.3, so the stall
            // cannot be mistaken for something to slip through.
            addBox(b, {0.0f, 2.2f, 0.2f}, {2.0f, 2.2f, 1.6f}, rgb(0.85f, 0.8f, 0.7f));
            for (int i = 0; i < 5; ++i)
                addBox(b, {-0.84f + static_cast<float>(i) * 0.42f, 3.35f, -0.2f}, {0.42f, 0.3f, 2.4f}, i % 2 ? kWhite : kRed,
                       {-8.0f, 0.0f, 0.0f});
            // The goods rest on the counter: centre 1.25 less radius 0.16 is just under its top at
            // 1.1.
            for (float x : {-0.6f, 0.0f, 0.6f}) addSphere(b, {x, 1.25f, -0.7f}, glm::vec3(0.16f), x < 0 ? kOrange : kRed);
            break;
        case 22:  // boulder
            // The lower end reaches 0.1 below the road, so the curved base meets the ground in a
            // broad patch instead of a point.
            addSphere(b, {0.0f, 1.5f, 0.0f}, {1.05f, 1.6f, 1.0f}, kStone);
            addSphere(b, {-0.4f, 2.6f, 0.1f}, {0.6f, 0.8f, 0.6f}, shade(kStone, 0.9f));
            addSphere(b, {0.5f, 0.5f, -0.6f}, {0.5f, 0.5f, 0.45f}, shade(kStone, 1.1f));
            break;
        case 23:  // concrete block with hazard stripes
            addBox(b, {0.0f, 1.7f, 0.0f}, {2.1f, 3.4f, 1.0f}, rgb(0.74f, 0.73f, 0.7f));
            // The stripes reach 0.01 further out than the black panel added after them. This
            // depth, not the order of adding, puts them in front.
            for (int i = 0; i < 4; ++i)
                addBox(b, {-0.6f + i * 0.4f, 2.6f, -0.51f}, {0.2f, 1.2f, 0.02f}, kYellow, {0.0f, 0.0f, 35.0f});
            addBox(b, {0.0f, 2.6f, -0.505f}, {2.1f, 1.2f, 0.01f}, kBlack);
            break;
        default: break;
    }
}

// Parked vehicles.
void addCarObstacle(eng::MeshBuilder& b, int number) {
    switch (number) {
        case 24: car(b, rgb(0.2f, 0.35f, 0.8f), false); break;
        case 25:  // van
            // Load space and nose overlap in z and together span -2.25 to 2.25, the 4.5 passed to
            // wheels.
            addBox(b, {0.0f, 1.25f, 0.3f}, {2.0f, 2.0f, 3.9f}, kWhite);
            addBox(b, {0.0f, 0.85f, -1.8f}, {1.95f, 1.2f, 0.9f}, kWhite);
            addBox(b, {0.0f, 1.7f, -1.66f}, {1.8f, 0.7f, 0.05f}, kGlass, {-20.0f, 0.0f, 0.0f});
            // The stripe is on the +x side only.
            addBox(b, {1.01f, 1.3f, 0.5f}, {0.02f, 0.5f, 3.0f}, kRed);
            wheels(b, 4.5f, 1.8f);
            break;
        case 26:  // lorry
            // The box ends at z = -1.6, where the cab begins. Together they are 6.0 long, matching
            // the chassis and the length given to wheels.
            addBox(b, {0.0f, 1.85f, 0.7f}, {2.2f, 2.7f, 4.6f}, rgb(0.9f, 0.9f, 0.88f));
            addBox(b, {0.0f, 1.3f, -2.3f}, {2.1f, 2.0f, 1.4f}, kRed);
            addBox(b, {0.0f, 1.8f, -3.01f}, {1.9f, 0.8f, 0.04f}, kGlass);
            addBox(b, {0.0f, 0.45f, 0.0f}, {1.6f, 0.3f, 6.0f}, kBlack);
            wheels(b, 6.0f, 2.0f);
            break;
        case 27: car(b, kYellow, true); break;
        default: break;
    }
}

// The whole barrel or pot whose pieces fly when it breaks, at x, scaled to the collider's height.
void addBreakable(eng::MeshBuilder& b, eng::MeshId whole, float x, float scale) {
    // If the library has no mesh for the id, nothing is added and the rest of the obstacle is
    // still built. The part's origin is placed at road level and the scale is uniform, so
    // proportions are kept.
    if (const eng::MeshData* m = eng::RenderSystem::meshes().get(whole))
        b.add(*m, eng::PartTransform{.position = {x, 0.0f, 0.0f}, .scale = glm::vec3(scale)});
}

// Barrels.
void addBarrelObstacle(eng::MeshBuilder& b, int number) {
    switch (number) {
        case 28:  // barrel
        case 29:  // two barrels
            // The chosen Placements is a temporary that the range-for keeps alive until the loop
            // ends, so the pointers from begin and end stay valid. Two barrels stand 0.96 apart,
            // centre to centre.
            for (float x : number == 28 ? kSingle : kPairOf(0.48f)) addBreakable(b, breakable_art::barrelMesh(), x, 0.95f);
            break;
        case 30:  // oil drum
            addCylinder(b, {0.0f, 0.45f, 0.0f}, 0.43f, 0.9f, rgb(0.15f, 0.35f, 0.75f));
            // The hoops are 0.015 wider in radius than the drum, enough to show as raised rings.
            for (float y : {0.3f, 0.6f}) addCylinder(b, {0.0f, y, 0.0f}, 0.445f, 0.04f, shade(kSteel, 0.8f));
            break;
        default: break;
    }
}

// Pots.
void addPotObstacle(eng::MeshBuilder& b, int number) {
    switch (number) {
        case 31:  // clay pot
        case 32:  // two pots
            for (float x : number == 31 ? kSingle : kPairOf(0.46f)) addBreakable(b, breakable_art::potMesh(), x, 1.0f);
            break;
        case 33:  // glazed flower pot
            addCylinder(b, {0.0f, 0.3f, 0.0f}, 0.4f, 0.6f, rgb(0.2f, 0.4f, 0.8f));
            // The foliage is centred above the rim at 0.6 but reaches down to 0.52, so its lower
            // part is hidden in the pot.
            addSphere(b, {0.0f, 0.66f, 0.0f}, {0.35f, 0.14f, 0.35f}, rgb(0.3f, 0.7f, 0.3f));
            break;
        default: break;
    }
}

// Launch pads.
void addPadObstacle(eng::MeshBuilder& b, int number) {
    switch (number) {
        case 34:  // launch pad with an arrow
            addBox(b, {0.0f, 0.1f, 0.0f}, {1.8f, 0.2f, 1.6f}, rgb(0.2f, 0.75f, 0.35f));
            // The plate is tilted by 8 degrees while its base stays level, so one edge is raised
            // and the other sinks into the base.
            addBox(b, {0.0f, 0.25f, 0.0f}, {1.5f, 0.1f, 1.3f}, rgb(0.3f, 0.9f, 0.45f), {-8.0f, 0.0f, 0.0f});
            // A quarter of a right angle's double turn is not needed here: 45 degrees about y is
            // enough to point a corner of the square along the track.
            addBox(b, {0.0f, 0.31f, 0.1f}, {0.5f, 0.02f, 0.5f}, kWhite, {0.0f, 45.0f, 0.0f});
            break;
        case 35:  // spring pad
            addCylinder(b, {0.0f, 0.04f, 0.0f}, 0.7f, 0.08f, kSteel);
            // Three thin rings 0.07 apart suggest the coils; each is 0.03 high, leaving gaps of
            // 0.04.
            for (int i = 0; i < 3; ++i) addCylinder(b, {0.0f, 0.1f + i * 0.07f, 0.0f}, 0.5f, 0.03f, kYellow);
            addCylinder(b, {0.0f, 0.32f, 0.0f}, 0.75f, 0.06f, kRed);
            break;
        case 36:  // wooden ramp
            // The board rises towards +z: half its length, 1.025, times the sine of 11 degrees is
            // about 0.2, so it climbs from near the road to almost 0.4, where the end board closes
            // it.
            addBox(b, {0.0f, 0.18f, 0.0f}, {1.9f, 0.08f, 2.05f}, kWood, {-11.0f, 0.0f, 0.0f});
            addBox(b, {0.0f, 0.2f, 0.95f}, {1.9f, 0.4f, 0.1f}, kDarkWood);
            for (float x : {-0.9f, 0.9f}) addBox(b, {x, 0.12f, 0.3f}, {0.08f, 0.24f, 1.2f}, kDarkWood);
            break;
        default: break;
    }
}

// Reads the table entry without a null check, so the number must be known; obstacleMesh makes sure
// of that before calling.
eng::MeshData buildObstacle(int number) {
    eng::MeshBuilder b;
    switch (obstacleDef(number)->kind) {
        case ObstacleKind::Low: addLowObstacle(b, number); break;
        case ObstacleKind::High: addHighObstacle(b, number); break;
        case ObstacleKind::Blocker: addBlockerObstacle(b, number); break;
        case ObstacleKind::Car: addCarObstacle(b, number); break;
        case ObstacleKind::Barrel: addBarrelObstacle(b, number); break;
        case ObstacleKind::Pot: addPotObstacle(b, number); break;
        case ObstacleKind::Pad: addPadObstacle(b, number); break;
    }
    return b.build();
}

}  // namespace

// The name comes from the table entry, so entry names must be unique or two obstacles would share
// the first one's mesh. Unknown numbers return before anything is registered.
eng::MeshId obstacleMesh(int number) {
    const ObstacleDef* def = obstacleDef(number);
    if (!def) return 0;
    return meshOnce(std::string("track/obstacle/") + def->name, [&] { return buildObstacle(number); });
}

}  // namespace content::track_art
