/*
 * Builds the pickups, coin groups and breakage pieces as object templates and hands their names to
 * the run controller. Registration stores a builder under each name, and the controller's settings
 * hold the same names, so the shared name constants are what tie the two halves together. Pickups
 * go through one common builder, which the bonus jet pack extends with a second trigger volume.
 * Coin groups are laid out along z from their own origin, with heights given relative to where the
 * group will be placed.
 */
#include "content/art/outline.h"
#include "content/templates/pickup_templates.h"

#include <cmath>
#include <string>

#include "content/art/art_model.h"
#include "content/art/breakable_art.h"
#include "content/art/pickup_art.h"
#include "content/art/particle_effects.h"
#include "content/art/pickup_spinner.h"
#include "content/art/piece_burst.h"
#include "content/templates/coin_layouts.h"
#include "content/templates/track_templates.h"
#include "platform/core/game_object.h"
#include "platform/fx/particle_emitter.h"
#include "platform/physics/collider.h"
#include "platform/pool/templates.h"
#include "platform/render/mesh_renderer.h"
#include "run/coin_boost_power.h"
#include "run/game_controller.h"

namespace content {
namespace {

constexpr float kLanes[3] = {-2.5f, 0.0f, 2.5f};
constexpr float kPickupScale = 1.3f;
// Placed 2.0 up: the volume reaches from 0.2 to 2.6, so a rolling runner takes it as well.
constexpr glm::vec3 kPickupVolumeCentre{0.0f, -0.6f, 0.0f};
constexpr glm::vec3 kPickupVolumeSize{1.6f, 2.4f, 1.2f};
// The bonus jet pack clears the road across all three lanes around its spot.
constexpr glm::vec3 kClearVolumeCentre{0.0f, -0.5f, 0.0f};
// Reaches 4.2 to either side, 1.7 past the outer lane centres at 2.5, and 5 ahead of and behind
// the pickup.
constexpr glm::vec3 kClearVolumeSize{8.4f, 3.0f, 10.0f};
constexpr float kFlightGroupLength = 80.0f;  // the flight line places a group every 80
constexpr float kFlightSpacing = 4.0f;

// The look is kept as a function, so a mesh is asked for when a template is built and not while
// this table is initialised.
struct PickupDef {
    const char* name;
    const char* tag;
    eng::MeshId (*look)();
};

// The looks, one place each.
const PickupDef kPickups[] = {
    {kPowerUpTemplates[0], "Magnet", pickup_art::magnetMesh},
    {kPowerUpTemplates[1], "Multiplier", pickup_art::multiplierMesh},
    {kPowerUpTemplates[2], "JumpMode", pickup_art::jumpShoesMesh},
    {kPowerUpTemplates[3], "FlyMode", pickup_art::jetPackMesh},
    {kPowerUpTemplates[4], "Projectile", pickup_art::ballPackMesh},
};

eng::GameObject* buildPickup(const char* name, const char* tag, eng::MeshId look) {
    eng::GameObject* root = eng::GameObject::create(name);
    root->setTag(tag);
    root->addComponent<eng::BoxCollider>(
        eng::BoxColliderDef{.center = kPickupVolumeCentre, .size = kPickupVolumeSize, .isTrigger = true});
    eng::GameObject* model = eng::GameObject::create("Model", root->transform());
    // Only the model is enlarged. The trigger box sits on the root, so changing this scale leaves
    // the pick-up reach as it is.
    model->transform()->setLocalScale(glm::vec3(kPickupScale));
    model->addComponent<eng::MeshRenderer>(eng::MeshRendererDef{.mesh = look});
    root->addComponent<PickupSpinner>()->model = model->transform();
    return root;
}

// Carries the same tag as the ordinary jet pack, so a check by tag cannot tell them apart; the
// extra child is what differs. That child has its own collider beside its CoinBoostPower, separate
// from the smaller trigger on the root.
eng::GameObject* buildCoinBoost() {
    eng::GameObject* root = buildPickup(kCoinBoostTemplate, "FlyMode", pickup_art::bonusJetPackMesh());
    eng::GameObject* clear = eng::GameObject::create("ClearVolume", root->transform());
    clear->addComponent<eng::BoxCollider>(eng::BoxColliderDef{
        .center = kClearVolumeCentre, .size = kClearVolumeSize, .isTrigger = true, .isDynamic = true});
    clear->addComponent<CoinBoostPower>();
    return root;
}

eng::GameObject* buildPieces(const art::ArtModel& pieces, const char* name) {
    eng::GameObject* root = art::createArtObject(pieces, name);
    root->addComponent<PieceBurst>();
    // The dust of the break, on the root so the pieces are the only children that fly.
    root->addComponent<eng::ParticleEmitter>(breakPuffEffect());
    return root;
}

// Plain groups are placed 1.5 up; their coins hang at the runner's middle.
constexpr float kPlainDrop = 1.5f - coins::kCoinY;

eng::GameObject* buildPlainLine() {
    eng::GameObject* root = eng::GameObject::create(kCoinGroupTemplates[0]);
    // The negated drop cancels the placement height: 1.5 + (kCoinY - 1.5) leaves the coins at
    // kCoinY.
    coins::addLine(root->transform(), kLanes[1], 0.0f, 10, -kPlainDrop);
    return root;
}

eng::GameObject* buildPlainZigzag() {
    eng::GameObject* root = eng::GameObject::create(kCoinGroupTemplates[1]);
    // Left to right over z 0 to 14, then back from 16 to 30; the second switch starts in the lane
    // where the first ends.
    coins::addSwitch(root->transform(), kLanes[0], kLanes[2], 0.0f, 14.0f, 8, -kPlainDrop);
    coins::addSwitch(root->transform(), kLanes[2], kLanes[0], 16.0f, 30.0f, 8, -kPlainDrop);
    return root;
}

// Flight groups hang kFlightCoinDrop below the line's height, along one 80-unit stretch.
eng::GameObject* buildFlight(int kind) {
    eng::GameObject* root = eng::GameObject::create(kFlightCoinTemplates[kind]);
    eng::Transform* t = root->transform();
    // 80 / 4 gives 20 coins at z 0 to 76. None stands at 80, where the next group's first coin
    // goes, so the spacing carries on across the join.
    const int n = static_cast<int>(kFlightGroupLength / kFlightSpacing);
    const float y = -kFlightCoinDrop;
    for (int i = 0; i < n; ++i) {
        const float z = kFlightSpacing * static_cast<float>(i);
        switch (kind) {
            case 0: coins::addCoin(t, {kLanes[1], y, z}); break;
            case 1: {
                // Middle, right, middle, left: a quarter of the stretch each, sliding between lanes.
                const float u = static_cast<float>(i) / static_cast<float>(n);
                // One full sine turn: coin 0 is at x 0, coin 5 at 2.5, coin 10 back at 0 and coin
                // 15 at -2.5. Coin 20 would be at 0 again, which is where the next weave begins.
                const float x = 2.5f * std::sin(u * 6.2831853f);
                coins::addCoin(t, {x, y, z});
                break;
            }
            case 2:
                // Runs of five coins: 0 to 4 on the right, 5 to 9 on the left, then right and left
                // again.
                coins::addCoin(t, {kLanes[i / 5 % 2 ? 0 : 2], y, z});
                break;
            default: coins::addCoin(t, {kLanes[0], y, z}); break;
        }
    }
    return root;
}

}  // namespace

void registerPickupTemplates() {
    eng::Templates::registerTemplate(kCoinTemplate, [] { return coins::addCoin(nullptr, glm::vec3(0.0f)); });
    // Capturing the entry by reference is sound because kPickups has static storage and outlives
    // the stored builders.
    for (const PickupDef& d : kPickups)
        eng::Templates::registerTemplate(d.name, [&d] { return art::outlined(buildPickup(d.name, d.tag, d.look())); });
    eng::Templates::registerTemplate(kCoinBoostTemplate, [] { return art::outlined(buildCoinBoost()); });
    eng::Templates::registerTemplate(kBrokenBarrelTemplate,
                                     [] { return buildPieces(breakable_art::brokenBarrelPieces(), kBrokenBarrelTemplate); });
    eng::Templates::registerTemplate(kBrokenPotTemplate,
                                     [] { return buildPieces(breakable_art::brokenPotPieces(), kBrokenPotTemplate); });
    eng::Templates::registerTemplate(kCoinGroupTemplates[0], buildPlainLine);
    eng::Templates::registerTemplate(kCoinGroupTemplates[1], buildPlainZigzag);
    // Here k is captured by value, since the loop variable is gone by the time a builder runs.
    for (int k = 0; k < 4; ++k) eng::Templates::registerTemplate(kFlightCoinTemplates[k], [k] { return buildFlight(k); });
}

void applyPickupSettings(GameController& controller) {
    // Assigning replaces the list, so applying the settings twice does not double the entries.
    controller.powerUps.assign(std::begin(kPowerUpTemplates), std::end(kPowerUpTemplates));
    controller.coinBoostPower = kCoinBoostTemplate;
    controller.coins.assign(std::begin(kCoinGroupTemplates), std::end(kCoinGroupTemplates));
    controller.coins_FlyMode.assign(std::begin(kFlightCoinTemplates), std::end(kFlightCoinTemplates));
    controller.Projectile = kProjectileTemplate;
    controller.brokenBarrel = kBrokenBarrelTemplate;
    controller.brokenPot = kBrokenPotTemplate;
    // At barrel height, far enough ahead that the ball's trailing collider clears the runner.
    controller.ProjectileOffset = {0.0f, -0.4f, 3.0f};
}

}  // namespace content
