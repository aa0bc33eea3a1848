#include "content/art/pickup_art.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "content/art/art_shapes.h"
#include "content/art/track_art.h"

namespace content::pickup_art {
namespace {

using art::rgb;
using art::Sculpt;
using art::tint;
using glm::vec2;
using glm::vec3;
using glm::vec4;

constexpr vec4 kGold = rgb(1.0f, 0.78f, 0.16f);
constexpr vec4 kGoldDeep = rgb(0.88f, 0.52f, 0.06f);
constexpr vec4 kGoldPale = rgb(1.0f, 0.93f, 0.5f);
constexpr vec4 kRed = rgb(0.9f, 0.14f, 0.14f);
constexpr vec4 kSilver = rgb(0.82f, 0.85f, 0.9f);
constexpr vec4 kSteel = rgb(0.42f, 0.45f, 0.5f);
constexpr vec4 kSpring = rgb(0.66f, 0.7f, 0.78f);
constexpr vec4 kCharcoal = rgb(0.2f, 0.21f, 0.25f);
constexpr vec4 kWhite = rgb(0.97f, 0.97f, 0.97f);
constexpr vec4 kPurple = rgb(0.55f, 0.22f, 0.9f);
constexpr vec4 kFlame = rgb(1.0f, 0.5f, 0.08f);
constexpr vec4 kFlameCore = rgb(1.0f, 0.9f, 0.35f);
constexpr vec4 kWood = rgb(0.74f, 0.52f, 0.3f);
constexpr vec4 kWoodDark = rgb(0.5f, 0.33f, 0.18f);
constexpr vec4 kPink = rgb(1.0f, 0.36f, 0.62f);

// A paw print in the xy plane about `size` across, pads raised towards `facing` (+1: +z, -1: -z)
// from the face at z = `face`.
void pawPrint(Sculpt& s, float face, float facing, float size, vec4 colour) {
    const float k = size / 0.2f;
    const float z = face + facing * 0.012f * k;
    s.sphere({0.0f, -0.05f * k, z}, vec3(0.085f, 0.07f, 0.03f) * k, colour);
    const vec2 toes[] = {{-0.095f, 0.035f}, {-0.035f, 0.095f}, {0.035f, 0.095f}, {0.095f, 0.035f}};
    for (vec2 t : toes) s.sphere({t.x * k, t.y * k, z}, vec3(0.036f, 0.042f, 0.025f) * k, colour);
}

eng::MeshData buildCoin() {
    Sculpt s;
    const vec3 faceOn{90.0f, 0.0f, 0.0f};  // discs and rings turned to face along z
    s.cylinder({}, 0.3f, 0.08f, kGoldDeep, faceOn);
    s.ring({}, 0.28f, 0.035f, kGold, faceOn);
    s.cylinder({}, 0.235f, 0.09f, kGold, faceOn);
    for (float side : {-1.0f, 1.0f}) pawPrint(s, side * 0.045f, side, 0.2f, kGoldPale);
    return s.build();
}

eng::MeshData buildMagnet() {
    Sculpt s;
    const float r = 0.25f, tube = 0.105f;
    s.ring({0.0f, -0.05f, 0.0f}, r, tube, kRed, {90.0f, 0.0f, 0.0f}, 180.0f);
    for (float x : {-r, r}) {
        s.rod({x, -0.05f, 0.0f}, {x, 0.16f, 0.0f}, tube, kRed);
        s.rod({x, 0.16f, 0.0f}, {x, 0.18f, 0.0f}, tube * 1.04f, kCharcoal);
        s.rod({x, 0.18f, 0.0f}, {x, 0.36f, 0.0f}, tube, kSilver);
    }
    // A highlight along the arch so the shape reads in flat light.
    s.ring({0.0f, -0.05f, -0.07f}, r, 0.025f, tint(kRed, 1.45f), {90.0f, 0.0f, 0.0f}, 180.0f);
    // Spark marks between the poles.
    for (float x : {-0.07f, 0.07f}) s.box({x, 0.34f, 0.0f}, {0.025f, 0.11f, 0.025f}, kGoldPale, {0.0f, 0.0f, x < 0 ? 20.0f : -20.0f});
    s.box({0.0f, 0.38f, 0.0f}, {0.025f, 0.12f, 0.025f}, kGoldPale);
    return s.build();
}

// "2x" drawn with round strokes in the xy plane around the origin, facing +z.
eng::MeshData twoTimesGlyph() {
    Sculpt s;
    const float w = 0.048f;
    const vec3 arcCentre{-0.1f, 0.075f, 0.0f};
    const float arcR = 0.1f;
    // The hook of the 2: from the left over the top and round to the lower right.
    s.ring(arcCentre, arcR, w, kWhite, {-90.0f, 0.0f, -45.0f}, 215.0f);
    const float end = glm::radians(-45.0f);
    const vec3 hookEnd = arcCentre + arcR * vec3(std::cos(end), std::sin(end), 0.0f);
    const vec3 foot{-0.215f, -0.185f, 0.0f};
    s.tube(hookEnd, foot, w, kWhite);
    s.tube(foot, {0.02f, -0.185f, 0.0f}, w, kWhite);
    s.sphere(arcCentre + arcR * vec3(-1.0f, 0.0f, 0.0f) + vec3(0.0f, -0.01f, 0.0f), vec3(w), kWhite);
    // The x, smaller and sitting on the baseline.
    s.tube({0.1f, -0.185f, 0.0f}, {0.25f, -0.02f, 0.0f}, w * 0.85f, kWhite);
    s.tube({0.1f, -0.02f, 0.0f}, {0.25f, -0.185f, 0.0f}, w * 0.85f, kWhite);
    return s.build();
}

eng::MeshData buildMultiplier() {
    Sculpt s;
    s.roundBox({}, {0.86f, 0.86f, 0.12f}, 0.16f, kGoldDeep);
    s.roundBox({}, {0.74f, 0.74f, 0.16f}, 0.12f, kPurple);
    s.roundBox({0.0f, 0.0f, 0.0f}, {0.6f, 0.6f, 0.17f}, 0.09f, tint(kPurple, 1.25f));
    const eng::MeshData glyph = twoTimesGlyph();
    const float face = 0.085f;
    // The front (-z) reads left to right from the runner's side; the back is mirrored to match.
    s.add(glyph, glm::translate(glm::mat4(1.0f), {0.0f, 0.03f, -face}), vec4(1.0f));
    s.add(glyph, glm::scale(glm::translate(glm::mat4(1.0f), {0.0f, 0.03f, face}), {-1.0f, 1.0f, 1.0f}), vec4(1.0f));
    return s.build();
}

struct JetColours {
    vec4 tank, band, plate, cap;
    bool star;
};

eng::MeshData buildJetPack(const JetColours& c) {
    Sculpt s;
    s.roundBox({0.0f, 0.04f, 0.11f}, {0.3f, 0.5f, 0.08f}, 0.035f, c.plate);
    for (float x : {-0.165f, 0.165f}) {
        s.capsule({x, 0.06f, 0.0f}, 0.14f, 0.6f, c.tank);
        for (float y : {-0.1f, 0.18f}) s.ring({x, y, 0.0f}, 0.14f, 0.022f, c.band);
        s.cylinder({x, 0.37f, 0.0f}, 0.06f, 0.06f, c.cap);
        s.cone({x, -0.29f, 0.0f}, 0.11f, 0.075f, 0.1f, kCharcoal);
        s.ring({x, -0.34f, 0.0f}, 0.105f, 0.018f, kSteel);
        // A short flame so it reads as a jet even when still: a hot bulb at the nozzle, an orange tip.
        const vec2 tip[] = {{0.0f, -0.2f}, {0.035f, -0.13f}, {0.07f, -0.05f}, {0.075f, 0.0f}};
        s.lathe(tip, {x, -0.36f, 0.0f}, kFlame);
        s.sphere({x, -0.365f, 0.0f}, {0.078f, 0.05f, 0.078f}, kFlameCore);
        // A bright stripe down the front of each tank (the bonus pack wears a star there).
        if (!c.star) s.capsule({x, 0.08f, -0.125f}, 0.03f, 0.36f, tint(c.tank, 1.4f));
    }
    // Straps over the plate's back.
    for (float x : {-0.08f, 0.08f}) s.ring({x, 0.05f, 0.16f}, 0.14f, 0.02f, kCharcoal, {0.0f, 0.0f, 90.0f}, 180.0f);
    if (c.star) {
        // A white star on the front of each tank, where the runner sees it.
        for (float x : {-0.165f, 0.165f}) {
            const float r0 = 0.085f, r1 = 0.036f;
            for (int i = 0; i < 5; ++i) {
                const float a = glm::radians(90.0f + 72.0f * static_cast<float>(i));
                const float b1 = a + glm::radians(36.0f), b0 = a - glm::radians(36.0f);
                const vec2 tri[] = {{r0 * std::cos(a), r0 * std::sin(a)}, {r1 * std::cos(b0), r1 * std::sin(b0)}, {0.0f, 0.0f},
                                    {r1 * std::cos(b1), r1 * std::sin(b1)}};
                s.add(art::prism(tri, 0.03f), eng::PartTransform{.position = {x, 0.04f, -0.135f}}, kWhite);
            }
        }
    }
    return s.build();
}

// One sneaker, toe towards -z, its sole's underside at y = 0.
void sneaker(Sculpt& s, float x) {
    const vec4 upper = kRed;
    // A thick white sole with a darker tread, the toe turned up a little.
    s.roundBox({x, 0.04f, 0.0f}, {0.21f, 0.08f, 0.44f}, 0.035f, kWhite);
    s.roundBox({x, 0.012f, 0.0f}, {0.2f, 0.025f, 0.42f}, 0.01f, tint(kWhite, 0.75f));
    // The upper over the whole foot, the ankle rising at the back with a padded collar.
    s.roundBox({x, 0.13f, -0.02f}, {0.19f, 0.12f, 0.38f}, 0.06f, upper);
    s.roundBox({x, 0.22f, 0.1f}, {0.19f, 0.2f, 0.18f}, 0.07f, upper);
    s.ring({x, 0.32f, 0.1f}, 0.075f, 0.028f, kWhite, {0.0f, 0.0f, 0.0f});
    s.roundBox({x, 0.27f, 0.0f}, {0.11f, 0.14f, 0.04f}, 0.02f, tint(upper, 1.15f), {-20.0f, 0.0f, 0.0f});
    // White toe cap and criss-cross laces.
    s.sphere({x, 0.1f, -0.17f}, {0.098f, 0.07f, 0.07f}, kWhite);
    for (int i = 0; i < 3; ++i) {
        const float z = -0.1f + 0.05f * static_cast<float>(i), y = 0.195f + 0.025f * static_cast<float>(i);
        s.box({x, y, z}, {0.13f, 0.016f, 0.022f}, kWhite, {0.0f, 25.0f, 0.0f});
        s.box({x, y, z}, {0.13f, 0.016f, 0.022f}, kWhite, {0.0f, -25.0f, 0.0f});
    }
    // A white flash down each side.
    for (float side : {-1.0f, 1.0f}) s.box({x + side * 0.096f, 0.15f, 0.02f}, {0.012f, 0.045f, 0.2f}, kWhite, {-15.0f, 0.0f, 0.0f});
}

eng::MeshData buildJumpShoes() {
    Sculpt s;
    const float lift = 0.2f;
    Sculpt pair;
    for (float x : {-0.17f, 0.17f}) {
        sneaker(pair, x);
        // The coil: stacked rings under the heel and the ball of the foot, and a pad to land on.
        for (float z : {-0.1f, 0.1f}) {
            for (int i = 0; i < 3; ++i)
                s.ring({x, 0.0f - 0.06f * static_cast<float>(i), z}, 0.06f, 0.02f, kSpring, {i % 2 ? 10.0f : -10.0f, 0.0f, 0.0f});
            s.cylinder({x, -0.06f, z}, 0.025f, 0.14f, kSteel);
        }
        s.roundBox({x, -lift + 0.015f, 0.0f}, {0.17f, 0.035f, 0.36f}, 0.014f, kCharcoal);
    }
    s.add(pair.build(), eng::PartTransform{.position = {0.0f, 0.01f, 0.0f}}, vec4(1.0f));
    // Built small, then scaled up so the pair reads from the runner's distance.
    Sculpt big;
    big.add(s.build(), eng::PartTransform{.scale = glm::vec3(1.3f)}, vec4(1.0f));
    eng::MeshData m = big.build();
    art::recentre(m);
    return m;
}

// A yarn ball: a sphere wound round with strands at a few angles.
void yarnBall(Sculpt& s, vec3 centre, float radius, vec4 colour, float twist = 0.0f) {
    s.sphere(centre, vec3(radius), colour);
    const vec4 strand = tint(colour, 0.72f);
    const vec3 turns[] = {{90.0f, 0.0f, 25.0f + twist}, {90.0f, 0.0f, -35.0f + twist}, {20.0f, twist, 70.0f}, {-30.0f, 40.0f + twist, 0.0f}};
    for (const vec3& t : turns) s.ring(centre, radius * 0.985f, radius * 0.07f, strand, t);
    s.ring(centre, radius * 0.99f, radius * 0.05f, tint(colour, 1.3f), {60.0f, twist, 10.0f});
}

eng::MeshData buildBallPack() {
    Sculpt s;
    const float w = 0.74f, d = 0.5f, h = 0.34f, t = 0.05f;
    s.box({0.0f, -h * 0.5f + t * 0.5f, 0.0f}, {w, t, d}, kWoodDark);
    for (float side : {-1.0f, 1.0f}) {
        // Front and back walls of two planks, then the ends.
        for (float y : {-0.09f, 0.08f}) {
            s.box({0.0f, y, side * (d - t) * 0.5f}, {w, 0.15f, t}, kWood);
            s.box({side * (w - t) * 0.5f, y, 0.0f}, {t, 0.15f, d - 2.0f * t}, kWood);
        }
        for (float other : {-1.0f, 1.0f})
            s.box({side * (w * 0.5f - 0.03f), 0.0f, other * (d * 0.5f - 0.03f)}, {0.07f, h + 0.02f, 0.07f}, kWoodDark);
    }
    // A label on the front with a ball on it.
    s.roundBox({0.0f, -0.01f, -d * 0.5f - 0.005f}, {0.26f, 0.16f, 0.02f}, 0.02f, kWhite);
    s.sphere({0.0f, -0.01f, -d * 0.5f - 0.02f}, {0.05f, 0.05f, 0.02f}, kPink);
    const struct {
        vec3 at;
        float r;
        vec4 colour;
    } balls[] = {
        {{-0.2f, 0.2f, -0.06f}, 0.15f, kPink},
        {{0.05f, 0.24f, 0.07f}, 0.16f, rgb(0.25f, 0.6f, 1.0f)},
        {{0.22f, 0.19f, -0.07f}, 0.14f, rgb(1.0f, 0.82f, 0.2f)},
        {{-0.03f, 0.18f, -0.12f}, 0.13f, rgb(0.35f, 0.85f, 0.4f)},
        {{-0.2f, 0.17f, 0.13f}, 0.13f, rgb(1.0f, 0.55f, 0.2f)},
    };
    float twist = 0.0f;
    for (const auto& b : balls) {
        yarnBall(s, b.at, b.r, b.colour, twist);
        twist += 37.0f;
    }
    return s.build();
}

eng::MeshData buildBall() {
    Sculpt s;
    yarnBall(s, {}, 0.22f, kPink);
    // A loose end trailing off the ball.
    s.tube({0.12f, -0.17f, 0.05f}, {0.26f, -0.2f, 0.08f}, 0.016f, tint(kPink, 0.8f));
    return s.build();
}

template <class Make>
eng::MeshId once(const char* name, Make make) {
    return track_art::meshOnce(name, make);
}

}  // namespace

eng::MeshId coinMesh() { return once("pickup/coin", buildCoin); }
eng::MeshId magnetMesh() { return once("pickup/magnet", buildMagnet); }
eng::MeshId multiplierMesh() { return once("pickup/multiplier", buildMultiplier); }
eng::MeshId jetPackMesh() {
    return once("pickup/jetPack", [] { return buildJetPack({kRed, kSilver, kCharcoal, kGold, false}); });
}
eng::MeshId bonusJetPackMesh() {
    return once("pickup/jetPackBonus", [] { return buildJetPack({kGold, kWhite, kGoldDeep, kWhite, true}); });
}
eng::MeshId jumpShoesMesh() { return once("pickup/jumpShoes", buildJumpShoes); }
eng::MeshId ballPackMesh() { return once("pickup/ballPack", buildBallPack); }
eng::MeshId ballMesh() { return once("pickup/ball", buildBall); }

}  // namespace content::pickup_art
