/*
 * Passes pause changes through an optional tap, then hands them to components on active objects.
 */
#include "platform/app/application_pause.h"

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace eng {

void ApplicationPause::send(bool paused) {
    if (sTap && !sTap(paused)) return;
    deliver(paused);
}

void ApplicationPause::deliver(bool paused) {
    // By index: a handler may create objects.
    const auto& objects = World::objects();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        GameObject* o = objects[i];
        if (o->isDestroyed() || !o->activeInHierarchy()) continue;
        // Size and element are read afresh on each pass, so a component added by a handler is
        // reached too.
        for (std::size_t k = 0; k < o->components().size(); ++k) {
            Component* c = o->components()[k].get();
            if (c->isActiveAndEnabled()) c->OnApplicationPause(paused);
        }
    }
}

}  // namespace eng
