// Segment families, their pool holders and the opening stretch of each start world.
//
// Fairness: every lane obstacle of the track comes from a generated group, and each group
// leaves a lane open (see track_group_templates.cpp). Segments therefore carry no obstacle on
// the lanes: their RandomObstacles slots stand beside the road at |x| = 10.5, beyond the reach
// of the runner's 8-unit side probes from the middle lane (so they neither block a lane nor a
// lane change), and their random props stand on the verge without colliders. The farm and beach
// animals stand on the road's edge, off the lanes (track_animal_templates.h). Coins and shoulder
// clutter are triggers: nothing on a segment is solid but its ground.
#include <string>

#include "content/art/clutter_art.h"
#include "content/art/surface_art.h"
#include "content/art/track_art.h"
#include "content/templates/coin_layouts.h"
#include "content/templates/track_animal_templates.h"
#include "content/templates/track_template_parts.h"
#include "content/templates/track_templates.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/pool/object_pool.h"
#include "platform/pool/templates.h"
#include "platform/render/mesh_renderer.h"
#include "track/animals_controller.h"
#include "track/ground_destroyer.h"
#include "track/random_object_enabler.h"
#include "track/random_obstacles.h"
#include "track/scrolling_uv.h"
#include "track/swap_tex.h"

namespace content::track_parts {
namespace {

using track_art::Theme;

constexpr float kGroundWidth = 8.4f;  // the three lanes and the runner's capsule at the outer ones
constexpr float kSlotX = 10.5f;
constexpr float kPropX = 5.3f;
constexpr int kPropsPerSegment = 4;
constexpr int kPropsShown = 2;
constexpr float kShoulderX = 3.75f;  // on the road, beyond the outer lanes' reach (2.85)

struct SegmentDef {
    const char* name;
    Theme theme;
    int variant;
    int length;
    bool pier = false;
};

// Lengths follow the spacing of each family; the fourth beach segment is followed by a 90-unit
// step (template 5 pushes the track 30 further), so it is 90 long to leave no hole.
const SegmentDef kSegments[] = {
    {"2 jiequ_1", Theme::Street, 1, 120},   {"2 jiequ_2", Theme::Street, 2, 120},
    {"3 shatan_1", Theme::Beach, 1, 60},    {"3 shatan_2", Theme::Beach, 2, 60},
    {"3 shatan_3", Theme::Beach, 3, 60},    {"3 shatan_4", Theme::Beach, 4, 90, true},
    {"3 shatan_5", Theme::Beach, 5, 60},    {"1 nongchang_1", Theme::Farm, 1, 60},
    {"1 nongchang_2", Theme::Farm, 2, 60},  {"1 nongchang_3", Theme::Farm, 3, 60},
    {"1 nongchang_4", Theme::Farm, 4, 60},  {"4 huoche_1", Theme::Trains, 1, 60},
    {"4 huoche_2", Theme::Trains, 2, 60},   {"4 huoche_3", Theme::Trains, 3, 60},
    {"4 huoche_4", Theme::Trains, 4, 60},
};

eng::GameObject* child(const char* name, eng::Transform* parent, glm::vec3 local) {
    eng::GameObject* o = eng::GameObject::create(name, parent);
    o->transform()->setLocalPosition(local);
    return o;
}

void addGround(eng::GameObject* root, eng::MeshId mesh, float z0, float z1) {
    eng::GameObject* ground = child("Ground", root->transform(), glm::vec3(0.0f));
    ground->addComponent<eng::MeshRenderer>(eng::MeshRendererDef{.mesh = mesh});
    ground->addComponent<eng::BoxCollider>(eng::BoxColliderDef{
        .center = {0.0f, -0.5f, (z0 + z1) * 0.5f}, .size = {kGroundWidth, 1.0f, z1 - z0}});
}

void addScenery(eng::GameObject* root, eng::MeshId mesh) {
    eng::GameObject* scenery = child("Scenery", root->transform(), glm::vec3(0.0f));
    scenery->addComponent<eng::MeshRenderer>(eng::MeshRendererDef{.mesh = mesh});
}

// Side slots every 25 units from `first`, alternating sides.
void addSideSlots(eng::GameObject* root, float first, float z1) {
    int i = 0;
    for (float z = first; z < z1 - 5.0f; z += 25.0f, ++i) {
        eng::GameObject* slot = child("ObstacleSlot", root->transform(), {i % 2 ? kSlotX : -kSlotX, 0.0f, z});
        slot->addComponent<RandomObstacles>();
    }
}

void addProps(eng::GameObject* root, Theme theme, int variant, float z0, float z1) {
    eng::GameObject* props = child("Props", root->transform(), glm::vec3(0.0f));
    auto* enabler = props->addComponent<RandomObjectEnabler>();
    enabler->NumOfEnableObjs = kPropsShown;
    const float step = (z1 - z0) / static_cast<float>(kPropsPerSegment);
    for (int i = 0; i < kPropsPerSegment; ++i) {
        const float side = (i + variant) % 2 ? kPropX : -kPropX;
        eng::GameObject* prop = child("Prop", props->transform(), {side, 0.0f, z0 + step * (static_cast<float>(i) + 0.4f)});
        prop->addComponent<eng::MeshRenderer>(eng::MeshRendererDef{.mesh = track_art::propMesh(theme, i + variant)});
        enabler->objects.push_back(prop);
    }
}

// Loose clutter on the road's shoulders, clear of the runner even in the outer lanes. Each piece
// is a trigger tagged "Destory" so the bonus jet pack can sweep it away; nothing else reacts to it.
void addClutter(eng::GameObject* root, unsigned seed, float z0, float z1) {
    track_art::Scatter dice(seed * 104729u + 3u);
    eng::GameObject* clutter = child("Clutter", root->transform(), glm::vec3(0.0f));
    for (float z = z0 + dice.range(6.0f, 16.0f); z < z1 - 4.0f; z += dice.range(14.0f, 26.0f)) {
        const float side = dice.next() < 0.5f ? -kShoulderX : kShoulderX;
        eng::GameObject* piece = child("Clutter", clutter->transform(), {side, 0.0f, z});
        piece->setTag("Destory");
        piece->transform()->setLocalEulerAngles({0.0f, dice.range(0.0f, 360.0f), 0.0f});
        piece->addComponent<eng::MeshRenderer>(
            eng::MeshRendererDef{.mesh = clutter_art::clutterMesh(dice.pick(clutter_art::kClutterKinds))});
        piece->addComponent<eng::BoxCollider>(
            eng::BoxColliderDef{.center = {0.0f, 0.2f, 0.0f}, .size = {0.6f, 0.4f, 0.6f}, .isTrigger = true});
    }
}

// Narrow enough to stay off the outer lane, where carts run.
void addAnimalVolumes(eng::GameObject* root, const SegmentDef& d) {
    for (const AnimalSpot& spot : animalSpots(static_cast<int>(d.theme), d.variant)) {
        eng::GameObject* volume = child("AnimalsController", root->transform(), spot.position);
        volume->addComponent<eng::BoxCollider>(
            eng::BoxColliderDef{.center = {0.0f, 1.0f, 0.0f}, .size = {1.0f, 2.0f, 2.0f}, .isTrigger = true});
        volume->addComponent<AnimalsController>()->isTurnLeft = spot.isTurnLeft;
    }
}

// The sea scrolls its ripples toward the shore (the left sea's shore is at +x).
constexpr glm::vec2 kRippleDrift{-0.08f, 0.02f};
// Neon shop signs on the street, one per segment and a few along the opening stretch.
constexpr float kSignZ = 58.0f;
constexpr float kOpeningSigns[] = {30.0f, 110.0f, 175.0f};

void addSea(eng::GameObject* root, int z0, int z1, bool pier) {
    eng::GameObject* sea = child("Sea", root->transform(), glm::vec3(0.0f));
    sea->addComponent<eng::MeshRenderer>(
        eng::MeshRendererDef{.mesh = surface_art::seaMesh(z0, z1, pier), .texture = surface_art::rippleTexture()});
    sea->addComponent<ScrollingUv>()->uvAnimationRate = kRippleDrift;
}

// Board (material 0) and face (material 1), the face flickering off now and then.
void addSign(eng::GameObject* root, float z) {
    eng::GameObject* sign = child("NeonSign", root->transform(), {0.0f, 0.0f, z});
    auto* r = sign->addComponent<eng::MeshRenderer>(eng::MeshRendererDef{.mesh = surface_art::signBoardMesh()});
    eng::MeshPart face;
    face.mesh = surface_art::signFaceMesh();
    face.material.texture = surface_art::signFaceLit();
    r->parts.push_back(face);
    auto* flicker = sign->addComponent<Swap_Tex>();
    flicker->Face1 = surface_art::signFaceLit();
    flicker->Face2 = surface_art::signFaceDark();
}

eng::GameObject* buildSegment(const SegmentDef& d) {
    const float len = static_cast<float>(d.length);
    eng::GameObject* root = eng::GameObject::create(d.name);
    root->addComponent<groundDestroyer>();
    addGround(root, d.pier ? track_art::beachPierGroundMesh(0, d.length) : track_art::groundMesh(d.theme, 0, d.length),
              0.0f, len);
    addScenery(root, track_art::sceneryMesh(d.theme, d.variant, 0, d.length));
    addSideSlots(root, 8.0f + static_cast<float>(d.variant % 3) * 4.0f, len);
    addProps(root, d.theme, d.variant, 0.0f, len);
    addAnimalVolumes(root, d);
    if (d.theme == Theme::Beach) addSea(root, 0, d.length, d.pier);
    if (d.theme == Theme::Street) addSign(root, kSignZ);
    const unsigned seed = static_cast<unsigned>(d.theme) * 16u + static_cast<unsigned>(d.variant);
    coins::addSegmentCoins(root->transform(), seed, 0.0f, len);
    addClutter(root, seed, 0.0f, len);
    return root;
}

constexpr int kOpeningStart = -80;
constexpr int kOpeningEnd = 200;
constexpr float kArchZ = -20.0f;
constexpr float kOpeningFirstSlot = 40.0f;  // nothing but verge props before the run gets going
constexpr float kOpeningFirstCoins = 20.0f;

eng::GameObject* buildOpening(int world) {
    const auto theme = static_cast<Theme>(world);
    eng::GameObject* root = eng::GameObject::create(kStartingWorlds[world]);
    addGround(root, track_art::groundMesh(theme, kOpeningStart, kOpeningEnd), static_cast<float>(kOpeningStart),
              static_cast<float>(kOpeningEnd));
    addScenery(root, track_art::sceneryMesh(theme, 0, kOpeningStart, kOpeningEnd));
    eng::GameObject* arch = child("Arch", root->transform(), {0.0f, 0.0f, kArchZ});
    arch->addComponent<eng::MeshRenderer>(eng::MeshRendererDef{.mesh = track_art::archMesh(theme)});
    addSideSlots(root, kOpeningFirstSlot, static_cast<float>(kOpeningEnd));
    addProps(root, theme, 0, static_cast<float>(kOpeningStart), static_cast<float>(kOpeningEnd));
    if (theme == Theme::Beach) addSea(root, kOpeningStart, kOpeningEnd, false);
    if (theme == Theme::Street)
        for (float z : kOpeningSigns) addSign(root, z);
    const unsigned seed = 200u + static_cast<unsigned>(world);
    coins::addSegmentCoins(root->transform(), seed, kOpeningFirstCoins, static_cast<float>(kOpeningEnd));
    addClutter(root, seed, static_cast<float>(kOpeningStart), static_cast<float>(kOpeningEnd));
    return root;
}

// Which families each pool holder serves, by world.
const char* const kFamilyPrefix[4] = {"2 jiequ_", "3 shatan_", "1 nongchang_", "4 huoche_"};
constexpr int kFamilySize[4] = {2, 5, 4, 4};
constexpr int kPreload = 1;

eng::GameObject* buildPoolHolder(int world) {
    eng::GameObject* holder = eng::GameObject::create(kSegmentPoolHolders[world]);
    auto* pool = holder->addComponent<eng::ObjectPool>();
    for (int i = 1; i <= kFamilySize[world]; ++i) pool->addTemplate(kFamilyPrefix[world] + std::to_string(i), kPreload);
    return holder;
}

}  // namespace

void registerSegmentTemplates() {
    for (const SegmentDef& d : kSegments) eng::Templates::registerTemplate(d.name, [&d] { return buildSegment(d); });
    for (int w = 0; w < 4; ++w) {
        eng::Templates::registerTemplate(kStartingWorlds[w], [w] { return buildOpening(w); });
        eng::Templates::registerTemplate(kSegmentPoolHolders[w], [w] { return buildPoolHolder(w); });
    }
}

}  // namespace content::track_parts
