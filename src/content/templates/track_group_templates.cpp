// Obstacle group templates. Row cells are catalogue indices, which are obstacle template numbers
// (ObjectContainer.AllObjects is "", "1".."37"); w is the row's height.
//
// Fairness: each group keeps a lane open through its whole length. A randomised group has one
// ground row, so each lane holds at most one object and the blocker rule leaves at most two
// blockers; every other kind can be jumped or rolled. Hand-laid groups leave an open lane per
// row with room to change lanes between rows. Template end markers lie well past the farthest
// object (offsets reach 14, objects up to 3 beyond), so the next group, placed 4..7 past the
// marker, never overlaps and leaves room for two lane changes.
#include <initializer_list>

#include "content/templates/track_template_parts.h"
#include "platform/core/game_object.h"
#include "platform/pool/templates.h"
#include "track/object_group_creator.h"

namespace content::track_parts {
namespace {

struct Row {
    glm::vec4 cells;  // lane 1, 2, 3 catalogue indices and the height
    glm::vec3 offsets;
};

struct GroupDef {
    const char* name;
    bool randomized;
    float end;
    std::initializer_list<Row> rows;
};

// Catalogue numbers used by the hand-laid groups.
constexpr float kLowFence = 1, kBarrier = 2, kHurdle = 8, kHighBar = 11, kBanner = 13, kBoomGate = 16;
constexpr float kWall = 18, kContainer = 19, kStall = 21, kRock = 22;
constexpr float kCar = 24, kTaxi = 27, kBarrel = 28, kPot = 31, kJumpPad = 34;

const GroupDef kGroups[] = {
    {"ObstacleGroup_Random", true, 30.0f, {{{0, 0, 0, 0}, {0, 0, 0}}}},
    {"ObstacleGroup_RandomWide", true, 36.0f, {{{0, 0, 0, 0}, {0, 0, 0}}}},
    // Walls in lanes 1-2, a fence to jump in lane 3, then walls in lanes 2-3: weave right to left.
    {"ObstacleGroup_Slalom",
     false,
     40.0f,
     {{{kWall, kWall, 0, 0}, {0, 0, 0}}, {{0, 0, kLowFence, 0}, {0, 0, 10}}, {{0, kWall, kWall, 0}, {0, 22, 22}}}},
    // A row to jump in every lane, then a row to roll under.
    {"ObstacleGroup_JumpThenRoll",
     false,
     32.0f,
     {{{kLowFence, kHurdle, kBarrier, 0}, {0, 0, 0}}, {{kHighBar, kBoomGate, kBanner, 0}, {14, 14, 14}}}},
    // Parked cars on both sides, a pad in the free middle lane and barrels behind the cars.
    {"ObstacleGroup_Traffic",
     false,
     34.0f,
     {{{kCar, 0, kTaxi, 0}, {0, 0, 6}}, {{0, kJumpPad, 0, 0}, {0, 12, 0}}, {{kBarrel, 0, kBarrel, 0}, {16, 0, 16}}}},
    // A container on the left, a pot in the middle, then a rock on the right.
    {"ObstacleGroup_Yard",
     false,
     30.0f,
     {{{kContainer, 0, 0, 0}, {0, 0, 0}}, {{0, kPot, 0, 0}, {0, 4, 0}}, {{0, 0, kRock, 0}, {0, 0, 10}}}},
    // Boom gates to roll under on both sides, a stall closing the middle further on.
    {"ObstacleGroup_Gates",
     false,
     30.0f,
     {{{kBoomGate, 0, kBoomGate, 0}, {0, 0, 0}}, {{0, kStall, 0, 0}, {0, 12, 0}}}},
};

eng::GameObject* buildGroup(const GroupDef& d) {
    eng::GameObject* root = eng::GameObject::create(d.name);
    auto* creator = root->addComponent<ObjectGroupCreator>();
    creator->isRandomized = d.randomized;
    creator->reusable = true;  // built from the table alone; the lanes are the catalogue's
    for (const Row& r : d.rows) {
        creator->Objects.push_back(r.cells);
        creator->offSetZ.push_back(r.offsets);
    }
    eng::GameObject* end = eng::GameObject::create("End", root->transform());
    end->transform()->setLocalPosition({0.0f, 0.0f, d.end});
    creator->End = end->transform();
    return root;
}

}  // namespace

void registerGroupTemplates() {
    for (const GroupDef& d : kGroups) eng::Templates::registerTemplate(d.name, [&d] { return buildGroup(d); });
}

}  // namespace content::track_parts
