/*
 * Holds the list of enabled emitters, steps them all in cull and, when a frame is built, appends
 * the sprites of those in the main camera's view. Each listed emitter stores its own slot in
 * mIndex, with -1 for unlisted, and add, remove and reset have to keep the two in agreement.
 */
#include "platform/fx/particle_system.h"

#include <algorithm>

#include "platform/app/engine.h"
#include "platform/app/frame_loop.h"
#include "platform/core/game_object.h"
#include "platform/core/static_reset.h"
#include "platform/core/time.h"
#include "platform/fx/particle_emitter.h"
#include "platform/render/camera.h"
#include "platform/render/frustum.h"

namespace eng {

ENG_RESET_STATICS(&ParticleSystem::reset);

namespace {
constexpr uint64_t kDefaultSeed = 0x5eed5eed5eedULL;
ParticleSystem* gInstance = nullptr;
}  // namespace

ParticleSystem& ParticleSystem::instance() {
    if (!gInstance) {
        // Made on first use and kept: reset empties it instead of deleting it, so the pointers
        // handed out by install stay valid.
        gInstance = new ParticleSystem();
        gInstance->setSeed(kDefaultSeed);
    }
    return *gInstance;
}

void ParticleSystem::install() {
    ParticleSystem& s = instance();
    FrameLoop::addSystem(&s);
    RenderSystem::instance().addContributor(&s);
}

void ParticleSystem::reset() {
    if (!gInstance) return;
    // Unlisting each emitter makes a later remove from its OnDisable return early instead of
    // indexing the emptied list.
    for (ParticleEmitter* e : gInstance->mEmitters) e->mIndex = -1;
    gInstance->mEmitters.clear();
    gInstance->mDrawOrder.clear();
    gInstance->mDrawn = 0;
    gInstance->setSeed(kDefaultSeed);
}

void ParticleSystem::setSeed(uint64_t seed) {
    mSeed = seed;
    mSeedCount = 0;
}

// The same seed and the same order of calls give the same sequence. The result is never 0.
uint64_t ParticleSystem::nextSeed() {
    // Spread consecutive counts apart so neighbouring emitters do not start on similar streams.
    uint64_t z = mSeed + 0x9e3779b97f4a7c15ULL * ++mSeedCount;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    z ^= z >> 31;
    return z != 0 ? z : 1;
}

void ParticleSystem::add(ParticleEmitter* e) {
    if (e->mIndex >= 0) return;
    e->mIndex = static_cast<int>(mEmitters.size());
    mEmitters.push_back(e);
}

// Constant time: the last emitter moves into the gap, so list order is not kept.
void ParticleSystem::remove(ParticleEmitter* e) {
    if (e->mIndex < 0) return;
    const int i = e->mIndex;
    ParticleEmitter* last = mEmitters.back();
    mEmitters[static_cast<std::size_t>(i)] = last;
    last->mIndex = i;
    mEmitters.pop_back();
    // Has to come last: when e is itself the last entry, the line that moves `last` has just
    // written to e.
    e->mIndex = -1;
}

void ParticleSystem::cull() { simulate(Time::deltaTime()); }

void ParticleSystem::simulate(float dt) {
    for (ParticleEmitter* e : mEmitters) e->simulate(dt);
}

void ParticleSystem::contribute(RenderFrame& frame) {
    mDrawn = 0;
    const Camera* cam = Camera::main();
    if (!cam) return;
    const Frustum frustum = Frustum::fromMatrix(cam->projectionMatrix() * cam->viewMatrix());
    const glm::vec3 eye = cam->transform()->position();
    mDrawOrder.clear();
    for (const ParticleEmitter* e : mEmitters) {
        if (e->mCount == 0 || !frustum.intersects(e->mBounds)) continue;
        const glm::vec3 d = e->mBounds.center() - eye;
        // Squared distance sorts the same as distance and saves the root. The order is between
        // emitters only; particles inside one are not sorted.
        mDrawOrder.emplace_back(glm::dot(d, d), e);
    }
    std::sort(mDrawOrder.begin(), mDrawOrder.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [distance, e] : mDrawOrder) e->appendSprites(frame.particles);
    mDrawn = mDrawOrder.size();
}

}  // namespace eng
