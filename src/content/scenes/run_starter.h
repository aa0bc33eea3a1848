// Starts a run by itself once the run scene has loaded, the way the menu's play button will:
// run state Ready, the cat standing at GameData::CurrentScenePlayer becomes the runner, then the
// camera's entrance, the run preparation and the runner's entrance, and the run music a second
// later. Stands in for the menu flow until that exists.
#pragma once
#include <vector>

#include "platform/core/component.h"

class PlayerController;

namespace content {

class RunStarter : public eng::Component {
public:
    // The cats standing in the menu, by roster index (scene setting).
    std::vector<PlayerController*> Players;
    // Game seconds between the first frame and the start.
    float startDelay = 0.5f;

    // Starts the run with the chosen cat; logs and does nothing without one.
    void StartRun();
    // Starts the run music (the music channel ignores it while music is switched off).
    void PlayRunMusic();

    void Start() override;

    ENG_METHODS(RunStarter, eng::Component, ENG_METHOD(RunStarter, StartRun), ENG_METHOD(RunStarter, PlayRunMusic))
};

}  // namespace content
