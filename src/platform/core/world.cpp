/*
 * Runs the component lifecycle over process-wide lists: objects and components register here, are
 * woken and started, receive their frame hooks and are torn down. Destruction comes in two halves:
 * tearDown calls the closing hooks at once, while sweep later takes the dead off the lists and
 * frees them, so a pass in progress keeps valid pointers. runStarts has to come before the frame
 * passes, because a pass skips components that have not started.
 */
#include "platform/core/world.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/scheduler.h"
#include "platform/core/time.h"

namespace eng {

std::size_t World::componentCount() { return sComponentCount; }

void World::beginBatch() { ++sBatchDepth; }

// An end without a begin is ignored, and only the outermost end wakes anything.
void World::endBatch() {
    if (sBatchDepth == 0) return;
    if (--sBatchDepth > 0) return;
    // Everything built in the batch wakes now, in creation order, as if it had just appeared.
    std::vector<GameObject*> batch;
    // The list is moved out first, so a hook that opens a batch of its own fills a fresh list and
    // not the one being walked.
    batch.swap(sBatchObjects);
    // Cleared for the whole batch before the first hook runs, so no Awake finds a later batch mate
    // still marked.
    for (GameObject* o : batch) o->mBatched = false;
    for (GameObject* o : batch) {
        if (o->mDestroyed || !o->mActiveInHierarchy) continue;
        for (std::size_t i = 0; i < o->mComponents.size(); ++i) {
            Component* c = o->mComponents[i].get();
            // The active flag is read again for each component, since the hook of an earlier one
            // may have switched the object off.
            if (!c->mDestroyed && o->mActiveInHierarchy) awakeAndEnable(c);
        }
    }
}

void World::registerObject(GameObject* o) {
    sObjects.push_back(o);
    ++sCreated;
}

// Listing goes by hook bits alone; whether a component is enabled is left to runPass, so toggling
// it never touches these lists.
void World::registerComponent(Component* c, unsigned hooks) {
    ++sComponentCount;
    if (hooks & kHookUpdate) sUpdate.push_back(c);
    if (hooks & kHookFixedUpdate) sFixed.push_back(c);
    if (hooks & kHookLateUpdate) sLate.push_back(c);
}

void World::queueStart(Component* c) { sStarts.push_back(c); }

// Each flag is set before its hook is called, so a hook that leads back here does not run twice.
// Awake runs even for a disabled component; OnEnable does not.
void World::awakeAndEnable(Component* c) {
    if (!c->mAwoken) {
        c->mAwoken = true;
        c->Awake();
    }
    // Tested after Awake, which may itself have disabled or destroyed the component.
    if (c->mEnabled && !c->mEnabledCalled && !c->mDestroyed && c->mObject->mActiveInHierarchy) {
        c->mEnabledCalled = true;
        if (!c->mStarted) queueStart(c);
        c->OnEnable();
    }
}

// Works in waves: a Start that brings in new components queues them on sStarts, and the outer loop
// goes round until that stays empty. An inactive component loses its place here, and
// awakeAndEnable queues it again as long as it has not started. Duplicates are stopped by
// mStarted.
void World::runStarts() {
    while (!sStarts.empty()) {
        sStartsRunning.clear();
        sStartsRunning.swap(sStarts);
        for (Component* c : sStartsRunning) {
            if (c->mStarted || !c->isActiveAndEnabled()) continue;
            c->mStarted = true;
            c->Start();
        }
    }
}

namespace {
// One pass over a hook list; components added during the pass wait for the next frame.
template <void (Component::*Hook)()>
void runPass(const std::vector<Component*>& list) {
    // Indexed rather than iterated, because a hook that registers a component can make the list
    // reallocate.
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (c->started() && c->enabled() && !c->isDestroyed() && c->gameObject()->activeInHierarchy()) (c->*Hook)();
    }
}
}  // namespace

void World::fixedUpdate() { runPass<&Component::FixedUpdate>(sFixed); }
void World::update() { runPass<&Component::Update>(sUpdate); }
void World::lateUpdate() { runPass<&Component::LateUpdate>(sLate); }

// Keeps one entry per object, and the earliest time wins: due 5 and then 3 leaves 3, and a later 8
// changes nothing.
void World::scheduleDestroy(GameObject* o, double due) {
    for (PendingDestroy& p : sPendingDestroy)
        if (p.object == o) {
            p.due = std::min(p.due, due);
            return;
        }
    sPendingDestroy.push_back({o, due});
}

// OnDisable and OnDestroy depend on the flags set with OnEnable and Awake, so a component that
// never woke gets no OnDestroy.
void World::tearDown(Component* c) {
    if (c->mEnabledCalled) {
        c->mEnabledCalled = false;
        c->OnDisable();
    }
    Scheduler::forget(c);
    // Set before OnDestroy, so a component that destroys itself there is turned back by
    // destroyComponentNow.
    c->mDestroyed = true;
    if (c->mAwoken) c->OnDestroy();
    // After OnDestroy, which may still unlisten or hand itself off.
    c->dropSubscriptions();
    c->releaseInstance();
    HandleSlots::release(c->mHandle);
}

// The component stays in its object's list, memory intact, until sweep removes it.
void World::destroyComponentNow(Component* c) {
    if (c->mDestroyed) return;
    tearDown(c);
    sDeadComponents.push_back(c);
}

void World::destroyNow(GameObject* o) {
    if (o->mDestroyed) return;
    for (std::size_t i = 0; i < o->mComponents.size(); ++i) {
        Component* c = o->mComponents[i].get();
        if (!c->mDestroyed) tearDown(c);
    }
    o->mDestroyed = true;
    o->mActiveInHierarchy = false;
    HandleSlots::release(o->mHandle);
    sDead.push_back(o);
    for (std::size_t i = 0; i < o->mTransform.mChildren.size(); ++i) destroyNow(o->mTransform.mChildren[i]->mObject);
    // Only the top of a destroyed branch unlinks itself. A child reached by the recursion finds
    // its parent already marked and leaves mChildren alone, which keeps the loop above on a stable
    // list.
    if (Transform* p = o->mTransform.mParent; p && !p->mObject->mDestroyed) {
        auto& v = p->mChildren;
        v.erase(std::remove(v.begin(), v.end(), &o->mTransform), v.end());
        o->mTransform.mParent = nullptr;
    }
}

void World::endOfFrame() {
    if (!sPendingDestroy.empty()) {
        const double now = Time::timeExact();
        // The size is read again each step, so a destruction scheduled by a hook and already due
        // is carried out in this same loop.
        for (std::size_t i = 0; i < sPendingDestroy.size(); ++i) {
            GameObject* o = sPendingDestroy[i].object;
            if (!o->mDestroyed && sPendingDestroy[i].due <= now) destroyNow(o);
        }
    }
    sweep();
}

void World::sweep() {
    if (sDead.empty() && sDeadComponents.empty()) return;
    auto deadComponent = [](Component* c) { return c->mDestroyed; };
    // Purged while the dead components still exist, since the test reads their flag.
    for (auto* list : {&sUpdate, &sFixed, &sLate, &sStarts})
        list->erase(std::remove_if(list->begin(), list->end(), deadComponent), list->end());
    sPendingDestroy.erase(std::remove_if(sPendingDestroy.begin(), sPendingDestroy.end(),
                                         [](const PendingDestroy& p) { return p.object->mDestroyed; }),
                          sPendingDestroy.end());
    // Components removed one by one leave their (live or dead) objects first.
    for (Component* c : sDeadComponents) {
        auto& v = c->mObject->mComponents;
        auto it = std::find_if(v.begin(), v.end(), [c](const auto& p) { return p.get() == c; });
        if (it != v.end()) {
            v.erase(it);
            --sComponentCount;
        }
    }
    sDeadComponents.clear();
    if (sDead.empty()) return;
    sObjects.erase(std::remove_if(sObjects.begin(), sObjects.end(), [](GameObject* o) { return o->mDestroyed; }),
                   sObjects.end());
    // Swapped with a kept list, so neither loses its room: a frame that frees something
    // need not allocate the next time.
    sFreeing.clear();
    sFreeing.swap(sDead);
    for (GameObject* o : sFreeing) {
        // Components erased one by one above have already been subtracted and are no longer in
        // this list, so none is counted twice.
        sComponentCount -= o->mComponents.size();
        delete o;
    }
    sFreeing.clear();
}

void World::unloadScene() {
    // The count is fixed up front, so objects created by teardown hooks are left alone. Only roots
    // are tested: mSurvives on a child does not save it from its root's destruction.
    const std::size_t n = sObjects.size();
    for (std::size_t i = 0; i < n; ++i) {
        GameObject* o = sObjects[i];
        if (!o->mDestroyed && !o->mTransform.mParent && !o->mSurvives) destroyNow(o);
    }
}

void World::reset() {
    // Roots go first and take their children along; the second loop picks up whatever is still
    // alive, such as a child that a hook created meanwhile.
    for (std::size_t i = 0; i < sObjects.size(); ++i)
        if (!sObjects[i]->mDestroyed && !sObjects[i]->mTransform.mParent) destroyNow(sObjects[i]);
    for (std::size_t i = 0; i < sObjects.size(); ++i)
        if (!sObjects[i]->mDestroyed) destroyNow(sObjects[i]);
    // Must come before the clears: the lists hold plain pointers, and the sweep is what deletes
    // the objects.
    sweep();
    sObjects.clear();
    sUpdate.clear();
    sFixed.clear();
    sLate.clear();
    sStarts.clear();
    sBatchObjects.clear();
    sPendingDestroy.clear();
    sBatchDepth = 0;
    sComponentCount = 0;
    sCreated = 0;
    Scheduler::reset();
}

}  // namespace eng
