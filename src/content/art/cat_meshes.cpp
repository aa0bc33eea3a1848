/*
 * Builds the cat's parts and its power-up props by merging coloured spheres, boxes, capsules and
 * cylinders into single meshes. The part builders read a breed's coat and lay its markings as
 * extra shapes that stand slightly proud of the fur, so a marking shows only where it sticks out.
 * The two public functions pass each builder to a lookup by name, which runs it only when the mesh
 * library has no mesh of that name yet. Later calls therefore cost a few lookups and return the
 * same ids.
 */
#include "content/art/cat_meshes.h"

#include <cmath>
#include <string>

#include "content/art/cat_coat.h"
#include "content/art/cat_rig.h"
#include "platform/core/log.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/primitives.h"
#include "platform/render/render_system.h"

namespace content {
namespace {

using glm::vec3;
using glm::vec4;

const vec4 kBlack{0.04f, 0.04f, 0.05f, 1.0f};
const vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const vec4 kSilver{0.78f, 0.8f, 0.84f, 1.0f};
const vec4 kDarkGrey{0.25f, 0.26f, 0.3f, 1.0f};
const vec4 kRed{0.86f, 0.16f, 0.13f, 1.0f};

// Built on first use and then shared, because a single head already needs eleven or more copies of
// it.
const eng::MeshData& unitSphere() {
    static const eng::MeshData m = eng::Primitives::sphere({.radius = 0.5f, .segments = 14, .rings = 10});
    return m;
}
const eng::MeshData& unitBox() {
    static const eng::MeshData m = eng::Primitives::box({});
    return m;
}

// An ellipsoid with these semi-axes, turned by `degrees` (x, then y, then z) about its centre.
void ellipsoid(eng::MeshBuilder& b, vec3 centre, vec3 radii, vec4 colour, vec3 degrees = vec3(0.0f)) {
    // The unit sphere has radius 0.5, so the scale must be twice the wanted semi-axis: 0.21 gives
    // a scale of 0.42, and 0.5 * 0.42 = 0.21.
    b.add(unitSphere(), eng::PartTransform{.position = centre, .rotationDegrees = degrees, .scale = radii * 2.0f},
          colour);
}
void box(eng::MeshBuilder& b, vec3 centre, vec3 size, vec4 colour, vec3 degrees = vec3(0.0f)) {
    b.add(unitBox(), eng::PartTransform{.position = centre, .rotationDegrees = degrees, .scale = size}, colour);
}
// A capsule along y (turn it with `degrees`); `height` includes the caps.
void capsule(eng::MeshBuilder& b, vec3 centre, float radius, float height, vec4 colour, vec3 degrees = vec3(0.0f)) {
    // Built to size on each call instead of being scaled from a unit shape as spheres and boxes
    // are, because an uneven scale would squash the round caps.
    b.add(eng::Primitives::capsule({.radius = radius, .height = height, .segments = 12, .rings = 4}),
          eng::PartTransform{.position = centre, .rotationDegrees = degrees}, colour);
}
// A flat ring (a short cylinder along y) for bands round legs and tails.
void ring(eng::MeshBuilder& b, vec3 centre, float radius, float height, vec4 colour, vec3 degrees = vec3(0.0f)) {
    b.add(eng::Primitives::cylinder({.radius = radius, .height = height, .segments = 12}),
          eng::PartTransform{.position = centre, .rotationDegrees = degrees}, colour);
}
// A marking lying on the body's round back: `aroundDegrees` from the top towards +x.
void onBack(eng::MeshBuilder& b, float aroundDegrees, float z, float lift, vec3 radii, vec4 colour) {
    const float a = glm::radians(aroundDegrees);
    // Sinks the ellipsoid so that its outermost point lies at kBodyRadius + lift, whatever its
    // thickness: the centre is at kBodyRadius - radii.y + lift, and radii.y is added back on the
    // way out. With a lift of 0 it would only touch the surface and not show.
    const float r = CatRig::kBodyRadius - radii.y + lift;
    // Turning by -aroundDegrees about z points the ellipsoid's thin y axis straight out of the
    // body. At 90 degrees the centre is at (r, 0) and the thin axis points along +x.
    ellipsoid(b, {r * std::sin(a), r * std::cos(a), z}, radii, colour, {0.0f, 0.0f, -aroundDegrees});
}

// Points and Tuxedo carry their marking colour onto the muzzle; the other patterns use the belly
// colour there.
vec4 muzzleColour(const CatCoat& c) {
    switch (c.pattern) {
        case CatPattern::Points: return c.marking;
        case CatPattern::Tuxedo: return c.marking;
        default: return c.belly;
    }
}

eng::MeshData bodyMesh(const CatCoat& c) {
    eng::MeshBuilder b;
    // Capsules are made along y, so a quarter turn about x lays the body along z, with the chest
    // at +z.
    capsule(b, vec3(0.0f), CatRig::kBodyRadius, CatRig::kBodyLength, c.fur, {90.0f, 0.0f, 0.0f});
    ellipsoid(b, {0.0f, -0.1f, 0.02f}, {0.19f, 0.14f, 0.4f}, c.belly);
    ellipsoid(b, {0.0f, -0.02f, 0.36f}, {0.17f, 0.17f, 0.11f}, c.belly);
    switch (c.pattern) {
        case CatPattern::Stripes:
            for (float z : {-0.32f, -0.18f, -0.04f, 0.1f, 0.24f})
                ellipsoid(b, {0.0f, 0.12f, z}, {0.235f, 0.11f, 0.03f}, c.marking);
            ellipsoid(b, {0.0f, 0.19f, -0.05f}, {0.06f, 0.04f, 0.4f}, c.marking);
            break;
        case CatPattern::Tuxedo:
            ellipsoid(b, {0.0f, -0.04f, 0.35f}, {0.19f, 0.2f, 0.14f}, c.marking);
            break;
        case CatPattern::Points:
            // A soft saddle instead of a hard marking: a quarter of the way from fur to marking.
            // For cat 2 the red channel becomes 0.95 * 0.75 + 0.3 * 0.25 = 0.79.
            ellipsoid(b, {0.0f, 0.1f, -0.05f}, {0.2f, 0.13f, 0.42f}, glm::mix(c.fur, c.marking, 0.25f));
            break;
        case CatPattern::Patches:
            onBack(b, -40.0f, -0.2f, 0.02f, {0.16f, 0.07f, 0.2f}, c.marking);
            onBack(b, 50.0f, 0.05f, 0.02f, {0.14f, 0.07f, 0.16f}, c.marking2);
            onBack(b, -10.0f, 0.24f, 0.02f, {0.11f, 0.07f, 0.12f}, c.marking2);
            onBack(b, 100.0f, -0.22f, 0.02f, {0.12f, 0.07f, 0.14f}, c.marking);
            break;
        case CatPattern::Spots:
            for (int row = 0; row < 5; ++row)
                for (int col = 0; col < 5; ++col) {
                    // Five spots per row, 35 degrees apart, from -70 to 70. Odd rows shift by 15
                    // degrees, to -55..85, so the spots do not line up along the back.
                    const float around = -70.0f + 35.0f * static_cast<float>(col) + (row % 2 ? 15.0f : 0.0f);
                    const float z = -0.32f + 0.15f * static_cast<float>(row);
                    onBack(b, around, z, 0.012f, {0.045f, 0.03f, 0.055f}, c.marking);
                }
            break;
        case CatPattern::Solid: break;
    }
    return b.build();
}

eng::MeshData headMesh(const CatCoat& c) {
    eng::MeshBuilder b;
    // The mesh's origin is the head's joint, not the middle of the skull, so each shape is placed
    // from this centre and the finished head turns about the joint.
    const vec3 h = CatRig::kHeadCentre;
    ellipsoid(b, h, {0.21f, 0.19f, 0.2f}, c.fur);
    if (c.pattern == CatPattern::Points) ellipsoid(b, h + vec3(0.0f, -0.03f, 0.09f), {0.14f, 0.13f, 0.11f}, c.marking);
    const vec4 muzzle = muzzleColour(c);
    for (float side : {-1.0f, 1.0f}) {
        ellipsoid(b, h + vec3(0.05f * side, -0.06f, 0.15f), {0.07f, 0.055f, 0.06f}, muzzle);
        ellipsoid(b, h + vec3(0.085f * side, 0.035f, 0.16f), {0.048f, 0.05f, 0.035f}, c.eye);
        // Eye, pupil and glint are stacked by how far forward they reach: 0.16 + 0.035 = 0.195,
        // then 0.19 + 0.01 = 0.2, then 0.192 + 0.01 = 0.202. Moving one layer back by a few
        // thousandths can bury it in the one behind.
        ellipsoid(b, h + vec3(0.088f * side, 0.035f, 0.19f), {0.014f, 0.034f, 0.01f}, kBlack);
        ellipsoid(b, h + vec3(0.072f * side, 0.055f, 0.192f), vec3(0.01f), kWhite);
    }
    ellipsoid(b, h + vec3(0.0f, -0.1f, 0.12f), {0.06f, 0.04f, 0.05f}, muzzle);
    ellipsoid(b, h + vec3(0.0f, -0.025f, 0.2f), {0.03f, 0.022f, 0.02f}, c.nose);
    switch (c.pattern) {
        case CatPattern::Stripes:
            for (float x : {-0.06f, 0.0f, 0.06f})
                ellipsoid(b, h + vec3(x, 0.14f, 0.12f), {0.018f, 0.06f, 0.02f}, c.marking, {-35.0f, 0.0f, 0.0f});
            break;
        case CatPattern::Patches:
            ellipsoid(b, h + vec3(0.09f, 0.1f, 0.02f), {0.1f, 0.08f, 0.1f}, c.marking);
            ellipsoid(b, h + vec3(-0.1f, 0.05f, -0.05f), {0.1f, 0.09f, 0.1f}, c.marking2);
            break;
        case CatPattern::Spots:
            // Big enough to read from the front, where the menu shows the cat: the forehead's
            // row and a rosette on each cheek set it apart from the striped ginger.
            for (float x : {-0.075f, 0.0f, 0.075f})
                ellipsoid(b, h + vec3(x, 0.14f, 0.1f), {0.032f, 0.03f, 0.025f}, c.marking);
            for (float side : {-1.0f, 1.0f})
                ellipsoid(b, h + vec3(0.16f * side, -0.01f, 0.08f), {0.03f, 0.035f, 0.03f}, c.marking);
            break;
        default: break;
    }
    return b.build();
}

eng::MeshData earMesh(const CatCoat& c) {
    eng::MeshBuilder b;
    const vec4 outer = c.pattern == CatPattern::Points ? c.marking : c.fur;
    // A square box turned 45 degrees shows a corner as the ear's tip, 0.13 * 0.707 = 0.092 above
    // the origin. The shape is the same on both sides, so one mesh serves the left and the right
    // ear.
    box(b, vec3(0.0f), {0.13f, 0.13f, 0.035f}, outer, {0.0f, 0.0f, 45.0f});
    // The lining reaches z = 0.022 against the outer box's 0.0175, so it shows at the front, while
    // at the back it ends inside the ear.
    box(b, {0.0f, 0.01f, 0.012f}, {0.075f, 0.075f, 0.02f}, glm::mix(c.nose, kWhite, 0.3f), {0.0f, 0.0f, 45.0f});
    // The tuft spans y 0.075 to 0.165, so its root is hidden below the ear's tip at 0.092 and the
    // rest stands above it.
    if (c.earTufts) capsule(b, {0.0f, 0.12f, 0.0f}, 0.012f, 0.09f, glm::mix(c.fur, c.marking, 0.5f));
    return b.build();
}

eng::MeshData tailMesh(const CatCoat& c) {
    eng::MeshBuilder b;
    // The other tail shapes take their thickness from this radius, so they stay outside the core
    // at any bulk. A bulk of 1.6 gives 0.072.
    const float r = 0.045f * c.tailBulk;
    const vec4 body = c.pattern == CatPattern::Points ? c.marking : c.fur;
    // A solid or tuxedo coat keeps a plain tail; the other patterns end it in the marking colour.
    const vec4 tip = c.pattern == CatPattern::Solid || c.pattern == CatPattern::Tuxedo ? c.fur : c.marking;
    capsule(b, {0.0f, 0.3f, 0.0f}, r, 0.62f, body);
    ellipsoid(b, {0.0f, 0.58f, 0.0f}, vec3(r * 1.15f), tip);
    if (c.pattern == CatPattern::Stripes)
        for (float y : {0.12f, 0.26f, 0.4f}) ring(b, {0.0f, y, 0.0f}, r * 1.15f, 0.035f, c.marking);
    // Only a tail thicker than normal gets these overlapping clumps, which cover y 0.06 to 0.54
    // and make it look bushy.
    if (c.tailBulk > 1.0f)
        for (float y : {0.15f, 0.3f, 0.45f}) ellipsoid(b, {0.0f, y, 0.0f}, {r * 1.3f, 0.09f, r * 1.3f}, c.fur);
    return b.build();
}

// The origin is the joint at the top and the leg hangs towards -y, so turning the mesh swings the
// paw. The two kinds differ only in the upper leg, where the back one has a larger thigh. Left and
// right legs share a mesh.
eng::MeshData legMesh(const CatCoat& c, bool back) {
    eng::MeshBuilder b;
    const float len = CatRig::kLegLength;
    if (back) {
        ellipsoid(b, {0.0f, -0.08f, -0.01f}, {0.095f, 0.17f, 0.13f}, c.fur);
    } else {
        ellipsoid(b, {0.0f, -0.02f, 0.0f}, {0.085f, 0.12f, 0.1f}, c.fur);
    }
    capsule(b, {0.0f, -0.22f, 0.0f}, 0.06f, len, c.fur);
    // The plain paw is a little lighter than the fur. Points and Tuxedo replace this colour below,
    // so the paw itself is added last.
    vec4 paw = glm::mix(c.fur, c.belly, 0.35f);
    switch (c.pattern) {
        case CatPattern::Points:
            // A sleeve over the lower leg, 0.003 wider than the leg's 0.06 radius so that it
            // covers the fur. It runs from y -0.21 to -0.47.
            capsule(b, {0.0f, -0.34f, 0.0f}, 0.063f, 0.26f, c.marking);
            paw = c.marking;
            break;
        case CatPattern::Tuxedo:
            capsule(b, {0.0f, -0.42f, 0.0f}, 0.063f, 0.13f, c.marking);
            paw = c.marking;
            break;
        case CatPattern::Stripes:
            for (float y : {-0.2f, -0.32f}) ring(b, {0.0f, y, 0.0f}, 0.065f, 0.03f, c.marking);
            break;
        case CatPattern::Spots:
            for (const vec3 at : {vec3(0.02f, -0.17f, 0.05f), vec3(-0.025f, -0.3f, 0.05f)})
                ellipsoid(b, at, {0.028f, 0.03f, 0.018f}, c.marking);
            break;
        default: break;
    }
    ellipsoid(b, {0.0f, -len + 0.04f, 0.03f}, {0.075f, 0.045f, 0.095f}, paw);
    return b.build();
}

eng::MeshData jetPackMesh() {
    eng::MeshBuilder b;
    for (float x : {-0.075f, 0.075f}) {
        capsule(b, {x, 0.0f, 0.0f}, 0.065f, 0.36f, kRed, {90.0f, 0.0f, 0.0f});
        ring(b, {x, 0.0f, -0.2f}, 0.045f, 0.06f, kDarkGrey, {90.0f, 0.0f, 0.0f});
        ring(b, {x, 0.0f, 0.05f}, 0.068f, 0.03f, kSilver, {90.0f, 0.0f, 0.0f});
    }
    box(b, {0.0f, -0.05f, 0.0f}, {0.2f, 0.03f, 0.24f}, kDarkGrey);
    return b.build();
}

// The plumes sit at the same x as the jet pack's two tubes. They begin just in front of the
// origin, at z 0.01, and run to -0.21, so a scale along z lengthens them backwards and leaves
// their front almost in place.
eng::MeshData flameMesh() {
    eng::MeshBuilder b;
    const vec4 orange{1.0f, 0.5f, 0.1f, 1.0f};
    const vec4 yellow{1.0f, 0.92f, 0.4f, 1.0f};
    for (float x : {-0.075f, 0.075f}) {
        capsule(b, {x, 0.0f, -0.1f}, 0.04f, 0.22f, orange, {90.0f, 0.0f, 0.0f});
        capsule(b, {x, 0.0f, -0.07f}, 0.022f, 0.16f, yellow, {90.0f, 0.0f, 0.0f});
    }
    return b.build();
}

// A horseshoe with its open end down: the arms span y -0.07 to 0.07, the silver tips continue
// below them and the red bar closes the top.
eng::MeshData magnetMesh() {
    eng::MeshBuilder b;
    for (float x : {-0.065f, 0.065f}) {
        box(b, {x, 0.0f, 0.0f}, {0.05f, 0.14f, 0.05f}, kRed);
        box(b, {x, -0.09f, 0.0f}, {0.052f, 0.04f, 0.052f}, kSilver);
    }
    box(b, {0.0f, 0.095f, 0.0f}, {0.18f, 0.05f, 0.05f}, kRed);
    return b.build();
}

eng::MeshData shoeMesh() {
    eng::MeshBuilder b;
    box(b, {0.0f, -0.035f, 0.02f}, {0.13f, 0.03f, 0.22f}, kWhite);
    box(b, {0.0f, 0.01f, 0.01f}, {0.12f, 0.07f, 0.18f}, kRed);
    box(b, {0.0f, 0.015f, 0.02f}, {0.125f, 0.02f, 0.1f}, kWhite);
    ring(b, {0.0f, -0.07f, 0.02f}, 0.035f, 0.05f, kSilver);
    return b.build();
}

// The mesh called `name`, built once per process.
template <class Make>
eng::MeshId meshNamed(const std::string& name, Make make) {
    // The name alone decides whether a mesh is reused, so it must stand for everything that shapes
    // the mesh. A changed coat has no effect on a mesh already registered. `make` runs at most
    // once per call, before meshNamed returns.
    eng::MeshLibrary& lib = eng::RenderSystem::meshes();
    if (lib.contains(name)) return lib.find(name);
    return lib.add(name, make());
}

}  // namespace

CatPartMeshes catPartMeshes(int breed) {
    // Breeds come from the template table, never from the save; the fallback only keeps release builds in range.
    ENG_ASSERT(breed >= 0 && breed < kCatBreedCount, "cats: no breed ", breed);
    if (breed < 0 || breed >= kCatBreedCount) breed = 0;
    const CatCoat& c = catCoats()[static_cast<std::size_t>(breed)];
    // The breed number keeps the cats' meshes apart, for example "cat/5/tail". The coat's size is
    // not applied here, so the meshes of cat 5 are not 1.12 times larger.
    const std::string prefix = "cat/" + std::to_string(breed) + "/";
    return CatPartMeshes{
        .body = meshNamed(prefix + "body", [&] { return bodyMesh(c); }),
        .head = meshNamed(prefix + "head", [&] { return headMesh(c); }),
        .ear = meshNamed(prefix + "ear", [&] { return earMesh(c); }),
        .tail = meshNamed(prefix + "tail", [&] { return tailMesh(c); }),
        .frontLeg = meshNamed(prefix + "frontLeg", [&] { return legMesh(c, false); }),
        .backLeg = meshNamed(prefix + "backLeg", [&] { return legMesh(c, true); }),
    };
}

// These names hold no breed number, so every cat gets the same four ids.
CatPropMeshes catPropMeshes() {
    return CatPropMeshes{
        .jetPack = meshNamed("cat/jetPack", jetPackMesh),
        .flame = meshNamed("cat/flame", flameMesh),
        .magnet = meshNamed("cat/magnet", magnetMesh),
        .shoe = meshNamed("cat/shoe", shoeMesh),
    };
}

}  // namespace content
