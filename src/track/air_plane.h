// An aeroplane's propeller: with the engine on, the still propeller is hidden and the blurred
// disc is shown, turning about its own x axis at 1000 degrees per second; with it off, the still
// one shows. The two parts are objects of the plane (handles: either may be gone).
#pragma once
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace eng {
class GameObject;
}

class AirPlane : public eng::Component {
public:
    static constexpr float kPropDegreesPerSecond = 1000.0f;

    eng::Handle<eng::GameObject> prop;
    eng::Handle<eng::GameObject> propBlured;
    bool engenOn = false;

    void Update() override;
};
