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

#include "content/templates/coin_layouts.h"
#include "content/templates/track_template_parts.h"
#include "platform/core/game_object.h"
#include "platform/pool/templates.h"
#include "track/object_group_creator.h"
#include "track/random_coin_activation.h"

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
    void (*coins)(eng::Transform* group) = nullptr;  // the coins that show the way through
};

constexpr float kL1 = -2.5f, kL2 = 0.0f, kL3 = 2.5f;

// Two ways through, one picked when the group is laid out.
void pickOneOf(eng::Transform* group, void (*a)(eng::Transform*), void (*b)(eng::Transform*)) {
    eng::GameObject* holder = coins::addGroup(group, "Coins", false);
    eng::GameObject* first = coins::addGroup(holder->transform(), "WayA", true);
    eng::GameObject* second = coins::addGroup(holder->transform(), "WayB", true);
    a(first->transform());
    b(second->transform());
    holder->addComponent<RandomCoinActivation>()->coinsGroup = {first, second};
}

// Slalom: in on the right, over the fence, then across to the left before the last walls.
void slalomCoins(eng::Transform* g) {
    coins::addLine(g, kL3, -6.0f, 4);
    coins::addArc(g, kL3, 10.0f, 6.0f, 7);
    coins::addSwitch(g, kL3, kL1, 14.0f, 20.0f, 4);
    coins::addLine(g, kL1, 22.0f, 5);
}

// Jump the first row, then roll under the bars, in an outer lane.
void jumpRollWay(eng::Transform* g, float x) {
    coins::addArc(g, x, 0.0f, 6.0f, 7);
    coins::addLine(g, x, 12.0f, 3, coins::kRollY);
}
void jumpThenRollCoins(eng::Transform* g) {
    pickOneOf(g, [](eng::Transform* w) { jumpRollWay(w, kL1); }, [](eng::Transform* w) { jumpRollWay(w, kL3); });
}

// Between the parked cars, onto the pad and high over the barrels.
void trafficCoins(eng::Transform* g) {
    coins::addLine(g, kL2, -4.0f, 7);
    coins::addArc(g, kL2, 22.0f, 10.0f, 9, coins::kPadJumpRise);
}

// Straight through the pot in the middle.
void yardCoins(eng::Transform* g) {
    coins::addLine(g, kL2, -8.0f, 5);
    coins::addLine(g, kL2, 6.0f, 6);
}

// Roll under a boom gate, then run on past the stall.
void gateWay(eng::Transform* g, float x) {
    coins::addLine(g, x, -2.0f, 3, coins::kRollY);
    coins::addLine(g, x, 6.0f, 6);
}
void gatesCoins(eng::Transform* g) {
    pickOneOf(g, [](eng::Transform* w) { gateWay(w, kL1); }, [](eng::Transform* w) { gateWay(w, kL3); });
}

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
     {{{kWall, kWall, 0, 0}, {0, 0, 0}}, {{0, 0, kLowFence, 0}, {0, 0, 10}}, {{0, kWall, kWall, 0}, {0, 22, 22}}},
     slalomCoins},
    // A row to jump in every lane, then a row to roll under.
    {"ObstacleGroup_JumpThenRoll",
     false,
     32.0f,
     {{{kLowFence, kHurdle, kBarrier, 0}, {0, 0, 0}}, {{kHighBar, kBoomGate, kBanner, 0}, {14, 14, 14}}},
     jumpThenRollCoins},
    // Parked cars on both sides, a pad in the free middle lane and barrels behind the cars.
    {"ObstacleGroup_Traffic",
     false,
     34.0f,
     {{{kCar, 0, kTaxi, 0}, {0, 0, 6}}, {{0, kJumpPad, 0, 0}, {0, 12, 0}}, {{kBarrel, 0, kBarrel, 0}, {16, 0, 16}}},
     trafficCoins},
    // A container on the left, a pot in the middle, then a rock on the right.
    {"ObstacleGroup_Yard",
     false,
     30.0f,
     {{{kContainer, 0, 0, 0}, {0, 0, 0}}, {{0, kPot, 0, 0}, {0, 4, 0}}, {{0, 0, kRock, 0}, {0, 0, 10}}},
     yardCoins},
    // Boom gates to roll under on both sides, a stall closing the middle further on.
    {"ObstacleGroup_Gates",
     false,
     30.0f,
     {{{kBoomGate, 0, kBoomGate, 0}, {0, 0, 0}}, {{0, kStall, 0, 0}, {0, 12, 0}}},
     gatesCoins},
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
    if (d.coins) d.coins(root->transform());
    return root;
}

}  // namespace

void registerGroupTemplates() {
    for (const GroupDef& d : kGroups) eng::Templates::registerTemplate(d.name, [&d] { return buildGroup(d); });
}

}  // namespace content::track_parts
