// Runs every enabled particle emitter once a frame, after LateUpdate (the frame's cull phase),
// in game time, so particles freeze with the time scale and step the same in headless runs.
// When the renderer builds a frame it appends the live particles of the emitters the main
// camera can see, back to front by emitter. Emitters with nothing alive cost one test a frame.
#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/app/frame_system.h"
#include "platform/render/render_system.h"

namespace eng {

class ParticleEmitter;

class ParticleSystem : public FrameSystem, public FrameContributor {
public:
    static ParticleSystem& instance();
    // Joins the frame loop and the renderer's contributors (Engine::addStandardSystems does it).
    static void install();
    // Forgets the emitters and restarts the seed sequence (Engine::reset).
    static void reset();

    void cull() override;
    void contribute(RenderFrame& frame) override;

    // Steps every enabled emitter by `dt` game seconds.
    void simulate(float dt);
    // Seeds for emitters without one of their own: a fixed sequence from `seed`, in wake order.
    void setSeed(uint64_t seed);
    uint64_t nextSeed();

    std::size_t emitterCount() const { return mEmitters.size(); }
    // Emitters that put particles into the last built frame.
    std::size_t drawnEmitters() const { return mDrawn; }

    // Internal: emitters register while enabled.
    void add(ParticleEmitter* e);
    void remove(ParticleEmitter* e);

private:
    std::vector<ParticleEmitter*> mEmitters;
    std::vector<std::pair<float, const ParticleEmitter*>> mDrawOrder;
    std::size_t mDrawn = 0;
    uint64_t mSeed = 0;
    uint64_t mSeedCount = 0;
};

}  // namespace eng
