/*
 * Moves by speed times frame time: 0.2 units in 0.02 s.
 */
#include "track/obstacle_moving.h"

#include "platform/core/time.h"
#include "platform/core/transform.h"

void ObstacleMoving::Update() { transform()->translate({0.0f, 0.0f, -kSpeed * eng::Time::deltaTime()}); }
