#include "content/scenes/run_creatures.h"

#include "content/scenes/world_theme.h"
#include "content/templates/creature_templates.h"
#include "content/templates/track_animal_templates.h"
#include "platform/core/game_object.h"
#include "platform/pool/templates.h"
#include "track/animal_container.h"
#include "track/runner_follower.h"

namespace content {

void addRunCreatures(int startWorld) {
    if (eng::GameObject* o = eng::Templates::instantiate(kAnimalContainerTemplate))
        if (auto* names = o->getComponent<AnimalContainer>()) names->AnimalsNames = animalNamesFor(startWorld);
    if (eng::GameObject* o = eng::Templates::instantiate(kShowAnimalsTemplate))
        if (auto* marker = o->getComponent<RunnerFollower>())
            marker->ahead = worldTheme(startWorld).fog.end + kShowAnimalsBeyondFog;
    eng::Templates::instantiate(kChaserTemplate);
    if (eng::GameObject* o = eng::Templates::instantiate(kRoamingCatTemplate))
        o->transform()->setPosition({kRoamingAreaX, 0.0f, kRoamingAreaZ});
}

}  // namespace content
