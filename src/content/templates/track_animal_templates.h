// The track's animals: their templates in the obstacle pool (a root tagged "Destroy" with a
// "Body" tagged "Animals" that carries the look and the collider), the run scene's list of them
// (AnimalContainer), the "ShowAnimals" marker that travels ahead of the runner and fills the
// animal volumes, and where the farm and beach segments put those volumes.
//
// Fairness: the volumes stand on the road's edge, beside the outer lanes, so no animal ever closes
// a lane: a low animal next to a high bar in the same lane could be neither jumped nor rolled
// under, and the obstacle groups are laid out without knowing where the animals are. The runner's
// side probe does not take them for walls. The flyer heading each list hovers at head height once
// its volume lifts it; the others stand on the verge. They face the oncoming runner, or walk away
// down the road where a volume is not turned left.
#pragma once
#include <array>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace content {

inline constexpr std::array<const char*, 4> kFarmAnimals = {"Animal_Chicken", "Animal_Pig", "Animal_Sheep",
                                                            "Animal_Cow"};
inline constexpr std::array<const char*, 3> kBeachAnimals = {"Animal_Seagull", "Animal_Crab", "Animal_Turtle"};
// Both lists, the farm's first.
inline constexpr std::span<const char* const> kAnimalLists[2] = {kFarmAnimals, kBeachAnimals};
inline constexpr const char* kAnimalContainerTemplate = "AnimalContainer";
inline constexpr const char* kShowAnimalsTemplate = "ShowAnimals";
// Instances of each animal the obstacle pool builds up front.
inline constexpr int kAnimalPreload = 2;

// The animals of a run on start world `startWorld` (0..3): the beach's on the beach, the farm's
// everywhere else (only the farm and beach segments have volumes).
std::vector<std::string> animalNamesFor(int startWorld);

// One animal volume of a segment template: local position and facing.
struct AnimalSpot {
    glm::vec3 position;
    bool isTurnLeft;
};
// How far from the road's centre the volumes stand (the outer lanes are at 2.5).
inline constexpr float kAnimalSpotX = 4.2f;

// The volumes of a farm (world 2) or beach (world 1) segment template, 1-based `variant`; none
// for other worlds. Each stands 35 or more into its segment: a new segment starts at least 185
// ahead of the runner (191 less a long frame's step), so every volume is still in front of the
// marker (at most 215) when it appears.
std::vector<AnimalSpot> animalSpots(int world, int variant);

}  // namespace content
