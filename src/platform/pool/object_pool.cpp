#include "platform/pool/object_pool.h"

#include <algorithm>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/pool/templates.h"

namespace eng {
namespace {
// Marks an instance so that the pool hears when someone destroys it.
class PooledInstance : public Component {
public:
    explicit PooledInstance(ObjectPool* pool) : owner(pool) {}
    void OnDestroy() override {
        if (owner) owner->forget(gameObject());
    }
    ObjectPool* owner;
};
}  // namespace

int ObjectPool::groupOf(std::string_view name) const {
    for (std::size_t i = 0; i < mNames.size(); ++i)
        if (mNames[i] == name) return static_cast<int>(i);
    return -1;
}

bool ObjectPool::hasTemplate(std::string_view templateName) const { return groupOf(templateName) >= 0; }

void ObjectPool::addTemplate(std::string_view templateName, int preload) {
    if (!Templates::has(templateName)) {
        Log::error(logText("pool: no template '", templateName, "'"));
        return;
    }
    int g = groupOf(templateName);
    if (g < 0) {
        mNames.emplace_back(templateName);
        g = static_cast<int>(mNames.size()) - 1;
    }
    for (int i = 0; i < preload; ++i) create(g, false);
}

GameObject* ObjectPool::create(int group, bool active) {
    GameObject* o = nullptr;
    {
        World::Batch batch;
        o = Templates::instantiate(mNames[group], transform());
        if (!o) return nullptr;
        o->addComponent<PooledInstance>(this);
        if (!active) o->setActive(false);
    }
    mInstances.push_back(Instance{o, group, active});
    return o;
}

GameObject* ObjectPool::spawn(std::string_view templateName) {
    const int g = groupOf(templateName);
    if (g < 0) {
        Log::error(logText("pool: no template '", templateName, "'"));
        return nullptr;
    }
    for (Instance& inst : mInstances) {
        if (inst.group != g || inst.spawned || inst.object->isDestroyed()) continue;
        inst.spawned = true;
        Transform* t = inst.object->transform();
        t->setPosition(glm::vec3(0.0f));
        t->setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        inst.object->setActive(true);
        return inst.object;
    }
    return create(g, true);
}

ObjectPool::Instance* ObjectPool::findInstance(const GameObject* o) {
    for (Instance& inst : mInstances)
        if (inst.object == o) return &inst;
    return nullptr;
}

const ObjectPool::Instance* ObjectPool::findInstance(const GameObject* o) const {
    for (const Instance& inst : mInstances)
        if (inst.object == o) return &inst;
    return nullptr;
}

void ObjectPool::despawn(GameObject* instance) {
    Instance* inst = findInstance(instance);
    if (!inst || !inst->spawned) return;
    inst->spawned = false;
    instance->setActive(false);
}

void ObjectPool::despawn(GameObject* instance, float delay) {
    if (!instance) return;
    if (delay <= 0.0f) {
        despawn(instance);
        return;
    }
    mDelayed.push_back(Delayed{instance, Time::timeExact() + delay});
}

void ObjectPool::despawnAll() {
    for (std::size_t i = 0; i < mInstances.size(); ++i)
        if (mInstances[i].spawned) despawn(mInstances[i].object);
}

bool ObjectPool::isSpawned(const GameObject* instance) const {
    const Instance* inst = findInstance(instance);
    return inst && inst->spawned;
}

int ObjectPool::spawnedCount() const {
    int n = 0;
    for (const Instance& inst : mInstances) n += inst.spawned ? 1 : 0;
    return n;
}

int ObjectPool::instanceCount() const { return static_cast<int>(mInstances.size()); }

void ObjectPool::Update() {
    if (mDelayed.empty()) return;
    const double now = Time::timeExact();
    for (std::size_t i = 0; i < mDelayed.size();) {
        if (mDelayed[i].due <= now) {
            GameObject* o = mDelayed[i].object;
            mDelayed[i] = mDelayed.back();
            mDelayed.pop_back();
            despawn(o);
        } else {
            ++i;
        }
    }
}

void ObjectPool::forget(GameObject* instance) {
    mInstances.erase(std::remove_if(mInstances.begin(), mInstances.end(),
                                    [instance](const Instance& i) { return i.object == instance; }),
                     mInstances.end());
    mDelayed.erase(std::remove_if(mDelayed.begin(), mDelayed.end(),
                                  [instance](const Delayed& d) { return d.object == instance; }),
                   mDelayed.end());
}

void ObjectPool::OnDestroy() {
    // The instances die with the holder; stop listening to them.
    for (Instance& inst : mInstances)
        if (auto* p = inst.object->getComponent<PooledInstance>()) p->owner = nullptr;
    mInstances.clear();
    mDelayed.clear();
}

}  // namespace eng
