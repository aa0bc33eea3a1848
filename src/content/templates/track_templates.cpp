/*
 * Registers the track's templates and fills in the settings through which a run's controller and
 * generator find them. The two halves meet only through template names, so a renamed segment or
 * group must be changed both where it is registered and in the lists here.
 */
#include "content/templates/track_templates.h"

#include "content/templates/track_template_parts.h"
#include "run/game_controller.h"
#include "track/obstacle_generator.h"

namespace content {

void registerTrackTemplates() {
    track_parts::registerObstacleTemplates();
    track_parts::registerSegmentTemplates();
    track_parts::registerGroupTemplates();
    track_parts::registerAnimalTemplates();
    track_parts::registerHazardTemplates();
}

// The list is built on the first call and kept, so later calls return a reference to the same
// vector.
const std::vector<std::string>& obstacleGroupTemplates() {
    // The two randomised groups appear twice, so about half of all groups are re-rolled ones;
    // the three groups with moving or running hazards come once each.
    static const std::vector<std::string> names = {
        "ObstacleGroup_Random",  "ObstacleGroup_RandomWide",   "ObstacleGroup_Random",
        "ObstacleGroup_RandomWide", "ObstacleGroup_Slalom",     "ObstacleGroup_JumpThenRoll",
        "ObstacleGroup_Traffic", "ObstacleGroup_Yard",         "ObstacleGroup_Gates",
        "ObstacleGroup_Oncoming", "ObstacleGroup_Rockets",     "ObstacleGroup_Airfield",
    };
    return names;
}

void applyTrackSettings(GameController& controller, ObstacleGenerator& generator) {
    controller.usePool = true;
    controller.StartWorldOffset = kStartWorldOffset;
    controller.distanceToStopWorlds = kDistanceToStopWorlds;
    // The digit in a name is not the world number: World1 takes the "2 jiequ_" family and World3
    // "1 nongchang_". The order and sizes (2, 5, 4, 4) match the segment pool holders, so an added
    // segment needs an entry in both places.
    controller.World1 = {"2 jiequ_1", "2 jiequ_2"};
    controller.World2 = {"3 shatan_1", "3 shatan_2", "3 shatan_3", "3 shatan_4", "3 shatan_5"};
    controller.World3 = {"1 nongchang_1", "1 nongchang_2", "1 nongchang_3", "1 nongchang_4"};
    controller.World4 = {"4 huoche_1", "4 huoche_2", "4 huoche_3", "4 huoche_4"};
    generator.obstaclesGroup = obstacleGroupTemplates();
    generator.FirstDistance = kFirstDistance;
    generator.SecondStartDistance = kSecondStartDistance;
}

}  // namespace content
