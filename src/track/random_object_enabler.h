// Switches on a random selection of objects prepared inside a template: every activation
// switches them all off, and the first one then switches on NumOfEnableObjs random picks
// (repeats allowed). A reused pooled instance keeps them all off.
#pragma once
#include <vector>

#include "platform/core/component.h"

namespace eng {
class GameObject;
}

class RandomObjectEnabler : public eng::Component {
public:
    std::vector<eng::GameObject*> objects;  // children of the template, owned by it
    int NumOfEnableObjs = 1;

    void OnEnable() override;
    void Start() override;
};
