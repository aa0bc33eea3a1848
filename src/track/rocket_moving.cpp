/*
 * The visibility callbacks only set a flag; Update reads it and moves the rocket by frame time.
 */
#include "track/rocket_moving.h"

#include "platform/core/time.h"
#include "platform/core/transform.h"

void RocketMoving::OnBecameVisible() { isMoving = true; }
void RocketMoving::OnBecameInvisible() { isMoving = false; }

void RocketMoving::Update() {
    if (isMoving) transform()->translate({0.0f, 0.0f, -kSpeed * eng::Time::deltaTime()});
}
