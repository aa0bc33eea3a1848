/*
 * Turns enabling and restarting a component into lifecycle hooks, and hands its delayed calls and
 * routines to the Scheduler. Start is queued with World rather than called here. mEnabledCalled is
 * shared with GameObject::refreshActive and pairs each OnDisable with an earlier OnEnable. Event
 * channels and the component keep pointers to each other, so whichever goes first has to tell the
 * other.
 */
#include "platform/core/component.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/scheduler.h"

namespace eng {

Transform* Component::transform() const { return mObject ? mObject->transform() : nullptr; }

bool Component::isActiveAndEnabled() const {
    return mEnabled && !mDestroyed && mObject && mObject->activeInHierarchy();
}

bool Component::compareTag(std::string_view tag) const { return mObject && mObject->compareTag(tag); }

void Component::setEnabled(bool enabled) {
    if (mEnabled == enabled) return;
    mEnabled = enabled;
    // Only the flag changes while the object is inactive or Awake has not run; no hook is called.
    if (mDestroyed || !mObject || !mObject->activeInHierarchy() || !mAwoken) return;
    if (enabled) {
        if (!mEnabledCalled) {
            // Set before OnEnable runs, so a hook that disables its own component still gets the
            // matching OnDisable.
            mEnabledCalled = true;
            if (!mStarted) World::queueStart(this);
            OnEnable();
        }
    } else if (mEnabledCalled) {
        mEnabledCalled = false;
        OnDisable();
    }
}

void Component::startAgain() {
    if (mDestroyed) return;
    mStarted = false;
    // Already active: queue it now, as activation would have.
    if (mEnabledCalled) World::queueStart(this);
}

void Component::invoke(MethodName method, float delay) { Scheduler::invoke(this, method.view(), delay, 0.0f, false); }
void Component::invokeRepeating(MethodName method, float delay, float rate) {
    Scheduler::invoke(this, method.view(), delay, rate, true);
}
void Component::cancelInvoke(MethodName method) { Scheduler::cancel(this, method.view()); }
void Component::cancelInvoke() { Scheduler::cancelAll(this); }
bool Component::isInvoking(MethodName method) const { return Scheduler::isInvoking(this, method.view()); }
bool Component::isInvoking() const { return Scheduler::isInvoking(this); }

RoutineId Component::startCoroutine(Routine&& routine) { return Scheduler::start(this, std::move(routine)); }
void Component::stopCoroutine(RoutineId id) { Scheduler::stop(id); }
void Component::stopAllCoroutines() { Scheduler::stopAll(this); }

// The table comes from the virtual methodTable(), so the component's actual class decides which
// names are found.
bool Component::callMethod(MethodName method) {
    if (mDestroyed) return false;
    const MethodEntry* e = methodTable()->find(method.view());
    if (!e) return false;
    e->call(this);
    return true;
}

void Component::dropSubscriptions() {
    // Each channel drops all of this component's entries at once; later duplicates find none.
    std::vector<EventChannel*> channels;
    // Emptied first, so the loop walks a list that channelGone() cannot change.
    channels.swap(mChannels);
    for (EventChannel* ch : channels) ch->dropOwner(this);
}

namespace detail {
// Without this, dropSubscriptions() would later call through a pointer to a dead channel. It
// removes duplicates together, so a repeated call for the same channel finds nothing.
void channelGone(Component* owner, EventChannel* channel) {
    auto& v = owner->mChannels;
    v.erase(std::remove(v.begin(), v.end(), channel), v.end());
}
}  // namespace detail

}  // namespace eng
