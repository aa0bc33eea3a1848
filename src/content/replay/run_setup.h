// The game's own values a run starts from, besides the random seed and the save: the chosen cat
// and opening section, the play-again request and the other process-wide values that outlive a
// scene load. A replay notes them where its run starts and puts them back before playing it, so
// the run replays in a fresh process as it ran after any number of runs before it. A value the
// game adds that a run reads across a scene load belongs in this list.
#pragma once
#include <vector>

#include "platform/replay/replay_data.h"

namespace content {

// Names used in the replay file for the two values players know.
inline constexpr const char* kSetupCat = "cat";
inline constexpr const char* kSetupOpeningSection = "openingSection";

std::vector<eng::ReplayValue> collectRunSetup();
// Values the list does not know are left out with one log line; ones it lacks stay as they are.
void applyRunSetup(const std::vector<eng::ReplayValue>& values);

}  // namespace content
