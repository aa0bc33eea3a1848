/*
 * Start records the model's rest position; each Update then adds a little turn to its rotation but
 * sets its position afresh from that rest, so the bob cannot drift.
 */
#include "content/art/pickup_spinner.h"

#include <cmath>

#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace content {

void PickupSpinner::Start() {
    if (eng::Transform* t = model.get()) rest = t->localPosition();
}

void PickupSpinner::Update() {
    eng::Transform* t = model.get();
    if (!t) return;
    const float dt = eng::Time::deltaTime();
    phase += dt * bobPerSecond * 6.2831853f;
    t->setLocalRotation(t->localRotation() * eng::Transform::fromEuler({0.0f, degreesPerSecond * dt, 0.0f}));
    t->setLocalPosition(rest + glm::vec3(0.0f, bobHeight * std::sin(phase), 0.0f));
}

}  // namespace content
