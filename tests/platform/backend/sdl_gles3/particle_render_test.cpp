// The particle pass on the offscreen driver: round and twinkle sprites where the emitter is,
// hidden by the world's geometry but not by each other, bent, fogged and blended as the world.
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/app/engine.h"
#include "platform/app/frame_loop.h"
#include "platform/core/game_object.h"
#include "platform/fx/particle_emitter.h"
#include "platform/render/camera.h"
#include "platform/render/primitives.h"
#include "platform/render/render_system.h"
#include "render_fixture.h"

namespace {

using namespace rendertest;

// Pixels per metre across the view at `distance` metres (60 degree vertical field of view).
float pixelsPerMetre(float distance) { return kHeight / (2.0f * std::tan(glm::radians(30.0f)) * distance); }

// Adds three 0..1 channels, so black gives 0 and white gives 3; thresholds compared with it are on
// that scale.
float brightness(glm::vec3 c) { return c.r + c.g + c.b; }

class ParticlePass : public RenderTest {
protected:
    // The mesh library is static and outlives a single test, so "box" is added once and looked up
    // by later tests. box_ is a plain member and is set again for each new fixture object.
    void SetUp() override {
        RenderTest::SetUp();
        box_ = meshes_->contains("box") ? meshes_->find("box") : meshes_->add("box", eng::Primitives::box());
    }
    // Puts a particle straight into frame_ without an emitter, so the order of calls is the order
    // in the frame. size is the sprite's full width: 3 means a radius of 1.5 metres.
    void addParticle(glm::vec3 at, float size, glm::vec4 colour, eng::ParticleBlend blend = eng::ParticleBlend::Additive,
                     eng::ParticleShape shape = eng::ParticleShape::Soft, bool bend = true) {
        frame_.particles.push_back({.position = at, .size = size, .colour = colour, .shape = shape, .blend = blend, .bend = bend});
    }
    void addBox(glm::vec3 at, float size, glm::vec4 colour) {
        // Scales first and then moves; the other way round, `at` would be scaled as well.
        frame_.add(eng::DrawItem{.mesh = box_, .model = glm::scale(glm::translate(glm::mat4(1.0f), at), glm::vec3(size)), .colour = colour});
    }
    eng::MeshId box_ = 0;
};

// Draws the same frame with and without its particles and counts only pixels that got brighter, so
// the background cancels out.
TEST_F(ParticlePass, AnEmittersBurstLightsARoundPatchWhereItIs) {
    // The engine end to end: an emitter bursts, the particle system fills the frame, the pass draws it.
    eng::Engine::reset();
    eng::Engine::addStandardSystems();
    eng::RenderSystem::instance().buildFrames = true;
    eng::GameObject* cam = eng::GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform()->setPosition({0, 0, -10});
    eng::Camera* camera = cam->addComponent<eng::Camera>();
    camera->backgroundColour = {0, 0, 0, 1};
    // Without the cast, 320 / 240 would be an integer division and give 1 instead of 1.33.
    camera->aspect = static_cast<float>(kWidth) / kHeight;
    eng::GameObject* o = eng::GameObject::create("Burst");
    o->transform()->setPosition({2, 0, 0});  // right of the view's centre
    // Everything that could vary is pinned: no steady rate, no speed, equal start and end size and
    // colour, and a lifetime far longer than the single 1/60 s frame. That leaves 12 sprites in
    // one place with a known radius of 2 metres.
    o->addComponent<eng::ParticleEmitter>(eng::ParticleEmitterDef{
        .rate = 0, .burst = 12, .lifetime = 1, .speed = 0, .startSize = 4, .endSize = 4,
        .startColour = {1, 0.8f, 0.2f, 1}, .endColour = {1, 0.8f, 0.2f, 1}});
    eng::FrameLoop::frame(1.0 / 60.0);
    // A copy, so fog and particles can be changed here without touching the render system's own
    // frame.
    eng::RenderFrame frame = eng::RenderSystem::instance().frame();
    frame.fog.enabled = false;
    ASSERT_EQ(frame.particles.size(), 12u);

    const auto draw = [&] {
        renderer_->draw(frame);
        Image img;
        const glm::ivec2 size = renderer_->readPixels(img.rgba);
        img.width = size.x;
        img.height = size.y;
        window_->present();
        return img;
    };
    const Image lit = draw();
    EXPECT_EQ(renderer_->stats().particles, 12u);
    frame.particles.clear();
    const Image dark = draw();
    eng::Engine::reset();

    const float ppm = pixelsPerMetre(10.0f);
    // At 10 metres a metre is about 20.8 pixels, so the disc is centred near (201.6, 120) with a
    // radius of about 41.6 pixels.
    const glm::vec2 centre{kWidth / 2.0f + 2.0f * ppm, kHeight / 2.0f};
    const float radius = 2.0f * ppm;
    int changed = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            if (brightness(lit.at(x, y)) <= brightness(dark.at(x, y)) + 0.02f) continue;
            ++changed;
            // Measures from the pixel's centre, hence the 0.5, and allows 1.5 pixels for edge
            // coverage. A square sprite's corners would lie about 59 pixels out and be counted.
            if (glm::length(glm::vec2(x + 0.5f, y + 0.5f) - centre) > radius + 1.5f) ++outside;
        }
    // About 864 pixels, roughly a sixth of the full disc's 5430, which leaves room for a soft rim
    // too faint to count.
    EXPECT_GT(changed, static_cast<int>(0.5f * radius * radius)) << "a good part of the disc is lit";
    EXPECT_EQ(outside, 0) << "nothing outside the disc: round, not square";
    const glm::vec3 middle = lit.at(static_cast<int>(centre.x), static_cast<int>(centre.y));
    EXPECT_GT(middle.r, 0.9f);
    // Red and blue are 0.8 apart in the particle's colour; a patch clipped to white would have no
    // gap at all.
    EXPECT_GT(middle.r, middle.b + 0.3f) << "in the particle's colour";
}

TEST_F(ParticlePass, GeometryInFrontHidesParticlesButParticlesDoNotHideEachOther) {
    addBox({0, 0, -5}, 1.0f, {1, 0, 0, 1});
    addParticle({0, 0, -10}, 3.0f, {0, 1, 0, 1});  // behind the box
    // A small near particle drawn first, then a big far one across it: the near quad's clear
    // corners must not have written depth over the far one.
    addParticle({3, 0, -9}, 2.0f, {0, 0, 0, 1}, eng::ParticleBlend::Alpha);
    // 3 / 9 equals 4 / 12, so both particles are centred on the same pixel, near x = 229.
    addParticle({4, 0, -12}, 6.0f, {0, 0, 1, 1});  // on the same line of sight
    const Image img = drawAndRead();
    EXPECT_TRUE(isRed(img.at(kWidth / 2, kHeight / 2))) << "the box covers the green particle";
    const float ppm = pixelsPerMetre(9.0f);
    // The probe is 0.85 of the near sprite's half size out on both axes: 1.2 radii from its
    // centre, so outside its disc but inside its quad. For the far sprite it is only about 0.53
    // radii out, well within its disc.
    const int cornerX = static_cast<int>(kWidth / 2.0f + 3.0f * ppm + 0.85f * ppm);
    const int cornerY = static_cast<int>(kHeight / 2.0f - 0.85f * ppm);
    EXPECT_GT(img.at(cornerX, cornerY).b, 0.3f) << "the far particle shows through the near one's corner";
}

TEST_F(ParticlePass, ParticlesBendAndFogLikeTheWorld) {
    // Returns the mean x of the particle in x and of the box in y. meanX gives -1 when nothing
    // matches, which the checks below reject.
    const auto greenX = [&](float curvature, bool bend) {
        frame_.clear();
        frame_.globals.setFloat("_CurvatureX", curvature);
        addBox({0, 0, -60}, 4.0f, {1, 0, 0, 1});
        addParticle({0, 0, -57}, 2.0f, {0, 1, 0, 1}, eng::ParticleBlend::Alpha, eng::ParticleShape::Soft, bend);
        const Image img = drawAndRead();
        const float boxX = meanX(img, isRed);
        const float x = meanX(img, [](glm::vec3 c) { return c.g > 0.5f; });
        return glm::vec2(x, boxX);
    };
    const glm::vec2 straight = greenX(0, true);
    EXPECT_NEAR(straight.x, kWidth / 2.0f, 1.5f);
    const glm::vec2 bent = greenX(3, true);
    EXPECT_GT(bent.x - straight.x, 20.0f) << "moved right with the world";
    // The particle floats 3 metres in front of the box so that it isn't hidden, which is why the
    // two shifts agree only within a few pixels.
    EXPECT_NEAR(bent.x, bent.y, 3.0f) << "as far as the box it stands on";
    EXPECT_NEAR(greenX(3, false).x, straight.x, 1.0f) << "unbent particles stay";

    // Fog: alpha particles turn to the fog colour, additive ones fade out.
    frame_.clear();
    // The last greenX call set 3; the probes below assume an unbent view.
    frame_.globals.setFloat("_CurvatureX", 0);
    // The particles at 40 metres are past the end and fully fogged, the one at 5 metres is before
    // the start and gets none.
    frame_.fog = {.enabled = true, .colour = {0, 0, 1}, .start = 10, .end = 20};
    addParticle({-2, 0, -40}, 3.0f, {1, 0, 0, 1}, eng::ParticleBlend::Alpha);
    addParticle({2, 0, -40}, 3.0f, {1, 0, 0, 1}, eng::ParticleBlend::Additive);
    addParticle({0, -1, -5}, 1.0f, {1, 0, 0, 1}, eng::ParticleBlend::Additive);
    const Image img = drawAndRead();
    const float ppm = pixelsPerMetre(40.0f);
    EXPECT_TRUE(isBlue(img.at(static_cast<int>(kWidth / 2.0f - 2.0f * ppm), kHeight / 2))) << "fogged alpha";
    // The background is black, so an additive sprite that turned to the fog colour instead of
    // fading would show up here as blue.
    EXPECT_LT(brightness(img.at(static_cast<int>(kWidth / 2.0f + 2.0f * ppm), kHeight / 2)), 0.05f) << "fogged additive";
    EXPECT_TRUE(isRed(img.at(kWidth / 2, static_cast<int>(kHeight / 2.0f + pixelsPerMetre(5.0f))))) << "near, unfogged";
}

TEST_F(ParticlePass, AlphaCoversAdditiveAddsAndATwinkleHasRays) {
    // Mid grey leaves room to see both darkening and brightening.
    frame_.clearColour = {0.5f, 0.5f, 0.5f, 1};
    addParticle({-3, 0, -10}, 3.0f, {0, 0, 0, 1}, eng::ParticleBlend::Alpha);
    addParticle({0, 0, -10}, 3.0f, {0, 0, 0, 1}, eng::ParticleBlend::Additive);
    addParticle({3, 0, -10}, 3.0f, {0.5f, 0, 0, 1}, eng::ParticleBlend::Additive);
    const Image img = drawAndRead();
    const float ppm = pixelsPerMetre(10.0f);
    const auto at = [&](float x) { return img.at(static_cast<int>(kWidth / 2.0f + x * ppm), kHeight / 2); };
    EXPECT_LT(brightness(at(-3)), 0.1f) << "black alpha covers";
    EXPECT_NEAR(at(0).r, 0.5f, 0.02f) << "black additive changes nothing";
    // 0.5 from the background plus 0.5 from the particle reaches 1, while green gets nothing added
    // and stays at 0.5.
    EXPECT_GT(at(3).r, 0.95f) << "red additive adds";
    EXPECT_NEAR(at(3).g, 0.5f, 0.02f);

    // A twinkle is bright along its rays and dark between them at the same distance.
    frame_.clear();
    frame_.clearColour = {0, 0, 0, 1};
    addParticle({0, 0, -10}, 6.0f, {1, 1, 1, 1}, eng::ParticleBlend::Additive, eng::ParticleShape::Sparkle);
    const Image star = drawAndRead();
    const float half = 3.0f * ppm;
    const glm::vec3 ray = star.at(static_cast<int>(kWidth / 2.0f + 0.6f * half), kHeight / 2);
    // 0.42 on both axes is 0.59 from the centre, practically the same distance as the 0.6 taken
    // along the ray, so only the direction differs.
    const glm::vec3 between = star.at(static_cast<int>(kWidth / 2.0f + 0.42f * half), static_cast<int>(kHeight / 2.0f - 0.42f * half));
    EXPECT_GT(brightness(ray), 2.5f * brightness(between));
    EXPECT_LT(brightness(star.at(static_cast<int>(kWidth / 2.0f + 0.95f * half), static_cast<int>(kHeight / 2.0f - 0.95f * half))), 0.02f)
        << "the quad's corner stays clear";
}

}  // namespace
