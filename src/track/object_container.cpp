#include "track/object_container.h"

#include "platform/app/engine.h"
#include "platform/core/game_object.h"
#include "platform/pool/object_pool.h"

void ObjectContainer::Awake() {
    registerInstance();
    auto* pool = gameObject()->addComponent<eng::ObjectPool>();
    // A spent jump pad or a broken barrel is not handed to the next group.
    pool->discardChanged = true;
    mLanePool = pool;
    if (preloadEach > 0)
        for (const std::string& name : AllObjects)
            if (!name.empty() && !pool->hasTemplate(name)) pool->addTemplate(name, preloadEach);
}

eng::GameObject* ObjectContainer::spawnLaneObject(const std::string& name, eng::Transform* parent,
                                                  const glm::vec3& localPosition) {
    eng::ObjectPool* pool = mLanePool.get();
    if (!pool) return nullptr;
    // Templates join the pool as groups first ask for them.
    if (!pool->hasTemplate(name)) pool->addTemplate(name);
    if (!pool->hasTemplate(name)) return nullptr;
    return pool->spawn(name, parent, localPosition);
}

bool ObjectContainer::despawnLaneObject(eng::GameObject* o) {
    eng::ObjectPool* pool = mLanePool.get();
    if (!pool || !o || !pool->isSpawned(o)) return false;
    pool->despawn(o);
    return true;
}
