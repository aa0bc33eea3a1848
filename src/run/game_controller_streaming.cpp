// The streaming half of the run controller: keeps a bounded stretch of themed segments ahead of
// the runner and retires the ones it has left behind.
#include <string>

#include <glm/glm.hpp>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/pool/object_pool.h"
#include "platform/pool/templates.h"
#include "run/game_controller.h"
#include "run/player_controller.h"
#include "track/ground_destroyer.h"

namespace {
// Less than the smallest family spacing, 60, so while the distance cap allows it, each placed
// segment adds a little more track than the runner has used up since the last attempt.
constexpr float kStreamStep = 55.0f;

struct Family {
    const char* prefix;  // the digit in front is part of the name, not the theme order
    int templates;
    int spacing;
};
// The row is picked by casting currentWorld to an index, so the row order must follow the values
// of Worlds.
constexpr Family kFamilies[4] = {
    {"2 jiequ_", 2, 120},
    {"3 shatan_", 5, 60},
    {"1 nongchang_", 4, 60},
    {"4 huoche_", 4, 60},
};
constexpr int kWorld2LongTemplate = 4;  // 0-based: template 5 pushes the track 30 further
constexpr int kWorld2Push = 30;
}  // namespace

void GameController::StreamingTick() {
    if (currentGameState != GameState::Playing) return;
    const float runnerZ = PlayerController::thisPosition.z;
    // The mark moves on even when CreateNewWay returns without placing anything, so a skipped
    // attempt is not retried until the runner has covered more than another 55.
    if (runnerZ - lastPlayerPosition > kStreamStep) {
        CreateNewWay();
        lastPlayerPosition = runnerZ;
    }
}

void GameController::CreateNewWay() {
    // Bounds the lead: once the newest segment lies distanceToStopWorlds or more away, nothing is
    // added until the runner has closed the gap.
    if (glm::distance(PlayerController::thisPosition, lastObjPosition) >= distanceToStopWorlds) return;

    const auto world = static_cast<std::size_t>(currentWorld);
    if (world >= std::size(kFamilies)) {
        eng::Log::warning("GameController: no segment family for world " + std::to_string(world));
        return;
    }
    const Family& family = kFamilies[world];
    const int n = newWay_Index;
    float z = StartWorldOffset;
    // The long template raises world2_5 before z is computed, so the push applies to that segment
    // and to the later ones in this world. With a start offset of 0 and world2_5 at 0, slot 3 lies
    // at 180, slot 4 with the long template at 240 + 30 = 270, and slot 5 at 300 + 30 = 330.
    if (currentWorld == Worlds::world2) {
        if (selectedGroundIndex >= family.templates)
            selectedGroundIndex = 0;
        else if (selectedGroundIndex == kWorld2LongTemplate)
            ++world2_5;
        z += static_cast<float>(n * family.spacing) + static_cast<float>(world2_5 * kWorld2Push);
    } else {
        z += static_cast<float>(n * family.spacing);
        if (selectedGroundIndex >= family.templates) selectedGroundIndex = 0;
    }
    lastObjPosition = glm::vec3(0.0f, 0.0f, z);

    eng::GameObject* segment = nullptr;
    if (usePool) {
        if (!newBlockPool) {
            eng::Log::warning("GameController: no segment pool for this run");
            return;
        }
        // Pool names count from 1 while selectedGroundIndex counts from 0: index 1 in row 0 asks
        // for "2 jiequ_2".
        segment = newBlockPool->spawn(family.prefix + std::to_string(selectedGroundIndex + 1));
    } else {
        const std::vector<std::string>* lists[4] = {&World1, &World2, &World3, &World4};
        const std::vector<std::string>& list = *lists[world];
        if (selectedGroundIndex < 0 || selectedGroundIndex >= static_cast<int>(list.size())) {
            eng::Log::warning("GameController: no segment template " + std::to_string(selectedGroundIndex) +
                              " for world " + std::to_string(world + 1));
            return;
        }
        segment = eng::Templates::instantiate(list[static_cast<std::size_t>(selectedGroundIndex)]);
    }
    if (!segment) return;

    CreatedObj = segment;
    segment->transform()->setPosition(lastObjPosition);
    // May leave the index equal to the template count; the next call wraps it to 0 before using
    // it.
    ++selectedGroundIndex;
    segment->setActive(true);
    if (auto* retire = segment->getComponent<groundDestroyer>())
        retire->canBeDestroyed = true;
    else
        eng::Log::warning("GameController: segment '" + segment->name() + "' has no groundDestroyer");
    ++newWay_Index;
}

void GameController::ChangeWorld() {
    // Swaps the first two worlds; a run in any other world goes back to world1.
    currentWorld = currentWorld == Worlds::world1 ? Worlds::world2 : Worlds::world1;
}

// Mirrors the choice made in CreateNewWay, so usePool must keep its value while segments are out,
// or a segment would be given back by the wrong route.
void GameController::DespawnBlock(eng::Transform* segmentRoot) {
    if (!segmentRoot) return;
    if (usePool) {
        if (newBlockPool) newBlockPool->despawn(segmentRoot->gameObject());
    } else {
        eng::GameObject::destroy(segmentRoot->gameObject());
    }
}

void GameController::DespawnAllBlock() {
    if (newBlockPool) newBlockPool->despawnAll();
}

void GameController::DestroyStartingWorld() {
    eng::GameObject::destroy(StartingWorldGroup.get());
    StartingWorldGroup = nullptr;
}
