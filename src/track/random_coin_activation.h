// Picks which of a template's prepared coin groups is shown: once, before the template's first
// frame, one of the first two groups at even odds. The groups start hidden in the template; a
// reused pooled instance keeps the pick it made the first time.
#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace eng {
class GameObject;
}

class RandomCoinActivation : public eng::Component {
public:
    std::vector<eng::Handle<eng::GameObject>> coinsGroup;  // at least two groups inside the template

    void Start() override;
};
