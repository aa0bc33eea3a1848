#include "platform/core/component.h"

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
    if (mDestroyed || !mObject || !mObject->activeInHierarchy() || !mAwoken) return;
    if (enabled) {
        if (!mEnabledCalled) {
            mEnabledCalled = true;
            if (!mStarted) World::queueStart(this);
            OnEnable();
        }
    } else if (mEnabledCalled) {
        mEnabledCalled = false;
        OnDisable();
    }
}

void Component::invoke(std::string_view method, float delay) { Scheduler::invoke(this, method, delay, 0.0f, false); }
void Component::invokeRepeating(std::string_view method, float delay, float rate) {
    Scheduler::invoke(this, method, delay, rate, true);
}
void Component::cancelInvoke(std::string_view method) { Scheduler::cancel(this, method); }
void Component::cancelInvoke() { Scheduler::cancelAll(this); }
bool Component::isInvoking(std::string_view method) const { return Scheduler::isInvoking(this, method); }
bool Component::isInvoking() const { return Scheduler::isInvoking(this); }

RoutineId Component::startCoroutine(Routine&& routine) { return Scheduler::start(this, std::move(routine)); }
void Component::stopCoroutine(RoutineId id) { Scheduler::stop(id); }
void Component::stopAllCoroutines() { Scheduler::stopAll(this); }

bool Component::callMethod(std::string_view method) {
    if (mDestroyed) return false;
    const MethodEntry* e = methodTable()->find(method);
    if (!e) return false;
    e->call(this);
    return true;
}

}  // namespace eng
