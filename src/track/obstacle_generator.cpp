#include "track/obstacle_generator.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "common/run_types.h"
#include "platform/app/engine.h"
#include "platform/core/compat.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/pool/object_pool.h"
#include "track/object_group_creator.h"
#include "track/run_controller_port.h"

namespace {
constexpr float kLookAhead = 200.0f;
constexpr std::size_t kMaxLiveGroups = 20;
constexpr int kGapMin = 4;
constexpr int kGapMax = 8;  // exclusive

// Shortest text that reads back as the same float ("46.6", not "46.599998").
std::string floatText(float v) {
    char buf[32];
    const auto r = eng::compat::toChars(buf, buf + sizeof(buf), v);
    return std::string(buf, r.ptr);
}
}  // namespace

void ObstacleGenerator::Awake() {
    registerInstance();
}

void ObstacleGenerator::Start() {
    registerInstance();
    transform()->setPosition(glm::vec3(0.0f));
}

void ObstacleGenerator::CreateNewObstacle() {
    if (RunShared::isPlayerDead) return;
    if (const RunControllerPort* run = RunControllerPort::current(); run && run->runPaused()) return;
    const float runnerZ = RunShared::thisPosition.z;
    if (transform()->position().z - runnerZ > kLookAhead) return;

    if (ObjCount == 0) {
        eng::Log::info("              " + floatText(runnerZ));
        transform()->setPosition({0.0f, 0.0f, runnerZ + FirstDistance});
    }
    if (obstaclesGroup.empty()) {
        eng::Log::warning("ObstacleGenerator: no obstacle group templates");
        return;
    }
    const int r = eng::Random::range(0, static_cast<int>(obstaclesGroup.size()));
    Obstacle = spawnGroup(obstaclesGroup[static_cast<std::size_t>(r)]);
    if (!Obstacle) return;
    if (!EndObject) EndObject = gameObject();
    Obstacle->transform()->setPosition(transform()->position());

    const eng::Transform* end = Obstacle->transform()->find("End");
    if (!end) eng::Log::warning("ObstacleGenerator: group '" + Obstacle->name() + "' has no End");
    DistanceBetweenObstacles =
        (end ? end->localPosition().z : 0.0f) + static_cast<float>(eng::Random::range(kGapMin, kGapMax));
    transform()->setPosition({0.0f, 0.0f, EndObject->transform()->position().z + DistanceBetweenObstacles});

    AllObjects.push_back(Obstacle);
    ++ObjCount;
    if (AllObjects.size() > kMaxLiveGroups) {
        retireGroup(AllObjects.front().get());
        AllObjects.erase(AllObjects.begin());
    }
}

eng::ObjectPool* ObstacleGenerator::groupPool() {
    if (!mGroupPool) {
        // A root of its own: under the generator, whose position is the cursor, groups would move with it.
        eng::GameObject* holder = eng::GameObject::create("ObstacleGroupPool");
        mGroupPool = holder->addComponent<eng::ObjectPool>();
    }
    return mGroupPool.get();
}

eng::GameObject* ObstacleGenerator::spawnGroup(const std::string& templateName) {
    eng::ObjectPool* pool = groupPool();
    const bool firstCopy = !pool->hasTemplate(templateName);
    if (firstCopy) pool->addTemplate(templateName);
    if (!pool->hasTemplate(templateName)) return nullptr;  // the pool has logged it
    eng::GameObject* group = pool->spawn(templateName);
    // Never more than 21 groups are out at once (the 21st comes before the 1st goes), so with
    // 20 more copies of a reusable template the pool never grows again for it. Its builder makes
    // no draws, so building them now leaves the run's random sequence as it was.
    const ObjectGroupCreator* layout = group ? group->getComponent<ObjectGroupCreator>() : nullptr;
    if (firstCopy && layout && layout->reusable) pool->addTemplate(templateName, static_cast<int>(kMaxLiveGroups));
    return group;
}

void ObstacleGenerator::retireGroup(eng::GameObject* group) {
    if (!group) return;
    eng::ObjectPool* pool = mGroupPool.get();
    auto* layout = group->getComponent<ObjectGroupCreator>();
    if (!pool || !pool->isSpawned(group) || !layout || !layout->reusable) {
        if (layout) layout->HandBackLaneObjects();
        eng::GameObject::destroy(group);
        return;
    }
    pool->despawn(group);
    layout->ClearLayout();
}

void ObstacleGenerator::OnDestroy() {
    if (eng::ObjectPool* pool = mGroupPool.get()) eng::GameObject::destroy(pool->gameObject());
}

void ObstacleGenerator::resetObstacles() {
    // WARNING: after a continue the live groups ahead are still there; pulling the cursor back
    // onto them would stack new rows over old ones and could close every lane.
    const float restart = RunShared::thisPosition.z + SecondStartDistance;
    transform()->setPosition({0.0f, 0.0f, std::max(restart, transform()->position().z)});
}

