// Particle emitters: a component that throws out small camera-facing sprites which move, grow or
// shrink and change colour over their life (coin sparkles, hit bursts, dust puffs, exhaust).
// Each emitter owns a fixed buffer of maxParticles made once, when the component is made, and
// reuses it for ever after, through pooling (deactivate and reactivate) too. The particle system
// (particle_system.h) advances emitters in game time once a frame, headless runs included.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/component.h"
#include "platform/render/mesh_data.h"
#include "platform/render/render_frame.h"

namespace eng {

struct ParticleEmitterDef {
    float rate = 10.0f;     // particles per second while playing
    int burst = 0;          // particles thrown out at once by play()
    float duration = 1.0f;  // seconds of emission per play() when not looping
    bool looping = true;    // emit until stop()
    bool playOnEnable = true;

    float lifetime = 1.0f;        // seconds
    float lifetimeJitter = 0.0f;  // 0..1: each life is shortened by up to this fraction
    float speed = 1.0f;           // metres per second at birth
    float speedJitter = 0.0f;     // 0..1, as lifetimeJitter
    glm::vec3 direction{0.0f, 1.0f, 0.0f};  // emitter space; the axis of the emission cone
    float spread = 30.0f;   // degrees from the axis; 180 throws out every way
    float radius = 0.0f;    // metres: births are spread over a ball this size
    glm::vec3 gravity{0.0f};  // metres per second squared, world space
    float drag = 0.0f;        // 1/s: velocity shrinks by about this fraction each second

    float startSize = 0.2f;  // metres across, at birth and at death
    float endSize = 0.0f;
    float sizeJitter = 0.0f;  // 0..1, as lifetimeJitter
    glm::vec4 startColour{1.0f};
    glm::vec4 endColour{1.0f, 1.0f, 1.0f, 0.0f};
    float fadeIn = 0.0f;   // 0..1: part of the life over which alpha rises from 0 (a twinkle)
    float spin = 0.0f;     // degrees per second, random in [-spin, spin]

    // Size of the particle buffer, fixed when the component is made; at most 4096.
    int maxParticles = 32;
    // World-space particles stay where they were born when the emitter moves (trails);
    // local ones move with it.
    bool worldSpace = true;
    ParticleShape shape = ParticleShape::Soft;
    ParticleBlend blend = ParticleBlend::Alpha;
    bool bend = true;    // follow the world bend
    uint64_t seed = 0;   // 0: a seed of its own, the same on every run
};

class ParticleEmitter : public Component {
public:
    struct Particle {
        glm::vec3 position{0.0f};  // world, or emitter space when not worldSpace
        glm::vec3 velocity{0.0f};
        float age = 0.0f;
        float lifetime = 1.0f;
        float sizeScale = 1.0f;
        float rotation = 0.0f;  // radians
        float spin = 0.0f;      // radians per second
    };

    ParticleEmitter() : ParticleEmitter(ParticleEmitterDef{}) {}
    explicit ParticleEmitter(const ParticleEmitterDef& def);

    // Settings may be changed at any time, except maxParticles (fixed at construction).
    ParticleEmitterDef def;

    // Starts emitting (again) and throws out the burst now. With playOnEnable, enabling plays at
    // the end of that frame instead, once a pool has placed the object.
    void play();
    // Stops emitting; live particles finish their lives.
    void stop();
    // Throws out `count` particles now, playing or not; none past the buffer's size.
    void emit(int count);
    // Removes every live particle now; emission goes on if playing.
    void clear();
    // Playing, or particles still alive.
    bool isAlive() const { return isPlaying() || mCount > 0; }
    bool isPlaying() const { return mPlaying || mPlayPending; }
    std::size_t particleCount() const { return mCount; }
    std::size_t capacity() const { return mCapacity; }
    std::span<const Particle> particles() const { return {mParticles.get(), mCount}; }
    // World-space box around the live particles as of the last step, sizes included.
    const Bounds& bounds() const { return mBounds; }

    // Advances `dt` game seconds: ages and moves particles, drops the dead, emits by rate.
    void simulate(float dt);
    // Appends the live particles to `out` as sprites.
    void appendSprites(std::vector<ParticleSprite>& out) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    ENG_METHODS(ParticleEmitter, Component, ENG_METHOD(ParticleEmitter, play), ENG_METHOD(ParticleEmitter, stop),
                ENG_METHOD(ParticleEmitter, clear))

private:
    friend class ParticleSystem;
    float random01();
    void spawn(const glm::vec3& origin, const glm::quat& rotation, float age);
    void updateBounds();

    std::unique_ptr<Particle[]> mParticles;
    std::size_t mCapacity = 0;
    std::size_t mCount = 0;
    uint64_t mRandom = 0;
    float mEmitDebt = 0.0f;  // particles owed by rate, fractional
    float mPlayed = 0.0f;    // seconds since play()
    glm::vec3 mLastOrigin{0.0f};
    bool mHasLastOrigin = false;
    bool mPlaying = false;
    bool mPlayPending = false;  // playOnEnable, waiting for the frame's step
    Bounds mBounds{};
    int mIndex = -1;  // in the particle system's list
};

}  // namespace eng
