/*
 * Nothing clears the flag; a 0.02 s frame turns the wheel 10 degrees.
 */
#include "track/wheels_rotating.h"

#include "platform/core/time.h"
#include "platform/core/transform.h"

void WheelsRotating::OnBecameVisible() { isVisible = true; }

void WheelsRotating::Update() {
    if (isVisible) transform()->rotate({0.0f, 0.0f, kDegreesPerSecond * eng::Time::deltaTime()});
}
