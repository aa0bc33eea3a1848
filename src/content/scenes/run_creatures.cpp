/*
 * Creates the run scene's creatures with the marker set for world 0. When an opening is activated,
 * its StartWorldAnimals overwrites the animal names and the marker's distance, reaching them
 * through AnimalContainer::Static and the "ShowAnimals" tag.
 */
#include "content/scenes/run_creatures.h"

#include "content/scenes/world_theme.h"
#include "content/templates/creature_templates.h"
#include "content/templates/track_animal_templates.h"
#include "platform/core/game_object.h"
#include "platform/pool/templates.h"
#include "track/animal_container.h"
#include "track/runner_follower.h"

namespace content {
namespace {

// With a fog end of 100, say, the marker travels 105 ahead.
float markerAhead(int startWorld) { return worldTheme(startWorld).fog.end + kShowAnimalsBeyondFog; }

}  // namespace

void addRunCreatures() {
    eng::Templates::instantiate(kAnimalContainerTemplate);
    // World 0 is only the starting value; an opening's OnEnable replaces it.
    if (eng::GameObject* o = eng::Templates::instantiate(kShowAnimalsTemplate))
        if (auto* marker = o->getComponent<RunnerFollower>()) marker->ahead = markerAhead(0);
    eng::Templates::instantiate(kChaserTemplate);
    if (eng::GameObject* o = eng::Templates::instantiate(kRoamingCatTemplate))
        o->transform()->setPosition({kRoamingAreaX, 0.0f, kRoamingAreaZ});
}

void StartWorldAnimals::OnEnable() {
    // Without a container the names are skipped, but the marker is still updated.
    if (AnimalContainer* names = AnimalContainer::Static) names->AnimalsNames = animalNamesFor(startWorld);
    if (eng::GameObject* o = eng::GameObject::findWithTag("ShowAnimals"))
        if (auto* marker = o->getComponent<RunnerFollower>()) marker->ahead = markerAhead(startWorld);
}

}  // namespace content
