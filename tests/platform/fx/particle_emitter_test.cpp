/*
 * Runs particle emitters in a test engine and checks how many particles live, how they move and
 * look, and which of them reach the render frame. The fixture sets up a camera and frame building;
 * a test alters a quiet def, makes an emitter from it and drives time in fixed steps. Counts,
 * positions and velocities are read from the emitter itself and are valid right after play(),
 * while sprites come from the frame built by the latest step. Because the step is a power of two,
 * the expected counts can be exact.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/fx/particle_emitter.h"
#include "platform/fx/particle_system.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "support/alloc_count.h"
#include "support/engine_fixture.h"

using eng::GameObject;
using eng::ParticleEmitter;
using eng::ParticleEmitterDef;

namespace {

// 1/64 s: rates and lifetimes below add up without rounding.
constexpr double kDt = 1.0 / 64.0;

class Particles : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The camera 10 m behind the origin, looking along +z.
        GameObject* cam = GameObject::create("Main Camera");
        cam->setTag("MainCamera");
        cam->transform()->setPosition({0, 0, -10});
        cam->addComponent<eng::Camera>();
        // sprites() reads the render system's frame, so the tests that compare sprites depend on
        // this switch.
        eng::RenderSystem::instance().buildFrames = true;
    }
    // Places the object before adding the component, so an emitter that plays on enable already
    // starts at the right spot. Tests end an emitter by destroying its game object, not through
    // this pointer.
    static ParticleEmitter* emitter(const ParticleEmitterDef& def, glm::vec3 at = glm::vec3(0.0f)) {
        GameObject* o = GameObject::create("Emitter");
        o->transform()->setPosition(at);
        return o->addComponent<ParticleEmitter>(def);
    }
    // A def that only does what a test sets: no emission, no motion, long lives.
    static ParticleEmitterDef still() {
        // 256 slots lie well above the 32 particles the counting tests reach, so a count is capped
        // only where a test lowers the limit itself.
        return ParticleEmitterDef{.rate = 0.0f, .playOnEnable = false, .lifetime = 100.0f, .speed = 0.0f,
                                  .maxParticles = 256};
    }
    // Rounds to the nearest whole step, so the time that passes can differ a little from s: 0.4 s
    // is 25.6 steps, becomes 26 and lasts 0.40625 s, while 0.8 s becomes 51 steps, or 0.796875 s.
    void seconds(double s) { step(static_cast<int>(s / kDt + 0.5), kDt); }
    static const std::vector<eng::ParticleSprite>& sprites() { return eng::RenderSystem::instance().frame().particles; }
};

// Each expected count is burst + rate * seconds, for instance 5 + 8 * 1.0 = 13. The 2.5/s row
// yields only about 0.04 of a particle per step, so it reaches 5 only if the fraction is carried
// from step to step.
TEST_F(Particles, EmitByRateWhilePlayingAndTheBurstAtOnce) {
    const struct {
        float rate;
        int burst;
        double seconds;
        std::size_t expected;
    } cases[] = {
        {16, 0, 1.0, 16},
        {64, 0, 0.5, 32},
        {8, 5, 1.0, 13},
        {0, 7, 2.0, 7},
        {2.5f, 0, 2.0, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << "/s, burst " << c.burst);
        ParticleEmitterDef def = still();
        def.rate = c.rate;
        def.burst = c.burst;
        ParticleEmitter* e = emitter(def);
        e->play();
        EXPECT_EQ(e->particleCount(), static_cast<std::size_t>(c.burst)) << "the burst comes out at play()";
        seconds(c.seconds);
        EXPECT_EQ(e->particleCount(), c.expected);
        GameObject::destroy(e->gameObject());
        step();
    }
}

// With playOnEnable the burst has to wait for the step after activation. If it came out inside
// setActive(true), the four particles would sit at the origin instead of at x = 5.
TEST_F(Particles, PlayOnEnableBurstsWhereThePoolPutTheObject) {
    ParticleEmitterDef def = still();
    def.playOnEnable = true;
    def.burst = 4;
    ParticleEmitter* e = emitter(def);
    e->gameObject()->setActive(false);
    step();
    // A pool activates first and places after.
    e->gameObject()->setActive(true);
    e->transform()->setPosition({5, 0, 0});
    // Already alive before the first step, so code that polls isAlive() doesn't take a freshly
    // enabled emitter for a finished one.
    EXPECT_TRUE(e->isAlive());
    step(1, kDt);
    ASSERT_EQ(e->particleCount(), 4u);
    for (const auto& p : e->particles()) EXPECT_EQ(p.position, glm::vec3(5, 0, 0));
}

// Both emitters burst 10 particles that live 0.5 s. After 26 steps (0.40625 s) all still live, but
// the one-shot emitter has passed its 0.25 s of emission. isAlive() means playing or still holding
// particles, which is why the two emitters differ at the end. The first must go on looping
// although def.looping is cleared after it was made.
TEST_F(Particles, ParticlesLiveTheirLifetimeInGameTime) {
    ParticleEmitterDef def = still();
    def.lifetime = 0.5f;
    def.burst = 10;
    ParticleEmitter* looping = emitter(def);
    def.looping = false;
    def.duration = 0.25f;
    ParticleEmitter* once = emitter(def);
    looping->play();
    once->play();
    seconds(0.4);
    EXPECT_EQ(looping->particleCount(), 10u);
    EXPECT_FALSE(once->isPlaying()) << "its 0.25 s of emission are over";
    EXPECT_TRUE(once->isAlive());

    eng::Time::setTimeScale(0.0f);
    seconds(1.0);
    EXPECT_EQ(looping->particleCount(), 10u) << "a stopped clock keeps them";
    eng::Time::setTimeScale(1.0f);

    // 13 more steps bring the particles' age to 0.609375 s, past their 0.5 s; the second spent at
    // time scale 0 doesn't count.
    seconds(0.2);
    EXPECT_EQ(looping->particleCount(), 0u);
    EXPECT_TRUE(looping->isAlive()) << "still playing";
    EXPECT_FALSE(once->isAlive());
}

// Values are linear in the fraction of life: at 0.25 the size is 1 + (0.2 - 1) * 0.25 = 0.8. The
// fade-in scales alpha alone: at 0.25 of a 0.5 fade the factor is 0.5, so 0.75 becomes 0.375 while
// red and blue stay as blended.
TEST_F(Particles, ColourAndSizeBlendFromStartToEndOverTheLife) {
    const struct {
        double life;
        float fadeIn;
        float size;
        glm::vec4 colour;
    } cases[] = {
        {0.25, 0.0f, 0.8f, {0.75f, 0.0f, 0.25f, 0.75f}},
        {0.5, 0.0f, 0.6f, {0.5f, 0.0f, 0.5f, 0.5f}},
        {0.75, 0.0f, 0.4f, {0.25f, 0.0f, 0.75f, 0.25f}},
        {0.25, 0.5f, 0.8f, {0.75f, 0.0f, 0.25f, 0.375f}},  // halfway through the fade-in
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "life " << c.life << ", fade-in " << c.fadeIn);
        ParticleEmitterDef def = still();
        def.lifetime = 1.0f;
        def.burst = 1;
        def.startSize = 1.0f;
        def.endSize = 0.2f;
        def.startColour = {1, 0, 0, 1};
        def.endColour = {0, 0, 1, 0};
        def.fadeIn = c.fadeIn;
        ParticleEmitter* e = emitter(def, {1, 2, 3});
        e->play();
        seconds(c.life);
        ASSERT_EQ(sprites().size(), 1u);
        const eng::ParticleSprite& s = sprites()[0];
        EXPECT_NEAR(s.size, c.size, 1e-4f);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(s.colour[i], c.colour[i], 1e-4f) << "channel " << i;
        EXPECT_EQ(s.position, glm::vec3(1, 2, 3));
        // The next case expects exactly one sprite in the frame, so this emitter has to be gone
        // before it starts.
        GameObject::destroy(e->gameObject());
        step();
    }
}

// Rate alone would give 1000 * 0.5 = 500 particles. A limit of 0 is raised to 1, so an emitter has
// at least one slot.
TEST_F(Particles, TheBufferSizeCapsEveryWayOfEmitting) {
    ParticleEmitterDef def = still();
    def.rate = 1000.0f;
    def.maxParticles = 16;
    ParticleEmitter* e = emitter(def);
    EXPECT_EQ(e->capacity(), 16u);
    e->play();
    seconds(0.5);
    EXPECT_EQ(e->particleCount(), 16u);
    // Emptying the buffer first makes the cap on emit() show by itself: there is room for 16 of
    // the 100 asked for.
    e->clear();
    e->emit(100);
    EXPECT_EQ(e->particleCount(), 16u);
    def.maxParticles = 0;
    EXPECT_EQ(emitter(def)->capacity(), 1u);
}

TEST_F(Particles, StopLetsParticlesDieOutWhileClearRemovesThemNow) {
    ParticleEmitterDef def = still();
    def.rate = 32.0f;
    def.lifetime = 1.0f;
    ParticleEmitter* stopped = emitter(def);
    ParticleEmitter* cleared = emitter(def);
    stopped->play();
    cleared->play();
    seconds(0.5);
    ASSERT_EQ(stopped->particleCount(), 16u);

    stopped->stop();
    cleared->clear();
    EXPECT_EQ(cleared->particleCount(), 0u);
    EXPECT_TRUE(cleared->isPlaying());
    seconds(0.25);
    EXPECT_EQ(stopped->particleCount(), 16u) << "none born, none dead yet";
    EXPECT_TRUE(stopped->isAlive());
    EXPECT_EQ(cleared->particleCount(), 8u) << "emission went on";
    // The last particles were born by 0.5 s and die by 1.5 s; these 51 steps bring the clock to
    // 1.546875 s.
    seconds(0.8);
    EXPECT_EQ(stopped->particleCount(), 0u);
    EXPECT_FALSE(stopped->isAlive());
}

// Disabling drops the particles at once, without a step, and enabling plays the burst again. The
// 50 rounds must neither allocate nor register the emitter twice.
TEST_F(Particles, AReenabledEmitterReusesItsBufferAndStartsAfresh) {
    ParticleEmitterDef def = still();
    def.playOnEnable = true;
    def.burst = 8;
    ParticleEmitter* e = emitter(def);
    step(1, kDt);
    ASSERT_EQ(e->particleCount(), 8u);
    // Comparing this address at the end catches a buffer that was replaced, also in builds where
    // allocations aren't counted.
    const ParticleEmitter::Particle* storage = e->particles().data();
    const std::size_t registered = eng::ParticleSystem::instance().emitterCount();

    // The first round also wakes lazily made engine parts; count from the second on.
    long long before = 0;
    for (int i = 0; i < 50; ++i) {
        if (i == 1) before = testsupport::allocationCount();
        e->gameObject()->setActive(false);
        EXPECT_EQ(e->particleCount(), 0u);
        EXPECT_FALSE(e->isAlive());
        step(1, kDt);
        e->gameObject()->setActive(true);
        step(1, kDt);
        EXPECT_EQ(e->particleCount(), 8u) << "the burst again, not 16";
    }
    if (testsupport::countsAllocations()) {
        EXPECT_EQ(testsupport::allocationCount() - before, 0);
    }
    EXPECT_EQ(e->particles().data(), storage);
    EXPECT_EQ(eng::ParticleSystem::instance().emitterCount(), registered);
}

TEST_F(Particles, TheSameSeedGivesTheSameParticles) {
    // Positions after a second of a spraying emitter, in a fresh engine each time.
    const auto run = [&](uint64_t seed) {
        // Automatic seeds must start over with the engine; otherwise the two run(0) calls would
        // not match. play() is never called here, so emission relies on the def's default for
        // playOnEnable.
        eng::Engine::reset();
        eng::Engine::addStandardSystems();
        ParticleEmitterDef def{.rate = 30, .lifetime = 2, .lifetimeJitter = 0.5f, .speed = 2, .speedJitter = 0.5f,
                               .spread = 60, .radius = 0.3f, .gravity = {0, -3, 0}, .spin = 90, .maxParticles = 64,
                               .seed = seed};
        ParticleEmitter* e = emitter(def);
        emitter(def);  // a second emitter, so the automatic seeds differ between the two
        seconds(1.0);
        std::vector<glm::vec3> out;
        for (const auto& p : e->particles()) out.push_back(p.position);
        return out;
    };
    const std::vector<glm::vec3> a = run(42);
    // 30/s for 1 s, with no particle dead yet and room for 64. The exact size also keeps the
    // comparisons below from passing on empty lists.
    ASSERT_EQ(a.size(), 30u);
    EXPECT_EQ(run(42), a);
    EXPECT_NE(run(43), a);
    EXPECT_EQ(run(0), run(0)) << "automatic seeds repeat run to run";

    // Two emitters with automatic seeds in one run scatter differently.
    eng::Engine::reset();
    eng::Engine::addStandardSystems();
    // Everything but the seed is equal for the two emitters, so a difference in velocity can only
    // come from the automatic seeds.
    ParticleEmitterDef def{.rate = 0, .burst = 5, .playOnEnable = false, .spread = 180};
    ParticleEmitter* first = emitter(def);
    ParticleEmitter* second = emitter(def);
    step();
    first->play();
    second->play();
    EXPECT_NE(first->particles()[0].velocity, second->particles()[0].velocity);
}

// The emitter moves from x = 1 to x = 4 after the particle is born. The bounds must follow the
// same rule as the sprite, since bounds left at the old place would put a local emitter's
// particles outside their own box.
TEST_F(Particles, WorldSpaceParticlesStayBehindAndLocalOnesFollow) {
    for (const bool worldSpace : {true, false}) {
        SCOPED_TRACE(worldSpace ? "world space" : "local space");
        ParticleEmitterDef def = still();
        def.burst = 1;
        def.worldSpace = worldSpace;
        ParticleEmitter* e = emitter(def, {1, 0, 0});
        e->play();
        step(1, kDt);
        e->transform()->setPosition({4, 0, 0});
        step(1, kDt);
        ASSERT_EQ(sprites().size(), 1u);
        EXPECT_FLOAT_EQ(sprites()[0].position.x, worldSpace ? 1.0f : 4.0f);
        EXPECT_NEAR(e->bounds().center().x, worldSpace ? 1.0f : 4.0f, 1e-5f);
        GameObject::destroy(e->gameObject());
        step();
    }
}

// After 0.5 s the expected values are x = 2 * 0.5 = 1, falling speed 10 * 0.5 = 5 and y = -10 *
// 0.5 * 0.5 / 2 = -1.25. With 32 steps, simple integration ends about 0.04 off that height, hence
// the 0.05 tolerance.
TEST_F(Particles, MotionFollowsSpeedGravityAndDrag) {
    ParticleEmitterDef def = still();
    def.burst = 1;
    def.speed = 2.0f;
    def.spread = 0.0f;
    def.direction = {0, 0, 1};
    def.gravity = {0, -10, 0};
    ParticleEmitter* e = emitter(def);
    e->transform()->setEulerAngles({0, 90, 0});  // turned to face +x: the emission axis turns too
    e->play();
    seconds(0.5);
    const auto& p = e->particles()[0];
    EXPECT_NEAR(p.velocity.x, 2.0f, 1e-4f);
    EXPECT_NEAR(p.velocity.y, -5.0f, 1e-4f);
    EXPECT_NEAR(p.position.x, 1.0f, 1e-4f);
    EXPECT_NEAR(p.position.y, -1.25f, 0.05f);  // stepped, so a little off the exact parabola

    def.gravity = glm::vec3(0.0f);
    def.drag = 2.0f;
    ParticleEmitter* slowed = emitter(def);
    slowed->play();
    seconds(1.0);
    // Exponential decay at 2 per second leaves e^-2, about 0.135, of the speed after 1 s; the
    // limit of 0.2 leaves room for stepping.
    EXPECT_LT(glm::length(slowed->particles()[0].velocity), 2.0f * 0.2f);
}

// Near is created before far, so creation order would fail the check. The camera is at z = -10,
// which puts z = -20 behind it. The empty emitter is in view but has no burst, so it mustn't count
// as drawn.
TEST_F(Particles, OnlyEmittersInViewWithLiveParticlesReachTheFrameFarthestFirst) {
    ParticleEmitterDef def = still();
    def.burst = 3;
    ParticleEmitter* near = emitter(def, {0, 0, 0});
    ParticleEmitter* far = emitter(def, {0, 0, 30});
    ParticleEmitter* behind = emitter(def, {0, 0, -20});
    ParticleEmitter* empty = emitter(still(), {0, 0, 5});
    for (ParticleEmitter* e : {near, far, behind, empty}) e->play();
    step(1, kDt);
    EXPECT_EQ(eng::ParticleSystem::instance().drawnEmitters(), 2u);
    ASSERT_EQ(sprites().size(), 6u);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(sprites()[i].position.z, 30.0f) << "the far emitter first";
    for (int i = 3; i < 6; ++i) EXPECT_FLOAT_EQ(sprites()[i].position.z, 0.0f);
}

TEST_F(Particles, SteadyFramesAllocateNothing) {
    if (!testsupport::countsAllocations()) GTEST_SKIP() << "no allocation counter under the sanitizer";
    for (int i = 0; i < 100; ++i) {
        ParticleEmitterDef def{.rate = 40, .lifetime = 0.5f, .lifetimeJitter = 0.5f, .speed = 1.5f, .spread = 90,
                               .gravity = {0, -2, 0}, .spin = 45, .maxParticles = 20,
                               .shape = i % 2 ? eng::ParticleShape::Sparkle : eng::ParticleShape::Soft};
        emitter(def, {static_cast<float>(i % 10) - 5.0f, 0, static_cast<float>(i / 10) * 2.0f});
    }
    // A warm-up of 2 s, four times the base lifetime, lets buffers reach their working size before
    // the count starts.
    seconds(2.0);
    ASSERT_GT(sprites().size(), 1000u);
    const long long before = testsupport::allocationCount();
    seconds(2.0);
    EXPECT_EQ(testsupport::allocationCount() - before, 0);
}

}  // namespace
