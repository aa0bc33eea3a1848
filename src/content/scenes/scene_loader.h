// Loads another scene a set time after its object starts (game time), by build index, now or at
// the end of the frame. The loading screen uses it to move on to the run scene.
#pragma once
#include "platform/core/component.h"

namespace content {

class SceneLoader : public eng::Component {
public:
    int buildIndex = 2;
    float delay = 0.2f;  // seconds after Start
    bool async = true;

    // Loads buildIndex (once; later calls do nothing).
    void Load();

    void Start() override;

    ENG_METHODS(SceneLoader, eng::Component, ENG_METHOD(SceneLoader, Load))

private:
    bool mLoaded = false;
};

}  // namespace content
