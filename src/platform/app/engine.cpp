/*
 * Resets the engine's process-wide state, registers its frame systems and drives frames from a
 * backend. startSteps() has to come before the first step(), because it takes the clock reading
 * that the first frame is measured from; run() does both itself.
 */
#include "platform/app/engine.h"

#include <vector>

#include "platform/anim/animator.h"
#include "platform/app/app_backend.h"
#include "platform/app/frame_loop.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene_manager.h"
#include "platform/core/scheduler.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/fx/particle_system.h"
#include "platform/audio/mixer.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_system.h"
#include "platform/pool/templates.h"
#include "platform/core/static_reset.h"
#include "platform/storage/save_store.h"

namespace eng {

void Engine::reset() {
    World::reset();
    Scheduler::reset();
    FrameLoop::reset();
    SceneManager::reset();
    Templates::reset();
    Time::reset();
    Random::reset();
    SaveStore::reset();
    Input::reset();
    Mixer::reset();
    Log::rearmOnceSites();
    sQuit = false;
    StaticResets::runAll();
}

// Engine::reset() empties the frame loop's system list, so call this again after it.
void Engine::addStandardSystems() {
    FrameLoop::addSystem(&PhysicsSystem::instance());
    FrameLoop::addSystem(&AnimationSystem::instance());
    FrameLoop::addSystem(&RenderSystem::instance());
    ParticleSystem::install();
    UiSystem::install();
}

int Engine::run(AppBackend& backend, int maxFrames) {
    startSteps(backend);
    int frames = 0;
    while ((maxFrames <= 0 || frames < maxFrames) && step(backend)) ++frames;
    return frames;
}

void Engine::startSteps(AppBackend& backend) {
    sQuit = false;
    sLastFrameAt = backend.now();
}

bool Engine::step(AppBackend& backend) {
    // A quit() made during a frame lets that frame finish; the next step then ends before pumping
    // events.
    if (sQuit || !backend.pumpEvents()) return false;
    // Moves the baseline past the hidden time: last frame at 10, 5 s hidden, now 15.02 gives a
    // frame of 0.02 s.
    sLastFrameAt += backend.waitWhileHidden();
    const double t = backend.now();
    const double fixed = backend.frameSeconds();
    FrameLoop::frame(fixed > 0.0 ? fixed : t - sLastFrameAt);
    sLastFrameAt = t;
    return true;
}

}  // namespace eng
