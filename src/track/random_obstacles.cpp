/*
 * Enabling schedules a fill, which spawns a random obstacle from the shared pool and puts it at
 * this object's position; disabling cancels a pending fill and gives the obstacle back. The obj
 * pointer links the two: while it is null, the next fill draws a new obstacle.
 */
#include "track/random_obstacles.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/pool/object_pool.h"
#include "track/create_pool_terrains.h"
#include "track/run_controller_port.h"

namespace {
constexpr float kFillDelay = 0.1f;
constexpr int kFirstObstacle = 1;
constexpr int kObstacleEnd = 38;  // exclusive: "1".."37"

// Gives null when the run controller, its builder or the pool is absent, so callers must test the
// result.
eng::ObjectPool* obstaclePool() {
    const RunControllerPort* run = RunControllerPort::current();
    const CreatePoolTerrains* builder = run ? run->poolBuilder() : nullptr;
    return builder ? builder->obstanclePool : nullptr;
}
}  // namespace

void RandomObstacles::OnEnable() { invoke(ENG_SELF(ShowObj), kFillDelay); }

void RandomObstacles::OnDisable() {
    // NOTE: a fill still pending would place an obstacle for a segment that has gone; drop it.
    cancelInvoke(ENG_SELF(ShowObj));
    eng::ObjectPool* pool = obstaclePool();
    if (obj && pool && pool->isSpawned(obj->gameObject())) {
        pool->despawn(obj->gameObject());
        obj = nullptr;
    }
}

void RandomObstacles::ShowObj() {
    // An obstacle still held is moved and shown again instead of drawing another.
    if (!obj) {
        eng::ObjectPool* pool = obstaclePool();
        if (!pool) {
            eng::Log::warning("RandomObstacles: no obstacle pool");
            return;
        }
        // Templates are named by number, so a draw of 12 asks for "12".
        eng::GameObject* o = pool->spawn(std::to_string(eng::Random::range(kFirstObstacle, kObstacleEnd)));
        if (!o) return;
        obj = o->transform();
    }
    obj->setPosition(transform()->position());
    obj->gameObject()->setActive(true);
}
