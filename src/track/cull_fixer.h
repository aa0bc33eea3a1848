// On the main camera: culls with a 179-degree view and draws with the normal one, so geometry
// that the world bend swings into view is not culled away before it is drawn. The main camera's
// normal field of view is taken once, before the first frame.
#pragma once
#include "platform/core/component.h"

class cullFixer : public eng::Component {
public:
    static constexpr float kCullFieldOfView = 179.0f;  // degrees

    float originalValue = 0.0f;  // the main camera's field of view, degrees

    void Start() override;
    void OnPreCull() override;
    void OnPreRender() override;
};
