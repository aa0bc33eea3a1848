// Lays out obstacle groups ahead of the runner: the generator's own position is the placement
// cursor; at most 20 live groups, never more than 200 units ahead. Groups come from the
// generator's own pool of the group templates (a root object of the scene, made at the first
// group); the oldest beyond 20 hands its lane objects back and, when its template is reusable,
// goes back to the pool to be laid out afresh later; other groups are destroyed.
#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/static_reset.h"

namespace eng {
class GameObject;
class ObjectPool;
}  // namespace eng

class ObstacleGenerator : public eng::Component {
public:
    ENG_STATIC_INSTANCE(ObstacleGenerator, Static)

    std::vector<std::string> obstaclesGroup;  // group template names
    int ObjCount = 0;
    eng::Handle<eng::GameObject> Obstacle;  // the latest group
    float DistanceBetweenObstacles = 0.0f;
    float FirstDistance = 60.0f;
    float SecondStartDistance = 40.0f;
    // The latest groups (at most 20), oldest first; one destroyed by other means reads empty.
    std::vector<eng::Handle<eng::GameObject>> AllObjects;
    eng::GameObject* EndObject = nullptr;

    // Adds one random group at the cursor and advances the cursor past it by the group's end
    // marker plus 4..7 units; does nothing while the cursor is more than 200 ahead of the runner.
    void CreateNewObstacle();
    // Moves the cursor to SecondStartDistance ahead of the runner (after a flight or a continue);
    // live groups stay, and a cursor already beyond them is left where it is.
    void resetObstacles();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    ENG_METHODS(ObstacleGenerator, eng::Component, ENG_METHOD(ObstacleGenerator, CreateNewObstacle),
                ENG_METHOD(ObstacleGenerator, resetObstacles))

private:
    eng::ObjectPool* groupPool();
    eng::GameObject* spawnGroup(const std::string& templateName);
    void retireGroup(eng::GameObject* group);

    eng::Handle<eng::ObjectPool> mGroupPool;
};
