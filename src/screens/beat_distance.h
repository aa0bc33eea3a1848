// A small best-distance label: the stored best rounded up (1234.2 shows 1235), refreshed each
// time the label's object becomes active.
#pragma once

#include "platform/core/component.h"

namespace eng {
class UiLabel;
}

class BeatDistance : public eng::Component {
public:
    eng::UiLabel* DistanceLabel = nullptr;

    void UpdateDistance();

    void OnEnable() override { UpdateDistance(); }

    ENG_METHODS(BeatDistance, eng::Component, ENG_METHOD(BeatDistance, UpdateDistance))
};
