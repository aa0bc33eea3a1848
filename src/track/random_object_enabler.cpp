/*
 * OnEnable hides the objects, then Start, on the first activation, shows the picks.
 */
#include "track/random_object_enabler.h"

#include "platform/core/game_object.h"
#include "platform/core/random.h"

void RandomObjectEnabler::OnEnable() {
    for (eng::GameObject* o : objects)
        if (o) o->setActive(false);
}

void RandomObjectEnabler::Start() {
    if (objects.empty()) return;
    for (int i = 0; i < NumOfEnableObjs; ++i) {
        // Draws are independent, and a null entry uses up a pick.
        eng::GameObject* o = objects[static_cast<std::size_t>(eng::Random::range(0, static_cast<int>(objects.size())))];
        if (o) o->setActive(true);
    }
}
