// Lays out obstacle groups ahead of the runner: the generator's own position is the placement
// cursor; at most 20 live groups, never more than 200 units ahead.
#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace eng {
class GameObject;
}

class ObstacleGenerator : public eng::Component {
public:
    static inline ObstacleGenerator* Static = nullptr;

    std::vector<std::string> obstaclesGroup;  // group template names
    int ObjCount = 0;
    eng::GameObject* Obstacle = nullptr;
    float DistanceBetweenObstacles = 0.0f;
    float FirstDistance = 60.0f;
    float SecondStartDistance = 40.0f;
    std::vector<eng::GameObject*> AllObjects;
    eng::GameObject* EndObject = nullptr;

    void CreateNewObstacle();
    void resetObstacles();

    void Start() override;

    ENG_METHODS(ObstacleGenerator, eng::Component, ENG_METHOD(ObstacleGenerator, CreateNewObstacle),
                ENG_METHOD(ObstacleGenerator, resetObstacles))

    static void resetStatics();
};
