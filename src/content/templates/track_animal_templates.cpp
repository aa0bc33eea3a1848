#include "content/art/outline.h"
#include "content/templates/track_animal_templates.h"

#include "content/art/animal_art.h"
#include "content/art/animal_poser.h"
#include "content/art/art_model.h"
#include "content/templates/track_template_parts.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/pool/templates.h"
#include "platform/render/mesh_data.h"
#include "platform/render/mesh_renderer.h"
#include "track/animal_container.h"
#include "track/runner_follower.h"

namespace content {
namespace {

struct AnimalDef {
    const char* name;
    animal_art::Animal kind;
    bool flying;  // heads its list: its volume lifts it into the air
};

constexpr AnimalDef kAnimalDefs[] = {
    {"Animal_Chicken", animal_art::Animal::Chicken, true}, {"Animal_Pig", animal_art::Animal::Pig, false},
    {"Animal_Sheep", animal_art::Animal::Sheep, false},    {"Animal_Cow", animal_art::Animal::Cow, false},
    {"Animal_Seagull", animal_art::Animal::Seagull, true}, {"Animal_Crab", animal_art::Animal::Crab, false},
    {"Animal_Turtle", animal_art::Animal::Turtle, false},
};

// The art faces +z; turned round inside the template, an animal as spawned faces the oncoming
// runner, and one that its volume turns round walks off down the road.
constexpr float kFaceRunner = 180.0f;
// A flyer's body hangs this far below its origin, so the lift of 1.5 puts it at head height.
constexpr float kFlyerDrop = -0.45f;

// The box round every mesh of `model` (a child of `body`), in `body`'s space, at rest.
eng::Bounds restBounds(eng::GameObject* model, eng::Transform* body) {
    std::vector<eng::MeshRenderer*> renderers;
    model->getComponentsInChildren(renderers, true);
    eng::Bounds box{glm::vec3(1e9f), glm::vec3(-1e9f)};
    const glm::mat4 toBody = body->worldToLocalMatrix();
    for (const eng::MeshRenderer* r : renderers) {
        const eng::Bounds b = r->localBounds();
        const glm::mat4 m = toBody * r->transform()->localToWorldMatrix();
        for (int c = 0; c < 8; ++c) {
            const glm::vec3 corner(c & 1 ? b.max.x : b.min.x, c & 2 ? b.max.y : b.min.y, c & 4 ? b.max.z : b.min.z);
            const glm::vec3 p = glm::vec3(m * glm::vec4(corner, 1.0f));
            box.min = glm::min(box.min, p);
            box.max = glm::max(box.max, p);
        }
    }
    return box;
}

eng::GameObject* buildAnimal(const AnimalDef& def) {
    eng::GameObject* root = eng::GameObject::create(def.name);
    root->setTag("Destroy");
    eng::GameObject* body = eng::GameObject::create("Body", root->transform());
    body->setTag("Animals");
    auto* poser = root->addComponent<AnimalPoser>();
    poser->kind = def.kind;
    poser->flying = def.flying;
    poser->parts = animal_art::animalModel(def.kind);
    eng::GameObject* model = art::createArtObject(poser->parts, "Model", body->transform(), &poser->joints);
    model->transform()->setLocalPosition({0.0f, def.flying ? kFlyerDrop : 0.0f, 0.0f});
    model->transform()->setLocalEulerAngles({0.0f, kFaceRunner, 0.0f});
    const eng::Bounds box = restBounds(model, body->transform());
    body->addComponent<eng::BoxCollider>(eng::BoxColliderDef{.center = box.center(), .size = box.size()});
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
    const std::span<const char* const> names = kAnimalLists[startWorld == 1 ? 1 : 0];
    return std::vector<std::string>(names.begin(), names.end());
}

std::vector<AnimalSpot> animalSpots(int world, int variant) {
    // On the road's edge, on side -1 (left) or 1; most face the runner, a few walk away from it.
    auto at = [](float side, float z, bool facing = true) {
        return AnimalSpot{{kAnimalSpotX * side, 0.0f, z}, facing};
    };
    if (world == 2) {
        switch (variant) {
            case 1: return {at(-1.0f, 38.0f), at(1.0f, 54.0f, false)};
            case 2: return {at(1.0f, 44.0f)};
            case 3: return {at(1.0f, 36.0f), at(-1.0f, 56.0f)};
            case 4: return {at(-1.0f, 48.0f, false)};
            default: return {};
        }
    }
    if (world == 1) {
        switch (variant) {
            case 1: return {at(1.0f, 40.0f)};
            case 2: return {at(-1.0f, 38.0f), at(1.0f, 55.0f, false)};
            case 3: return {at(1.0f, 46.0f)};
            case 4: return {at(-1.0f, 40.0f), at(1.0f, 70.0f)};
            case 5: return {at(-1.0f, 50.0f, false)};
            default: return {};
        }
    }
    return {};
}

namespace track_parts {

void registerAnimalTemplates() {
    for (const AnimalDef& d : kAnimalDefs) eng::Templates::registerTemplate(d.name, [&d] { return art::outlined(buildAnimal(d)); });
    eng::Templates::registerTemplate(kAnimalContainerTemplate, buildContainer);
    eng::Templates::registerTemplate(kShowAnimalsTemplate, buildMarker);
}

}  // namespace track_parts
}  // namespace content
