#include "platform/app/frame_loop.h"

#include <algorithm>

#include "platform/app/frame_system.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/core/scheduler.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/storage/save_store.h"

namespace eng {

void FrameLoop::addSystem(FrameSystem* system) {
    if (std::find(sSystems.begin(), sSystems.end(), system) == sSystems.end()) sSystems.push_back(system);
}

void FrameLoop::removeSystem(FrameSystem* system) {
    sSystems.erase(std::remove(sSystems.begin(), sSystems.end(), system), sSystems.end());
}

void FrameLoop::frame(double realDeltaSeconds) {
    if (realDeltaSeconds < 0.0) realDeltaSeconds = 0.0;
    // A capture rate replaces the wall clock altogether, real-time routines included, so a
    // captured or screenshot run shows the same frames on any machine.
    if (Time::sCaptureFramerate > 0) realDeltaSeconds = 1.0 / Time::sCaptureFramerate;
    // A replay's frames take the times they took when recorded.
    if (sTap) realDeltaSeconds = std::max(0.0, sTap->frameStarts(realDeltaSeconds));
    sInFrame = true;
    ++Time::sFrameCount;
    Time::sUnscaledDeltaTime = static_cast<float>(realDeltaSeconds);
    Time::sUnscaledTime += realDeltaSeconds;

    const double step = std::min(realDeltaSeconds, static_cast<double>(Time::sMaximumDeltaTime));
    const double scaled = step * Time::sTimeScale;

    // Lines other threads logged since the last frame reach the listeners (the log console) now.
    Log::deliverPending();
    for (FrameSystem* s : sSystems) s->beginFrame();

    World::runStarts();

    // Fixed steps consume scaled time; at most maximumDeltaTime of them per frame.
    sAccumulator += scaled;
    const double fixedDt = Time::sFixedDeltaTime;
    const int maxSteps = std::max(1, static_cast<int>(Time::sMaximumDeltaTime / fixedDt + 1e-6));
    int steps = 0;
    const double frameStart = Time::sTime;
    Time::sTime = frameStart + scaled;
    Time::sDeltaTime = static_cast<float>(scaled);
    while (sAccumulator + 1e-9 >= fixedDt && steps < maxSteps) {
        sAccumulator -= fixedDt;
        ++steps;
        Time::sFixedTime += fixedDt;
        Time::sInFixedStep = true;
        World::fixedUpdate();
        for (FrameSystem* s : sSystems) s->afterFixedStep();
        Time::sInFixedStep = false;
    }
    if (steps == maxSteps && sAccumulator >= fixedDt) sAccumulator = 0.0;  // drop the backlog
    sLastFixedSteps = steps;

    World::runStarts();
    World::update();
    Scheduler::tick();
    for (FrameSystem* s : sSystems) s->animate();
    World::lateUpdate();
    for (FrameSystem* s : sSystems) s->cull();
    for (FrameSystem* s : sSystems) s->render();
    SceneManager::processPendingLoad();
    World::endOfFrame();
    for (FrameSystem* s : sSystems) s->endFrame();
    Input::endFrame();
    // One transaction for everything this frame changed; nothing when it changed nothing.
    SaveStore::flush();
    sInFrame = false;
}

FrameLoop::Clock FrameLoop::clock() {
    Clock c;
    c.time = Time::sTime;
    c.unscaledTime = Time::sUnscaledTime;
    c.fixedTime = Time::sFixedTime;
    c.accumulator = sAccumulator;
    c.timeScale = Time::sTimeScale;
    c.fixedDeltaTime = Time::sFixedDeltaTime;
    c.maximumDeltaTime = Time::sMaximumDeltaTime;
    return c;
}

void FrameLoop::restoreClock(const Clock& c) {
    Time::sTime = c.time;
    Time::sUnscaledTime = c.unscaledTime;
    Time::sFixedTime = c.fixedTime;
    sAccumulator = c.accumulator;
    Time::setTimeScale(c.timeScale);
    Time::setFixedDeltaTime(c.fixedDeltaTime);
    Time::sMaximumDeltaTime = c.maximumDeltaTime;
}

void FrameLoop::reset() {
    sSystems.clear();
    sAccumulator = 0.0;
    sLastFixedSteps = 0;
    sInFrame = false;
    sTap = nullptr;
}

}  // namespace eng
