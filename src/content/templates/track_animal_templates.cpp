#include "content/templates/track_animal_templates.h"

#include "content/art/creature_looks.h"
#include "content/art/creature_wiggle.h"
#include "content/templates/track_template_parts.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/pool/templates.h"
#include "platform/render/mesh_renderer.h"
#include "track/animal_container.h"
#include "track/runner_follower.h"

namespace content {
namespace {

struct AnimalDef {
    const char* name;
    AnimalKind kind;
    glm::vec3 centre;  // of the collider, in the root's space (the root stands on the volume's spot)
    glm::vec3 size;
};

// The flyers' boxes run from 1.1 to 1.54 once lifted by 1.5; the walkers' end at 0.84 at most. None
// is wider than 1.3 across the road, so at the road's edge each stays 0.5 clear of the outer lane.
constexpr AnimalDef kAnimalDefs[] = {
    {"Animal_Hen", AnimalKind::Hen, {0.0f, -0.18f, 0.0f}, {0.7f, 0.44f, 0.5f}},
    {"Animal_Pig", AnimalKind::Pig, {-0.05f, 0.35f, 0.0f}, {1.0f, 0.7f, 0.55f}},
    {"Animal_Sheep", AnimalKind::Sheep, {0.0f, 0.42f, 0.0f}, {1.0f, 0.84f, 0.62f}},
    {"Animal_Duck", AnimalKind::Duck, {-0.03f, 0.25f, 0.0f}, {0.6f, 0.5f, 0.36f}},
    {"Animal_Seagull", AnimalKind::Seagull, {-0.05f, -0.18f, 0.0f}, {0.9f, 0.44f, 0.4f}},
    {"Animal_Crab", AnimalKind::Crab, {-0.05f, 0.2f, 0.0f}, {0.6f, 0.4f, 0.9f}},
    {"Animal_Turtle", AnimalKind::Turtle, {0.0f, 0.2f, 0.0f}, {1.0f, 0.4f, 0.75f}},
    {"Animal_Seal", AnimalKind::Seal, {0.0f, 0.3f, 0.0f}, {1.3f, 0.6f, 0.55f}},
};

eng::GameObject* buildAnimal(const AnimalDef& def) {
    const AnimalLook look = animalLook(def.kind);
    eng::GameObject* root = eng::GameObject::create(def.name);
    root->setTag("Destroy");
    eng::GameObject* body = eng::GameObject::create("Body", root->transform());
    body->setTag("Animals");
    body->addComponent<eng::BoxCollider>(eng::BoxColliderDef{.center = def.centre, .size = def.size});
    // The look hangs under its own object so it can bob without moving the collider.
    eng::GameObject* model = eng::GameObject::create("Model", body->transform());
    model->addComponent<eng::MeshRenderer>(eng::MeshRendererDef{.mesh = look.body});
    auto* wiggle = root->addComponent<CreatureWiggle>();
    for (int i = 0; i < look.partCount; ++i) {
        const AnimalPart& part = look.parts[static_cast<std::size_t>(i)];
        eng::GameObject* o = eng::GameObject::create("Part", model->transform());
        o->transform()->setLocalPosition(part.joint);
        o->transform()->setLocalEulerAngles(part.rest);
        o->addComponent<eng::MeshRenderer>(eng::MeshRendererDef{.mesh = part.mesh});
        wiggle->swings.push_back({o->transform(), part.rest, part.swing, part.rate, part.phase});
    }
    if (look.bobHeight > 0.0f) {
        wiggle->bobber = model->transform();
        wiggle->bobHeight = look.bobHeight;
        wiggle->bobRate = look.bobRate;
    }
    return root;
}

eng::GameObject* buildContainer() {
    eng::GameObject* o = eng::GameObject::create(kAnimalContainerTemplate);
    o->addComponent<AnimalContainer>()->AnimalsNames = animalNamesFor(2);
    return o;
}

// Wide enough for the three lanes, above the ground so it meets little but the volumes, and
// deep enough that a long frame's step cannot carry it over one.
eng::GameObject* buildMarker() {
    eng::GameObject* o = eng::GameObject::create(kShowAnimalsTemplate);
    o->setTag("ShowAnimals");
    o->addComponent<eng::BoxCollider>(eng::BoxColliderDef{
        .center = {0.0f, 1.0f, 0.0f}, .size = {12.0f, 1.0f, 6.0f}, .isTrigger = true, .isDynamic = true});
    o->addComponent<RunnerFollower>();
    return o;
}

}  // namespace

std::vector<std::string> animalNamesFor(int startWorld) {
    const auto& names = startWorld == 1 ? kBeachAnimals : kFarmAnimals;
    return std::vector<std::string>(names.begin(), names.end());
}

std::vector<AnimalSpot> animalSpots(int world, int variant) {
    // On the road's edge, facing across it: turned left on the right-hand side, round on the left.
    auto at = [](float side, float z) { return AnimalSpot{{kAnimalSpotX * side, 0.0f, z}, side > 0.0f}; };
    if (world == 2) {
        switch (variant) {
            case 1: return {at(-1.0f, 38.0f), at(1.0f, 54.0f)};
            case 2: return {at(1.0f, 44.0f)};
            case 3: return {at(1.0f, 36.0f), at(-1.0f, 56.0f)};
            case 4: return {at(-1.0f, 48.0f)};
            default: return {};
        }
    }
    if (world == 1) {
        switch (variant) {
            case 1: return {at(1.0f, 40.0f)};
            case 2: return {at(-1.0f, 38.0f), at(1.0f, 55.0f)};
            case 3: return {at(1.0f, 46.0f)};
            case 4: return {at(-1.0f, 40.0f), at(1.0f, 70.0f)};
            case 5: return {at(-1.0f, 50.0f)};
            default: return {};
        }
    }
    return {};
}

namespace track_parts {

void registerAnimalTemplates() {
    for (const AnimalDef& d : kAnimalDefs) eng::Templates::registerTemplate(d.name, [&d] { return buildAnimal(d); });
    eng::Templates::registerTemplate(kAnimalContainerTemplate, buildContainer);
    eng::Templates::registerTemplate(kShowAnimalsTemplate, buildMarker);
}

}  // namespace track_parts
}  // namespace content
