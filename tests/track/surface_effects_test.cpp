// The surface effects: a texture that scrolls on whatever the renderer does, and a face that
// flickers to its second texture on draws above 95.
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/render/mesh_renderer.h"
#include "support/engine_fixture.h"
#include "track/scrolling_uv.h"
#include "track/swap_tex.h"

namespace {

using eng::GameObject;

class Surface : public testsupport::EngineTest {
protected:
    // Material 0 is the renderer's own; each extra part adds one more, so material 1 is parts[0].
    eng::MeshRenderer* renderer(int extraParts = 0) {
        auto* r = GameObject::create("Surface")->addComponent<eng::MeshRenderer>();
        r->parts.resize(static_cast<std::size_t>(extraParts));
        return r;
    }
};

// Ten steps of 0.1 make one second, giving (0.5, -1). While the renderer is off, uvOffset goes on
// to (1, -2) but the material keeps its old value. The first step after it is back adds (0.05,
// -0.1) and writes the whole sum, hence the jump to (1.05, -2.1).
TEST_F(Surface, ScrollingKeepsCountingWhileTheRendererIsOffAndJumpsWhenItIsBack) {
    eng::MeshRenderer* r = renderer();
    auto* scroll = r->gameObject()->addComponent<ScrollingUv>();
    scroll->uvAnimationRate = {0.5f, -1.0f};
    step(10, 0.1);
    EXPECT_NEAR(r->material.textureOffset("_MainTex").x, 0.5f, 1e-5f);
    EXPECT_NEAR(r->material.textureOffset("_MainTex").y, -1.0f, 1e-5f);
    r->setEnabled(false);
    step(10, 0.1);
    EXPECT_NEAR(scroll->uvOffset.x, 1.0f, 1e-5f);
    EXPECT_NEAR(r->material.textureOffset().x, 0.5f, 1e-5f) << "left where it was";
    r->setEnabled(true);
    step(1, 0.1);
    EXPECT_NEAR(r->material.textureOffset().x, 1.05f, 1e-5f);
    EXPECT_NEAR(r->material.textureOffset().y, -2.1f, 1e-5f);
}

TEST_F(Surface, ScrollingWritesTheNamedTextureOfTheChosenMaterial) {
    eng::MeshRenderer* r = renderer(1);
    auto* scroll = r->gameObject()->addComponent<ScrollingUv>();
    scroll->materialIndex = 1;
    scroll->textureName = "_DetailTex";
    step(4, 0.25);
    // Four steps of 0.25 make one second, so the default x rate is 1 per second.
    EXPECT_NEAR(r->parts[0].material.textureOffset("_DetailTex").x, 1.0f, 1e-5f);
    EXPECT_EQ(r->parts[0].material.textureOffset("_MainTex"), glm::vec2(0.0f));
    EXPECT_EQ(r->material.textureOffset("_DetailTex"), glm::vec2(0.0f));

    // This renderer has only materials 0 and 1. An index out of range logs a warning and writes
    // nothing, while the offset grows by 0.02 in each of the three default steps, from 1 to 1.06.
    scroll->materialIndex = 3;
    step(3);
    EXPECT_TRUE(eng::Log::contains("ScrollingUv: 'Surface' has no material 3", eng::LogLevel::Warning));
    EXPECT_NEAR(scroll->uvOffset.x, 1.06f, 1e-5f) << "still counting";
}

TEST_F(Surface, DrawsAboveNinetyFiveShowTheSecondFace) {
    eng::MeshRenderer* r = renderer(1);
    auto* swap = r->gameObject()->addComponent<Swap_Tex>();
    swap->Face1 = 11;
    swap->Face2 = 22;
    step();
    // 95 still shows Face1 and 96 is the first draw to show Face2. The closing 50 follows a Face2
    // draw, so it proves that the face also switches back.
    const struct {
        int draw;
        eng::TextureId face;
    } cases[] = {{0, 11}, {95, 11}, {96, 22}, {99, 22}, {50, 11}};
    for (const auto& c : cases) {
        swap->showFace(c.draw);
        EXPECT_EQ(swap->swp, c.draw);
        EXPECT_EQ(r->parts[0].material.texture, c.face) << c.draw;
    }
    EXPECT_EQ(r->material.texture, 0u) << "material 0 is left alone";
}

// Three steps gather 0.12 without a decision and the fourth, at 0.16, makes one. The timer then
// restarts from exactly zero, so any excess is dropped and not carried over.
TEST_F(Surface, ItDecidesOnceChangeSecondsHaveGathered) {
    eng::MeshRenderer* r = renderer(1);
    auto* swap = r->gameObject()->addComponent<Swap_Tex>();
    swap->Face1 = 11;
    swap->Face2 = 22;
    swap->eStab = -1;  // every draw shows Face2
    for (int frame = 1; frame <= 3; ++frame) {
        step(1, 0.04);  // 0.04, 0.08, 0.12 gathered
        EXPECT_EQ(r->parts[0].material.texture, 0u) << frame;
    }
    step(1, 0.04);
    EXPECT_EQ(r->parts[0].material.texture, 22u);
    EXPECT_EQ(swap->ctime, 0.0f);
}

}  // namespace
