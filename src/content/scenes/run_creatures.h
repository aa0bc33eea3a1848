// The creatures of a run scene: the track's animal list and the "ShowAnimals" marker, the chaser
// dog behind the runner, and the roaming cat on the verge of the menu world. The start world is
// chosen after the scene is built (the menu start shows its opening), so each opening carries a
// StartWorldAnimals that sets the animals and the marker's distance for its world when shown.
#pragma once
#include "platform/core/component.h"

namespace content {

// How much further ahead of the runner than the fog's end the marker travels (world units);
// the camera sits a few more behind the runner.
inline constexpr float kShowAnimalsBeyondFog = 5.0f;
// Centre of the roaming cat's area: on the verge behind the cats standing in the menu.
inline constexpr float kRoamingAreaX = -6.8f;
inline constexpr float kRoamingAreaZ = -43.0f;

// Adds them to the run scene being built.
void addRunCreatures();

// On an opening stretch: when it is shown, the track's animals become that start world's and
// the marker travels far enough ahead that its fog hides them as they appear.
class StartWorldAnimals : public eng::Component {
public:
    int startWorld = 0;

    void OnEnable() override;
};

}  // namespace content
