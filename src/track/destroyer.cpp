/*
 * Being seen arms the object; leaving view after that schedules its delayed destruction.
 */
#include "track/destroyer.h"

#include "platform/core/game_object.h"

namespace {
constexpr float kDestroyDelay = 6.0f;
}

void Destroyer::OnBecameVisible() { isObjDestoy = true; }

void Destroyer::OnBecameInvisible() {
    if (isObjDestoy) eng::GameObject::destroy(gameObject(), kDestroyDelay);
}
