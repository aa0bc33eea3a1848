/*
 * Builds simple coloured meshes from boxes, cylinders and spheres. A call hands meshOnce a name
 * and a builder lambda and returns the resulting id, so two different shapes must not share a
 * name. Bodies are laid out with their front at -z, while the wheel and propeller meshes are
 * centred on the origin so that turning their part spins them in place.
 */
#include "content/art/hazard_placeholders.h"

#include <string>

#include "content/art/track_art.h"

namespace content::hazard_placeholders {
namespace {

using track_art::addBox;
using track_art::addCylinder;
using track_art::addSphere;
using track_art::meshOnce;

constexpr glm::vec4 rgb(float r, float g, float b) { return {r, g, b, 1.0f}; }
constexpr glm::vec4 kWood = rgb(0.66f, 0.45f, 0.25f);
constexpr glm::vec4 kDarkWood = rgb(0.42f, 0.28f, 0.16f);
constexpr glm::vec4 kBlack = rgb(0.08f, 0.08f, 0.09f);
constexpr glm::vec4 kSteel = rgb(0.55f, 0.58f, 0.62f);
constexpr glm::vec4 kRed = rgb(0.85f, 0.16f, 0.12f);
constexpr glm::vec4 kWhite = rgb(0.95f, 0.95f, 0.95f);
constexpr glm::vec4 kYellow = rgb(0.98f, 0.80f, 0.10f);
constexpr glm::vec4 kOrange = rgb(0.99f, 0.55f, 0.1f);
constexpr glm::vec4 kGlass = rgb(0.45f, 0.65f, 0.85f);

}  // namespace

eng::MeshId cartBody() {
    return meshOnce("hazard/cart_body", [] {
        eng::MeshBuilder b;
        addBox(b, {0.0f, 0.75f, 0.2f}, {1.8f, 0.12f, 3.0f}, kDarkWood);
        // Boxes are given by centre and full size: a wall centred at 0.86 and 0.08 thick ends at
        // 0.90, flush with the 1.8 wide floor. Its bottom at 0.80 sinks 0.01 into the floor, so no
        // gap shows.
        for (float x : {-0.86f, 0.86f}) addBox(b, {x, 1.1f, 0.2f}, {0.08f, 0.6f, 3.0f}, kWood);
        for (float z : {-1.26f, 1.66f}) addBox(b, {0.0f, 1.1f, z}, {1.8f, 0.6f, 0.08f}, kWood);
        // The load spans 1.0 to 1.5 in height, so 0.1 of it shows above the walls, which end at
        // 1.4.
        addBox(b, {0.0f, 1.25f, 0.5f}, {1.5f, 0.5f, 1.6f}, rgb(0.93f, 0.80f, 0.35f));  // a load of hay
        for (float x : {-0.5f, 0.5f}) addBox(b, {x, 0.8f, -1.75f}, {0.08f, 0.08f, 1.1f}, kDarkWood, {-8.0f, 0.0f, 0.0f});
        addBox(b, {0.0f, 0.45f, 0.2f}, {0.12f, 0.12f, 2.4f}, kBlack);
        return b.build();
    });
}

eng::MeshId trainCarBody() {
    return meshOnce("hazard/train_car_body", [] {
        eng::MeshBuilder b;
        addBox(b, {0.0f, 0.62f, 0.0f}, {1.9f, 0.3f, 5.0f}, kBlack);
        addBox(b, {0.0f, 1.6f, 0.0f}, {2.1f, 1.7f, 4.8f}, rgb(0.2f, 0.45f, 0.72f));
        addBox(b, {0.0f, 2.5f, 0.0f}, {2.2f, 0.12f, 4.9f}, rgb(0.3f, 0.3f, 0.32f));
        // The front wall lies at z = -2.4. This pane spans -2.425 to -2.395, so it stands just
        // proud of the wall instead of sharing its plane, which would flicker.
        addBox(b, {0.0f, 1.9f, -2.41f}, {1.5f, 0.6f, 0.03f}, kGlass);
        for (float x : {-0.6f, 0.6f}) addBox(b, {x, 1.0f, -2.42f}, {0.3f, 0.2f, 0.03f}, kYellow);
        for (float x : {-1.06f, 1.06f}) addBox(b, {x, 1.6f, 0.0f}, {0.02f, 0.25f, 4.6f}, kWhite);
        addBox(b, {0.0f, 0.62f, -2.7f}, {0.3f, 0.2f, 0.5f}, kSteel);
        return b.build();
    });
}

eng::MeshId wheel(float radius, bool spoked) {
    // The name carries the radius in whole hundredths, cut off rather than rounded: 0.351 and
    // 0.358 both give 35. Radii that need their own mesh must differ in that number.
    const std::string name = "hazard/wheel_" + std::to_string(static_cast<int>(radius * 100.0f)) + (spoked ? "_s" : "");
    // The lambda reads radius and spoked by reference, so it has to run before this function
    // returns.
    return meshOnce(name, [&] {
        eng::MeshBuilder b;
        // Upright cylinders turned so their axis is local z.
        addCylinder(b, glm::vec3(0.0f), radius, 0.16f, spoked ? kDarkWood : kBlack, {90.0f, 0.0f, 0.0f});
        addCylinder(b, glm::vec3(0.0f), radius * 0.35f, 0.2f, kSteel, {90.0f, 0.0f, 0.0f});
        // Three bars through the centre make six spokes, 60 degrees apart. At 0.18 deep they stand
        // 0.01 out of either face of the 0.16 disc; flush bars would hide the turning.
        for (float a : {0.0f, 60.0f, 120.0f})
            addBox(b, glm::vec3(0.0f), {radius * 1.9f, 0.07f, 0.18f}, spoked ? kWood : kSteel, {0.0f, 0.0f, a});
        return b.build();
    });
}

eng::MeshId rocket() {
    return meshOnce("hazard/rocket", [] {
        eng::MeshBuilder b;
        addCylinder(b, {0.0f, 0.0f, 0.1f}, 0.3f, 1.6f, kRed, {90.0f, 0.0f, 0.0f});
        for (float z : {-0.3f, 0.4f}) addCylinder(b, {0.0f, 0.0f, z}, 0.31f, 0.12f, kWhite, {90.0f, 0.0f, 0.0f});
        addSphere(b, {0.0f, 0.0f, -0.75f}, {0.3f, 0.3f, 0.45f}, kWhite);
        for (float a : {0.0f, 90.0f, 180.0f, 270.0f})
            addBox(b, {0.0f, 0.0f, 0.75f}, {0.9f, 0.05f, 0.4f}, kYellow, {0.0f, 0.0f, a});
        // The flame spans z = 0.7 to 1.4 and the hull ends at 0.9, so its front is buried in the
        // hull and only the last 0.5 shows.
        addSphere(b, {0.0f, 0.0f, 1.05f}, {0.22f, 0.22f, 0.35f}, kOrange);
        return b.build();
    });
}

eng::MeshId planeBody() {
    return meshOnce("hazard/plane_body", [] {
        eng::MeshBuilder b;
        const glm::vec4 paint = rgb(0.95f, 0.85f, 0.2f);
        addBox(b, {0.0f, 1.0f, 0.2f}, {0.85f, 0.8f, 3.4f}, paint);
        addBox(b, {0.0f, 1.35f, -0.3f}, {0.75f, 0.4f, 0.9f}, kGlass);
        addBox(b, {0.0f, 1.05f, -0.3f}, {2.1f, 0.08f, 1.0f}, kRed);  // wings within the lane
        addBox(b, {0.0f, 1.1f, 1.75f}, {1.2f, 0.06f, 0.5f}, kRed);
        addBox(b, {0.0f, 1.55f, 1.75f}, {0.06f, 0.8f, 0.5f}, kRed);
        addCylinder(b, {0.0f, 1.0f, -1.55f}, 0.3f, 0.3f, kSteel, {90.0f, 0.0f, 0.0f});
        for (float x : {-0.6f, 0.6f}) {
            addBox(b, {x, 0.45f, -0.4f}, {0.06f, 0.7f, 0.06f}, kBlack);
            // Turned about z so the axle lies along x. Centre height and radius are both 0.2,
            // which puts the bottom of the wheel at y = 0.
            addCylinder(b, {x, 0.2f, -0.4f}, 0.2f, 0.12f, kBlack, {0.0f, 0.0f, 90.0f});
        }
        addCylinder(b, {0.0f, 0.55f, 1.6f}, 0.1f, 0.08f, kBlack, {0.0f, 0.0f, 90.0f});
        return b.build();
    });
}

eng::MeshId planeProp() {
    return meshOnce("hazard/plane_prop", [] {
        eng::MeshBuilder b;
        // The blade is long in y and thin in x, the shaft direction, so a turn about local x
        // sweeps it through the y-z plane.
        addBox(b, glm::vec3(0.0f), {0.06f, 1.3f, 0.14f}, kDarkWood);
        addSphere(b, glm::vec3(0.0f), glm::vec3(0.1f), kSteel);
        return b.build();
    });
}

eng::MeshId planePropBlur() {
    return meshOnce("hazard/plane_prop_blur", [] {
        eng::MeshBuilder b;
        // A thin disc in the local y-z plane, light so it reads as motion, and one faint blade.
        addCylinder(b, glm::vec3(0.0f), 0.66f, 0.02f, rgb(0.82f, 0.8f, 0.72f), {0.0f, 0.0f, 90.0f});
        // Thicker than the 0.02 disc, so it shows on both faces. The disc's radius of 0.66 just
        // covers the blade's reach of 0.65.
        addBox(b, glm::vec3(0.0f), {0.04f, 1.3f, 0.1f}, kDarkWood);
        return b.build();
    });
}

eng::MeshId ball() {
    return meshOnce("hazard/ball", [] {
        eng::MeshBuilder b;
        addSphere(b, glm::vec3(0.0f), glm::vec3(0.25f), rgb(0.95f, 0.3f, 0.45f));
        // A flattened sphere only 0.005 larger than the ball breaks the surface just near its rim,
        // which leaves a thin stripe. The next one does the same around x.
        addSphere(b, glm::vec3(0.0f), {0.255f, 0.06f, 0.255f}, kWhite);
        addSphere(b, glm::vec3(0.0f), {0.06f, 0.255f, 0.255f}, kWhite);
        return b.build();
    });
}

eng::MeshId hitBurst() {
    return meshOnce("hazard/hit_burst", [] {
        eng::MeshBuilder b;
        // Each bar passes through the centre and gives two points. It reaches 0.6 out, so 0.3
        // shows beyond the core sphere.
        for (int i = 0; i < 6; ++i)
            addBox(b, glm::vec3(0.0f), {1.2f, 0.12f, 0.12f}, i % 2 ? kYellow : kWhite,
                   {static_cast<float>(i) * 30.0f, static_cast<float>(i) * 60.0f, 45.0f});
        addSphere(b, glm::vec3(0.0f), glm::vec3(0.3f), kOrange);
        return b.build();
    });
}

}  // namespace content::hazard_placeholders
