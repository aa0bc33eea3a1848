// NOTE: placeholder shapes, plain but recognisable; the finished creature art replaces them here
// and nowhere else.
#include "content/art/creature_looks.h"

#include <string>

#include "content/art/dog_rig.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/primitives.h"
#include "platform/render/render_system.h"

namespace content {
namespace {

using glm::vec3;
using glm::vec4;

constexpr vec4 rgb(float r, float g, float b) { return {r, g, b, 1.0f}; }
const vec4 kBlack = rgb(0.05f, 0.05f, 0.06f);
const vec4 kWhite = rgb(0.97f, 0.97f, 0.95f);

// A ball of diameter 1, built on first use and then shared by reference for the rest of the run.
const eng::MeshData& unitSphere() {
    static const eng::MeshData m = eng::Primitives::sphere({.radius = 0.5f, .segments = 14, .rings = 10});
    return m;
}
const eng::MeshData& unitBox() {
    static const eng::MeshData m = eng::Primitives::box({});
    return m;
}
// Diameter and height are both 1, so cylinder() can scale x and z by the wanted diameter and y by
// the wanted height with no further correction.
const eng::MeshData& unitCylinder() {
    static const eng::MeshData m = eng::Primitives::cylinder({.radius = 0.5f, .height = 1.0f, .segments = 12});
    return m;
}

// The shared ball has radius 0.5, hence the doubling: a radius of 0.19 becomes a scale of 0.38,
// and 0.38 times 0.5 is 0.19 again.
void ellipsoid(eng::MeshBuilder& b, vec3 centre, vec3 radii, vec4 colour, vec3 degrees = vec3(0.0f)) {
    b.add(unitSphere(), eng::PartTransform{.position = centre, .rotationDegrees = degrees, .scale = radii * 2.0f},
          colour);
}
// Passing the size straight through as the scale gives true dimensions only while unitBox measures
// one unit along each side.
void box(eng::MeshBuilder& b, vec3 centre, vec3 size, vec4 colour, vec3 degrees = vec3(0.0f)) {
    b.add(unitBox(), eng::PartTransform{.position = centre, .rotationDegrees = degrees, .scale = size}, colour);
}
// Along y before `degrees`; `height` includes the caps.
void capsule(eng::MeshBuilder& b, vec3 centre, float radius, float height, vec4 colour, vec3 degrees = vec3(0.0f)) {
    // Made at its final size on each call instead of scaling a shared capsule, because an uneven
    // scale would squash the round caps.
    b.add(eng::Primitives::capsule({.radius = radius, .height = height, .segments = 12, .rings = 4}),
          eng::PartTransform{.position = centre, .rotationDegrees = degrees}, colour);
}
void cylinder(eng::MeshBuilder& b, vec3 centre, float radius, float height, vec4 colour, vec3 degrees = vec3(0.0f)) {
    b.add(unitCylinder(),
          eng::PartTransform{
              .position = centre, .rotationDegrees = degrees, .scale = {radius * 2.0f, height, radius * 2.0f}},
          colour);
}

template <class Make>
eng::MeshId meshNamed(const std::string& name, Make make) {
    // make runs only when the name is not yet in the library, so later requests skip the build.
    // The name alone decides: a name already in use returns the mesh stored first, even if make
    // would now build something else. Shapes that differ in size, colour or side therefore need
    // names of their own.
    eng::MeshLibrary& lib = eng::RenderSystem::meshes();
    if (lib.contains(name)) return lib.find(name);
    return lib.add(name, make());
}

// ---- The dog: a big tan-and-brown guard dog with a red collar. ----

const vec4 kDogFur = rgb(0.58f, 0.37f, 0.2f);
const vec4 kDogDark = rgb(0.3f, 0.19f, 0.11f);
const vec4 kDogTan = rgb(0.88f, 0.7f, 0.46f);
const vec4 kCollar = rgb(0.86f, 0.12f, 0.12f);
const vec4 kGold = rgb(1.0f, 0.84f, 0.2f);
const vec4 kTongue = rgb(0.93f, 0.42f, 0.5f);

// The coat is made of overlapping solids, not paint: wherever they cross, the colour of the
// outermost surface shows. Changing a radius or a centre can therefore hide a patch or let it
// spread. The chest and neck lie towards +z.
eng::MeshData dogBody() {
    eng::MeshBuilder b;
    // A quarter turn about x lays the capsule from the y axis onto z, along the spine.
    capsule(b, vec3(0.0f), DogRig::kBodyRadius, DogRig::kBodyLength, kDogFur, {90.0f, 0.0f, 0.0f});
    ellipsoid(b, {0.0f, 0.13f, -0.05f}, {0.22f, 0.16f, 0.42f}, kDogDark);
    ellipsoid(b, {0.0f, -0.12f, 0.05f}, {0.21f, 0.15f, 0.42f}, kDogTan);
    ellipsoid(b, {0.0f, -0.02f, 0.4f}, {0.22f, 0.24f, 0.16f}, kDogTan);
    // The neck up to the head's joint, with the collar and its tag.
    capsule(b, {0.0f, 0.12f, 0.44f}, 0.16f, 0.5f, kDogFur, {-40.0f, 0.0f, 0.0f});
    // Shares the neck's tilt so that the ring sits square across it, and is 0.015 wider in radius
    // so that it stands out from the fur. Change the two angles together.
    cylinder(b, {0.0f, 0.15f, 0.46f}, 0.175f, 0.07f, kCollar, {-40.0f, 0.0f, 0.0f});
    ellipsoid(b, {0.0f, 0.03f, 0.58f}, vec3(0.035f), kGold);
    return b.build();
}

eng::MeshData dogHead() {
    eng::MeshBuilder b;
    // The head's pieces are placed from this point, so moving kHeadCentre shifts the whole face
    // while the mesh's own origin stays where it was.
    const vec3 h = DogRig::kHeadCentre;
    ellipsoid(b, h, {0.19f, 0.18f, 0.2f}, kDogFur);
    ellipsoid(b, h + vec3(0.0f, 0.08f, -0.02f), {0.15f, 0.1f, 0.16f}, kDogDark);
    ellipsoid(b, h + vec3(0.0f, -0.05f, 0.18f), {0.115f, 0.085f, 0.15f}, kDogTan);
    ellipsoid(b, h + vec3(0.0f, -0.01f, 0.32f), {0.055f, 0.042f, 0.035f}, kBlack);
    // The face is mirrored across x = 0: side flips each x offset, and also the roll of the brows,
    // since a mirror image in x rolls the other way.
    for (float side : {-1.0f, 1.0f}) {
        ellipsoid(b, h + vec3(0.09f * side, 0.05f, 0.15f), {0.045f, 0.045f, 0.03f}, kWhite);
        // The pupil has to break through the white to be seen: its front reaches 0.175 + 0.012 =
        // 0.187, while the white ends at 0.15 + 0.03 = 0.18.
        ellipsoid(b, h + vec3(0.095f * side, 0.05f, 0.175f), {0.025f, 0.03f, 0.012f}, kBlack);
        // Frowning brows and the upper fangs.
        box(b, h + vec3(0.085f * side, 0.1f, 0.16f), {0.09f, 0.022f, 0.03f}, kDogDark, {0.0f, 0.0f, -22.0f * side});
        box(b, h + vec3(0.05f * side, -0.14f, 0.27f), {0.02f, 0.05f, 0.02f}, kWhite);
    }
    return b.build();
}

// A mesh apart from the head, so the mouth can move by itself. The pieces lie in front of the
// origin, which makes the back of the jaw the natural hinge.
eng::MeshData dogJaw() {
    eng::MeshBuilder b;
    ellipsoid(b, {0.0f, -0.03f, 0.1f}, {0.09f, 0.04f, 0.12f}, kDogTan);
    ellipsoid(b, {0.0f, -0.005f, 0.12f}, {0.055f, 0.015f, 0.1f}, kTongue);
    // The tip of the tongue is a second piece that reaches to about z = 0.27, past the jaw's front
    // edge at 0.22, so it shows outside the mouth.
    ellipsoid(b, {0.0f, -0.03f, 0.22f}, {0.045f, 0.014f, 0.06f}, kTongue, {25.0f, 0.0f, 0.0f});
    for (float side : {-1.0f, 1.0f}) box(b, {0.05f * side, 0.01f, 0.19f}, {0.018f, 0.04f, 0.018f}, kWhite);
    return b.build();
}

// Hangs down from the origin but starts 0.03 above it (-0.11 + 0.14), an overlap that hides the
// seam when the ear turns. The shape is symmetric in x, so one mesh can serve both sides.
eng::MeshData dogEar() {
    eng::MeshBuilder b;
    ellipsoid(b, {0.0f, -0.11f, 0.0f}, {0.05f, 0.14f, 0.09f}, kDogDark);
    return b.build();
}

eng::MeshData dogTail() {
    eng::MeshBuilder b;
    // Spans y from -0.03 to 0.47: the lower end sinks below the origin to cover the joint, and the
    // tan ball at 0.45 swallows the upper one.
    capsule(b, {0.0f, 0.22f, 0.0f}, 0.05f, 0.5f, kDogFur);
    ellipsoid(b, {0.0f, 0.45f, 0.0f}, vec3(0.055f), kDogTan);
    return b.build();
}

// The leg hangs down from the origin, with its lengths tied to kLegLength so that a change there
// moves the sock and paw along. No piece is offset in x, so one mesh fits left and right; only the
// haunch or shoulder differs between back and front.
eng::MeshData dogLeg(bool back) {
    eng::MeshBuilder b;
    const float len = DogRig::kLegLength;
    if (back)
        ellipsoid(b, {0.0f, -0.1f, -0.02f}, {0.12f, 0.22f, 0.16f}, kDogFur);
    else
        ellipsoid(b, {0.0f, -0.05f, 0.0f}, {0.1f, 0.16f, 0.12f}, kDogFur);
    // Runs from 0.02 above the origin down to 0.02 short of the full leg length; the paw below
    // covers the remaining gap.
    capsule(b, {0.0f, -len * 0.5f + 0.02f, 0.0f}, 0.07f, len, kDogFur);
    // The sock is 0.002 wider in radius than the leg inside it. With equal radii the two surfaces
    // would coincide and the colours would flicker.
    capsule(b, {0.0f, -len + 0.16f, 0.0f}, 0.072f, 0.26f, kDogTan);
    // The sole ends 0.01 below the nominal leg length (0.04 - 0.05), and the paw is pushed 0.04
    // towards +z so that it points forwards.
    ellipsoid(b, {0.0f, -len + 0.04f, 0.04f}, {0.085f, 0.05f, 0.11f}, kDogTan);
    return b.build();
}

// ---- The animals; each faces -x (its right side towards +z). ----

constexpr float kFlyerDrop = -0.25f;  // the flyers' bodies hang below their origin

// A bird's wing from its root at the shoulder, reaching out along +z (mirrored for -z).
eng::MeshData wing(float span, vec4 colour, vec4 tip, float side) {
    // Only the z offsets take the sign of side, which is enough because the ellipsoids are
    // symmetric and unrotated. The root stays at z = 0, so a turn about x beats the wing from the
    // shoulder.
    eng::MeshBuilder b;
    ellipsoid(b, {0.02f, 0.0f, side * span * 0.5f}, {span * 0.42f, 0.03f, span * 0.5f}, colour);
    // The tip reaches beyond the nominal span, to 0.9 + 0.18 = 1.08 times it: a span of 0.42 gives
    // a wing about 0.45 long.
    ellipsoid(b, {0.08f, 0.0f, side * span * 0.9f}, {span * 0.22f, 0.025f, span * 0.18f}, tip);
    return b.build();
}

// Like the other animals, the hen's joints, angles and rates are filled in afresh on each call,
// while its meshes come from the library after the first one. The body is a single still mesh;
// whatever moves is a separate part with its own joint.
AnimalLook hen() {
    const vec4 feathers = rgb(0.78f, 0.45f, 0.2f);
    const vec4 dark = rgb(0.5f, 0.25f, 0.12f);
    const vec4 red = rgb(0.9f, 0.12f, 0.1f);
    const vec4 yellow = rgb(1.0f, 0.78f, 0.2f);
    AnimalLook look;
    // The lambda may capture the local colours by reference because meshNamed either calls it
    // before returning or drops it uncalled.
    look.body = meshNamed("creature/hen/body", [&] {
        eng::MeshBuilder b;
        // Heights in this mesh are measured from the body's centre, which lies 0.25 below the
        // origin. The wing joints add the same drop, so body and wings move together if kFlyerDrop
        // changes.
        const float y = kFlyerDrop;
        ellipsoid(b, {0.0f, y, 0.0f}, {0.24f, 0.2f, 0.18f}, feathers);
        ellipsoid(b, {-0.2f, y + 0.17f, 0.0f}, vec3(0.12f), feathers);
        box(b, {-0.34f, y + 0.16f, 0.0f}, {0.1f, 0.045f, 0.05f}, yellow);
        box(b, {-0.2f, y + 0.3f, 0.0f}, {0.14f, 0.07f, 0.025f}, red);
        ellipsoid(b, {-0.29f, y + 0.08f, 0.0f}, {0.025f, 0.045f, 0.02f}, red);
        for (float side : {-1.0f, 1.0f}) ellipsoid(b, {-0.26f, y + 0.2f, 0.075f * side}, vec3(0.022f), kBlack);
        ellipsoid(b, {0.25f, y + 0.1f, 0.0f}, {0.1f, 0.16f, 0.05f}, dark, {0.0f, 0.0f, -30.0f});
        // The legs span -0.58 to -0.42 in y, so their tops end inside the belly, whose lowest
        // point is -0.45.
        for (float side : {-1.0f, 1.0f}) cylinder(b, {0.04f, y - 0.25f, 0.07f * side}, 0.02f, 0.16f, yellow);
        return b.build();
    });
    // The first pass makes the right wing at +z, the second the left at -z. Each side needs its
    // own mesh name, or the left would get the right's mesh back.
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? 1.0f : -1.0f;
        // A mirror image across z = 0 reverses turns about x and y but keeps those about z. The
        // wings turn about x, so rest and swing both take the sign of side; without it one wing
        // would rise while the other fell.
        look.parts[static_cast<std::size_t>(i)] =
            AnimalPart{.mesh = meshNamed(i == 0 ? "creature/hen/wingR" : "creature/hen/wingL",
                                         [&] { return wing(0.42f, feathers, dark, side); }),
                       .joint = {0.0f, kFlyerDrop + 0.06f, 0.15f * side},
                       .rest = {-10.0f * side, 0.0f, 0.0f},
                       .swing = {-45.0f * side, 0.0f, 0.0f},
                       .rate = 4.0f};
    }
    // Must match the number of entries filled in parts above; change it whenever a moving part is
    // added or removed.
    look.partCount = 2;
    look.bobHeight = 0.12f;
    look.bobRate = 2.0f;
    return look;
}

// Built like the hen but tuned to glide: wings of span 0.7 instead of 0.42, a smaller swing of 30
// degrees against 45, and a rate of 1.6 against 4.
AnimalLook seagull() {
    const vec4 grey = rgb(0.62f, 0.66f, 0.72f);
    const vec4 yellow = rgb(1.0f, 0.8f, 0.18f);
    AnimalLook look;
    look.body = meshNamed("creature/seagull/body", [&] {
        eng::MeshBuilder b;
        const float y = kFlyerDrop;
        ellipsoid(b, {0.0f, y, 0.0f}, {0.3f, 0.14f, 0.14f}, kWhite);
        ellipsoid(b, {-0.28f, y + 0.08f, 0.0f}, vec3(0.1f), kWhite);
        box(b, {-0.42f, y + 0.06f, 0.0f}, {0.14f, 0.04f, 0.04f}, yellow);
        for (float side : {-1.0f, 1.0f}) ellipsoid(b, {-0.33f, y + 0.12f, 0.065f * side}, vec3(0.018f), kBlack);
        ellipsoid(b, {0.3f, y + 0.02f, 0.0f}, {0.12f, 0.03f, 0.1f}, grey);
        return b.build();
    });
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? 1.0f : -1.0f;
        // Designated initialisers have to follow the order in which AnimalPart declares its
        // fields, so keep this sequence when adding one.
        look.parts[static_cast<std::size_t>(i)] =
            AnimalPart{.mesh = meshNamed(i == 0 ? "creature/seagull/wingR" : "creature/seagull/wingL",
                                         [&] { return wing(0.7f, grey, kBlack, side); }),
                       .joint = {-0.02f, kFlyerDrop + 0.05f, 0.1f * side},
                       .rest = {-8.0f * side, 0.0f, 0.0f},
                       .swing = {-30.0f * side, 0.0f, 0.0f},
                       .rate = 1.6f};
    }
    look.partCount = 2;
    look.bobHeight = 0.1f;
    look.bobRate = 0.8f;
    return look;
}

AnimalLook pig() {
    const vec4 pink = rgb(0.96f, 0.66f, 0.7f);
    const vec4 deep = rgb(0.88f, 0.5f, 0.56f);
    AnimalLook look;
    look.body = meshNamed("creature/pig/body", [&] {
        eng::MeshBuilder b;
        // The belly's lowest point is 0.11 and the legs stand from 0 to 0.24, so their tops are
        // buried and no gap shows at the corners.
        ellipsoid(b, {0.0f, 0.38f, 0.0f}, {0.4f, 0.27f, 0.26f}, pink);
        for (float x : {-0.2f, 0.22f})
            for (float z : {-0.13f, 0.13f}) cylinder(b, {x, 0.12f, z}, 0.065f, 0.24f, pink);
        // The hooves are sleeves over the lowest 0.04 of the legs, only 0.001 wider in radius,
        // just enough for the dark colour to lie outside the pink.
        for (float x : {-0.2f, 0.22f})
            for (float z : {-0.13f, 0.13f}) cylinder(b, {x, 0.02f, z}, 0.066f, 0.04f, rgb(0.4f, 0.25f, 0.25f));
        ellipsoid(b, {0.42f, 0.46f, 0.0f}, vec3(0.045f), deep);
        ellipsoid(b, {0.46f, 0.52f, 0.03f}, vec3(0.035f), deep);
        return b.build();
    });
    // Coordinates inside the head's mesh are relative to the joint, not to the body: the head's
    // centre at x = -0.12 ends up at -0.32 - 0.12 = -0.44 at rest.
    look.parts[0] = AnimalPart{
        .mesh = meshNamed(
            "creature/pig/head",
            [&] {
                eng::MeshBuilder b;
                ellipsoid(b, {-0.12f, 0.0f, 0.0f}, {0.17f, 0.18f, 0.19f}, pink);
                // The quarter turn about z points the snout along x, and its flat front then lies
                // at -0.29 - 0.04 = -0.33. The nostrils reach -0.345, so they show through it.
                cylinder(b, {-0.29f, -0.03f, 0.0f}, 0.085f, 0.08f, deep, {0.0f, 0.0f, 90.0f});
                for (float side : {-1.0f, 1.0f}) {
                    ellipsoid(b, {-0.335f, -0.02f, 0.03f * side}, {0.01f, 0.02f, 0.015f}, kBlack);
                    ellipsoid(b, {-0.22f, 0.07f, 0.09f * side}, vec3(0.022f), kBlack);
                    // Mirrored across z = 0, so the 20 degrees about x change sign with the side
                    // while the 45 about z stay the same.
                    box(b, {-0.06f, 0.17f, 0.11f * side}, {0.1f, 0.1f, 0.03f}, deep, {20.0f * side, 0.0f, 45.0f});
                }
                return b.build();
            }),
        .joint = {-0.32f, 0.44f, 0.0f},
        .swing = {0.0f, 0.0f, 10.0f},
        .rate = 0.7f};
    look.partCount = 1;
    // bobHeight and bobRate are not set here, so the pig keeps the defaults of AnimalLook.
    return look;
}

AnimalLook sheep() {
    const vec4 wool = rgb(0.96f, 0.95f, 0.9f);
    const vec4 face = rgb(0.15f, 0.13f, 0.13f);
    AnimalLook look;
    look.body = meshNamed("creature/sheep/body", [&] {
        eng::MeshBuilder b;
        ellipsoid(b, {0.0f, 0.5f, 0.0f}, {0.4f, 0.26f, 0.28f}, wool);
        // Six puffs of radius 0.16 stand 0.25 apart along x, less than their diameter of 0.32, so
        // they merge into one lumpy fleece.
        for (float x : {-0.25f, 0.0f, 0.25f})
            for (float z : {-0.16f, 0.16f}) ellipsoid(b, {x, 0.6f, z}, vec3(0.16f), wool);
        ellipsoid(b, {0.36f, 0.55f, 0.0f}, vec3(0.12f), wool);
        // The legs rise to 0.32, past the bottom of the wool at 0.24, so they start inside the
        // body.
        for (float x : {-0.22f, 0.22f})
            for (float z : {-0.14f, 0.14f}) cylinder(b, {x, 0.16f, z}, 0.045f, 0.32f, face);
        return b.build();
    });
    look.parts[0] =
        AnimalPart{.mesh = meshNamed("creature/sheep/head",
                                     [&] {
                                         eng::MeshBuilder b;
                                         ellipsoid(b, {-0.12f, -0.02f, 0.0f}, {0.15f, 0.11f, 0.1f}, face);
                                         ellipsoid(b, {-0.02f, 0.08f, 0.0f}, {0.1f, 0.08f, 0.11f}, wool);
                                         for (float side : {-1.0f, 1.0f}) {
                                             ellipsoid(b, {-0.03f, 0.0f, 0.13f * side}, {0.04f, 0.025f, 0.07f}, face);
                                             ellipsoid(b, {-0.16f, 0.03f, 0.07f * side}, vec3(0.022f), kWhite);
                                             // Shifted outwards and towards the nose from the
                                             // white, so the pupil reaches x = -0.187 against the
                                             // white's -0.182 and stays visible.
                                             ellipsoid(b, {-0.175f, 0.03f, 0.075f * side}, vec3(0.012f), kBlack);
                                         }
                                         return b.build();
                                     }),
                   .joint = {-0.36f, 0.6f, 0.0f},
                   .rest = {0.0f, 0.0f, 20.0f},
                   .swing = {0.0f, 0.0f, 18.0f},
                   .rate = 0.4f};
    look.partCount = 1;
    return look;
}

AnimalLook duck() {
    const vec4 brown = rgb(0.6f, 0.48f, 0.36f);
    const vec4 green = rgb(0.12f, 0.5f, 0.28f);
    const vec4 orange = rgb(1.0f, 0.6f, 0.12f);
    AnimalLook look;
    look.body = meshNamed("creature/duck/body", [&] {
        eng::MeshBuilder b;
        ellipsoid(b, {0.0f, 0.24f, 0.0f}, {0.24f, 0.15f, 0.16f}, brown);
        ellipsoid(b, {0.2f, 0.3f, 0.0f}, {0.08f, 0.06f, 0.08f}, rgb(0.3f, 0.26f, 0.22f), {0.0f, 0.0f, -30.0f});
        // The white neck belongs to the body mesh and keeps still while the head nods. The head's
        // joint at (-0.19, 0.4) lies near the top of this neck, so the two stay joined.
        cylinder(b, {-0.16f, 0.35f, 0.0f}, 0.055f, 0.14f, kWhite, {0.0f, 0.0f, 20.0f});
        for (float side : {-1.0f, 1.0f}) box(b, {0.0f, 0.04f, 0.07f * side}, {0.1f, 0.03f, 0.07f}, orange);
        return b.build();
    });
    look.parts[0] =
        AnimalPart{.mesh = meshNamed("creature/duck/head",
                                     [&] {
                                         eng::MeshBuilder b;
                                         ellipsoid(b, {0.0f, 0.08f, 0.0f}, vec3(0.1f), green);
                                         box(b, {-0.13f, 0.05f, 0.0f}, {0.12f, 0.035f, 0.07f}, orange);
                                         for (float side : {-1.0f, 1.0f})
                                             ellipsoid(b, {-0.05f, 0.12f, 0.07f * side}, vec3(0.018f), kBlack);
                                         return b.build();
                                     }),
                   .joint = {-0.19f, 0.4f, 0.0f},
                   .swing = {0.0f, 0.0f, 14.0f},
                   .rate = 1.2f};
    look.partCount = 1;
    // A far smaller bob than the flyers have, with the same figure of 1.2 for its rate as for the
    // head's.
    look.bobHeight = 0.03f;
    look.bobRate = 1.2f;
    return look;
}

AnimalLook crab() {
    const vec4 shell = rgb(0.92f, 0.3f, 0.16f);
    const vec4 light = rgb(1.0f, 0.62f, 0.42f);
    AnimalLook look;
    look.body = meshNamed("creature/crab/body", [&] {
        eng::MeshBuilder b;
        ellipsoid(b, {0.0f, 0.22f, 0.0f}, {0.2f, 0.1f, 0.28f}, shell);
        // Each pass builds one side: a stalk with its eye and three legs. The stalk ends at 0.39,
        // inside the eyeball that begins at 0.365.
        for (float side : {-1.0f, 1.0f}) {
            cylinder(b, {-0.12f, 0.33f, 0.07f * side}, 0.015f, 0.12f, shell);
            ellipsoid(b, {-0.12f, 0.4f, 0.07f * side}, vec3(0.035f), kWhite);
            ellipsoid(b, {-0.145f, 0.4f, 0.07f * side}, vec3(0.02f), kBlack);
            // The legs sit at x = 0.08, 0 and -0.08. Their tilt is about x, so it changes sign
            // with the side.
            for (int leg = 0; leg < 3; ++leg)
                box(b, {0.08f - 0.08f * static_cast<float>(leg), 0.12f, 0.3f * side}, {0.03f, 0.03f, 0.2f}, light,
                    {-35.0f * side, 0.0f, 0.0f});
        }
        return b.build();
    });
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? 1.0f : -1.0f;
        // The yaw of the rest pose is mirrored by side, but the roll of 15 and the swing are not,
        // since turns about z look alike on both sides of the z = 0 plane. The phases 0 and 0.5
        // keep the claws from moving in step.
        look.parts[static_cast<std::size_t>(i)] =
            AnimalPart{.mesh = meshNamed(i == 0 ? "creature/crab/clawR" : "creature/crab/clawL",
                                         [&] {
                                             eng::MeshBuilder b;
                                             box(b, {-0.08f, 0.0f, 0.05f * side}, {0.16f, 0.04f, 0.04f}, shell);
                                             ellipsoid(b, {-0.2f, 0.02f, 0.07f * side}, {0.08f, 0.06f, 0.05f}, shell);
                                             box(b, {-0.29f, 0.05f, 0.07f * side}, {0.08f, 0.025f, 0.03f}, light);
                                             return b.build();
                                         }),
                       .joint = {-0.15f, 0.24f, 0.2f * side},
                       .rest = {0.0f, -25.0f * side, 15.0f},
                       .swing = {0.0f, 0.0f, 18.0f},
                       .rate = 1.5f,
                       .phase = 0.5f * static_cast<float>(i)};
    }
    look.partCount = 2;
    return look;
}

AnimalLook turtle() {
    const vec4 shell = rgb(0.36f, 0.5f, 0.24f);
    const vec4 plate = rgb(0.52f, 0.42f, 0.22f);
    const vec4 skin = rgb(0.56f, 0.7f, 0.42f);
    AnimalLook look;
    look.body = meshNamed("creature/turtle/body", [&] {
        eng::MeshBuilder b;
        ellipsoid(b, {0.0f, 0.18f, 0.0f}, {0.38f, 0.2f, 0.3f}, shell);
        // The rim is 0.02 wider than the shell in x and z, so it shows as a band around it.
        ellipsoid(b, {0.0f, 0.1f, 0.0f}, {0.4f, 0.05f, 0.32f}, plate);
        for (float x : {-0.15f, 0.0f, 0.15f}) ellipsoid(b, {x, 0.33f, 0.0f}, {0.07f, 0.05f, 0.08f}, plate);
        // Two flippers on each side, yawed by 30 degrees with opposite signs left and right to
        // keep them mirrored.
        for (float x : {-0.22f, 0.22f})
            for (float side : {-1.0f, 1.0f})
                ellipsoid(b, {x, 0.06f, 0.3f * side}, {0.09f, 0.04f, 0.08f}, skin, {0.0f, 30.0f * side, 0.0f});
        ellipsoid(b, {0.4f, 0.1f, 0.0f}, {0.07f, 0.03f, 0.03f}, skin);
        return b.build();
    });
    look.parts[0] =
        AnimalPart{.mesh = meshNamed("creature/turtle/head",
                                     [&] {
                                         eng::MeshBuilder b;
                                         // The neck runs from x = -0.13 to 0.01 around the joint.
                                         // The joint lies at -0.36, just inside the shell's front
                                         // at -0.38, which hides the root as the head turns.
                                         cylinder(b, {-0.06f, 0.0f, 0.0f}, 0.06f, 0.14f, skin, {0.0f, 0.0f, 90.0f});
                                         ellipsoid(b, {-0.16f, 0.02f, 0.0f}, {0.09f, 0.075f, 0.075f}, skin);
                                         for (float side : {-1.0f, 1.0f})
                                             ellipsoid(b, {-0.2f, 0.05f, 0.05f * side}, vec3(0.016f), kBlack);
                                         return b.build();
                                     }),
                   .joint = {-0.36f, 0.16f, 0.0f},
                   .swing = {0.0f, 12.0f, 5.0f},
                   .rate = 0.5f};
    look.partCount = 1;
    return look;
}

AnimalLook seal() {
    const vec4 grey = rgb(0.5f, 0.54f, 0.6f);
    const vec4 pale = rgb(0.72f, 0.75f, 0.8f);
    AnimalLook look;
    look.body = meshNamed("creature/seal/body", [&] {
        eng::MeshBuilder b;
        // The body rests on the ground: its centre height of 0.22 equals its vertical radius.
        ellipsoid(b, {0.05f, 0.22f, 0.0f}, {0.5f, 0.22f, 0.23f}, grey);
        ellipsoid(b, {0.05f, 0.13f, 0.0f}, {0.44f, 0.12f, 0.2f}, pale);
        ellipsoid(b, {0.55f, 0.12f, 0.0f}, {0.12f, 0.05f, 0.16f}, grey);
        for (float side : {-1.0f, 1.0f})
            ellipsoid(b, {-0.18f, 0.06f, 0.22f * side}, {0.12f, 0.03f, 0.07f}, grey, {0.0f, 20.0f * side, 0.0f});
        return b.build();
    });
    look.parts[0] = AnimalPart{
        .mesh = meshNamed(
            "creature/seal/head",
            [&] {
                eng::MeshBuilder b;
                ellipsoid(b, {-0.05f, 0.06f, 0.0f}, {0.15f, 0.13f, 0.14f}, grey);
                ellipsoid(b, {-0.17f, 0.02f, 0.0f}, {0.07f, 0.06f, 0.08f}, pale);
                ellipsoid(b, {-0.235f, 0.04f, 0.0f}, {0.02f, 0.018f, 0.025f}, kBlack);
                for (float side : {-1.0f, 1.0f}) {
                    ellipsoid(b, {-0.13f, 0.12f, 0.07f * side}, vec3(0.03f), kBlack);
                    // A thin bar for the whiskers, 0.09 long in z; its yaw about y changes sign
                    // with the side.
                    box(b, {-0.2f, 0.01f, 0.07f * side}, {0.005f, 0.005f, 0.09f}, kWhite, {0.0f, 15.0f * side, 0.0f});
                }
                return b.build();
            }),
        .joint = {-0.4f, 0.4f, 0.0f},
        .rest = {0.0f, 0.0f, -10.0f},
        .swing = {0.0f, 20.0f, 6.0f},
        .rate = 0.35f};
    look.partCount = 1;
    return look;
}

}  // namespace

// The ids come from the library after the first call. The legs need small lambdas because
// meshNamed calls its builder without arguments, while dogLeg has to be told which pair it makes.
DogMeshes dogMeshes() {
    return DogMeshes{
        .body = meshNamed("creature/dog/body", dogBody),
        .head = meshNamed("creature/dog/head", dogHead),
        .jaw = meshNamed("creature/dog/jaw", dogJaw),
        .ear = meshNamed("creature/dog/ear", dogEar),
        .tail = meshNamed("creature/dog/tail", dogTail),
        .frontLeg = meshNamed("creature/dog/frontLeg", [] { return dogLeg(false); }),
        .backLeg = meshNamed("creature/dog/backLeg", [] { return dogLeg(true); }),
    };
}

AnimalLook animalLook(AnimalKind kind) {
    // There is no default label, so a compiler that checks enum switches can point out a newly
    // added animal that has no case yet.
    switch (kind) {
        case AnimalKind::Hen: return hen();
        case AnimalKind::Pig: return pig();
        case AnimalKind::Sheep: return sheep();
        case AnimalKind::Duck: return duck();
        case AnimalKind::Seagull: return seagull();
        case AnimalKind::Crab: return crab();
        case AnimalKind::Turtle: return turtle();
        case AnimalKind::Seal: return seal();
    }
    // Reached only by a value outside the listed kinds, such as one cast from a bad integer; it
    // still gives a complete look.
    return pig();
}

}  // namespace content
