// A marker on obstacle templates carrying a weight; nothing in the game reads it yet.
#pragma once
#include "platform/core/component.h"

class obstacleWeight : public eng::Component {
public:
    int weight = 1;
};
