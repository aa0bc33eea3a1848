/*
 * Simulates one emitter's particles in an array whose first mCount slots are the live ones, in no
 * lasting order. A step moves the existing particles, carries out a pending play, spawns what the
 * rate owes and refits the bounds; appendSprites then turns the survivors into sprites for
 * drawing. OnEnable and OnDisable join and leave the particle system's list, and Awake seeds the
 * random stream that spawn draws from.
 */
#include "platform/fx/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/fx/particle_system.h"

namespace eng {
namespace {

constexpr int kMaxParticles = 4096;
constexpr float kTwoPi = 6.28318530718f;

// Two unit vectors at right angles to `axis` and to each other.
void basisAround(const glm::vec3& axis, glm::vec3& t, glm::vec3& b) {
    // A helper nearly parallel to the axis would give a cross product too short to normalise, so
    // within about 8 degrees of vertical the x axis is used. `axis` must have unit length, or b
    // will not.
    const glm::vec3 helper = std::fabs(axis.y) < 0.99f ? glm::vec3(0.0f, 1.0f, 0.0f) : glm::vec3(1.0f, 0.0f, 0.0f);
    t = glm::normalize(glm::cross(helper, axis));
    b = glm::cross(axis, t);
}

// Only ever reduces: value 2 with jitter 0.5 gives results from 2 down to just above 1, and u =
// 0.5 gives 1.5.
float jittered(float value, float jitter, float u) { return value * (1.0f - std::clamp(jitter, 0.0f, 1.0f) * u); }

}  // namespace

// A maxParticles of 0 or less still gives one slot, and 10000 gives 4096. def keeps the number
// asked for, so code must go by mCapacity.
ParticleEmitter::ParticleEmitter(const ParticleEmitterDef& d)
    : def(d), mCapacity(static_cast<std::size_t>(std::clamp(d.maxParticles, 1, kMaxParticles))) {
    mParticles = std::make_unique<Particle[]>(mCapacity);
}

// Seeded here and not in OnEnable, so a pooled emitter carries on its stream when it is enabled
// again.
void ParticleEmitter::Awake() { mRandom = def.seed != 0 ? def.seed : ParticleSystem::instance().nextSeed(); }

void ParticleEmitter::OnEnable() {
    mCount = 0;
    mPlaying = false;
    mHasLastOrigin = false;
    ParticleSystem::instance().add(this);
    // Deferred to this frame's step: a pool activates its objects before placing them.
    mPlayPending = def.playOnEnable;
}

void ParticleEmitter::OnDisable() {
    ParticleSystem::instance().remove(this);
    mPlaying = false;
    mPlayPending = false;
    mCount = 0;
}

// After OnDisable this does nothing, as remove ignores an emitter that is not listed.
void ParticleEmitter::OnDestroy() { ParticleSystem::instance().remove(this); }

float ParticleEmitter::random01() {
    // splitmix64: one word of state, good enough for looks and the same everywhere.
    uint64_t z = (mRandom += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    z ^= z >> 31;
    // The top 24 bits are kept because a float holds 24 bits exactly; with more, the largest
    // values could round up to 1.
    return static_cast<float>(z >> 40) / 16777216.0f;  // [0, 1)
}

// Restarts the clock and the rate's debt but keeps particles from an earlier play alive.
void ParticleEmitter::play() {
    mPlaying = true;
    mPlayPending = false;
    mPlayed = 0.0f;
    mEmitDebt = 0.0f;
    emit(def.burst);
}

void ParticleEmitter::stop() {
    mPlaying = false;
    mPlayPending = false;
}

void ParticleEmitter::clear() { mCount = 0; }

void ParticleEmitter::emit(int count) {
    if (count <= 0 || mCount >= mCapacity) return;
    const Transform* t = transform();
    const glm::vec3 origin = t ? t->position() : glm::vec3(0.0f);
    const glm::quat rotation = t ? t->rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    for (int i = 0; i < count && mCount < mCapacity; ++i) spawn(origin, rotation, 0.0f);
    updateBounds();
}

// The caller must make sure there is room, as nothing is checked here. Slots are reused, so every
// field of the particle has to be written. `age` is the time it has already lived. The number of
// random draws depends on whether radius and spin are set, so changing those shifts the stream for
// later particles.
void ParticleEmitter::spawn(const glm::vec3& origin, const glm::quat& rotation, float age) {
    Particle& p = mParticles[mCount++];
    // A direction inside the cone, uniform over its cap.
    const float len = glm::length(def.direction);
    const glm::vec3 axis = len > 1e-6f ? def.direction / len : glm::vec3(0.0f, 1.0f, 0.0f);
    glm::vec3 t, b;
    basisAround(axis, t, b);
    const float cosMax = std::cos(glm::radians(std::clamp(def.spread, 0.0f, 180.0f)));
    // An even draw of the cosine covers the cap evenly, where an even draw of the angle would
    // crowd the axis. A spread of 60 gives cosines from 1 down to 0.5; 180 goes down to -1, the
    // whole sphere.
    const float cosTheta = 1.0f - random01() * (1.0f - cosMax);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = kTwoPi * random01();
    const glm::vec3 dir = t * (sinTheta * std::cos(phi)) + b * (sinTheta * std::sin(phi)) + axis * cosTheta;
    glm::vec3 offset(0.0f);
    if (def.radius > 0.0f) {
        const float z = 2.0f * random01() - 1.0f;
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        const float a = kTwoPi * random01();
        // The cube root fills the ball evenly, since volume grows with the cube of the radius: a
        // draw of 0.125 lands at half the radius, which encloses an eighth of the volume.
        offset = glm::vec3(r * std::cos(a), z, r * std::sin(a)) * (def.radius * std::cbrt(random01()));
    }
    const float speed = jittered(def.speed, def.speedJitter, random01());
    if (def.worldSpace) {
        p.position = origin + rotation * offset;
        p.velocity = rotation * dir * speed;
    } else {
        p.position = offset;
        p.velocity = dir * speed;
    }
    // The floor keeps the division by lifetime in appendSprites away from zero.
    p.lifetime = std::max(1e-3f, jittered(def.lifetime, def.lifetimeJitter, random01()));
    p.sizeScale = jittered(1.0f, def.sizeJitter, random01());
    p.spin = glm::radians(def.spin) * (2.0f * random01() - 1.0f);
    p.rotation = def.spin != 0.0f ? kTwoPi * random01() : 0.0f;
    p.age = age;
    // The head start is a straight line at birth speed, with no gravity or drag.
    p.position += p.velocity * age;
}

void ParticleEmitter::simulate(float dt) {
    if (!mPlaying && !mPlayPending && mCount == 0) return;
    const Transform* tr = transform();
    const glm::vec3 origin = tr->position();
    const glm::quat rotation = tr->rotation();

    // Local particles move in emitter space, so world gravity is turned into that space first.
    const glm::vec3 gravity = def.worldSpace ? def.gravity : glm::inverse(rotation) * def.gravity;
    // Dividing keeps the factor above zero however large the drag or the step, so drag cannot
    // reverse a velocity. Drag 2 over 0.5 seconds gives 0.5.
    const float keep = def.drag > 0.0f ? 1.0f / (1.0f + def.drag * dt) : 1.0f;
    for (std::size_t i = 0; i < mCount;) {
        Particle& p = mParticles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            p = mParticles[--mCount];  // not yet stepped; this slot runs again
            continue;
        }
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        ++i;
    }

    // Comes after the move loop, so burst particles are not aged by the frame they are born in. It
    // also fires when dt is 0, unlike emission by rate.
    if (mPlayPending) play();
    if (mPlaying && dt > 0.0f) {
        float emitting = dt;
        // Only the part of the step inside the duration emits: with duration 1, 0.9 played and a
        // step of 0.25, that is 0.1.
        if (!def.looping) emitting = std::clamp(def.duration - mPlayed, 0.0f, dt);
        mPlayed += dt;
        mEmitDebt += std::max(0.0f, def.rate) * emitting;
        // The whole part is born now and the fraction carries over: rate 10 over 0.25 seconds owes
        // 2.5, so 2 are born and 0.5 stays. Births that find the buffer full are dropped, not
        // owed.
        const int n = static_cast<int>(mEmitDebt);
        mEmitDebt -= static_cast<float>(n);
        // Births spread over the frame along the emitter's path, so a fast emitter leaves a trail
        // rather than clumps.
        const glm::vec3 from = def.worldSpace && mHasLastOrigin ? mLastOrigin : origin;
        for (int k = 0; k < n && mCount < mCapacity; ++k) {
            const float f = static_cast<float>(k + 1) / static_cast<float>(n);
            // With n = 2 the first is born halfway along the path, aged half the emitting time,
            // and the second at the present origin with age 0.
            spawn(glm::mix(from, origin, f), rotation, (1.0f - f) * emitting);
        }
        if (!def.looping && mPlayed >= def.duration) mPlaying = false;
    }
    mLastOrigin = origin;
    mHasLastOrigin = true;
    updateBounds();
}

void ParticleEmitter::updateBounds() {
    const Transform* tr = transform();
    // With nothing alive the box shrinks to a point at the emitter.
    if (mCount == 0) {
        const glm::vec3 at = tr ? tr->position() : glm::vec3(0.0f);
        mBounds = Bounds{at, at};
        return;
    }
    glm::vec3 lo = mParticles[0].position, hi = lo;
    for (std::size_t i = 1; i < mCount; ++i) {
        lo = glm::min(lo, mParticles[i].position);
        hi = glm::max(hi, mParticles[i].position);
    }
    if (!def.worldSpace && tr) {
        // The box of the transformed corners.
        const glm::mat4& m = tr->localToWorldMatrix();
        const glm::vec3 c = glm::vec3(m * glm::vec4((lo + hi) * 0.5f, 1.0f));
        const glm::vec3 e = (hi - lo) * 0.5f;
        glm::vec3 ext(0.0f);
        // glm matrices are indexed column first. Each world half extent sums the absolute
        // contributions of the local ones, so a quarter turn about z swaps the x and y extents.
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) ext[row] += std::fabs(m[col][row]) * e[col];
        lo = c - ext;
        hi = c + ext;
    }
    // sizeScale never exceeds 1, so the larger of the two sizes bounds every particle's size.
    const float pad = 0.5f * std::max(def.startSize, def.endSize);
    mBounds = Bounds{lo - glm::vec3(pad), hi + glm::vec3(pad)};
}

void ParticleEmitter::appendSprites(std::vector<ParticleSprite>& out) const {
    const glm::mat4* m = def.worldSpace ? nullptr : &transform()->localToWorldMatrix();
    for (std::size_t i = 0; i < mCount; ++i) {
        const Particle& p = mParticles[i];
        // A birth given a head start in a long step may already be past its lifetime, hence the
        // clamp.
        const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        ParticleSprite s;
        s.size = glm::mix(def.startSize, def.endSize, life) * p.sizeScale;
        s.colour = glm::mix(def.startColour, def.endColour, life);
        // With fadeIn 0.2, a particle at 0.1 of its life shows half its alpha.
        if (def.fadeIn > 0.0f && life < def.fadeIn) s.colour.a *= life / def.fadeIn;
        if (s.size <= 0.0f || s.colour.a <= 0.0f) continue;
        s.position = m ? glm::vec3(*m * glm::vec4(p.position, 1.0f)) : p.position;
        s.rotation = p.rotation;
        s.shape = def.shape;
        s.blend = def.blend;
        s.bend = def.bend;
        out.push_back(s);
    }
}

}  // namespace eng
