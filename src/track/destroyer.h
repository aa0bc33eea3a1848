// Removes its object 6 s after the object has left every camera's view, but only once it has
// been seen at least once; an object that is never seen stays.
#pragma once
#include "platform/core/component.h"

class Destroyer : public eng::Component {
public:
    bool isObjDestoy = false;

    void OnBecameVisible() override;
    void OnBecameInvisible() override;
};
