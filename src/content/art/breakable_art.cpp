/*
 * Builds the whole barrel and pot as well as the loose pieces they break into. Both states share
 * the same profiles, hoops, lid and heights, so the pieces laid out at rest take up the shape of
 * the whole object. A piece maker returns a mesh centred on its own middle and reports where that
 * middle was; `addPiece` registers the mesh by name, remembers the place and stores it as the
 * part's position. Later calls find name and place again and skip the building.
 */
#include "content/art/breakable_art.h"

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "content/art/art_shapes.h"
#include "content/art/track_art.h"
#include "platform/render/render_system.h"

namespace content::breakable_art {
namespace {

using art::rgb;
using art::Sculpt;
using art::tint;
using glm::vec2;
using glm::vec3;
using glm::vec4;

constexpr vec4 kWood = rgb(0.78f, 0.52f, 0.28f);
constexpr vec4 kWoodAlt = rgb(0.68f, 0.44f, 0.23f);
constexpr vec4 kWoodDark = rgb(0.45f, 0.29f, 0.15f);
constexpr vec4 kIron = rgb(0.36f, 0.37f, 0.42f);
constexpr vec4 kClay = rgb(0.85f, 0.45f, 0.26f);
constexpr vec4 kCream = rgb(0.98f, 0.9f, 0.7f);
constexpr vec4 kClayDark = rgb(0.55f, 0.24f, 0.14f);

// ---- Barrel ---------------------------------------------------------------------------------

constexpr int kStaves = 12;
// Taken inwards from the barrel's profile; the lid's radius is derived from it as well.
constexpr float kStaveThickness = 0.05f;
// Middle heights of the hoops, used for the whole barrel and, by index, for the loose hoops.
constexpr float kHoopY[2] = {0.15f, 0.75f};  // bottom, top
constexpr float kHoopHeight = 0.075f;
constexpr float kLidY = 0.84f;

// Half a sine wave over the height: 0.4 at both ends and 0.47 halfway up.
float barrelRadius(float y) { return 0.4f + 0.07f * std::sin(glm::pi<float>() * y / kBarrelHeight); }

// Eleven points from bottom to top, the order shell pieces need for their outside to face out.
// Built once and shared by all staves.
const std::vector<vec2>& barrelProfile() {
    static const std::vector<vec2> p = [] {
        std::vector<vec2> v;
        for (int i = 0; i <= 10; ++i) {
            const float y = kBarrelHeight * static_cast<float>(i) / 10.0f;
            v.push_back({barrelRadius(y), y});
        }
        return v;
    }();
    return p;
}

// Stave i as a mesh centred on its middle; `centre` gets where that is in the barrel.
eng::MeshData stave(int i, vec3& centre) {
    // 30 degrees each, so stave 0 covers 0.6 to 29.4 once the gaps are taken off.
    const float span = 360.0f / kStaves;
    art::ShellCut cut;
    cut.a0 = span * static_cast<float>(i) + 0.6f;  // a hairline gap between staves
    cut.a1 = span * static_cast<float>(i + 1) - 0.6f;
    // Alternates round the barrel; with an even number of staves the last and the first differ
    // too.
    const vec4 colour = i % 2 ? kWoodAlt : kWood;
    cut.paint = [colour](vec2) { return colour; };
    cut.columns = 3;
    cut.rows = 10;
    return art::shellPiece(barrelProfile(), cut, kStaveThickness, &centre);
}

// A flat iron band hugging the barrel at height y (a ring with a square section).
eng::MeshData hoop(float y) {
    // Separate radii for the lower and upper edge make the band follow the bulge, 0.012 outside
    // the wall.
    const float r0 = barrelRadius(y - kHoopHeight * 0.5f) + 0.012f;
    const float r1 = barrelRadius(y + kHoopHeight * 0.5f) + 0.012f;
    const float in = 0.03f;
    // Runs along the bottom outwards, up the outside, back in along the top and down the inside.
    // In that order `lathe` turns the four sides away from the iron, and the first point is
    // repeated to close the section. The corners are close to right angles, past the smoothing
    // limit, so they stay sharp.
    const vec2 loop[] = {{r0 - in, y - kHoopHeight * 0.5f}, {r0, y - kHoopHeight * 0.5f}, {r1, y + kHoopHeight * 0.5f},
                         {r1 - in, y + kHoopHeight * 0.5f}, {r0 - in, y - kHoopHeight * 0.5f}};
    // No caps: they would close the opening of the hoop.
    return art::lathe(loop, 28, false, false);
}

// Modelled at its height in the barrel, so the whole barrel adds it unmoved, while the loose piece
// has to be recentred.
eng::MeshData lid() {
    Sculpt s;
    // The staves' inner face lies a full thickness inside the wall. Stopping at 0.6 of it lets the
    // rim reach 0.02 into the wood, so no gap shows.
    const float r = barrelRadius(kLidY) - kStaveThickness * 0.6f;
    s.cylinder({0.0f, kLidY, 0.0f}, r, 0.04f, kWoodDark);
    // Thin dark strips across the lid. The length is the chord of the circle at x, less 0.02 to
    // stay off the rim. Their middle is 0.021 above the lid's and their half height 0.003, so they
    // rise 0.004 above its top face at 0.02.
    for (float x : {-0.13f, 0.13f}) s.box({x, kLidY + 0.021f, 0.0f}, {0.012f, 0.006f, 2.0f * std::sqrt(r * r - x * x) - 0.02f}, tint(kWoodDark, 0.7f));
    s.cylinder({0.2f, kLidY + 0.021f, 0.1f}, 0.045f, 0.01f, tint(kWoodDark, 0.55f));
    return s.build();
}

eng::MeshData buildBarrel() {
    Sculpt s;
    for (int i = 0; i < kStaves; ++i) {
        vec3 c;
        const eng::MeshData m = stave(i, c);
        // `stave` centres its mesh, so c puts it back in the ring. The tint is white because the
        // piece already carries its wood colour.
        s.add(m, eng::PartTransform{.position = c}, vec4(1.0f));
    }
    for (float y : kHoopY) s.add(hoop(y), eng::PartTransform{}, kIron);
    s.add(lid(), eng::PartTransform{}, vec4(1.0f));
    // The floor, from 0.01 to 0.05 above the ground, reaching into the staves like the lid.
    s.cylinder({0.0f, 0.03f, 0.0f}, barrelRadius(0.03f) - 0.03f, 0.04f, kWoodDark);
    return s.build();
}

// ---- Pot ------------------------------------------------------------------------------------

const std::vector<vec2>& potProfile() {
    // Listed bottom to top and starting on the axis, so the flat base is part of the profile and
    // needs no cap.
    static const std::vector<vec2> p = {{0.0f, 0.0f},   {0.17f, 0.0f},  {0.21f, 0.02f}, {0.3f, 0.09f},
                                        {0.355f, 0.19f}, {0.37f, 0.28f}, {0.355f, 0.38f}, {0.31f, 0.49f},
                                        {0.24f, 0.58f}, {0.19f, 0.64f}, {0.185f, 0.69f}, {0.21f, 0.73f},
                                        {0.235f, 0.755f}, {0.23f, kPotHeight}};
    return p;
}

// Heights of the cream band, used by the raised band of the whole pot and by the paint on the
// shards.
constexpr float kBandLow = 0.24f, kBandHigh = 0.34f;

vec4 potPaint(vec2 p) {
    if (p.y > kBandLow && p.y < kBandHigh) return kCream;
    if (std::abs(p.y - kBandLow) < 0.018f || std::abs(p.y - kBandHigh) < 0.018f) return kClayDark;
    if (p.y > 0.735f) return tint(kClay, 0.85f);
    return kClay;
}

// A triangle wave of period 1: 1 at whole numbers, 0 halfway between, 0.5 at x = 0.25.
float zig(float x) { return std::abs(2.0f * (x - std::floor(x)) - 1.0f); }
// The two broken seams round the pot, as profile fractions at angle `deg`.
// Their periods divide 360 degrees so they close round the pot.
float lowerSeam(float deg) { return 0.27f + 0.05f * zig(deg / 36.0f); }
// Eight teeth between 0.7 and 0.745, against ten between 0.27 and 0.32 on the lower seam. The
// ranges lie well apart, so a belly shard never turns inside out.
float upperSeam(float deg) { return 0.7f + 0.045f * zig(deg / 45.0f + 0.3f); }

eng::MeshData buildPot() {
    Sculpt s;
    const std::vector<vec2>& outer = potProfile();
    // A copy, because the shared profile must stay as the shards use it.
    std::vector<vec2> p = outer;
    // The lip rolls over into the mouth and down inside the neck.
    p.push_back({0.195f, kPotHeight});
    // The profile now runs downwards, so this last band faces the axis and shows as the inside of
    // the neck.
    p.push_back({0.165f, 0.7f});
    // The base is closed by the profile itself; the top cap shuts the neck at 0.7.
    s.add(art::lathe(p, 28, false, true), eng::PartTransform{}, kClay);
    // The band and its edge lines, a hair proud of the wall.
    for (const auto& [lo, hi, colour] : {std::tuple{kBandLow - 0.012f, kBandHigh + 0.012f, kClayDark},
                                         std::tuple{kBandLow, kBandHigh, kCream}}) {
        // The dark strip is added first and is 0.012 wider on either side. The cream one stands
        // 0.002 further out, so it covers the middle and leaves two dark lines.
        std::vector<vec2> band;
        for (int i = 0; i <= 6; ++i) {
            const float y = glm::mix(lo, hi, static_cast<float>(i) / 6.0f);
            // The wall's radius at y, from the profile between (0.355, 0.19) and (0.355, 0.38).
            float r = 0.0f;
            for (std::size_t k = 1; k < outer.size(); ++k)
                if (y >= outer[k - 1].y && y <= outer[k].y) {
                    // Linear between two profile points: y = 0.3 lies a fifth of the way from 0.28
                    // to 0.38, giving a radius of 0.367. The flat base segment would divide by
                    // zero here, but y never drops below 0.228.
                    const float f = (y - outer[k - 1].y) / (outer[k].y - outer[k - 1].y);
                    r = glm::mix(outer[k - 1].x, outer[k].x, f);
                    break;
                }
            band.push_back({r + (colour == kCream ? 0.006f : 0.004f), y});
        }
        s.add(art::lathe(band, 28, false, false), eng::PartTransform{}, colour);
    }
    // Dots on the cream band.
    for (int i = 0; i < 10; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / 10.0f;
        const float r = 0.376f;
        // The turn by `a` points the sphere's thin z axis away from the pot, so each dot lies flat
        // on the band.
        s.sphere({std::sin(a) * r, 0.29f, std::cos(a) * r}, {0.022f, 0.022f, 0.012f}, kClayDark, {0.0f, glm::degrees(a), 0.0f});
    }
    // A dark disc just above the cap in the neck, which makes the mouth look deep.
    s.cylinder({0.0f, 0.705f, 0.0f}, 0.17f, 0.01f, rgb(0.18f, 0.08f, 0.05f));
    return s.build();
}

// Cuts a piece from the pot's wall between two angles and two seams. The seam functions receive u
// from 0 to 1, so callers turn it into degrees themselves.
eng::MeshData shard(float a0, float a1, std::function<float(float)> low, std::function<float(float)> high, vec3& centre) {
    art::ShellCut cut;
    cut.a0 = a0;
    cut.a1 = a1;
    cut.low = std::move(low);
    cut.high = std::move(high);
    cut.paint = potPaint;
    // About one column per 7 degrees, so the seam teeth look alike on wide and narrow shards: 95
    // degrees gives 13, the full circle 51. At least four are kept.
    cut.columns = std::max(4, static_cast<int>((a1 - a0) / 7.0f));
    cut.rows = 16;
    cut.innerShade = 0.55f;
    cut.edgeShade = 0.9f;
    return art::shellPiece(potProfile(), cut, 0.035f, &centre);
}

template <class Make>
eng::MeshId once(const std::string& name, Make make) {
    return track_art::meshOnce(name, make);
}

// A loose piece: its mesh centred on its middle, and where that middle sits in the whole.
using PieceMaker = std::function<eng::MeshData(vec3& centre)>;

// Registers the piece's mesh once; its place is remembered too, so later sets (one per break)
// neither rebuild nor re-register anything.
void addPiece(art::ArtModel& model, const char* name, const std::string& meshName, const PieceMaker& make) {
    // Outlives the call and is keyed by mesh name, so two different pieces must never share a
    // name.
    static std::map<std::string, vec3> placed;
    auto known = placed.find(meshName);
    eng::MeshId id = 0;
    // Both have to be known: the library holds the mesh, but the centre comes only from running
    // `make`. If the library no longer has the name, the piece is built again.
    if (known == placed.end() || !eng::RenderSystem::meshes().contains(meshName)) {
        vec3 centre(0.0f);
        eng::MeshData mesh = make(centre);
        // Overwrites an older entry and hands back a valid iterator, which the part below reads.
        known = placed.insert_or_assign(meshName, centre).first;
        // The mesh is moved out of the local, so this lambda can deliver it once.
        id = once(meshName, [&] { return std::move(mesh); });
    } else {
        id = eng::RenderSystem::meshes().find(meshName);
    }
    // With the remembered centre as its position, the part rests where it sat in the whole object.
    model.add({.name = name, .mesh = id, .position = known->second});
}

// Joins staves `from` up to but not including `to`. They are first put back in their places in the
// barrel, so the centre of the run is measured in barrel space.
eng::MeshData staveRun(int from, int to, vec3& centre) {
    Sculpt s;
    for (int i = from; i < to; ++i) {
        vec3 p;
        const eng::MeshData m = stave(i, p);
        s.add(m, eng::PartTransform{.position = p}, vec4(1.0f));
    }
    eng::MeshData m = s.build();
    centre = art::recentre(m);
    return m;
}

// Passing the hoop through a Sculpt gives it its iron colour, which `lathe` alone does not set.
eng::MeshData hoopPiece(float y, vec3& centre) {
    Sculpt s;
    s.add(hoop(y), eng::PartTransform{}, kIron);
    eng::MeshData m = s.build();
    centre = art::recentre(m);
    return m;
}

}  // namespace

eng::MeshId barrelMesh() { return once("breakable/barrel", buildBarrel); }
eng::MeshId potMesh() { return once("breakable/pot", buildPot); }

// Eight parts in all, within the capacity of the model.
art::ArtModel brokenBarrelPieces() {
    art::ArtModel model;
    // Runs of 3, 2, 3, 2 and 2 staves, so the pieces are not all alike.
    static constexpr std::array<int, 6> kRuns = {0, 3, 5, 8, 10, 12};
    static const char* const kNames[5] = {"Stave1", "Stave2", "Stave3", "Stave4", "Stave5"};
    // Run k covers the staves from kRuns[k] up to kRuns[k + 1], so k = 1 takes staves 3 and 4. The
    // list has to start at 0 and end at the number of staves, or some would be missing.
    for (std::size_t k = 0; k < 5; ++k)
        addPiece(model, kNames[k], std::string("breakable/barrel/") + kNames[k],
                 [k](vec3& c) { return staveRun(kRuns[k], kRuns[k + 1], c); });
    addPiece(model, "Lid", "breakable/barrel/Lid", [](vec3& c) {
        eng::MeshData m = lid();
        c = art::recentre(m);
        return m;
    });
    addPiece(model, "HoopTop", "breakable/barrel/HoopTop", [](vec3& c) { return hoopPiece(kHoopY[1], c); });
    addPiece(model, "HoopBottom", "breakable/barrel/HoopBottom", [](vec3& c) { return hoopPiece(kHoopY[0], c); });
    return model;
}

// Seven parts: a base, four belly shards and two lip halves, which meet along the same two seam
// functions.
art::ArtModel brokenPotPieces() {
    art::ArtModel model;
    // Makes a constant cut, for the pot's own bottom and top where nothing is broken.
    const auto flat = [](float f) { return [f](float) { return f; }; };
    // A full turn starting at 0 degrees, so the angle is simply 360 * u.
    addPiece(model, "ShardBase", "breakable/pot/ShardBase",
             [&](vec3& c) { return shard(0.0f, 360.0f, flat(0.0f), [](float u) { return lowerSeam(360.0f * u); }, c); });
    // Round the belly, split at uneven angles; the lip in two halves that overlap the belly splits.
    static constexpr float kSplits[5] = {0.0f, 95.0f, 180.0f, 265.0f, 360.0f};
    static const char* const kNames[4] = {"Shard1", "Shard2", "Shard3", "Shard4"};
    for (std::size_t k = 0; k < 4; ++k) {
        const float a0 = kSplits[k], a1 = kSplits[k + 1];
        addPiece(model, kNames[k], std::string("breakable/pot/") + kNames[k], [a0, a1](vec3& c) {
            // The angle is worked out from this shard's own range, so its edges follow the same
            // seams as the base and the lip: for 95 to 180 degrees, u = 0.5 reads the seam at
            // 137.5.
            return shard(a0, a1, [=](float u) { return lowerSeam(glm::mix(a0, a1, u)); },
                         [=](float u) { return upperSeam(glm::mix(a0, a1, u)); }, c);
        });
    }
    // 380 is 20 degrees after a full turn, so the halves close the ring, and the seam repeats
    // there with the same value.
    for (const auto& [name, a0, a1] : {std::tuple{"ShardLip1", 20.0f, 190.0f}, std::tuple{"ShardLip2", 190.0f, 380.0f}}) {
        // `flat` may be captured by reference because `addPiece` runs the maker before it returns.
        // The inner lambda copies its angles, as it is stored in the cut.
        addPiece(model, name, std::string("breakable/pot/") + name, [&, a0 = a0, a1 = a1](vec3& c) {
            return shard(a0, a1, [=](float u) { return upperSeam(glm::mix(a0, a1, u)); }, flat(1.0f), c);
        });
    }
    return model;
}

}  // namespace content::breakable_art
