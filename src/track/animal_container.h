// The animals a run scene's track may show: template names in the obstacle pool, drawn by the
// animal volumes. One per scene, reached through Static.
#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/static_reset.h"

class AnimalContainer : public eng::Component {
public:
    ENG_STATIC_INSTANCE(AnimalContainer, Static)

    std::vector<std::string> AnimalsNames;  // scene setting; each must be an obstacle pool template

    void Awake() override;
};
