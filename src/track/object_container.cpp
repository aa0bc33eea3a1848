#include "track/object_container.h"

#include "platform/app/engine.h"

void ObjectContainer::Awake() {
    eng::Engine::addResetHook(&ObjectContainer::resetStatics);
    Static = this;
}

void ObjectContainer::OnDestroy() {
    if (Static == this) Static = nullptr;
}

void ObjectContainer::resetStatics() { Static = nullptr; }
