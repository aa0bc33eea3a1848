/*
 * Places coins on the track. Each shape function turns an index into a position and calls addCoin,
 * which builds one pickup. addSegmentCoins draws lanes from a seed for each block of track, fills
 * hidden groups with those shapes and hands the groups to picker components.
 */
#include "content/templates/coin_layouts.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/art/pickup_art.h"
#include "content/art/track_art.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "run/coin_control.h"
#include "track/coin_random_activation.h"
#include "track/random_coin_activation.h"

namespace content::coins {
namespace {

// Must match LanesPositions in configureRunner, or the coins lie beside the runner's path.
constexpr float kLanes[3] = {-2.5f, 0.0f, 2.5f};
constexpr float kBlock = 60.0f;
constexpr glm::vec3 kVisibleHalf{0.32f, 0.32f, 0.08f};

// The coin's look; one place to change it.
eng::MeshId coinLook() { return pickup_art::coinMesh(); }

}  // namespace

eng::GameObject* addCoin(eng::Transform* parent, glm::vec3 local) {
    eng::GameObject* root = eng::GameObject::create("Coin", parent);
    root->setTag("Coin");
    root->transform()->setLocalPosition(local);
    auto* box = root->addComponent<eng::BoxCollider>(eng::BoxColliderDef{.size = coinControl::kNormalSize, .isTrigger = true});
    // Bounds without a mesh: the cameras tell the coin when it comes into view and leaves it,
    // even while its model is hidden.
    root->addComponent<eng::MeshRenderer>()->setLocalBounds({-kVisibleHalf, kVisibleHalf});
    eng::GameObject* model = eng::GameObject::create("coinObj", root->transform());
    model->addComponent<eng::MeshRenderer>(eng::MeshRendererDef{.mesh = coinLook(), .instanced = true})->outline = true;
    auto* coin = root->addComponent<coinControl>();
    coin->coinObj = model;
    coin->coinTrans = model->transform();
    coin->box = box;
    return root;
}

eng::GameObject* addGroup(eng::Transform* parent, const char* name, bool hidden) {
    eng::GameObject* g = eng::GameObject::create(name, parent);
    if (hidden) g->setActive(false);
    return g;
}

// The last coin is at z0 + 2 * (count - 1): nine coins from 8 end at 24. A count of 0 adds
// nothing.
void addLine(eng::Transform* parent, float x, float z0, int count, float y) {
    for (int i = 0; i < count; ++i) addCoin(parent, {x, y, z0 + kSpacing * static_cast<float>(i)});
}

void addArc(eng::Transform* parent, float x, float centre, float half, int count, float rise, float y) {
    for (int i = 0; i < count; ++i) {
        // `u` runs from -1 to 1 and shapes a parabola. A single coin goes to the top, which also
        // avoids dividing by zero. Six coins with rise 1.6 sit 0, 1.02 and 1.54 above y on the way
        // up, then mirror that down.
        const float u = count > 1 ? -1.0f + 2.0f * static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        addCoin(parent, {x, y + rise * (1.0f - u * u), centre + half * u});
    }
}

void addSwitch(eng::Transform* parent, float x0, float x1, float z0, float z1, int count, float y) {
    for (int i = 0; i < count; ++i) {
        const float u = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        // Eased so the coins follow the runner's lane lerp rather than a straight diagonal.
        const float s = u * u * (3.0f - 2.0f * u);
        // Only x is eased, so the coins stay evenly spaced along z: five from 14 to 22 are 2
        // apart, the same as kSpacing.
        addCoin(parent, {x0 + (x1 - x0) * s, y, z0 + (z1 - z0) * u});
    }
}

void addSegmentCoins(eng::Transform* parent, unsigned seed, float z0, float z1) {
    track_art::Scatter dice(seed * 7919u + 17u);
    int block = 0;
    // Only whole blocks are filled; the 0.5 gives slack for rounding in z. A stretch from 0 to 150
    // gets blocks at 0 and 60 and leaves the last 30 bare.
    for (float z = z0; z + kBlock <= z1 + 0.5f; z += kBlock, ++block) {
        const int a = dice.pick(3);
        // Adding 1 or 2 to `a` modulo 3 never lands on `a`. With a = 2 and a second pick of 1, b =
        // 4 % 3 = 1 and c = 0.
        const int b = (a + 1 + dice.pick(2)) % 3;
        const int c = 3 - a - b;  // the lane neither uses

        eng::GameObject* choice = addGroup(parent, "Coins", false);
        auto* picker = choice->addComponent<RandomCoinActivation>();
        eng::GameObject* line = addGroup(choice->transform(), "LaneLine", true);
        addLine(line->transform(), kLanes[a], z + 8.0f, 9);
        eng::GameObject* swap = addGroup(choice->transform(), "LaneSwitch", true);
        addLine(swap->transform(), kLanes[a], z + 8.0f, 3);
        addSwitch(swap->transform(), kLanes[a], kLanes[b], z + 14.0f, z + 22.0f, 5);
        addLine(swap->transform(), kLanes[b], z + 24.0f, 3);
        picker->coinsGroup = {line, swap};

        eng::GameObject* runs = addGroup(parent, "CoinRuns", false);
        auto* some = runs->addComponent<CoinRandomActivation>();
        std::vector<eng::GameObject*> made;
        // Creates a hidden group and records it, so each run filled below also reaches the picker.
        const auto run = [&](const char* name) {
            made.push_back(addGroup(runs->transform(), name, true));
            return made.back()->transform();
        };
        // The runs start at 34, clear of the lane switch, which ends at 28. The two in lane c
        // cover 34 to 42 and 46 to 52, so they do not overlap.
        addLine(run("Run"), kLanes[c], z + 34.0f, 5);
        addArc(run("Hop"), kLanes[b], z + 41.0f, 5.0f, 6);
        addLine(run("Run"), kLanes[a], z + 48.0f, 5);
        addLine(run("LowRun"), kLanes[c], z + 46.0f, 4, kRollY);
        some->coins.assign(made.begin(), made.end());
    }
}

}  // namespace content::coins
