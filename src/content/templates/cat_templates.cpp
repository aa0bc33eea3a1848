/*
 * Builds a complete runner object tree for a breed index and registers one such builder per
 * template name. The root carries the capsule, animator, side probe and movement; the visible cat
 * hangs below it as Model, Spin and Body, with the head, tail and legs jointed under Body.
 * PlayerController and CatPoser are given the same Animator, so movement and pose work from one
 * state machine. The power-up visuals are built once, hidden, and handed over by pointer.
 */
#include "content/templates/cat_templates.h"

#include <string>

#include "content/art/cat_coat.h"
#include "content/art/cat_meshes.h"
#include "content/art/cat_poser.h"
#include "content/art/cat_rig.h"
#include "content/art/particle_effects.h"
#include "content/templates/cat_animator_controller.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/fx/particle_emitter.h"
#include "platform/physics/character_controller.h"
#include "platform/pool/templates.h"
#include "platform/render/mesh_renderer.h"
#include "run/player_controller.h"
#include "run/down_to_standing_event.h"
#include "run/player_obstacle_check.h"

namespace content {
namespace {

// registerCatTemplates counts to kCatBreedCount while indexing kCatTemplateNames, so a mismatch
// would read past the array or leave a name unregistered.
static_assert(kCatTemplateNames.size() == kCatBreedCount, "one runner template per breed");

// `position` is local to `parent`. Mesh 0 makes a bare joint or marker with no renderer.
eng::GameObject* part(const char* name, eng::Transform* parent, glm::vec3 position, eng::MeshId mesh) {
    eng::GameObject* o = eng::GameObject::create(name, parent);
    o->transform()->setLocalPosition(position);
    if (mesh != 0) o->addComponent<eng::MeshRenderer>(eng::MeshRendererDef{.mesh = mesh});
    return o;
}

// The runner settings of the shared track layout: lanes 2.5 apart, the transform resting 1.0
// above the ground, a 1.6 capsule that halves for rolls.
void configureRunner(PlayerController& pc) {
    pc.LanesPositions[0] = -2.5f;
    pc.LanesPositions[1] = 0.0f;
    pc.LanesPositions[2] = 2.5f;
    pc.currentLane = PlayerController::PlayerLane::two;
    pc.lastLane = PlayerController::PlayerLane::two;
    pc.lanePosition = 0.0f;
    pc.targetLanePosition = 0.0f;
    pc.laneShiftSpeed = 0.25f;
    pc.MinimumWorldHeight = 0.99f;
    // Each height is paired with a centre that keeps the capsule's bottom in place: standing spans
    // -0.2 ± 0.8, that is -1.0 to 0.6, and down spans -0.6 ± 0.4, that is -1.0 to -0.2. Changing
    // one without the other would lift or sink the bottom during a roll.
    pc.StandingHeight = 1.6f;
    pc.StandingPosition = {0.0f, -0.2f, 0.0f};
    pc.DownHeight = 0.8f;
    pc.DownPosistion = {0.0f, -0.6f, 0.0f};
    pc.flyPosition = {0.0f, -0.2f, 0.0f};
    pc.flyHeight = 1.0f;
    pc.flySpeed = 0.05f;
    pc.tilt = 3.0f;
}

// `breed` indexes the template names unchecked, so it must lie in 0 to kCatBreedCount - 1.
eng::GameObject* buildCat(int breed) {
    const CatCoat& coat = catCoats()[static_cast<std::size_t>(breed)];
    const CatPartMeshes m = catPartMeshes(breed);
    const CatPropMeshes props = catPropMeshes();

    eng::GameObject* root = eng::GameObject::create(std::string(kCatTemplateNames[static_cast<std::size_t>(breed)]));
    root->setTag("Player");
    eng::Transform* rt = root->transform();
    // Same centre and height as StandingPosition and StandingHeight in configureRunner; keep them
    // in step so the built capsule is the standing one.
    root->addComponent<eng::CharacterController>(
        eng::CharacterControllerDef{.center = {0.0f, -0.2f, 0.0f}, .height = 1.6f, .radius = 0.35f});
    root->addComponent<DownToStandingEvent>();
    eng::Animator* animator = root->addComponent<eng::Animator>(catAnimatorController());
    PlayerObstacleCheck* probe = root->addComponent<PlayerObstacleCheck>();
    // Rays at the transform's height (1.0 above the ground), ahead of and behind the centre: walls
    // and parked cars block a lane change; low barriers and high bars, jumped or rolled, do not.
    probe->charPositionOffset = {0.0f, 0.0f, 0.45f};
    PlayerController* pc = root->addComponent<PlayerController>();
    configureRunner(*pc);
    pc->playerAnimator = animator;
    pc->ObstacleCheck = probe;

    part("CameraTarget", rt, {0.0f, 2.0f, -5.5f}, 0);

    eng::GameObject* model = part("Model", rt, CatRig::kModel, 0);
    // The breed's size scales the model only; the capsule and camera target belong to the root and
    // are the same for every breed.
    model->transform()->setLocalScale(glm::vec3(coat.size));
    eng::GameObject* spin = part("Spin", model->transform(), CatRig::kSpin, 0);
    eng::GameObject* body = part("Body", spin->transform(), glm::vec3(0.0f), m.body);
    eng::Transform* bt = body->transform();
    eng::GameObject* head = part("Head", bt, CatRig::kNeck, m.head);
    eng::GameObject* earL = part("EarLeft", head->transform(), CatRig::kEarLeft, m.ear);
    eng::GameObject* earR = part("EarRight", head->transform(), CatRig::kEarRight, m.ear);
    eng::GameObject* tail = part("Tail", bt, CatRig::kTailBase, m.tail);
    eng::GameObject* legFL = part("LegFrontLeft", bt, CatRig::kFrontLeft, m.frontLeg);
    eng::GameObject* legFR = part("LegFrontRight", bt, CatRig::kFrontRight, m.frontLeg);
    eng::GameObject* legBL = part("LegBackLeft", bt, CatRig::kBackLeft, m.backLeg);
    eng::GameObject* legBR = part("LegBackRight", bt, CatRig::kBackRight, m.backLeg);

    // Power-up visuals: the runner shows and hides them.
    eng::GameObject* jetPack = part("powerObj_JetPack", bt, {0.0f, 0.24f, -0.08f}, props.jetPack);
    // A child of the jet pack, so it moves with the pack and has no entry of its own in the hiding
    // loop below.
    eng::GameObject* flames = part("Flames", jetPack->transform(), {0.0f, 0.0f, -0.22f}, props.flame);
    flames->addComponent<eng::ParticleEmitter>(jetPackExhaustEffect());
    eng::GameObject* magnet = part("powerObj_Magnet", head->transform(), {0.0f, 0.42f, 0.05f}, props.magnet);
    // Measured from the leg's joint, so a shoe swings with its leg: down the leg's length less
    // 0.05, and slightly forward.
    const glm::vec3 paw{0.0f, -CatRig::kLegLength + 0.05f, 0.03f};
    eng::GameObject* shoe1 = part("shoe1", legBL->transform(), paw, props.shoe);
    eng::GameObject* shoe2 = part("shoe2", legBR->transform(), paw, props.shoe);
    // Twinkles around the cat while shown (it plays each time the runner shows it).
    eng::GameObject* sparkle = part("coinParticle", spin->transform(), glm::vec3(0.0f), 0);
    sparkle->addComponent<eng::ParticleEmitter>(coinSparkleEffect());
    for (eng::GameObject* o : {jetPack, magnet, shoe1, shoe2, sparkle}) o->setActive(false);
    pc->powerObj_JetPack = jetPack;
    pc->powerObj_Magnet = magnet;
    pc->shoe1 = shoe1;
    pc->shoe2 = shoe2;
    pc->coinParticle = sparkle;

    CatPoser* poser = root->addComponent<CatPoser>();
    poser->animator = animator;
    poser->spin = spin->transform();
    poser->body = bt;
    poser->head = head->transform();
    poser->tail = tail->transform();
    poser->earLeft = earL->transform();
    poser->earRight = earR->transform();
    // The order is front left, front right, back left, back right; addCatModel in the creature
    // templates fills it the same way.
    poser->legs = {legFL->transform(), legFR->transform(), legBL->transform(), legBR->transform()};
    poser->flames = flames;
    poser->magnet = magnet;
    poser->sparkle = sparkle;
    return root;
}

}  // namespace

// Each builder captures `i` by value, because it may run after the loop has ended, when a
// reference would dangle.
void registerCatTemplates() {
    for (int i = 0; i < kCatBreedCount; ++i)
        eng::Templates::registerTemplate(kCatTemplateNames[static_cast<std::size_t>(i)], [i] { return buildCat(i); });
}

}  // namespace content
