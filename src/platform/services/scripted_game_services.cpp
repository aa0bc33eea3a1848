/*
 * Records each sign-in and score report, fixes its answer at the time of the call, and hands that
 * answer back later through ServiceQueue.
 */
#include "platform/services/scripted_game_services.h"

#include "platform/services/service_queue.h"

namespace eng {

void ScriptedGameServices::authenticate(std::function<void(bool)> done) {
    ++authenticateCalls;
    const bool ok = authenticateSucceeds;
    // The weak pointer expires with this object, so a late answer touches no dead members.
    ServiceQueue::post(authenticateDelay, [this, alive = std::weak_ptr<bool>(mAlive), ok, done] {
        if (alive.expired()) return;
        if (ok) authenticated = true;
        if (done) done(ok);
    });
}

void ScriptedGameServices::reportScore(const ScoreReport& report, std::function<void(bool)> done) {
    reports.push_back(report);
    const bool ok = reportSucceeds;
    if (done) ServiceQueue::post(0.0f, [ok, done] { done(ok); });
}

}  // namespace eng
