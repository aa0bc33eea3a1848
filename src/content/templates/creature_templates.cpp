#include "content/templates/creature_templates.h"

#include "content/art/art_model.h"
#include "content/art/cat_coat.h"
#include "content/art/cat_meshes.h"
#include "content/art/cat_poser.h"
#include "content/art/cat_rig.h"
#include "content/art/dog_art.h"
#include "content/art/dog_poser.h"
#include "content/templates/creature_animator_controllers.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/pool/templates.h"
#include "platform/render/mesh_renderer.h"
#include "run/player_enemy_controller.h"
#include "track/cat5_ai.h"
#include "track/runner_follower.h"

namespace content {
namespace {

// The rig eases to the runner's lane a little slower than the runner itself changes lanes.
constexpr float kChaserLaneFollow = 0.12f;
// A big dog: a head taller than the cats, so it shows above the bottom of the view on their heels.
constexpr float kDogScale = 1.15f;
// The dog art stands centred on its origin; moved forward by this much (before scaling) its hind
// end is at the chaser's origin, so the depths behind the runner are measured to its tail.
constexpr float kModelForward = 0.5f;
// The roaming area's size when the scene leaves it as built: full width and depth.
constexpr glm::vec3 kRoamingAreaScale{3.0f, 1.0f, 6.0f};

eng::GameObject* part(const char* name, eng::Transform* parent, glm::vec3 position, eng::MeshId mesh) {
    eng::GameObject* o = eng::GameObject::create(name, parent);
    o->transform()->setLocalPosition(position);
    if (mesh != 0) o->addComponent<eng::MeshRenderer>(eng::MeshRendererDef{.mesh = mesh});
    return o;
}

eng::GameObject* buildChaser() {
    eng::GameObject* rig = eng::GameObject::create(kChaserTemplate);
    rig->addComponent<RunnerFollower>()->followX = kChaserLaneFollow;
    auto* chaser = rig->addComponent<PlayerEnemyController>();

    eng::GameObject* dog = part("Dog", rig->transform(), {0.0f, 0.0f, -10.0f}, 0);
    dog->transform()->setLocalScale(glm::vec3(kDogScale));
    auto* animator = dog->addComponent<eng::Animator>(dogAnimatorController());
    chaser->enemy = dog->transform();
    chaser->enemyAnims = animator;

    auto* poser = dog->addComponent<DogPoser>();
    poser->animator = animator;
    poser->parts = dog_art::dogModel();
    eng::GameObject* look = art::createArtObject(poser->parts, "Model", dog->transform(), &poser->joints);
    poser->modelRest = {0.0f, 0.0f, kModelForward};
    poser->model = look->transform();
    poser->model->setLocalPosition(poser->modelRest);
    return rig;
}

// A cat standing on the ground at its origin, posed from `animator`: the runner's model without
// the runner.
void addCatModel(eng::GameObject* cat, int breed, eng::Animator* animator) {
    const CatCoat& coat = catCoats()[static_cast<std::size_t>(breed)];
    const CatPartMeshes m = catPartMeshes(breed);
    eng::GameObject* model = part("Model", cat->transform(), glm::vec3(0.0f), 0);
    model->transform()->setLocalScale(glm::vec3(coat.size));
    eng::GameObject* spin = part("Spin", model->transform(), CatRig::kSpin, 0);
    eng::GameObject* body = part("Body", spin->transform(), glm::vec3(0.0f), m.body);
    eng::Transform* bt = body->transform();
    eng::GameObject* head = part("Head", bt, CatRig::kNeck, m.head);
    auto* poser = cat->addComponent<CatPoser>();
    poser->animator = animator;
    poser->spin = spin->transform();
    poser->body = bt;
    poser->head = head->transform();
    poser->earLeft = part("EarLeft", head->transform(), CatRig::kEarLeft, m.ear)->transform();
    poser->earRight = part("EarRight", head->transform(), CatRig::kEarRight, m.ear)->transform();
    poser->tail = part("Tail", bt, CatRig::kTailBase, m.tail)->transform();
    poser->legs = {part("LegFrontLeft", bt, CatRig::kFrontLeft, m.frontLeg)->transform(),
                   part("LegFrontRight", bt, CatRig::kFrontRight, m.frontLeg)->transform(),
                   part("LegBackLeft", bt, CatRig::kBackLeft, m.backLeg)->transform(),
                   part("LegBackRight", bt, CatRig::kBackRight, m.backLeg)->transform()};
}

eng::GameObject* buildRoamingCat() {
    eng::GameObject* root = eng::GameObject::create(kRoamingCatTemplate);
    auto* ai = root->addComponent<Cat5_AI>();

    // The area is also the cat's floor: a box whose top is at y = 0, scaled with the area.
    eng::GameObject* area = part("MoveArea", root->transform(), glm::vec3(0.0f), 0);
    area->transform()->setLocalScale(kRoamingAreaScale);
    area->addComponent<eng::BoxCollider>(eng::BoxColliderDef{.center = {0.0f, -0.5f, 0.0f}, .size = glm::vec3(1.0f)});
    eng::GameObject* target = part("MoveTarget", root->transform(), glm::vec3(0.0f), 0);

    eng::GameObject* cat = part("Cat5", root->transform(), glm::vec3(0.0f), 0);
    cat->addComponent<eng::CharacterController>(
        eng::CharacterControllerDef{.center = {0.0f, 0.45f, 0.0f}, .height = 0.9f, .radius = 0.3f});
    auto* animator = cat->addComponent<eng::Animator>(roamingCatAnimatorController());
    addCatModel(cat, kRoamingCatBreed, animator);

    ai->P_Cat = cat;
    ai->MoveTarget = target;
    ai->MoveArea = area;
    return root;
}

}  // namespace

void registerCreatureTemplates() {
    eng::Templates::registerTemplate(kChaserTemplate, buildChaser);
    eng::Templates::registerTemplate(kRoamingCatTemplate, buildRoamingCat);
}

}  // namespace content
