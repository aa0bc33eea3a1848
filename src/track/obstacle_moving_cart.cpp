/*
 * The first sighting sets a flag that Update tests before moving, 0.4 units per 0.02 s frame.
 */
#include "track/obstacle_moving_cart.h"

#include "platform/core/time.h"
#include "platform/core/transform.h"

void ObstacleMoving_Cart::OnBecameVisible() { isVisible = true; }

void ObstacleMoving_Cart::Update() {
    if (isVisible) transform()->translate({0.0f, 0.0f, -kSpeed * eng::Time::deltaTime()});
}
