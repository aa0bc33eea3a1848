/*
 * Builds seven animals as trees of named parts and works out the pose that makes each walk or
 * idle. A builder adds the body first, so it has index 0 and the other parts hang from it with
 * .parent = 0; their positions are joints measured from the body's centre, and their meshes are
 * modelled around that joint. animalPose later finds the parts by name and gathers turns and moves
 * as offsets from the rest pose. The part names are therefore the contract between the two halves:
 * a part renamed in a builder simply stops moving.
 */
#include "content/art/animal_art.h"

#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>

#include "content/art/art_shapes.h"
#include "content/art/track_art.h"
#include "platform/core/log.h"

namespace content::animal_art {
namespace {

using art::rgb;
using art::Sculpt;
using art::tint;
using glm::vec2;
using glm::vec3;
using glm::vec4;

// Both are used in radians, for sin and cos. The turns given to Sculpt and to the poses are in
// degrees, so an angle that serves both purposes has to be converted, as the turtle's shell plates
// do.
constexpr float kTwoPi = glm::two_pi<float>();
constexpr float kPi = glm::pi<float>();

constexpr vec4 kWhite = rgb(0.98f, 0.98f, 0.97f);
constexpr vec4 kBlack = rgb(0.07f, 0.07f, 0.08f);
constexpr vec4 kPink = rgb(1.0f, 0.66f, 0.72f);
constexpr vec4 kPinkDeep = rgb(0.9f, 0.45f, 0.55f);
constexpr vec4 kCream = rgb(0.98f, 0.92f, 0.74f);
constexpr vec4 kOrange = rgb(1.0f, 0.6f, 0.12f);
constexpr vec4 kRed = rgb(0.92f, 0.18f, 0.16f);
constexpr vec4 kYellow = rgb(1.0f, 0.84f, 0.2f);
constexpr vec4 kGrey = rgb(0.62f, 0.66f, 0.72f);

// A big cartoon eye looking along +z: white, a large pupil and a sparkle.
void eye(Sculpt& s, vec3 at, float r, vec3 look = {0.0f, 0.0f, 1.0f}) {
    // The three layers must each reach further forward than the last or they vanish inside it.
    // Looking straight ahead, the white ends at 0.8r, the pupil at 0.5r + 0.5r = r and the sparkle
    // at 0.85r + 0.2r = 1.05r.
    s.sphere(at, vec3(r, r * 1.1f, r * 0.8f), kWhite);
    // Normalised so that a sideways look such as {0.6, 0, 1}, of length 1.17, does not push the
    // pupil out of the eye. The look must not be zero, as it has no direction to normalise.
    const vec3 d = glm::normalize(look);
    s.sphere(at + d * r * 0.5f, vec3(r * 0.62f, r * 0.7f, r * 0.5f), kBlack);
    // The sparkle's shift to -x and up is not mirrored between the two eyes, so both appear lit
    // from the same side.
    s.sphere(at + d * r * 0.85f + vec3(-r * 0.22f, r * 0.28f, 0.0f), vec3(r * 0.2f), kWhite);
}

// The centre is the midpoint between the cheeks, not a cheek itself; each one sits dx to its side
// and is flattened in height and depth.
void cheeks(Sculpt& s, vec3 centre, float dx, float r) {
    for (float side : {-1.0f, 1.0f}) s.sphere(centre + vec3(side * dx, 0.0f, 0.0f), {r, r * 0.6f, r * 0.5f}, rgb(1.0f, 0.55f, 0.6f));
}

template <class Make>
eng::MeshId once(const std::string& name, Make make) {
    // The name has to stand for the shape. Whatever a lambda captures that differs between parts,
    // such as the side of a wing, must also show in the name, or two different shapes would ask
    // for the same mesh.
    return track_art::meshOnce(name, make);
}

// ---- Cow --------------------------------------------------------------------------------------

art::ArtModel cow() {
    const std::string n = "animal/cow/";
    art::ArtModel m;
    const float legLen = 0.6f;
    m.add({.name = "Body", .mesh = once(n + "Body", [] {
        Sculpt s;
        s.roundBox({}, {0.78f, 0.66f, 1.35f}, 0.28f, kWhite);
        // The patches are flattened spheres sunk into the hide. This one reaches x = 0.3 + 0.12 =
        // 0.42, just 0.03 beyond the body's half width of 0.78 / 2 = 0.39, so it reads as a
        // marking and not as a lump.
        s.sphere({0.3f, 0.12f, 0.25f}, {0.12f, 0.22f, 0.28f}, kBlack);
        s.sphere({-0.32f, 0.0f, -0.25f}, {0.1f, 0.24f, 0.3f}, kBlack);
        s.sphere({0.05f, 0.32f, -0.35f}, {0.22f, 0.04f, 0.2f}, kBlack);
        s.sphere({0.0f, -0.3f, -0.3f}, {0.14f, 0.1f, 0.13f}, kPink);
        return s.build();
    }), .position = {0.0f, 0.93f, 0.0f}});
    // The joint at z = 0.66 lies just inside the body's front face at 1.35 / 2 = 0.675, which
    // keeps the neck closed when the head pitches down to graze.
    m.add({.name = "Head", .mesh = once(n + "Head", [] {
        Sculpt s;
        s.roundBox({0.0f, 0.05f, 0.18f}, {0.5f, 0.46f, 0.44f}, 0.18f, kWhite);
        s.sphere({-0.13f, 0.12f, 0.3f}, {0.12f, 0.1f, 0.06f}, kBlack);
        s.roundBox({0.0f, -0.12f, 0.42f}, {0.44f, 0.24f, 0.2f}, 0.1f, kPink);
        for (float x : {-0.08f, 0.08f}) s.sphere({x, -0.1f, 0.52f}, {0.03f, 0.04f, 0.02f}, kPinkDeep);
        // Mirroring across x = 0 flips the x offsets and the roll about z, so both are multiplied
        // by side. The same pattern is used for the paired features of the other animals.
        for (float side : {-1.0f, 1.0f}) {
            eye(s, {side * 0.12f, 0.12f, 0.38f}, 0.065f);
            s.sphere({side * 0.3f, 0.14f, 0.12f}, {0.12f, 0.05f, 0.07f}, kWhite, {0.0f, 0.0f, side * -20.0f});
            s.sphere({side * 0.31f, 0.14f, 0.13f}, {0.08f, 0.03f, 0.045f}, kPink, {0.0f, 0.0f, side * -20.0f});
            s.cone({side * 0.16f, 0.33f, 0.12f}, 0.045f, 0.015f, 0.13f, kCream, {0.0f, 0.0f, side * -25.0f});
        }
        // A cowbell under the chin.
        s.cone({0.0f, -0.3f, 0.22f}, 0.08f, 0.05f, 0.1f, kYellow);
        s.ring({0.0f, -0.22f, 0.2f}, 0.14f, 0.02f, rgb(0.7f, 0.3f, 0.2f), {80.0f, 0.0f, 0.0f});
        return s.build();
    }), .position = {0.0f, 0.18f, 0.66f}, .parent = 0});
    m.add({.name = "Tail", .mesh = once(n + "Tail", [] {
        Sculpt s;
        s.tube({0.0f, 0.0f, 0.0f}, {0.0f, -0.42f, -0.06f}, 0.025f, kWhite);
        s.sphere({0.0f, -0.47f, -0.06f}, {0.05f, 0.08f, 0.05f}, kBlack);
        return s.build();
    }), .position = {0.0f, 0.2f, -0.68f}, .parent = 0});
    const eng::MeshId leg = once(n + "Leg", [legLen] {
        Sculpt s;
        // The leg stops 0.12 short of the ground to leave room for the hoof: it ends at -0.48, and
        // the hoof, centred on -0.54 and 0.12 high, fills the rest down to -0.60.
        s.tube({0.0f, 0.0f, 0.0f}, {0.0f, -legLen + 0.12f, 0.0f}, 0.1f, kWhite);
        s.cylinder({0.0f, -legLen + 0.06f, 0.0f}, 0.1f, 0.12f, rgb(0.3f, 0.25f, 0.22f));
        return s.build();
    });
    // The hip height and the leg length have to agree for the feet to stand on y = 0: the body's
    // 0.93 minus 0.33 is 0.60, which is legLen. Change one of the three and the others must
    // follow.
    const float y = -0.33f;
    // All four legs have the same shape, so they share one mesh and differ only in name and joint
    // position.
    m.add({.name = "LegFrontLeft", .mesh = leg, .position = {-0.22f, y, 0.45f}, .parent = 0});
    m.add({.name = "LegFrontRight", .mesh = leg, .position = {0.22f, y, 0.45f}, .parent = 0});
    m.add({.name = "LegBackLeft", .mesh = leg, .position = {-0.22f, y, -0.45f}, .parent = 0});
    m.add({.name = "LegBackRight", .mesh = leg, .position = {0.22f, y, -0.45f}, .parent = 0});
    return m;
}

// ---- Pig --------------------------------------------------------------------------------------

art::ArtModel pig() {
    const std::string n = "animal/pig/";
    art::ArtModel m;
    m.add({.name = "Body", .mesh = once(n + "Body", [] {
        Sculpt s;
        s.sphere({}, {0.38f, 0.34f, 0.5f}, kPink);
        s.sphere({0.0f, 0.2f, -0.05f}, {0.2f, 0.12f, 0.3f}, tint(kPink, 1.1f));
        s.sphere({0.22f, 0.15f, -0.1f}, {0.12f, 0.1f, 0.12f}, rgb(0.55f, 0.35f, 0.3f));
        return s.build();
    }), .position = {0.0f, 0.52f, 0.0f}});
    m.add({.name = "Head", .mesh = once(n + "Head", [] {
        Sculpt s;
        s.sphere({0.0f, 0.02f, 0.12f}, vec3(0.3f), kPink);
        // A cylinder stands upright by default, as in the hooves; the 90 degree pitch lays its
        // axis along z so that the flat end of the snout faces forward.
        s.cylinder({0.0f, -0.04f, 0.42f}, 0.13f, 0.1f, kPinkDeep, {90.0f, 0.0f, 0.0f});
        s.cylinder({0.0f, -0.04f, 0.46f}, 0.11f, 0.02f, tint(kPink, 1.15f), {90.0f, 0.0f, 0.0f});
        for (float x : {-0.045f, 0.045f}) s.sphere({x, -0.04f, 0.475f}, {0.025f, 0.04f, 0.01f}, rgb(0.5f, 0.2f, 0.25f));
        for (float side : {-1.0f, 1.0f}) {
            eye(s, {side * 0.13f, 0.1f, 0.36f}, 0.06f);
            // Only the roll changes sign with the side. The pitch of -35 is the same for both
            // ears, since mirroring left to right does not alter a forward or backward tilt.
            s.box({side * 0.18f, 0.27f, 0.2f}, {0.16f, 0.03f, 0.16f}, kPinkDeep, {-35.0f, 0.0f, side * 30.0f});
        }
        cheeks(s, {0.0f, -0.07f, 0.36f}, 0.2f, 0.05f);
        return s.build();
    }), .position = {0.0f, 0.08f, 0.44f}, .parent = 0});
    m.add({.name = "Tail", .mesh = once(n + "Tail", [] {
        Sculpt s;
        s.ring({0.0f, 0.04f, -0.04f}, 0.05f, 0.018f, kPinkDeep, {0.0f, 0.0f, 90.0f}, 300.0f);
        return s.build();
    }), .position = {0.0f, 0.12f, -0.5f}, .parent = 0});
    const eng::MeshId leg = once(n + "Leg", [] {
        Sculpt s;
        s.tube({0.0f, 0.0f, 0.0f}, {0.0f, -0.26f, 0.0f}, 0.075f, kPink);
        s.cylinder({0.0f, -0.3f, 0.0f}, 0.075f, 0.07f, rgb(0.55f, 0.3f, 0.3f));
        return s.build();
    });
    // The hips are at 0.52 - 0.18 = 0.34, and the hoof's lower face is at 0.3 + 0.035 = 0.335
    // below them, so the feet meet the ground to within 0.005.
    const float y = -0.18f;
    m.add({.name = "LegFrontLeft", .mesh = leg, .position = {-0.18f, y, 0.28f}, .parent = 0});
    m.add({.name = "LegFrontRight", .mesh = leg, .position = {0.18f, y, 0.28f}, .parent = 0});
    m.add({.name = "LegBackLeft", .mesh = leg, .position = {-0.18f, y, -0.28f}, .parent = 0});
    m.add({.name = "LegBackRight", .mesh = leg, .position = {0.18f, y, -0.28f}, .parent = 0});
    return m;
}

// ---- Sheep ------------------------------------------------------------------------------------

art::ArtModel sheep() {
    const std::string n = "animal/sheep/";
    art::ArtModel m;
    const vec4 face = rgb(0.22f, 0.2f, 0.22f);
    m.add({.name = "Body", .mesh = once(n + "Body", [] {
        Sculpt s;
        s.sphere({}, {0.38f, 0.32f, 0.48f}, kWhite);
        // Fleece: overlapping puffs all over.
        track_art::Scatter rnd(11);
        for (int i = 0; i < 26; ++i) {
            // a goes all the way round while b is the height angle in radians. Its range is
            // lopsided on purpose of coverage: sin(-0.9) = -0.78 and sin(1.2) = 0.93, so puffs
            // come close to the top of the back but leave the belly bare where the legs join.
            const float a = rnd.range(0.0f, kTwoPi), b = rnd.range(-0.9f, 1.2f);
            // A unit direction, which the next line stretches to the body's proportions. The puff
            // centres land at 0.36, 0.3 and 0.46 along the axes, slightly inside the base sphere's
            // 0.38, 0.32 and 0.48, so every puff is rooted in the body.
            const vec3 dir{std::cos(a) * std::cos(b), std::sin(b), std::sin(a) * std::cos(b)};
            s.sphere(dir * vec3(0.36f, 0.3f, 0.46f), vec3(rnd.range(0.1f, 0.15f)), tint(kWhite, rnd.range(0.93f, 1.0f)));
        }
        return s.build();
    }), .position = {0.0f, 0.66f, 0.0f}});
    m.add({.name = "Head", .mesh = once(n + "Head", [face] {
        Sculpt s;
        s.sphere({0.0f, 0.0f, 0.14f}, {0.17f, 0.2f, 0.2f}, face);
        s.sphere({0.0f, -0.08f, 0.3f}, {0.11f, 0.09f, 0.08f}, tint(face, 1.3f));
        // Five tufts run from x = -0.08 to 0.08, and i % 2 raises the second and fourth from 0.19
        // to 0.22, which gives the woolly cap an uneven outline.
        for (int i = 0; i < 5; ++i)
            s.sphere({-0.08f + 0.04f * static_cast<float>(i), 0.19f + 0.03f * static_cast<float>(i % 2), 0.1f}, vec3(0.08f), kWhite);
        for (float side : {-1.0f, 1.0f}) {
            eye(s, {side * 0.085f, 0.04f, 0.29f}, 0.05f);
            s.sphere({side * 0.2f, 0.06f, 0.08f}, {0.1f, 0.04f, 0.06f}, face, {0.0f, 0.0f, side * -25.0f});
        }
        cheeks(s, {0.0f, -0.04f, 0.31f}, 0.1f, 0.035f);
        return s.build();
    }), .position = {0.0f, 0.14f, 0.46f}, .parent = 0});
    m.add({.name = "Tail", .mesh = once(n + "Tail", [] {
        Sculpt s;
        s.sphere({0.0f, -0.04f, -0.04f}, vec3(0.09f), kWhite);
        return s.build();
    }), .position = {0.0f, 0.1f, -0.48f}, .parent = 0});
    const eng::MeshId leg = once(n + "Leg", [face] {
        Sculpt s;
        s.tube({0.0f, 0.0f, 0.0f}, {0.0f, -0.42f, 0.0f}, 0.05f, face);
        return s.build();
    });
    // The hips are at 0.66 - 0.19 = 0.47, matching the leg's 0.42 plus the tube's radius of 0.05.
    const float y = -0.19f;
    m.add({.name = "LegFrontLeft", .mesh = leg, .position = {-0.17f, y, 0.26f}, .parent = 0});
    m.add({.name = "LegFrontRight", .mesh = leg, .position = {0.17f, y, 0.26f}, .parent = 0});
    m.add({.name = "LegBackLeft", .mesh = leg, .position = {-0.17f, y, -0.26f}, .parent = 0});
    m.add({.name = "LegBackRight", .mesh = leg, .position = {0.17f, y, -0.26f}, .parent = 0});
    return m;
}

// ---- Birds: legs with three toes ---------------------------------------------------------------

eng::MeshData birdLeg(float length, vec4 colour, float toe) {
    Sculpt s;
    // The origin is the hip and the foot lies at -length, so a caller has to place the joint about
    // that far above the ground.
    s.rod({0.0f, 0.0f, 0.0f}, {0.0f, -length, 0.0f}, 0.022f, colour);
    // The toes fan out round straight ahead: sin gives the x part and cos the z part. With toe =
    // 0.07, the one at 35 degrees ends at x = 0.040, z = 0.057.
    for (float yaw : {-35.0f, 0.0f, 35.0f}) {
        const float a = glm::radians(yaw);
        s.tube({0.0f, -length, 0.0f}, {std::sin(a) * toe, -length, std::cos(a) * toe}, 0.018f, colour);
    }
    return s.build();
}

art::ArtModel chicken() {
    const std::string n = "animal/chicken/";
    art::ArtModel m;
    m.add({.name = "Body", .mesh = once(n + "Body", [] {
        Sculpt s;
        s.sphere({}, {0.21f, 0.21f, 0.26f}, kWhite);
        s.sphere({0.0f, 0.06f, 0.16f}, {0.15f, 0.16f, 0.12f}, kWhite);
        // i - 1 runs through -1, 0 and 1, so one expression places the three tail feathers at x =
        // -0.06, 0 and 0.06 and leans the outer two apart by 20 degrees each.
        for (int i = 0; i < 3; ++i)
            s.sphere({(static_cast<float>(i) - 1.0f) * 0.06f, 0.16f, -0.22f}, {0.05f, 0.14f, 0.06f}, tint(kWhite, 0.94f),
                     {-35.0f, 0.0f, (static_cast<float>(i) - 1.0f) * 20.0f});
        return s.build();
    }), .position = {0.0f, 0.34f, 0.0f}});
    m.add({.name = "Head", .mesh = once(n + "Head", [] {
        Sculpt s;
        s.sphere({0.0f, 0.1f, 0.04f}, vec3(0.12f), kWhite);
        s.cone({0.0f, 0.08f, 0.19f}, 0.04f, 0.0f, 0.1f, kOrange, {90.0f, 0.0f, 0.0f});
        s.sphere({0.0f, 0.01f, 0.15f}, {0.025f, 0.05f, 0.025f}, kRed);
        // The comb is a row from back to front with the middle lobe 0.02 higher than its
        // neighbours.
        for (int i = 0; i < 3; ++i) s.sphere({0.0f, 0.22f + (i == 1 ? 0.02f : 0.0f), -0.02f + 0.05f * static_cast<float>(i)}, vec3(0.04f), kRed);
        // The eyes are on the sides of the head, so each looks about 31 degrees outwards, the
        // angle whose tangent is 0.6.
        for (float side : {-1.0f, 1.0f}) eye(s, {side * 0.07f, 0.12f, 0.12f}, 0.035f, {side * 0.6f, 0.0f, 1.0f});
        return s.build();
    }), .position = {0.0f, 0.14f, 0.17f}, .parent = 0});
    for (float side : {-1.0f, 1.0f}) {
        const bool left = side < 0.0f;
        // Unlike the legs, the wings need a mesh for each side, because the captured side changes
        // the offset and the tilt of the shape.
        m.add({.name = left ? "WingLeft" : "WingRight", .mesh = once(n + (left ? "WingLeft" : "WingRight"), [side] {
            Sculpt s;
            s.sphere({side * 0.03f, -0.05f, -0.04f}, {0.05f, 0.13f, 0.18f}, tint(kWhite, 0.9f), {20.0f, 0.0f, side * 10.0f});
            return s.build();
        }), .position = {side * 0.19f, 0.04f, 0.0f}, .parent = 0});
    }
    // The hips are at 0.34 - 0.18 = 0.16, the length passed here, so the toes lie on the ground.
    const eng::MeshId leg = once(n + "Leg", [] { return birdLeg(0.16f, kOrange, 0.07f); });
    m.add({.name = "LegLeft", .mesh = leg, .position = {-0.08f, -0.18f, 0.0f}, .parent = 0});
    m.add({.name = "LegRight", .mesh = leg, .position = {0.08f, -0.18f, 0.0f}, .parent = 0});
    return m;
}

art::ArtModel seagull() {
    const std::string n = "animal/seagull/";
    art::ArtModel m;
    m.add({.name = "Body", .mesh = once(n + "Body", [] {
        Sculpt s;
        s.sphere({}, {0.15f, 0.15f, 0.27f}, kWhite);
        s.sphere({0.0f, 0.04f, -0.3f}, {0.08f, 0.04f, 0.14f}, kGrey, {-12.0f, 0.0f, 0.0f});
        s.sphere({0.0f, 0.05f, -0.4f}, {0.07f, 0.03f, 0.06f}, kBlack, {-12.0f, 0.0f, 0.0f});
        return s.build();
    }), .position = {0.0f, 0.3f, 0.0f}});
    m.add({.name = "Head", .mesh = once(n + "Head", [] {
        Sculpt s;
        s.sphere({0.0f, 0.06f, 0.04f}, vec3(0.1f), kWhite);
        s.cone({0.0f, 0.04f, 0.18f}, 0.035f, 0.012f, 0.14f, kYellow, {90.0f, 0.0f, 0.0f});
        s.sphere({0.0f, 0.03f, 0.21f}, vec3(0.014f), kRed);
        for (float side : {-1.0f, 1.0f}) eye(s, {side * 0.06f, 0.09f, 0.1f}, 0.028f, {side * 0.5f, 0.0f, 1.0f});
        return s.build();
    }), .position = {0.0f, 0.13f, 0.2f}, .parent = 0});
    for (float side : {-1.0f, 1.0f}) {
        const bool left = side < 0.0f;
        m.add({.name = left ? "WingLeft" : "WingRight", .mesh = once(n + (left ? "WingLeft" : "WingRight"), [side] {
            Sculpt s;
            // Folded along the flank; a flap (turn about z) opens it out sideways.
            s.sphere({side * 0.02f, 0.0f, -0.1f}, {0.04f, 0.09f, 0.25f}, kGrey, {10.0f, 0.0f, 0.0f});
            s.sphere({side * 0.02f, 0.02f, -0.32f}, {0.035f, 0.05f, 0.09f}, kBlack, {10.0f, 0.0f, 0.0f});
            return s.build();
        }), .position = {side * 0.14f, 0.05f, 0.02f}, .parent = 0});
    }
    // The hips are at 0.3 - 0.14 = 0.16 and the leg is 0.14 long; the 0.02 left over is taken up
    // by the toes' radius of 0.018.
    const eng::MeshId leg = once(n + "Leg", [] { return birdLeg(0.14f, kOrange, 0.06f); });
    m.add({.name = "LegLeft", .mesh = leg, .position = {-0.06f, -0.14f, 0.0f}, .parent = 0});
    m.add({.name = "LegRight", .mesh = leg, .position = {0.06f, -0.14f, 0.0f}, .parent = 0});
    return m;
}

// ---- Crab -------------------------------------------------------------------------------------

art::ArtModel crab() {
    const std::string n = "animal/crab/";
    art::ArtModel m;
    const vec4 shell = rgb(0.98f, 0.36f, 0.2f);
    m.add({.name = "Body", .mesh = once(n + "Body", [shell] {
        Sculpt s;
        s.sphere({}, {0.36f, 0.16f, 0.27f}, shell);
        s.sphere({0.0f, 0.06f, 0.0f}, {0.28f, 0.1f, 0.2f}, tint(shell, 1.12f));
        s.sphere({0.0f, -0.07f, 0.0f}, {0.3f, 0.08f, 0.22f}, kCream);
        for (float side : {-1.0f, 1.0f}) {
            // The stalk starts inside the shell, whose top is at 0.16, and ends at 0.3 inside the
            // eye, so neither end shows.
            s.rod({side * 0.08f, 0.08f, 0.16f}, {side * 0.11f, 0.3f, 0.2f}, 0.022f, shell);
            eye(s, {side * 0.11f, 0.33f, 0.2f}, 0.06f);
        }
        // A little smile under the eyes.
        s.ring({0.0f, 0.02f, 0.245f}, 0.06f, 0.012f, rgb(0.5f, 0.1f, 0.08f), {-90.0f, 0.0f, 180.0f}, 180.0f);
        return s.build();
    }), .position = {0.0f, 0.22f, 0.0f}});
    for (float side : {-1.0f, 1.0f}) {
        const bool left = side < 0.0f;
        m.add({.name = left ? "ClawLeft" : "ClawRight", .mesh = once(n + (left ? "ClawLeft" : "ClawRight"), [side, shell] {
            Sculpt s;
            s.tube({0.0f, 0.0f, 0.0f}, {side * 0.14f, 0.08f, 0.12f}, 0.04f, shell);
            // A round palm and a pincer open in a V.
            const vec3 c{side * 0.2f, 0.12f, 0.2f};
            s.sphere(c, {0.1f, 0.1f, 0.11f}, shell);
            // The two fingers start 0.08 apart at the palm and end 0.15 apart, from +0.1 to -0.05.
            // They belong to the same mesh as the palm, so a pose can only turn the claw as a
            // whole.
            s.tube(c + vec3(0.0f, 0.04f, 0.06f), c + vec3(side * 0.01f, 0.1f, 0.22f), 0.045f, tint(shell, 1.1f));
            s.tube(c + vec3(0.0f, -0.04f, 0.06f), c + vec3(side * 0.01f, -0.05f, 0.19f), 0.038f, tint(shell, 0.92f));
            return s.build();
        }), .position = {side * 0.3f, 0.02f, 0.12f}, .parent = 0});
    }
    for (float side : {-1.0f, 1.0f}) {
        const bool left = side < 0.0f;
        m.add({.name = left ? "LegsLeft" : "LegsRight", .mesh = once(n + (left ? "LegsLeft" : "LegsRight"), [side, shell] {
            Sculpt s;
            // Three legs form one part and move together. The growing factors on z splay them: the
            // one starting at -0.14 has its knee at -0.182 and its foot at -0.21. The feet are 0.2
            // below a joint at 0.22 - 0.02 = 0.20, hence on the ground.
            for (float z : {-0.14f, -0.02f, 0.1f}) {
                const vec3 knee{side * 0.16f, 0.06f, z * 1.3f};
                s.tube({0.0f, 0.0f, z}, knee, 0.025f, shell);
                s.tube(knee, {side * 0.24f, -0.2f, z * 1.5f}, 0.022f, tint(shell, 0.92f));
            }
            return s.build();
        }), .position = {side * 0.26f, -0.02f, -0.02f}, .parent = 0});
    }
    return m;
}

// ---- Turtle -----------------------------------------------------------------------------------

art::ArtModel turtle() {
    const std::string n = "animal/turtle/";
    art::ArtModel m;
    const vec4 shell = rgb(0.2f, 0.62f, 0.32f);
    const vec4 skin = rgb(0.5f, 0.8f, 0.38f);
    m.add({.name = "Body", .mesh = once(n + "Body", [shell] {
        Sculpt s;
        s.sphere({0.0f, 0.02f, 0.0f}, {0.42f, 0.24f, 0.52f}, shell);
        s.sphere({0.0f, -0.05f, 0.0f}, {0.45f, 0.06f, 0.55f}, rgb(0.9f, 0.82f, 0.42f));
        // Shell plates: a ring of six round a centre one.
        s.sphere({0.0f, 0.2f, 0.0f}, {0.14f, 0.07f, 0.16f}, tint(shell, 0.75f));
        for (int i = 0; i < 6; ++i) {
            // Plate 0 is at the front (x = 0, z = 0.32) and the rest follow every 60 degrees. The
            // same angle, in degrees, turns each plate about y so that it faces outwards from the
            // centre.
            const float a = kTwoPi * static_cast<float>(i) / 6.0f;
            s.sphere({std::sin(a) * 0.26f, 0.14f, std::cos(a) * 0.32f}, {0.11f, 0.07f, 0.12f}, tint(shell, 0.78f),
                     {0.0f, glm::degrees(a), 0.0f});
        }
        return s.build();
    }), .position = {0.0f, 0.22f, 0.0f}});
    m.add({.name = "Head", .mesh = once(n + "Head", [skin] {
        Sculpt s;
        s.tube({0.0f, 0.0f, 0.0f}, {0.0f, 0.05f, 0.12f}, 0.08f, skin);
        s.sphere({0.0f, 0.09f, 0.2f}, {0.13f, 0.12f, 0.14f}, skin);
        for (float side : {-1.0f, 1.0f}) eye(s, {side * 0.07f, 0.14f, 0.29f}, 0.04f);
        s.ring({0.0f, 0.05f, 0.33f}, 0.045f, 0.01f, rgb(0.2f, 0.35f, 0.15f), {-90.0f, 0.0f, 180.0f}, 180.0f);
        cheeks(s, {0.0f, 0.06f, 0.3f}, 0.085f, 0.025f);
        return s.build();
    }), .position = {0.0f, 0.0f, 0.5f}, .parent = 0});
    // The order is tied to the arithmetic in the loop: even indexes are left, and the first two
    // are front. Reordering the names would put a flipper on the wrong corner.
    const char* const names[4] = {"FlipperFrontLeft", "FlipperFrontRight", "FlipperBackLeft", "FlipperBackRight"};
    for (int i = 0; i < 4; ++i) {
        const float side = i % 2 ? 1.0f : -1.0f;
        const bool front = i < 2;
        const std::string mesh = n + (front ? "FlipperFront" : "FlipperBack") + (side < 0 ? "Left" : "Right");
        m.add({.name = names[i], .mesh = once(mesh, [side, front, skin] {
            Sculpt s;
            const float len = front ? 0.25f : 0.16f;
            // The centre is at 0.8 of the half length, so before its yaw the flipper reaches 0.2
            // of it back past the joint, 0.05 for a front one, and stays buried in the body while
            // it strokes.
            s.sphere({side * len * 0.8f, -0.04f, 0.0f}, {len, 0.05f, 0.1f}, skin, {0.0f, side * (front ? -30.0f : 30.0f), 0.0f});
            return s.build();
        }), .position = {side * 0.34f, -0.1f, front ? 0.3f : -0.32f}, .parent = 0});
    }
    return m;
}

// ---- Poses ------------------------------------------------------------------------------------

struct Poser {
    // Held by reference, so a Poser must not outlive the model it was made with.
    const art::ArtModel& model;
    art::ArtPose pose;
    void turn(const char* part, vec3 t) {
        // A part the model lacks is skipped without a message. Turns add up, so several calls for
        // one part combine; this needs a pose that starts out at zero.
        const int i = model.find(part);
        if (i >= 0) pose.turn[static_cast<std::size_t>(i)] += t;
    }
    void move(const char* part, vec3 d) {
        const int i = model.find(part);
        if (i >= 0) pose.move[static_cast<std::size_t>(i)] += d;
    }
};

// floor, not truncation, keeps the result from going negative: -0.25 gives 0.75. Clocks shifted
// below zero therefore still loop forwards.
float fract(float x) { return x - std::floor(x); }
// A short bump once per `period` seconds: 0 most of the time, up to 1.
float pulse(float clock, float period, float width) {
    // The time in seconds since the current period began. The period must not be zero, and a width
    // greater than the period would cut the bump off before it returns to 0.
    const float t = fract(clock / period) * period;
    // Half a sine wave, so it starts and ends at 0 without a jump. With a width of 0.35 the peak
    // of 1 comes at 0.175 seconds.
    return t < width ? std::sin(kPi * t / width) : 0.0f;
}

void fourLegs(Poser& p, float swing, float a) {
    // A trot: diagonal legs swing together and the two pairs are half a cycle apart. With a swing
    // of 24, a quarter of the way through the cycle one pair is at +24 degrees and the other at
    // -24.
    p.turn("LegFrontLeft", {swing * std::sin(a), 0, 0});
    p.turn("LegBackRight", {swing * std::sin(a), 0, 0});
    p.turn("LegFrontRight", {swing * std::sin(a + kPi), 0, 0});
    p.turn("LegBackLeft", {swing * std::sin(a + kPi), 0, 0});
}

}  // namespace

const char* animalName(Animal animal) {
    // Indexed by the enum's value, so the order must match Animal. If kAnimalCount grows without a
    // name being added here, the last entry is a null pointer.
    static const char* const kNames[kAnimalCount] = {"cow", "pig", "sheep", "chicken", "crab", "seagull", "turtle"};
    // Checked as a number because an enum can hold a value cast from outside its list.
    const int i = static_cast<int>(animal);
    return i >= 0 && i < kAnimalCount ? kNames[i] : "unknown";
}

art::ArtModel animalModel(Animal animal) {
    // There is no default label, which lets a compiler warn when a new Animal has no case here.
    switch (animal) {
        case Animal::Cow: return cow();
        case Animal::Pig: return pig();
        case Animal::Sheep: return sheep();
        case Animal::Chicken: return chicken();
        case Animal::Crab: return crab();
        case Animal::Seagull: return seagull();
        case Animal::Turtle: return turtle();
    }
    // Only a cast of a bad number gets here; every real animal is handled above.
    ENG_ASSERT(false, "animals: no animal ", static_cast<int>(animal));
    return cow();
}

art::ArtPose animalPose(Animal animal, const art::ArtModel& model, bool walking, float phase, float clock) {
    Poser p{model, {}};
    // Keeping only the fraction makes the cycle repeat at each whole phase: 3.25 gives the same
    // quarter turn as 0.25.
    const float a = kTwoPi * fract(phase);
    switch (animal) {
        case Animal::Cow:
        case Animal::Pig:
        case Animal::Sheep: {
            // The cow's longer legs need a smaller angle for a similar stride: 0.6 * sin(24)
            // carries a foot 0.24 each way, and the sheep's 0.47 * sin(30) also about 0.24.
            const float swing = animal == Animal::Cow ? 24.0f : 30.0f;
            if (walking) {
                fourLegs(p, swing, a);
                // fabs gives two rises per cycle, one for each diagonal pair, and never dips below
                // rest. The legs hang from the body, so the feet rise with it.
                p.move("Body", {0.0f, 0.02f * std::fabs(std::sin(a)), 0.0f});
                p.turn("Head", {5.0f * std::sin(2.0f * a), 0.0f, 0.0f});
                p.turn("Tail", {0.0f, 0.0f, 12.0f * std::sin(a)});
            } else if (animal == Animal::Cow) {
                // Grazes: the head goes down and chews, the tail swishes.
                const float graze = 0.5f + 0.5f * std::sin(clock * 0.6f);
                // graze eases between 0 and 1 in about 10 seconds. It also scales the chewing
                // roll, so the jaw motion fades out as the head comes up.
                p.turn("Head", {35.0f * graze, 0.0f, 3.0f * std::sin(clock * 6.0f) * graze});
                p.turn("Tail", {10.0f, 0.0f, 30.0f * std::sin(clock * 2.2f)});
            } else {
                p.turn("Head", {4.0f * std::sin(clock * 3.0f), 20.0f * std::sin(clock * 0.8f), 0.0f});
                p.turn("Tail", {0.0f, 0.0f, 25.0f * std::sin(clock * 9.0f)});
                // The feet move with the body here too, so this breathing has to stay tiny to keep
                // them looking planted.
                p.move("Body", {0.0f, 0.008f * std::sin(clock * 3.0f), 0.0f});
            }
            break;
        }
        case Animal::Chicken:
            if (walking) {
                p.turn("LegLeft", {35.0f * std::sin(a), 0, 0});
                p.turn("LegRight", {35.0f * std::sin(a + kPi), 0, 0});
                // Twice the leg frequency gives one forward thrust of the head for each step of
                // either leg.
                p.move("Head", {0.0f, 0.0f, 0.04f * std::sin(2.0f * a)});
                p.move("Body", {0.0f, 0.015f * std::fabs(std::sin(a)), 0.0f});
            } else {
                // Pecks at the ground now and then, ruffles its wings.
                p.turn("Head", {75.0f * pulse(clock, 1.6f, 0.35f), 25.0f * std::sin(clock * 1.3f), 0.0f});
                // The shift and the longer period keep wings and head from always acting together:
                // ruffles begin at 1.6, 4.0 and 6.4 seconds, pecks at every multiple of 1.6. fabs
                // keeps the angle from going negative, so the wings only flick outwards.
                const float ruffle = 20.0f * pulse(clock + 0.8f, 2.4f, 0.5f) * std::fabs(std::sin(clock * 25.0f));
                p.turn("WingLeft", {0.0f, 0.0f, -ruffle});
                p.turn("WingRight", {0.0f, 0.0f, ruffle});
            }
            break;
        case Animal::Seagull:
            if (walking) {
                p.turn("LegLeft", {30.0f * std::sin(a), 0, 0});
                p.turn("LegRight", {30.0f * std::sin(a + kPi), 0, 0});
                // Rolling the body takes the head, wings and legs with it, which makes the whole
                // bird waddle.
                p.turn("Body", {0.0f, 0.0f, 7.0f * std::sin(a)});
            } else {
                // Looks about and now and then stretches its wings out and flaps.
                const float flap = pulse(clock, 3.0f, 1.2f);
                // While the bump is at its peak the wings beat between 30 and 80 degrees.
                // Multiplying by flap brings them back to folded at both ends, and the 1.2 seconds
                // hold between two and three beats.
                const float lift = flap * (55.0f + 25.0f * std::sin(clock * 14.0f));
                p.turn("WingLeft", {0.0f, 0.0f, -lift});
                p.turn("WingRight", {0.0f, 0.0f, lift});
                p.turn("Head", {0.0f, 35.0f * std::sin(clock * 0.9f), 0.0f});
            }
            break;
        case Animal::Crab: {
            // Scuttles sideways; the legs rock, the claws snap.
            const float rock = walking ? 22.0f * std::sin(2.0f * a) : 6.0f * std::sin(clock * 4.0f);
            // Opposite signs on mirrored leg sets make the two sides rise and sink together as
            // mirror images.
            p.turn("LegsLeft", {0.0f, 0.0f, rock});
            p.turn("LegsRight", {0.0f, 0.0f, -rock});
            if (walking) p.turn("Body", {0.0f, 0.0f, 4.0f * std::sin(2.0f * a)});
            // Walking sways the claws both ways round rest. Standing uses fabs, so they jerk one
            // way only, and twice per sine cycle, about 1.6 times a second.
            const float snap = walking ? 10.0f * std::sin(a) : 25.0f * std::fabs(std::sin(clock * 5.0f));
            p.turn("ClawLeft", {-snap, 0.0f, -10.0f});
            p.turn("ClawRight", {-snap, 0.0f, 10.0f});
            break;
        }
        case Animal::Turtle:
            if (walking) {
                // A yaw carries the tips of left and right flippers in opposite directions, so the
                // signs differ from fourLegs. Both front flippers get the same angle, which sends
                // one forward as the other pulls back, and each moves in step with its diagonal
                // partner.
                p.turn("FlipperFrontLeft", {0.0f, 30.0f * std::sin(a), 0.0f});
                p.turn("FlipperBackRight", {0.0f, -30.0f * std::sin(a), 0.0f});
                p.turn("FlipperFrontRight", {0.0f, -30.0f * std::sin(a + kPi), 0.0f});
                p.turn("FlipperBackLeft", {0.0f, 30.0f * std::sin(a + kPi), 0.0f});
                p.move("Head", {0.0f, 0.0f, 0.03f * std::sin(2.0f * a)});
            } else {
                // The pitch runs from -12 to 0, so the head tilts only to one side of its rest
                // angle while it looks about.
                p.turn("Head", {-6.0f + 6.0f * std::sin(clock * 1.5f), 28.0f * std::sin(clock * 0.7f), 0.0f});
            }
            break;
    }
    return p.pose;
}

}  // namespace content::animal_art
