// The obstacle templates "1".."37", the run scene's obstacle catalogue and the pool builder
// (whose obstacle pool also holds the track's animals).
#include <string>
#include <vector>

#include "content/art/outline.h"
#include "content/art/pad_spring.h"
#include "content/art/track_art.h"
#include "content/templates/track_animal_templates.h"
#include "content/templates/track_obstacle_table.h"
#include "content/templates/track_template_parts.h"
#include "content/templates/track_templates.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/pool/object_pool.h"
#include "platform/pool/templates.h"
#include "platform/render/mesh_renderer.h"
#include "run/double_jump_mover.h"
#include "run/random_power_up_select.h"
#include "track/create_pool_terrains.h"
#include "track/object_container.h"
#include "track/obstacle_weight.h"

namespace content::track_parts {
namespace {

// About 16 side slots are filled at a time, drawn from 37 kinds; three of each covers the
// usual peaks, so the pool seldom grows during a run.
constexpr int kObstaclePreload = 3;
// The obstacle groups' lane objects, per kind: about half of the 20 live groups are randomised,
// three lanes each, so one kind is seldom out more than a few times at once and six last for
// hours; the kinds of the hand-laid groups (walls, barrels, gates) grow to their working count
// in the first minutes of a run.
constexpr int kLanePreload = 6;
constexpr float kPickupHeight = 2.0f;
constexpr float kPadVolumeReach = 1.2f;   // ahead of the pad, towards the oncoming runner
constexpr float kPadVolumeHeight = 0.8f;  // above its top

// Every sixth barrel or pot leaves a power-up where it stood, at pickup height.
void addPowerUpSpot(eng::GameObject* root) {
    eng::GameObject* spot = eng::GameObject::create("PowerUpSpot", root->transform());
    spot->transform()->setLocalPosition({0.0f, kPickupHeight, 0.0f});
    spot->addComponent<RandomPowerUpSelect>();
}

// The pad's own trigger volume, reaching ahead of it, so the launch starts as the runner steps
// on and the pad switches itself off before its solid top could launch the runner again.
void addPadVolume(eng::GameObject* body, const ObstacleDef& def) {
    body->addComponent<eng::BoxCollider>(eng::BoxColliderDef{
        .center = def.centre + glm::vec3(0.0f, kPadVolumeHeight * 0.5f, -kPadVolumeReach * 0.5f),
        .size = def.size + glm::vec3(0.0f, kPadVolumeHeight, kPadVolumeReach),
        .isTrigger = true});
    auto* launch = body->addComponent<DoubleJumpMover>();
    launch->DoubleJumpTriggerAnim = body->addComponent<eng::Animator>(padAnimatorController());
    auto* spring = body->addComponent<PadSpring>();
    spring->animator = launch->DoubleJumpTriggerAnim;
    spring->look = body->transform();
}

// Root tagged "Destroy" (what crash and clean-up searches look for) with one "Body" child that
// carries the look and the collider, tagged by kind.
eng::GameObject* buildObstacle(int number) {
    const ObstacleDef& def = *obstacleDef(number);
    eng::GameObject* root = eng::GameObject::create(def.name);
    root->setTag("Destroy");
    root->addComponent<obstacleWeight>();
    eng::GameObject* body = eng::GameObject::create("Body", root->transform());
    body->setTag(obstacleTag(def.kind));
    body->addComponent<eng::MeshRenderer>(eng::MeshRendererDef{.mesh = track_art::obstacleMesh(number)});
    const bool trigger = def.kind == ObstacleKind::Barrel || def.kind == ObstacleKind::Pot;
    body->addComponent<eng::BoxCollider>(
        eng::BoxColliderDef{.center = def.centre, .size = def.size, .isTrigger = trigger});
    if (trigger) addPowerUpSpot(root);
    if (def.kind == ObstacleKind::Pad) addPadVolume(body, def);
    return root;
}

eng::GameObject* buildCatalogue() {
    eng::GameObject* o = eng::GameObject::create(kObjectContainerTemplate);
    auto* catalogue = o->addComponent<ObjectContainer>();
    catalogue->AllObjects.emplace_back();
    for (int n = 1; n <= kObstacleTemplateCount; ++n) catalogue->AllObjects.push_back(std::to_string(n));
    catalogue->lanePositions = {-2.5f, 0.0f, 2.5f};
    catalogue->preloadEach = kLanePreload;
    return o;
}

// The builder's settings and its obstacle pool; its Awake (or rebuildPools) adds the segment pools.
void fillPoolBuilder(CreatePoolTerrains& builder) {
    builder.listTypeTerrain.assign(std::begin(kSegmentPoolHolders), std::end(kSegmentPoolHolders));
    eng::GameObject* holder = eng::GameObject::create("ObstaclePool", builder.transform());
    auto* pool = holder->addComponent<eng::ObjectPool>();
    for (int n = 1; n <= kObstacleTemplateCount; ++n) pool->addTemplate(std::to_string(n), kObstaclePreload);
    for (const auto names : kAnimalLists)
        for (const char* name : names) pool->addTemplate(name, kAnimalPreload);
    builder.obstanclePool = pool;
}

eng::GameObject* buildPoolBuilder() {
    eng::GameObject* root = eng::GameObject::create(kPoolBuilderTemplate);
    fillPoolBuilder(*root->addComponent<CreatePoolTerrains>());
    return root;
}

}  // namespace

void rebuildPools(CreatePoolTerrains& builder) {
    std::vector<eng::GameObject*> holders;
    for (const eng::Transform* t : builder.transform()->children()) holders.push_back(t->gameObject());
    for (eng::GameObject* h : holders) eng::GameObject::destroyNow(h);
    builder.listTerrainPool.clear();
    builder.obstanclePool = nullptr;
    // Nothing else holds a collider as a run scene loads: the new ones are numbered afresh.
    eng::Physics::world().renumberIfEmpty();
    fillPoolBuilder(builder);
    builder.CallStart();
}

void registerObstacleTemplates() {
    for (int n = 1; n <= kObstacleTemplateCount; ++n)
        eng::Templates::registerTemplate(std::to_string(n), [n] { return art::outlined(buildObstacle(n)); });
    eng::Templates::registerTemplate(kObjectContainerTemplate, buildCatalogue);
    eng::Templates::registerTemplate(kPoolBuilderTemplate, buildPoolBuilder);
}

}  // namespace content::track_parts

namespace content {

void rebuildPools(CreatePoolTerrains& builder) { track_parts::rebuildPools(builder); }

}  // namespace content
