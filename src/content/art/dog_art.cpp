/*
 * Builds the guard dog's part meshes, assembles them into a jointed model and computes its poses.
 * Each mesh is modelled with its joint at the origin, so turning a part pivots it there, and
 * dogModel hangs the parts on one another at the DogRig offsets. The pose functions keep no state:
 * they turn a time or phase into degrees and offsets indexed by DogPart. That index ties model and
 * poses together, so parts must be added in the enum's order.
 */
#include "content/art/dog_art.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "content/art/art_shapes.h"
#include "content/art/track_art.h"

namespace content::dog_art {
namespace {

using art::rgb;
using art::Sculpt;
using art::tint;
using glm::vec2;
using glm::vec3;
using glm::vec4;

constexpr vec4 kFur = rgb(0.62f, 0.37f, 0.18f);
constexpr vec4 kFurDark = rgb(0.4f, 0.23f, 0.11f);
constexpr vec4 kTan = rgb(0.97f, 0.82f, 0.6f);
constexpr vec4 kBlack = rgb(0.06f, 0.05f, 0.06f);
constexpr vec4 kWhite = rgb(1.0f, 1.0f, 1.0f);
constexpr vec4 kCollar = rgb(0.88f, 0.12f, 0.14f);
constexpr vec4 kSpike = rgb(0.86f, 0.88f, 0.92f);
constexpr vec4 kTongue = rgb(0.95f, 0.42f, 0.5f);
constexpr vec4 kMouth = rgb(0.45f, 0.08f, 0.1f);
constexpr vec4 kGold = rgb(1.0f, 0.8f, 0.2f);

constexpr float kTwoPi = glm::two_pi<float>();

eng::MeshData bodyMesh() {
    Sculpt s;
    s.capsule({}, DogRig::kBodyRadius, DogRig::kBodyLength, kFur, {90.0f, 0.0f, 0.0f});
    s.sphere({0.0f, 0.2f, -0.05f}, {0.2f, 0.1f, 0.42f}, kFurDark);
    s.sphere({0.0f, -0.13f, 0.02f}, {0.21f, 0.14f, 0.42f}, kTan);
    s.sphere({0.0f, -0.02f, 0.4f}, {0.23f, 0.23f, 0.19f}, kTan);
    // The spiked collar, tilted to sit round the neck.
    const vec3 neck = DogRig::kNeck + vec3(0.0f, -0.06f, -0.02f);
    // The rotation applies first, so the ring tilts about its own centre. Its axis, local +y,
    // leans 60 degrees towards +z, which drops the front of the collar and raises the back. The
    // spikes are laid out flat in ring space and carried along by this matrix.
    const glm::mat4 ring = glm::rotate(glm::translate(glm::mat4(1.0f), neck), glm::radians(60.0f), vec3(1, 0, 0));
    const float major = 0.19f, minor = 0.045f;
    s.add(art::torus(major, minor), ring, kCollar);
    const vec2 spikeProfile[] = {{0.035f, -0.5f}, {0.0f, 0.5f}};
    const eng::MeshData spike = art::lathe(spikeProfile, 10);
    for (int i = 0; i < 10; ++i) {
        const float a = kTwoPi * static_cast<float>(i) / 10.0f;
        const vec3 d{std::cos(a), 0.0f, std::sin(a)};
        // The spike starts inside the tube, at 0.19 + 0.027 = 0.217 against an outer edge of
        // 0.235, so no gap shows at its base.
        const vec3 p = d * (major + minor * 0.6f);
        s.add(spike, ring * art::along(p, p + d * 0.08f), kSpike);
    }
    // A name tag hanging at the front.
    s.cylinder(neck + vec3(0.0f, -0.1f, 0.19f), 0.045f, 0.015f, kGold, {80.0f, 0.0f, 0.0f});
    return s.build();
}

// Each ellipsoid reaches further along +z than the last, so none is buried: the white to 0.7 of r,
// the pupil to 0.85, the glint to 0.93.
void eye(Sculpt& s, vec3 at, float r) {
    s.sphere(at, vec3(r, r * 1.05f, r * 0.7f), kWhite);
    s.sphere(at + vec3(0.0f, -0.005f, r * 0.5f), vec3(r * 0.55f, r * 0.62f, r * 0.35f), kBlack);
    s.sphere(at + vec3(-r * 0.2f, r * 0.25f, r * 0.75f), vec3(r * 0.18f), kWhite);
}

// Shapes are placed from kHeadCentre because the mesh's origin is the neck joint, not the middle
// of the head.
eng::MeshData headMesh() {
    Sculpt s;
    const vec3 h = DogRig::kHeadCentre;
    s.sphere(h, {0.25f, 0.23f, 0.24f}, kFur);
    s.sphere(h + vec3(0.0f, 0.08f, 0.0f), {0.22f, 0.16f, 0.21f}, kFurDark);
    s.sphere(h + vec3(0.0f, 0.03f, 0.12f), {0.05f, 0.16f, 0.12f}, kTan);
    // Muzzle, nose and the mouth's dark inside, shown when the jaw drops.
    s.sphere(h + vec3(0.0f, -0.05f, 0.2f), {0.17f, 0.115f, 0.15f}, kTan);
    s.sphere(h + vec3(0.0f, 0.01f, 0.34f), {0.075f, 0.052f, 0.045f}, kBlack);
    s.sphere(h + vec3(-0.022f, 0.03f, 0.37f), vec3(0.014f), kWhite);
    s.sphere(h + vec3(0.0f, -0.13f, 0.2f), {0.12f, 0.05f, 0.11f}, kMouth);
    for (float x : {-0.06f, 0.06f}) s.cone(h + vec3(x, -0.145f, 0.3f), 0.022f, 0.0f, 0.06f, kWhite, {180.0f, 0.0f, 0.0f});
    for (float side : {-1.0f, 1.0f}) {
        eye(s, h + vec3(side * 0.105f, 0.055f, 0.19f), 0.055f);
        // Stern brows, inner ends low.
        s.roundBox(h + vec3(side * 0.1f, 0.125f, 0.215f), {0.11f, 0.03f, 0.03f}, 0.012f, kFurDark, {0.0f, 0.0f, side * 18.0f});
        // Jowls.
        s.sphere(h + vec3(side * 0.09f, -0.09f, 0.22f), {0.08f, 0.07f, 0.08f}, kTan);
    }
    return s.build();
}

// The shapes lie ahead of the hinge along +z, so a positive pitch drops the front and opens the
// mouth.
eng::MeshData jawMesh() {
    Sculpt s;
    s.sphere({0.0f, -0.04f, 0.1f}, {0.12f, 0.055f, 0.14f}, kTan);
    s.sphere({0.0f, -0.005f, 0.11f}, {0.075f, 0.022f, 0.1f}, kTongue);
    for (float x : {-0.07f, 0.07f}) s.cone({x, 0.01f, 0.19f}, 0.022f, 0.0f, 0.06f, kWhite);
    return s.build();
}

// side is -1 for the left ear and 1 for the right. It mirrors both offset and tilt, so the ears
// need two meshes where the legs share one per pair.
eng::MeshData earMesh(float side) {
    Sculpt s;
    s.sphere({side * 0.04f, -0.1f, -0.01f}, {0.05f, 0.14f, 0.1f}, kFurDark, {0.0f, 0.0f, side * 25.0f});
    return s.build();
}

eng::MeshData tailMesh() {
    Sculpt s;
    s.tube({0.0f, 0.0f, 0.0f}, {0.0f, 0.2f, -0.12f}, 0.055f, kFur);
    s.sphere({0.0f, 0.22f, -0.13f}, vec3(0.06f), kFurDark);
    return s.build();
}

eng::MeshData legMesh(bool back) {
    Sculpt s;
    // Sets the standing height: shoulders and hips are at 0.8 - 0.1 = 0.7, and a paw centred 0.65
    // below with half height 0.05 puts its sole at 0. Change it together with DogRig.
    const float foot = -0.65f;
    if (back) {
        s.sphere({0.0f, -0.06f, -0.01f}, {0.12f, 0.2f, 0.17f}, kFur);
        s.tube({0.0f, -0.15f, -0.02f}, {0.0f, foot + 0.05f, -0.02f}, 0.075f, kFur);
    } else {
        s.sphere({0.0f, -0.04f, 0.0f}, {0.105f, 0.15f, 0.125f}, kFur);
        s.tube({0.0f, -0.1f, 0.0f}, {0.0f, foot + 0.05f, 0.01f}, 0.078f, kFur);
    }
    s.sphere({0.0f, foot, 0.04f}, {0.09f, 0.05f, 0.12f}, kTan);
    for (float x : {-0.04f, 0.0f, 0.04f}) s.sphere({x, foot - 0.005f, 0.15f}, {0.022f, 0.025f, 0.02f}, tint(kTan, 0.8f));
    return s.build();
}

template <class Make>
eng::MeshId once(const char* name, Make make) {
    return track_art::meshOnce(name, make);
}

// Smoothstep, level at both ends so that chained stages join without a jerk: smooth(0, 0.3, 0.15)
// is 0.5. from and to must differ, or it divides by zero.
float smooth(float from, float to, float x) {
    const float t = std::clamp((x - from) / (to - from), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}
float fract(float x) { return x - std::floor(x); }

void setLegs(art::ArtPose& p, float fl, float fr, float bl, float br) {
    p.turn[LegFrontLeft].x = fl;
    p.turn[LegFrontRight].x = fr;
    p.turn[LegBackLeft].x = bl;
    p.turn[LegBackRight].x = br;
}

}  // namespace

art::ArtModel dogModel() {
    art::ArtModel m;
    const eng::MeshId front = once("dog/frontLeg", [] { return legMesh(false); });
    const eng::MeshId back = once("dog/backLeg", [] { return legMesh(true); });
    m.add({.name = "Body", .mesh = once("dog/body", bodyMesh), .position = DogRig::kBody});
    m.add({.name = "Head", .mesh = once("dog/head", headMesh), .position = DogRig::kNeck, .parent = Body});
    m.add({.name = "Jaw", .mesh = once("dog/jaw", jawMesh), .position = DogRig::kJawHinge, .parent = Head});
    m.add({.name = "EarLeft", .mesh = once("dog/earLeft", [] { return earMesh(-1.0f); }), .position = DogRig::kEarLeft,
           .parent = Head});
    m.add({.name = "EarRight", .mesh = once("dog/earRight", [] { return earMesh(1.0f); }), .position = DogRig::kEarRight,
           .parent = Head});
    m.add({.name = "Tail", .mesh = once("dog/tail", tailMesh), .position = DogRig::kTailBase, .parent = Body});
    m.add({.name = "LegFrontLeft", .mesh = front, .position = DogRig::kFrontLeft, .parent = Body});
    m.add({.name = "LegFrontRight", .mesh = front, .position = DogRig::kFrontRight, .parent = Body});
    m.add({.name = "LegBackLeft", .mesh = back, .position = DogRig::kBackLeft, .parent = Body});
    m.add({.name = "LegBackRight", .mesh = back, .position = DogRig::kBackRight, .parent = Body});
    return m;
}

art::ArtPose dogIdlePose(float clock) {
    art::ArtPose p;
    // One turn of a takes two seconds; the body uses 2a and so rises and sinks once a second.
    // fract keeps the sine's argument small however long the clock has run.
    const float a = kTwoPi * fract(clock * 0.5f);
    p.move[Body].y = 0.012f * std::sin(2.0f * a);
    p.turn[Head] = {-4.0f, 14.0f * std::sin(0.5f * a), 0.0f};
    p.turn[Jaw].x = 12.0f + 5.0f * std::sin(kTwoPi * fract(clock * 2.5f));
    p.turn[Tail].z = 28.0f * std::sin(kTwoPi * fract(clock * 2.0f));
    p.turn[EarLeft].z = -4.0f * std::sin(a);
    p.turn[EarRight].z = 4.0f * std::sin(a);
    return p;
}

art::ArtPose dogRunPose(float phase) {
    art::ArtPose p;
    const float a = kTwoPi * fract(phase);
    const float stride = 42.0f;
    // The back pair is half a stride from the front, and each right leg runs 0.4 radians ahead of
    // its left, so a pair doesn't move as one. At phase 0.25 the front left is at 42 degrees and
    // the back left at -42.
    setLegs(p, stride * std::sin(a), stride * std::sin(a + 0.4f), stride * std::sin(a + glm::pi<float>()),
            stride * std::sin(a + glm::pi<float>() + 0.4f));
    p.move[Body].y = 0.06f * std::fabs(std::sin(a));
    p.turn[Body].x = 5.0f * std::cos(a);
    // The head inherits the body's pitch, so it turns the other way to stay nearly level: 5 - 6
    // leaves 1 degree.
    p.turn[Head].x = -6.0f * std::cos(a);
    p.turn[Jaw].x = 18.0f + 6.0f * std::sin(2.0f * a);
    p.turn[EarLeft].x = -25.0f - 15.0f * std::sin(a);
    p.turn[EarRight].x = -25.0f - 15.0f * std::sin(a + 0.3f);
    p.turn[Tail] = {-20.0f, 0.0f, 15.0f * std::sin(a)};
    return p;
}

art::ArtPose dogAttackPose(float t, float clock) {
    art::ArtPose p;
    // The three stages run back to back, each complete before the next starts. At t = 0.425 crouch
    // is 1, leap 0.5 and hold 0, so the body is 0.3 - 0.06 = 0.24 up and 0.35 forward.
    const float crouch = smooth(0.0f, 0.3f, t);
    const float leap = smooth(0.3f, 0.55f, t);
    const float hold = smooth(0.55f, 0.7f, t);
    const float air = std::sin(glm::pi<float>() * leap) * (1.0f - hold);
    p.move[Body] = {0.0f, -0.12f * crouch * (1.0f - leap) + 0.3f * air, 0.7f * leap};
    p.turn[Body].x = 10.0f * crouch * (1.0f - leap) - 18.0f * leap * (1.0f - hold) + 8.0f * hold;
    // Landed, it plants its front paws and bites with its head thrust forward.
    const float front = glm::mix(glm::mix(0.0f, -12.0f, crouch), glm::mix(-75.0f, -18.0f, hold), leap);
    const float back = glm::mix(glm::mix(0.0f, -35.0f, crouch), glm::mix(60.0f, 18.0f, hold), leap);
    setLegs(p, front, front - 6.0f, back, back + 6.0f);
    p.turn[Head].x = glm::mix(16.0f * crouch, glm::mix(-14.0f, 4.0f, hold), leap);
    p.move[Head].z = 0.06f * hold;
    // Driven by the clock rather than t, so the jaw keeps snapping after t has reached its end. It
    // peaks at 38, the angle held through the leap.
    const float snap = 20.0f + 18.0f * std::fabs(std::sin(clock * 9.0f));
    p.turn[Jaw].x = glm::mix(glm::mix(4.0f, 8.0f, crouch), glm::mix(38.0f, snap, hold), leap);
    p.turn[EarLeft].x = p.turn[EarRight].x = -10.0f - 30.0f * leap;
    p.turn[Tail].x = -20.0f - 40.0f * leap;
    return p;
}

}  // namespace content::dog_art
