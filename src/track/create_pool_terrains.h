// The pool builder: at application start builds the four segment pools, holds the obstacle pool,
// survives every scene load and loads build index 1 a second later.
#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace eng {
class ObjectPool;
}

class CreatePoolTerrains : public eng::Component {
public:
    std::vector<std::string> listTypeTerrain;  // the four segment pool holder templates, world1..world4
    std::vector<eng::ObjectPool*> listTerrainPool;
    eng::ObjectPool* obstanclePool = nullptr;

    void CallStart();
    void LoadNextScene();

    void Awake() override;

    ENG_METHODS(CreatePoolTerrains, eng::Component, ENG_METHOD(CreatePoolTerrains, CallStart),
                ENG_METHOD(CreatePoolTerrains, LoadNextScene))
};
