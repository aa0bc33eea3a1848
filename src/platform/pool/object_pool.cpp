/*
 * Keeps a flat list of instances, each tied to a template by its index in mNames, and recycles
 * them by switching them on and off. A spawn takes the first free match or has Templates build
 * another; a despawn marks it free, deactivates it and brings it back under the holder. Activation
 * can run gameplay code that spawns again and moves the list, so pointers into it are not used
 * past that point. Every instance carries a small component that reports its destruction, which
 * keeps dead pointers out of both lists. Delayed despawns wait in a second list until Update finds
 * them due.
 */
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
    // The pool clears owner when it is destroyed first; after that OnDestroy does nothing.
    explicit PooledInstance(ObjectPool* pool) : owner(pool) {}
    void OnDestroy() override {
        if (owner) owner->forget(gameObject());
    }
    ObjectPool* owner;
};

// Folds v into the running hash together with h itself, so the order of the values matters as well
// as the values.
void mix(uint64_t& h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
}

// What gameplay may change in an instance while it is out: objects removed or switched off,
// components removed or switched off. The root's own activation is the pool's, so it is left out.
uint64_t shapeOf(const GameObject* o, bool root = true) {
    // Only structure and switches are hashed. Moving an object or changing a component's fields
    // leaves the result the same.
    uint64_t h = o->components().size();
    if (!root) mix(h, o->activeSelf() ? 1 : 2);
    // A component that is destroyed but still listed gets its own value, apart from enabled and
    // disabled ones.
    for (const auto& c : o->components()) mix(h, c->isDestroyed() ? 3 : c->enabled() ? 4 : 5);
    const Transform* t = o->transform();
    mix(h, t->childCount());
    for (const Transform* child : t->children()) mix(h, shapeOf(child->gameObject(), false));
    return h;
}
}  // namespace

// The index found here is stored in instances as their group. Names are only ever appended, so an
// index stays valid.
int ObjectPool::groupOf(std::string_view name) const {
    for (std::size_t i = 0; i < mNames.size(); ++i)
        if (mNames[i] == name) return static_cast<int>(i);
    return -1;
}

bool ObjectPool::hasTemplate(std::string_view templateName) const { return groupOf(templateName) >= 0; }

// The template must already be registered with Templates. Adding a name again reuses its group and
// creates preload more instances.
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
        // The batch holds back Awake and OnEnable until the block ends, so an instance made
        // inactive here is switched off before they could run.
        World::Batch batch;
        o = Templates::instantiate(mNames[group], transform());
        if (!o) return nullptr;
        o->addComponent<PooledInstance>(this);
        if (!active) o->setActive(false);
    }
    // Listed only after the batch has closed, so anything start-up code adds to the list comes
    // earlier and this entry is the last one when create returns.
    mInstances.push_back(Instance{o, group, active});
    return o;
}

ObjectPool::Instance* ObjectPool::takeFree(int group) {
    for (Instance& inst : mInstances) {
        // An instance can be destroyed and still be listed until its OnDestroy reaches forget; it
        // must not be handed out in between.
        if (inst.group != group || inst.spawned || inst.object->isDestroyed()) continue;
        // Marked before the caller activates it, so a spawn made from its OnEnable cannot take the
        // same instance.
        inst.spawned = true;
        return &inst;
    }
    return nullptr;
}

GameObject* ObjectPool::spawn(std::string_view templateName) {
    const int g = groupOf(templateName);
    if (g < 0) {
        Log::error(logText("pool: no template '", templateName, "'"));
        return nullptr;
    }
    if (Instance* inst = takeFree(g)) {
        Transform* t = inst->object->transform();
        // The pose is reset while the instance is still inactive, so OnEnable does not see where
        // it was last used.
        t->setPosition(glm::vec3(0.0f));
        t->setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        // Copied out because setActive may run code that grows mInstances, after which inst would
        // dangle.
        GameObject* o = inst->object;
        o->setActive(true);
        noteShape(o);
        return o;
    }
    GameObject* o = create(g, true);
    noteShape(o);
    return o;
}

GameObject* ObjectPool::spawn(std::string_view templateName, Transform* parent, const glm::vec3& localPosition) {
    const int g = groupOf(templateName);
    if (g < 0) {
        Log::error(logText("pool: no template '", templateName, "'"));
        return nullptr;
    }
    GameObject* o = nullptr;
    if (Instance* inst = takeFree(g)) {
        o = inst->object;
        o->transform()->setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    } else {
        // Created inactive so that parent and position are set before its first activation. create
        // lists it as free, so it is marked as handed out below.
        o = create(g, false);
        if (!o) return nullptr;
        mInstances.back().spawned = true;
    }
    Transform* t = o->transform();
    t->setParent(parent ? parent : transform(), false);
    // Set after the parent, since the position is measured from it.
    t->setLocalPosition(localPosition);
    o->setActive(true);
    noteShape(o);
    return o;
}

// Runs after activation, so whatever Awake and OnEnable switch off counts as the normal state. The
// first record is kept for the life of the instance.
void ObjectPool::noteShape(GameObject* o) {
    if (!discardChanged || !o) return;
    // Looked up again: activation may have spawned from this pool and moved the list.
    Instance* inst = findInstance(o);
    if (!inst || inst->shaped) return;
    inst->shape = shapeOf(o);
    inst->shaped = true;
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
    // Cleared before deactivation, so a despawn of the same instance from its OnDisable returns at
    // the check above.
    inst->spawned = false;
    // Compared before setActive, so changes made by OnDisable do not count. inst is not used after
    // this, as that code may move the list.
    const bool changed = discardChanged && inst->shaped && shapeOf(instance) != inst->shape;
    instance->setActive(false);
    instance->transform()->setParent(transform(), false);
    // It leaves the list when its destruction runs (forget).
    if (changed) GameObject::destroy(instance);
}

// A delay of zero or less despawns at once; otherwise the request waits for the first Update at or
// after its due time.
void ObjectPool::despawn(GameObject* instance, float delay) {
    if (!instance) return;
    if (delay <= 0.0f) {
        despawn(instance);
        return;
    }
    mDelayed.push_back(Delayed{instance, Time::timeExact() + delay});
}

void ObjectPool::despawnAll() {
    // Goes by index and reads the size afresh each time, because OnDisable code may grow the list
    // and would invalidate an iterator.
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
            // The last entry fills the gap and i stays put, so that entry is tested next. With due
            // times 1, 5, 2 and now 3, the list becomes 2, 5 and then 5. The entry is gone before
            // despawn runs gameplay code.
            mDelayed[i] = mDelayed.back();
            mDelayed.pop_back();
            despawn(o);
        } else {
            ++i;
        }
    }
}

// Matches by address alone and does not touch the object. mDelayed may hold several requests for
// it, and all of them go.
void ObjectPool::forget(GameObject* instance) {
    mInstances.erase(std::remove_if(mInstances.begin(), mInstances.end(),
                                    [instance](const Instance& i) { return i.object == instance; }),
                     mInstances.end());
    mDelayed.erase(std::remove_if(mDelayed.begin(), mDelayed.end(),
                                  [instance](const Delayed& d) { return d.object == instance; }),
                   mDelayed.end());
}

// Instances destroyed after the pool would otherwise call forget on a component that no longer
// exists.
void ObjectPool::OnDestroy() {
    // The instances die with the holder; stop listening to them.
    for (Instance& inst : mInstances)
        if (auto* p = inst.object->getComponent<PooledInstance>()) p->owner = nullptr;
    mInstances.clear();
    mDelayed.clear();
}

}  // namespace eng
