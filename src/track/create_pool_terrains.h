// The pool builder: at application start builds the four segment pools, holds the obstacle pool,
// survives every scene load and loads build index 1 a second later. Holders are built as its
// children and must stay at the world origin (segments compare their local z with runner z).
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

    // Builds one holder per entry 0..3 of listTypeTerrain as children and appends their pools;
    // a missing holder or pool leaves a null entry so indices still match the worlds.
    void CallStart();
    // Loads build index 1 (the next front-end scene) at the end of the frame.
    void LoadNextScene();

    void Awake() override;

    ENG_METHODS(CreatePoolTerrains, eng::Component, ENG_METHOD(CreatePoolTerrains, CallStart),
                ENG_METHOD(CreatePoolTerrains, LoadNextScene))
};
