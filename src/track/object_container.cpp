#include "track/object_container.h"

#include "platform/app/engine.h"

void ObjectContainer::Awake() {
    registerInstance();
}

