/*
 * Builds small props for the road's shoulders out of boxes, cylinders and spheres, and returns a
 * mesh id for a kind number. Each builder is a plain function that fills its own mesh builder
 * around the local origin and shares no state with the others. clutterMesh wraps the kind into
 * range, picks a name and a builder by the same index and hands both to track_art::meshOnce.
 */
#include "content/art/clutter_art.h"

#include <string>

#include "content/art/track_art.h"

namespace content::clutter_art {
namespace {

using track_art::addBox;
using track_art::addCylinder;
using track_art::addSphere;

constexpr glm::vec4 rgb(float r, float g, float b) { return {r, g, b, 1.0f}; }

eng::MeshData cardboardBox() {
    eng::MeshBuilder b;
    const glm::vec4 card = rgb(0.78f, 0.6f, 0.38f);
    addBox(b, {0.0f, 0.2f, 0.0f}, {0.5f, 0.4f, 0.42f}, card, {0.0f, 18.0f, 0.0f});
    // The strip is centred at 0.405, so its top lies at 0.411, clear of the lid at 0.4; flush
    // faces would flicker.
    addBox(b, {0.0f, 0.405f, 0.0f}, {0.1f, 0.012f, 0.43f}, rgb(0.86f, 0.8f, 0.62f), {0.0f, 18.0f, 0.0f});
    // One flap up.
    addBox(b, {0.1f, 0.5f, 0.08f}, {0.25f, 0.012f, 0.4f}, track_art::shade(card, 0.85f), {0.0f, 18.0f, 60.0f});
    return b.build();
}

eng::MeshData newspapers() {
    eng::MeshBuilder b;
    const glm::vec4 paper = rgb(0.9f, 0.9f, 0.86f);
    // The modulo turns the layers by -10, 2, 14 and -10 degrees, so neighbours don't line up.
    for (int i = 0; i < 4; ++i)
        addBox(b, {0.0f, 0.03f + 0.055f * static_cast<float>(i), 0.0f}, {0.46f, 0.05f, 0.34f},
               i % 2 ? paper : track_art::shade(paper, 0.9f), {0.0f, 12.0f * static_cast<float>(i % 3) - 10.0f, 0.0f});
    addBox(b, {0.0f, 0.24f, 0.0f}, {0.03f, 0.01f, 0.35f}, rgb(0.75f, 0.2f, 0.2f));  // the string
    return b.build();
}

eng::MeshData paintTin() {
    eng::MeshBuilder b;
    addCylinder(b, {0.0f, 0.13f, 0.0f}, 0.13f, 0.3f, rgb(0.75f, 0.78f, 0.82f), {90.0f, 30.0f, 0.0f});
    addCylinder(b, {0.12f, 0.13f, -0.08f}, 0.12f, 0.02f, rgb(0.2f, 0.55f, 0.9f), {90.0f, 30.0f, 0.0f});
    // The spill.
    addCylinder(b, {0.28f, 0.005f, -0.18f}, 0.2f, 0.01f, rgb(0.2f, 0.55f, 0.9f));
    return b.build();
}

eng::MeshData stones() {
    eng::MeshBuilder b;
    const glm::vec4 grey = rgb(0.55f, 0.55f, 0.58f);
    addSphere(b, {0.0f, 0.09f, 0.0f}, {0.16f, 0.1f, 0.13f}, grey);
    addSphere(b, {0.2f, 0.06f, 0.1f}, {0.1f, 0.07f, 0.09f}, track_art::shade(grey, 0.85f));
    addSphere(b, {-0.15f, 0.05f, 0.14f}, {0.09f, 0.06f, 0.08f}, track_art::shade(grey, 1.1f));
    return b.build();
}

}  // namespace

eng::MeshId clutterMesh(int kind) {
    static const char* const kNames[kClutterKinds] = {"clutter/box", "clutter/newspapers", "clutter/tin", "clutter/stones"};
    static eng::MeshData (*const kMakers[kClutterKinds])() = {cardboardBox, newspapers, paintTin, stones};
    // % keeps the sign of its left side, hence the second pass: -1 stays -1, then becomes 3, a
    // valid index.
    const int k = ((kind % kClutterKinds) + kClutterKinds) % kClutterKinds;
    return track_art::meshOnce(kNames[k], kMakers[k]);
}

}  // namespace content::clutter_art
