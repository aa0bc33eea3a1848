// The obstacle catalogue of a run scene: template names indexed by the group rows (entry 0
// means "no object") and the x of the three lanes. One per scene, reached through Static.
#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/static_reset.h"

class ObjectContainer : public eng::Component {
public:
    ENG_STATIC_INSTANCE(ObjectContainer, Static)

    std::vector<std::string> AllObjects;  // template names; entry 0 stands for an empty lane
    glm::vec3 lanePositions{-2.5f, 0.0f, 2.5f};  // x of lanes 1, 2, 3

    void Awake() override;
};
