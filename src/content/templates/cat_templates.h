// The seven runner templates, one per cat breed (roster order, like GameData::CurrentScenePlayer):
// a jointed cat model with its coat, the runner's movement, capsule, side probe and animator, the
// "CameraTarget" the run camera follows and the hidden power-up visuals.
#pragma once
#include <array>
#include <string_view>

namespace content {

// Template names, indexed like GameController::AllPlayers.
inline constexpr std::array<std::string_view, 7> kCatTemplateNames = {"Cat0", "Cat1", "Cat2", "Cat3",
                                                                       "Cat4", "Cat5", "Cat6"};

// Registers the seven templates. Safe to call again after an engine reset.
void registerCatTemplates();

}  // namespace content
