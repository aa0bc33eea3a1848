/*
 * Creates game objects, keeps their active state in step with the hierarchy, and finds, messages
 * and destroys them. An object is active in the hierarchy when its own flag and its parent's state
 * both are. setActive() and onParentChanged() work out the parent's state and leave the rest to
 * refreshActive(), which runs the components' hooks and then descends to the children. Objects
 * created during a World batch get no hooks until the batch ends. World holds the object list and
 * carries out destruction.
 */
#include "platform/core/game_object.h"

#include <string>

#include "platform/core/log.h"
#include "platform/core/scheduler.h"
#include "platform/core/time.h"

namespace eng {

GameObject* GameObject::create(std::string_view name, Transform* parent) {
    auto* o = new GameObject();
    o->mName = name;
    o->mTransform.mObject = o;
    o->mHandle = HandleSlots::acquire(o);
    World::registerObject(o);
    if (World::batching()) {
        // Marked before the parent is set, because refreshActive() runs no hooks on a batched
        // object.
        o->mBatched = true;
        World::addToBatch(o);
    }
    if (parent) {
        o->mTransform.setParent(parent, false);
    }
    return o;
}

// Takes ownership of c. The object pointer and handle are set before World wakes the component, so
// its first hooks can already use them.
void GameObject::attach(Component* c, unsigned hooks) {
    c->mObject = this;
    c->mHandle = HandleSlots::acquire(c);
    mComponents.emplace_back(c);
    World::registerComponent(c, hooks);
    if (mBatched) return;  // the batch's end wakes it
    if (mActiveInHierarchy) World::awakeAndEnable(c);
}

void GameObject::onParentChanged() {
    const Transform* p = mTransform.parent();
    // A root counts as having an active parent, so its own flag alone decides.
    const bool parentActive = p ? p->gameObject()->mActiveInHierarchy : true;
    refreshActive(parentActive);
}

void GameObject::setActive(bool active) {
    if (mActiveSelf == active || mDestroyed) return;
    mActiveSelf = active;
    const Transform* p = mTransform.parent();
    refreshActive(p ? p->gameObject()->mActiveInHierarchy : true);
}

void GameObject::refreshActive(bool parentActive) {
    const bool now = parentActive && mActiveSelf;
    if (now == mActiveInHierarchy) return;
    // Stored before any hook runs, so hooks see the new state and a nested setActive() compares
    // against it.
    mActiveInHierarchy = now;
    if (!mBatched && !mDestroyed) {
        // Index loops: hooks may add components or children.
        for (std::size_t i = 0; i < mComponents.size(); ++i) {
            Component* c = mComponents[i].get();
            if (c->mDestroyed) continue;
            if (now) {
                World::awakeAndEnable(c);
            } else {
                if (c->mEnabledCalled) {
                    // Cleared before the hook, so one that reactivates the object finds this
                    // component already marked as disabled.
                    c->mEnabledCalled = false;
                    c->OnDisable();
                }
                // Runs for disabled components too, since setEnabled(false) leaves their routines
                // going.
                Scheduler::stopAll(c);
            }
            if (mActiveInHierarchy != now) return;  // a hook flipped us again; that call finished the job
        }
    }
    // A child whose own flag is off stays inactive when its parent turns on; its refreshActive()
    // returns at once and its subtree is not visited.
    for (std::size_t i = 0; i < mTransform.mChildren.size(); ++i)
        mTransform.mChildren[i]->mObject->refreshActive(mActiveInHierarchy);
}

// Counts the components that ran the method. Inactive objects and disabled components are reached
// as well; only destroyed ones and those not listing the name are passed over.
int GameObject::sendMessage(MethodName method) {
    int n = 0;
    for (std::size_t i = 0; i < mComponents.size(); ++i)
        if (mComponents[i]->callMethod(method)) ++n;
    return n;
}

// Depth first, starting with this object.
int GameObject::broadcastMessage(MethodName method) {
    int n = sendMessage(method);
    for (std::size_t i = 0; i < mTransform.mChildren.size(); ++i)
        n += mTransform.mChildren[i]->mObject->broadcastMessage(method);
    return n;
}

bool GameObject::survivesSceneLoad() const {
    const Transform* t = &mTransform;
    while (t->parent()) t = t->parent();
    // Only the root's flag counts, which is where dontDestroyOnLoad() puts it.
    return t->gameObject()->mSurvives;
}

// "Player/Body/Head" picks the first active root named "Player" and looks up "Body/Head" below it;
// a second root of that name is not tried. A name without a slash matches an active object at any
// depth.
GameObject* GameObject::find(std::string_view name) {
    const auto slash = name.find('/');
    if (slash != std::string_view::npos) {
        GameObject* root = nullptr;
        const std::string_view first = name.substr(0, slash);
        for (GameObject* o : World::objects())
            if (!o->isDestroyed() && !o->mTransform.parent() && o->mActiveInHierarchy && o->mName == first) {
                root = o;
                break;
            }
        if (!root) return nullptr;
        Transform* t = root->mTransform.find(name.substr(slash + 1));
        return t && t->gameObject()->mActiveInHierarchy ? t->gameObject() : nullptr;
    }
    for (GameObject* o : World::objects())
        if (!o->isDestroyed() && o->mActiveInHierarchy && o->mName == name) return o;
    return nullptr;
}

GameObject* GameObject::findWithTag(std::string_view tag) {
    for (GameObject* o : World::objects())
        if (!o->isDestroyed() && o->mActiveInHierarchy && o->mTag == tag) return o;
    return nullptr;
}

// Appends to out without clearing it first.
void GameObject::findGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) {
    for (GameObject* o : World::objects())
        if (!o->isDestroyed() && o->mActiveInHierarchy && o->mTag == tag) out.push_back(o);
}

void GameObject::destroy(GameObject* object, float delay) {
    if (!object || object->isDestroyed()) return;
    if (delay <= 0.0f) object->mDestroyPending = true;
    // At time 10, a delay of 2.5 schedules 12.5, while a zero or negative delay schedules 10 and
    // has already marked the object as pending above.
    World::scheduleDestroy(object, Time::timeExact() + (delay > 0.0f ? delay : 0.0f));
}

void GameObject::destroyNow(GameObject* object) {
    if (object) World::destroyNow(object);
}

void GameObject::destroy(Component* component) {
    if (!component || component->mDestroyed) return;
    // Takes effect through World at once, with no delay or pending mark as for objects.
    World::destroyComponentNow(component);
}

void GameObject::dontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    Transform* t = object->transform();
    while (t->parent()) t = t->parent();
    // The whole tree under this root is kept, not just the given object. The mark stays with the
    // root, so an object moved to another tree later follows that tree's root.
    t->gameObject()->mSurvives = true;
}

}  // namespace eng
