#include "content/art/hazard_art.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "content/art/art_shapes.h"
#include "content/art/track_art.h"

namespace content::hazard_art {
namespace {

using art::rgb;
using art::Sculpt;
using art::tint;
using glm::vec2;
using glm::vec3;
using glm::vec4;

constexpr vec4 kTyre = rgb(0.13f, 0.13f, 0.15f);
constexpr vec4 kChrome = rgb(0.82f, 0.84f, 0.88f);
constexpr vec4 kDark = rgb(0.22f, 0.23f, 0.27f);
constexpr vec4 kGlass = rgb(0.42f, 0.66f, 0.88f);
constexpr vec4 kWhite = rgb(0.96f, 0.96f, 0.95f);
constexpr vec4 kHeadlight = rgb(1.0f, 0.96f, 0.72f);
constexpr vec4 kTailLight = rgb(0.95f, 0.1f, 0.1f);
constexpr vec4 kOrange = rgb(1.0f, 0.55f, 0.1f);
constexpr vec4 kYellow = rgb(1.0f, 0.82f, 0.15f);
constexpr vec4 kWood = rgb(0.72f, 0.48f, 0.26f);
constexpr vec4 kWoodDark = rgb(0.48f, 0.31f, 0.16f);
constexpr vec4 kHay = rgb(0.96f, 0.82f, 0.36f);
constexpr vec4 kIron = rgb(0.33f, 0.34f, 0.38f);

// Rest rotation of every wheel part: its local z points to -x, so a positive turn about local z
// rolls the wheel towards -z, the way the vehicles drive.
constexpr vec3 kAxleAlongZ{0.0f, -90.0f, 0.0f};
// Rest rotation of the propeller parts: local x (their shaft) points along -z, out of the nose.
constexpr vec3 kShaftAlongX{0.0f, 90.0f, 0.0f};
constexpr vec3 kFaceOnZ{90.0f, 0.0f, 0.0f};      // turns y-axis shapes to lie along z

template <class Make>
eng::MeshId once(const std::string& name, Make make) {
    return track_art::meshOnce(name, make);
}

// ---- Wheels: built with the axle along z, centred on the axle ------------------------------------

eng::MeshData roadWheel(float radius, float width, vec4 hub) {
    Sculpt s;
    const float r = radius, h = width * 0.5f;
    const vec2 tyre[] = {{r * 0.62f, -h}, {r * 0.88f, -h}, {r, -h * 0.6f}, {r, h * 0.6f}, {r * 0.88f, h}, {r * 0.62f, h}};
    s.add(art::lathe(tyre, 24, false, false), eng::PartTransform{.rotationDegrees = kFaceOnZ}, kTyre);
    s.cylinder({}, r * 0.63f, width * 0.92f, hub, kFaceOnZ);
    // Both faces alike, so a wheel on either side rolls the same way for the same turn.
    for (float side : {-1.0f, 1.0f}) {
        s.cylinder({0.0f, 0.0f, side * h * 0.95f}, r * 0.2f, 0.04f, kDark, kFaceOnZ);
        for (int i = 0; i < 5; ++i) {
            const float a = glm::two_pi<float>() * static_cast<float>(i) / 5.0f;
            s.cylinder({std::cos(a) * r * 0.4f, std::sin(a) * r * 0.4f, side * h * 0.93f}, r * 0.09f, 0.03f, tint(hub, 0.55f), kFaceOnZ);
        }
    }
    return s.build();
}

eng::MeshData woodenWheel(float radius) {
    Sculpt s;
    // The iron tyre's outside is the wheel's radius, so it rolls on the ground at the axle height.
    s.ring({}, radius - 0.075f, 0.045f, kWood, kFaceOnZ);
    s.ring({}, radius - 0.03f, 0.03f, kIron, kFaceOnZ);
    for (int i = 0; i < 8; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / 8.0f;
        s.rod({0.0f, 0.0f, 0.0f}, {std::cos(a) * (radius - 0.05f), std::sin(a) * (radius - 0.05f), 0.0f}, 0.028f, kWood);
    }
    s.cylinder({}, 0.1f, 0.2f, kWoodDark, kFaceOnZ);
    s.cylinder({}, 0.05f, 0.24f, kIron, kFaceOnZ);
    return s.build();
}

void addWheels(art::ArtModel& m, eng::MeshId wheel, float axleY, float x, float zFront, float zBack) {
    m.add({.name = "WheelFrontLeft", .mesh = wheel, .position = {-x, axleY, zFront}, .rotation = kAxleAlongZ});
    m.add({.name = "WheelFrontRight", .mesh = wheel, .position = {x, axleY, zFront}, .rotation = kAxleAlongZ});
    m.add({.name = "WheelBackLeft", .mesh = wheel, .position = {-x, axleY, zBack}, .rotation = kAxleAlongZ});
    m.add({.name = "WheelBackRight", .mesh = wheel, .position = {x, axleY, zBack}, .rotation = kAxleAlongZ});
}

// Dark arches round the wheels so the body does not look solid through them; raised so the
// arch's foot stays on the ground.
void wheelWells(Sculpt& s, float axleY, float radius, float x, float zFront, float zBack) {
    const float r = radius * 1.12f;
    for (float z : {zFront, zBack})
        for (float side : {-1.0f, 1.0f})
            s.cylinder({side * x, std::max(axleY, r), z}, r, 0.1f, kDark, {0.0f, 0.0f, 90.0f});
}

// ---- Car --------------------------------------------------------------------------------------

constexpr float kCarWheelR = 0.34f;

eng::MeshData carBody() {
    Sculpt s;
    const vec4 paint = rgb(0.92f, 0.2f, 0.2f);
    s.roundBox({0.0f, 0.66f, 0.0f}, {1.8f, 0.62f, 3.6f}, 0.2f, paint);
    wheelWells(s, kCarWheelR, kCarWheelR, 0.86f, -1.15f, 1.2f);
    // Cabin: glass all round with a raked windscreen, under a white roof, on pillars. The side
    // outlines are drawn in (z, y) and turned so they extrude across the car.
    const vec3 across{0.0f, -90.0f, 0.0f};
    const vec2 glass[] = {{-0.85f, 0.94f}, {1.45f, 0.94f}, {1.22f, 1.42f}, {-0.15f, 1.42f}};
    s.add(art::prism(glass, 1.5f), eng::PartTransform{.rotationDegrees = across}, kGlass);
    const vec2 roof[] = {{-0.2f, 1.4f}, {1.26f, 1.4f}, {1.22f, 1.49f}, {-0.14f, 1.49f}};
    s.add(art::prism(roof, 1.58f), eng::PartTransform{.rotationDegrees = across}, kWhite);
    for (float x : {-0.74f, 0.74f}) {
        s.tube({x, 0.96f, -0.84f}, {x, 1.42f, -0.16f}, 0.045f, paint);
        s.tube({x, 0.96f, 1.44f}, {x, 1.42f, 1.21f}, 0.05f, paint);
        s.box({x, 1.18f, 0.5f}, {0.07f, 0.5f, 0.1f}, paint);
    }
    // Face: lights, grille, bumpers.
    for (float x : {-0.6f, 0.6f}) {
        s.sphere({x, 0.76f, -1.79f}, {0.2f, 0.11f, 0.05f}, kHeadlight);
        s.roundBox({x, 0.78f, 1.8f}, {0.3f, 0.14f, 0.04f}, 0.03f, kTailLight);
        s.box({x * 1.5f, 1.05f, -0.62f}, {0.14f, 0.08f, 0.06f}, paint);
    }
    s.roundBox({0.0f, 0.64f, -1.8f}, {0.7f, 0.16f, 0.04f}, 0.04f, kDark);
    for (float z : {-1.82f, 1.82f}) s.roundBox({0.0f, 0.42f, z}, {1.84f, 0.16f, 0.12f}, 0.05f, kDark);
    s.box({0.0f, 0.42f, -1.89f}, {0.34f, 0.1f, 0.02f}, kWhite);
    // A white racing stripe over the bonnet.
    s.box({0.0f, 0.975f, -1.2f}, {0.36f, 0.02f, 1.05f}, kWhite);
    return s.build();
}

// ---- Van --------------------------------------------------------------------------------------

constexpr float kVanWheelR = 0.38f;

eng::MeshData vanBody() {
    Sculpt s;
    const vec4 paint = rgb(0.18f, 0.72f, 0.78f);
    s.roundBox({0.0f, 1.42f, 0.35f}, {2.0f, 2.0f, 3.9f}, 0.16f, kWhite);
    s.roundBox({0.0f, 0.95f, -1.82f}, {1.96f, 1.1f, 0.9f}, 0.2f, paint);
    // The cab's upper part slopes back from the bonnet to the roof; the windscreen lies on it.
    const vec2 cab[] = {{-2.12f, 1.35f}, {-1.5f, 1.35f}, {-1.5f, 2.3f}, {-1.82f, 2.3f}};
    s.add(art::prism(cab, 1.92f), eng::PartTransform{.rotationDegrees = {0.0f, -90.0f, 0.0f}}, paint);
    const float lean = glm::degrees(std::atan2(0.3f, 0.95f));
    s.box({0.0f, 1.86f, -1.99f}, {1.66f, 0.72f, 0.03f}, kGlass, {lean, 0.0f, 0.0f});
    for (float x : {-0.99f, 0.99f}) {
        s.box({x * 0.975f, 1.8f, -1.72f}, {0.04f, 0.5f, 0.36f}, kGlass);
        // A band of colour along each side with a paw badge.
        s.box({x * 1.005f, 1.05f, 0.35f}, {0.02f, 0.24f, 3.8f}, paint);
        const float face = x * 1.012f;
        s.sphere({face, 1.65f, 0.6f}, {0.02f, 0.2f, 0.22f}, kOrange);
        for (float dz : {-0.24f, -0.08f, 0.08f, 0.24f}) s.sphere({face, 1.9f - std::abs(dz) * 0.4f, 0.6f + dz}, {0.02f, 0.07f, 0.065f}, kOrange);
    }
    wheelWells(s, kVanWheelR, kVanWheelR, 0.93f, -1.5f, 1.45f);
    for (float x : {-0.66f, 0.66f}) {
        s.roundBox({x, 0.95f, -2.28f}, {0.32f, 0.18f, 0.05f}, 0.05f, kHeadlight);
        s.roundBox({x * 1.3f, 0.9f, 2.31f}, {0.18f, 0.36f, 0.04f}, 0.04f, kTailLight);
    }
    s.roundBox({0.0f, 0.75f, -2.29f}, {0.9f, 0.2f, 0.04f}, 0.05f, kDark);
    for (float z : {-2.3f, 2.32f}) s.roundBox({0.0f, 0.45f, z}, {2.02f, 0.2f, 0.14f}, 0.06f, kDark);
    // Rear doors.
    s.box({0.0f, 1.42f, 2.31f}, {0.03f, 1.7f, 0.02f}, kDark);
    s.roundBox({0.0f, 2.46f, 0.5f}, {1.7f, 0.08f, 3.2f}, 0.03f, kDark);
    return s.build();
}

// ---- Farm cart --------------------------------------------------------------------------------

constexpr float kCartWheelR = 0.46f;

eng::MeshData cartBody() {
    Sculpt s;
    s.box({0.0f, 0.72f, 0.0f}, {1.7f, 0.12f, 3.0f}, kWood);
    for (float z = -1.35f; z <= 1.36f; z += 0.3f) s.box({0.0f, 0.785f, z}, {1.7f, 0.01f, 0.02f}, kWoodDark);
    // Slatted sides on posts.
    for (float x : {-0.82f, 0.82f}) {
        for (float y : {0.95f, 1.2f}) s.box({x, y, 0.0f}, {0.06f, 0.12f, 3.0f}, kWood);
        for (float z : {-1.45f, -0.5f, 0.5f, 1.45f}) s.box({x, 1.0f, z}, {0.09f, 0.56f, 0.09f}, kWoodDark);
    }
    for (float z : {-1.47f, 1.47f}) {
        for (float y : {0.95f, 1.2f}) s.box({0.0f, y, z}, {1.64f, 0.12f, 0.06f}, kWood);
    }
    // Axles and the shaft to pull it by.
    for (float z : {-1.0f, 1.0f}) s.rod({-1.0f, kCartWheelR, z}, {1.0f, kCartWheelR, z}, 0.05f, kIron);
    for (float z : {-1.0f, 1.0f}) s.box({0.0f, 0.58f, z}, {1.5f, 0.16f, 0.16f}, kWoodDark);
    for (float x : {-0.35f, 0.35f}) s.rod({x, 0.62f, -1.4f}, {x * 0.35f, 0.55f, -2.3f}, 0.045f, kWoodDark);
    s.rod({-0.2f, 0.55f, -2.25f}, {0.2f, 0.55f, -2.25f}, 0.05f, kWoodDark);
    // A heaped load of hay with loose tufts.
    s.roundBox({0.0f, 1.15f, 0.05f}, {1.55f, 0.7f, 2.8f}, 0.3f, kHay);
    track_art::Scatter rnd(7);
    for (int i = 0; i < 14; ++i) {
        const vec3 at{rnd.range(-0.6f, 0.6f), 1.45f + rnd.range(0.0f, 0.12f), rnd.range(-1.2f, 1.2f)};
        s.sphere(at, {rnd.range(0.2f, 0.32f), rnd.range(0.1f, 0.16f), rnd.range(0.2f, 0.35f)}, tint(kHay, rnd.range(0.88f, 1.08f)));
    }
    for (int i = 0; i < 10; ++i) {
        const vec3 a{rnd.range(-0.7f, 0.7f), 1.55f, rnd.range(-1.3f, 1.3f)};
        s.rod(a, a + vec3(rnd.range(-0.15f, 0.15f), 0.14f, rnd.range(-0.15f, 0.15f)), 0.012f, tint(kHay, 1.15f));
    }
    return s.build();
}

// ---- Train car --------------------------------------------------------------------------------

constexpr float kTrainWheelR = 0.32f;

eng::MeshData trainBody() {
    Sculpt s;
    const vec4 blue = rgb(0.16f, 0.42f, 0.82f);
    const vec4 cream = rgb(0.98f, 0.95f, 0.86f);
    const float len = 7.0f, half = len * 0.5f;
    s.roundBox({0.0f, 1.2f, 0.0f}, {2.3f, 1.0f, len}, 0.12f, blue);
    s.roundBox({0.0f, 2.2f, 0.0f}, {2.3f, 1.1f, len}, 0.18f, cream);
    s.roundBox({0.0f, 2.85f, 0.0f}, {2.0f, 0.3f, len - 0.3f}, 0.14f, rgb(0.7f, 0.72f, 0.76f));
    // Windows down each side, doors between them.
    for (float x : {-1.155f, 1.155f}) {
        for (float z = -2.2f; z <= 2.9f; z += 1.0f) s.roundBox({x, 2.25f, z}, {0.03f, 0.6f, 0.72f}, 0.08f, kGlass);
        for (float z : {-1.7f, 1.3f}) s.roundBox({x, 1.6f, z}, {0.035f, 1.9f, 0.9f}, 0.06f, rgb(0.93f, 0.75f, 0.12f));
        for (float z : {-1.7f, 1.3f}) s.box({x * 1.01f, 2.0f, z}, {0.03f, 0.8f, 0.36f}, kGlass);
        s.box({x * 1.005f, 1.62f, 0.0f}, {0.02f, 0.08f, len - 0.2f}, kOrange);
    }
    // The cab's face at -z: a yellow nose with a big windscreen and lights.
    s.roundBox({0.0f, 1.65f, -half - 0.05f}, {2.3f, 2.4f, 0.25f}, 0.15f, kYellow);
    s.roundBox({0.0f, 2.25f, -half - 0.175f}, {2.0f, 0.95f, 0.04f}, 0.14f, kDark);
    s.roundBox({0.0f, 2.22f, -half - 0.19f}, {1.86f, 0.78f, 0.04f}, 0.12f, kGlass);
    s.roundBox({0.0f, 2.78f, -half - 0.19f}, {1.2f, 0.16f, 0.04f}, 0.04f, kDark);
    s.box({0.0f, 2.78f, -half - 0.215f}, {0.9f, 0.07f, 0.01f}, kOrange);
    for (float x : {-0.45f, 0.45f}) s.box({x, 2.0f, -half - 0.22f}, {0.03f, 0.45f, 0.02f}, kDark, {0.0f, 0.0f, x < 0 ? 30.0f : -30.0f});
    s.box({0.0f, 1.7f, -half - 0.18f}, {2.28f, 0.1f, 0.04f}, rgb(0.9f, 0.2f, 0.15f));
    for (float x : {-0.75f, 0.75f}) s.sphere({x, 1.15f, -half - 0.18f}, {0.17f, 0.17f, 0.05f}, kHeadlight);
    s.roundBox({0.0f, 1.45f, -half - 0.18f}, {0.7f, 0.22f, 0.03f}, 0.04f, kDark);
    s.box({0.0f, 1.45f, -half - 0.2f}, {0.5f, 0.12f, 0.01f}, kWhite);
    s.roundBox({0.0f, 0.72f, -half - 0.2f}, {2.1f, 0.25f, 0.2f}, 0.06f, kDark);
    // Underframe and bogies, the bogies between the wheels so the wheels show on their rails.
    s.box({0.0f, 0.62f, 0.0f}, {2.0f, 0.25f, len - 0.4f}, kDark);
    const float bogie = 2.0f * (track_art::kRailOffset - 0.1f);
    for (float z : {-2.4f, 2.4f}) s.box({0.0f, 0.38f, z}, {bogie, 0.22f, 1.5f}, rgb(0.3f, 0.3f, 0.34f));
    // Pantograph on the roof.
    s.rod({-0.4f, 3.0f, -1.5f}, {0.0f, 3.5f, -1.0f}, 0.03f, kDark);
    s.rod({0.4f, 3.0f, -1.5f}, {0.0f, 3.5f, -1.0f}, 0.03f, kDark);
    s.box({0.0f, 3.52f, -1.0f}, {1.0f, 0.05f, 0.08f}, kDark);
    return s.build();
}

// ---- Rocket -----------------------------------------------------------------------------------

eng::MeshData rocketBody() {
    Sculpt s;
    const vec4 red = rgb(0.92f, 0.16f, 0.16f);
    // Lathe shapes stand on y; (-90, 0, 0) lays them along -z, so the nose points ahead.
    const vec3 ahead{-90.0f, 0.0f, 0.0f};
    const vec2 hull[] = {{0.26f, -1.0f}, {0.32f, -0.8f}, {0.33f, 0.0f}, {0.32f, 0.45f}};
    s.add(art::lathe(hull, 28), eng::PartTransform{.rotationDegrees = ahead}, kWhite);
    std::vector<vec2> nose;
    for (int i = 0; i <= 8; ++i) {
        const float t = static_cast<float>(i) / 8.0f;
        nose.push_back({0.32f * std::sqrt(1.0f - t * t * 0.98f), 0.45f + 0.85f * t});
    }
    s.add(art::lathe(nose, 28, true, false), eng::PartTransform{.rotationDegrees = ahead}, red);
    for (float z : {0.15f, 0.65f}) s.cylinder({0.0f, 0.0f, z}, 0.335f, 0.12f, red, kFaceOnZ);
    // A porthole on each side and one on top.
    for (const vec3& n : {vec3(1, 0, 0), vec3(-1, 0, 0), vec3(0, 1, 0)}) {
        const vec3 at = n * 0.325f + vec3(0.0f, 0.0f, -0.2f);
        const vec3 turn = n.y > 0.5f ? vec3(0.0f) : vec3(0.0f, 0.0f, 90.0f);
        s.cylinder(at, 0.11f, 0.04f, kChrome, turn);
        s.cylinder(at + n * 0.01f, 0.075f, 0.04f, kGlass, turn);
    }
    s.cone({0.0f, 0.0f, 1.1f}, 0.18f, 0.26f, 0.22f, kDark, {90.0f, 0.0f, 0.0f});
    return s.build();
}

constexpr float kRocketTail = 0.8f;   // where the fins pivot
constexpr float kRocketNozzle = 1.22f;  // the flame's base

eng::MeshData rocketFins() {
    Sculpt s;
    const vec4 red = rgb(0.92f, 0.16f, 0.16f);
    // A swept fin in the yz plane, root along the hull, drawn in the prism's xy plane.
    const vec2 fin[] = {{0.0f, -0.45f}, {0.0f, 0.35f}, {0.42f, 0.42f}, {0.42f, 0.05f}};
    const eng::MeshData one = art::prism(fin, 0.05f);
    for (int i = 0; i < 4; ++i) {
        const float roll = 45.0f + 90.0f * static_cast<float>(i);
        // Prism x is the span and y runs along the rocket; turn y onto +z, then roll about z.
        const glm::mat4 m = glm::rotate(glm::mat4(1.0f), glm::radians(roll), vec3(0, 0, 1)) *
                            glm::translate(glm::mat4(1.0f), {0.3f, 0.0f, 0.0f}) *
                            glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), vec3(1, 0, 0));
        s.add(one, m, i % 2 ? red : tint(red, 0.85f));
    }
    return s.build();
}

eng::MeshData rocketFlame() {
    Sculpt s;
    // Cones pointing +z from the nozzle: (90, 0, 0) takes their tip (up) to +z.
    s.cone({0.0f, 0.0f, 0.38f}, 0.2f, 0.0f, 0.76f, kOrange, {90.0f, 0.0f, 0.0f});
    s.cone({0.0f, 0.0f, 0.27f}, 0.13f, 0.0f, 0.54f, kYellow, {90.0f, 0.0f, 0.0f});
    s.cone({0.0f, 0.0f, 0.15f}, 0.07f, 0.0f, 0.3f, kWhite, {90.0f, 0.0f, 0.0f});
    return s.build();
}

// ---- Plane ------------------------------------------------------------------------------------

constexpr float kPlaneHub = -1.5f;

eng::MeshData planeBody() {
    Sculpt s;
    const vec4 yellow = rgb(1.0f, 0.8f, 0.16f);
    const vec4 red = rgb(0.9f, 0.18f, 0.15f);
    const vec3 ahead{-90.0f, 0.0f, 0.0f};
    const vec2 hull[] = {{0.06f, -1.5f}, {0.16f, -1.2f}, {0.36f, -0.2f}, {0.4f, 0.5f}, {0.36f, 1.15f}, {0.3f, 1.4f}};
    s.add(art::lathe(hull, 24), eng::PartTransform{.rotationDegrees = ahead}, yellow);
    s.cylinder({0.0f, 0.0f, -1.42f}, 0.31f, 0.06f, red, kFaceOnZ);
    // Wings, tail and fin.
    s.roundBox({0.0f, -0.12f, -0.35f}, {3.6f, 0.09f, 0.8f}, 0.04f, red);
    for (float x : {-1.55f, 1.55f}) s.roundBox({x, -0.12f, -0.35f}, {0.5f, 0.1f, 0.82f}, 0.04f, kWhite);
    s.roundBox({0.0f, 0.06f, 1.3f}, {1.3f, 0.06f, 0.42f}, 0.03f, red);
    const vec2 fin[] = {{0.0f, 0.0f}, {0.55f, 0.0f}, {0.5f, 0.6f}, {0.25f, 0.6f}};
    s.add(art::prism(fin, 0.06f), eng::PartTransform{.position = {0.0f, 0.12f, 1.0f}, .rotationDegrees = {0.0f, -90.0f, 0.0f}},
          red);
    // Cockpit canopy and a stripe down each flank.
    s.sphere({0.0f, 0.3f, -0.45f}, {0.27f, 0.24f, 0.55f}, kGlass);
    for (float x : {-1.0f, 1.0f}) s.box({x * 0.37f, 0.0f, 0.4f}, {0.03f, 0.08f, 1.4f}, red, {0.0f, x * 3.0f, 0.0f});
    // Fixed landing gear.
    for (float x : {-0.55f, 0.55f}) {
        s.rod({x * 0.6f, -0.3f, -0.55f}, {x, -0.75f, -0.6f}, 0.035f, kDark);
        s.cylinder({x, -0.8f, -0.6f}, 0.14f, 0.09f, kTyre, {0.0f, 0.0f, 90.0f});
    }
    s.cylinder({0.0f, -0.32f, 1.3f}, 0.06f, 0.05f, kTyre, {0.0f, 0.0f, 90.0f});
    return s.build();
}

// Built with the shaft along local x (the part's rest rotation turns that onto the flight line).
eng::MeshData propeller() {
    Sculpt s;
    const vec2 spinner[] = {{0.14f, 0.0f}, {0.13f, 0.08f}, {0.08f, 0.18f}, {0.0f, 0.24f}};
    s.add(art::lathe(spinner, 18), eng::PartTransform{.rotationDegrees = {0.0f, 0.0f, -90.0f}}, kWhite);
    for (float side : {-1.0f, 1.0f}) {
        s.roundBox({0.03f, side * 0.42f, 0.0f}, {0.04f, 0.66f, 0.13f}, 0.018f, kDark, {0.0f, side * 18.0f, 0.0f});
        s.roundBox({0.035f, side * 0.7f, 0.0f}, {0.045f, 0.1f, 0.135f}, 0.018f, kYellow, {0.0f, side * 18.0f, 0.0f});
    }
    return s.build();
}

eng::MeshData propellerBlur() {
    Sculpt s;
    s.cylinder({0.03f, 0.0f, 0.0f}, 0.78f, 0.015f, rgb(0.85f, 0.86f, 0.9f), {0.0f, 0.0f, 90.0f});
    s.ring({0.04f, 0.0f, 0.0f}, 0.7f, 0.02f, kYellow, {0.0f, 0.0f, 90.0f});
    const vec2 spinner[] = {{0.14f, 0.0f}, {0.13f, 0.08f}, {0.08f, 0.18f}, {0.0f, 0.24f}};
    s.add(art::lathe(spinner, 18), eng::PartTransform{.rotationDegrees = {0.0f, 0.0f, -90.0f}}, kWhite);
    return s.build();
}

}  // namespace

art::ArtModel carModel() {
    art::ArtModel m;
    m.add({.name = "Body", .mesh = once("hazard/car/Body", carBody)});
    const eng::MeshId wheel = once("hazard/car/Wheel", [] { return roadWheel(kCarWheelR, 0.26f, kChrome); });
    addWheels(m, wheel, kCarWheelR, 0.86f, -1.15f, 1.2f);
    return m;
}

art::ArtModel vanModel() {
    art::ArtModel m;
    m.add({.name = "Body", .mesh = once("hazard/van/Body", vanBody)});
    const eng::MeshId wheel = once("hazard/van/Wheel", [] { return roadWheel(kVanWheelR, 0.28f, kWhite); });
    addWheels(m, wheel, kVanWheelR, 0.93f, -1.5f, 1.45f);
    return m;
}

art::ArtModel cartModel() {
    art::ArtModel m;
    m.add({.name = "Body", .mesh = once("hazard/cart/Body", cartBody)});
    const eng::MeshId wheel = once("hazard/cart/Wheel", [] { return woodenWheel(kCartWheelR); });
    addWheels(m, wheel, kCartWheelR, 1.02f, -1.0f, 1.0f);
    return m;
}

art::ArtModel trainCarModel() {
    art::ArtModel m;
    m.add({.name = "Body", .mesh = once("hazard/train/Body", trainBody)});
    const eng::MeshId wheel = once("hazard/train/Wheel", [] { return roadWheel(kTrainWheelR, 0.16f, kIron); });
    static const char* const kNames[8] = {"Wheel1", "Wheel2", "Wheel3", "Wheel4", "Wheel5", "Wheel6", "Wheel7", "Wheel8"};
    const float zs[4] = {-2.85f, -1.95f, 1.95f, 2.85f};
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < 4; ++i)
            m.add({.name = kNames[side * 4 + i], .mesh = wheel,
                   .position = {side ? track_art::kRailOffset : -track_art::kRailOffset, kTrainWheelR, zs[i]},
                   .rotation = kAxleAlongZ});
    return m;
}

art::ArtModel rocketModel() {
    art::ArtModel m;
    m.add({.name = "Body", .mesh = once("hazard/rocket/Body", rocketBody)});
    m.add({.name = "Fins", .mesh = once("hazard/rocket/Fins", rocketFins), .position = {0.0f, 0.0f, kRocketTail}});
    m.add({.name = "Flame", .mesh = once("hazard/rocket/Flame", rocketFlame), .position = {0.0f, 0.0f, kRocketNozzle}});
    return m;
}

art::ArtModel planeModel() {
    art::ArtModel m;
    m.add({.name = "Body", .mesh = once("hazard/plane/Body", planeBody)});
    const vec3 hub{0.0f, 0.0f, kPlaneHub};
    m.add({.name = "Propeller", .mesh = once("hazard/plane/Propeller", propeller), .position = hub, .rotation = kShaftAlongX});
    m.add({.name = "PropellerBlurred", .mesh = once("hazard/plane/PropellerBlurred", propellerBlur), .position = hub,
           .rotation = kShaftAlongX});
    return m;
}

}  // namespace content::hazard_art
