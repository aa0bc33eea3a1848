// The world bend: the curvature's swings and easing, the offset's fixed per-frame steps and its
// reset, and the camera that culls wide and draws normally.
#include <cmath>

#include <gtest/gtest.h>

#include "common/player_settings.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "run/game_controller.h"
#include "support/engine_fixture.h"
#include "track/cull_fixer.h"
#include "track/curve_controller.h"
#include "track/curver_setter.h"

namespace {

using eng::GameObject;
using eng::RenderSystem;

// The tests read the bend back through the render globals, so they check what the components
// publish each frame as well as the fields they hold.
class Bend : public testsupport::EngineTest {
protected:
    // The start and end values differ in size between X and Y (8 and 4), so a mixed-up axis shows
    // as a wrong number. Speed and period are left to each test.
    CurveController* curve(float speedToChange, float timeToChange) {
        auto* c = GameObject::create("Curve")->addComponent<CurveController>();
        c->startX = 1.0f;
        c->startY = -1.0f;
        c->EndX = 8.0f;
        c->EndY = 4.0f;
        c->SpeedToChange = speedToChange;
        c->TimeToChange = timeToChange;
        return c;
    }
    static glm::vec4 offset() { return RenderSystem::globals().getVector("_Offset"); }
};

// Y begins at -4 and flips at 10, 20, 30 and 40 s, so it is back at -4 by 40.1, just as X flips to
// -8. By 80.1 X has flipped twice and Y eight times, which restores the opening pair. The checks
// sit 0.1 s off a flip, clear of rounding in the summed frame times.
TEST_F(Bend, TargetsFlipYEveryTimeToChangeAndXEveryFourTimes) {
    CurveController* c = curve(0.2f, 10.0f);
    const struct {
        double at;  // seconds of game time
        float x, y;
    } expected[] = {{1, 8, -4}, {9.9, 8, -4}, {10.1, 8, 4}, {20.1, 8, -4}, {30.1, 8, 4}, {39.9, 8, 4}, {40.1, -8, -4},
                    {80.1, 8, -4}};
    double now = 0.0;
    for (const auto& e : expected) {
        // Rows hold absolute times but advance takes a duration, so the rows must stay in
        // ascending order.
        advance(e.at - now, 0.05);
        now = e.at;
        EXPECT_EQ(c->TargetX, e.x) << e.at;
        EXPECT_EQ(c->TargetY, e.y) << e.at;
    }
}

// The share is speed times frame length. At 10 it is 0.2, which moves X from 1 to 2.4; at 400 it
// is 8, which unclamped would throw X to 57.
TEST_F(Bend, TheCurvatureEasesByTheFrameShareAndJumpsWhenThatReachesOne) {
    const struct {
        float speedToChange;
        float expectedX;  // after the first frame of 0.02 s
    } cases[] = {
        {10.0f, 1.0f + (8.0f - 1.0f) * 0.2f},
        {50.0f, 8.0f},   // 50 x 0.02 = 1: there at once
        {400.0f, 8.0f},  // clamped, not overshot
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speedToChange);
        CurveController* cc = curve(c.speedToChange, 10.0f);
        step(1, 0.02);
        EXPECT_NEAR(cc->CurveX, c.expectedX, 1e-4f);
        EXPECT_FLOAT_EQ(RenderSystem::globals().getFloat("_CurvatureX"), cc->CurveX);
        EXPECT_FLOAT_EQ(RenderSystem::globals().getFloat("_CurvatureY"), cc->CurveY);
        // Each controller writes the same two globals, so the old one goes, and a frame passes,
        // before the next case adds its own.
        GameObject::destroy(cc->gameObject());
        step();
    }
}

// Three very unequal frames still add up to 3 x 0.04 = 0.12, in a straight line towards the
// target.
TEST_F(Bend, TheOffsetStepsFourHundredthsAFrameWhateverTheFrameLength) {
    auto* s = GameObject::create("GameController")->addComponent<curverSetter>();
    const glm::vec4 right = curverSetter::kRightCurve;
    step(1, 0.02);
    step(1, 0.25);
    step(1, 0.001);
    EXPECT_NEAR(glm::length(offset()), 0.12f, 1e-5f);
    EXPECT_NEAR(glm::dot(glm::normalize(offset()), glm::normalize(right)), 1.0f, 1e-5f);
    // 21.63 / 0.04: there after 541 frames, and it stays.
    step(537, 0.01);
    // This is frame 540: 21.6 covered, about 0.03 left. The next step is shorter than 0.04 and
    // must land exactly on the target, since the comparison below has no tolerance.
    EXPECT_LT(glm::length(offset() - right), 0.04f);
    step(1, 0.01);
    EXPECT_EQ(offset(), right);
    EXPECT_EQ(s->curveOffsetValues, right);
}

// The looks fall at 29.9, 30.1 and 60.1 s, so each change of aim is caught soon after it is due.
TEST_F(Bend, ItAimsRightThirtySecondsThenLeftAndBack) {
    auto* s = GameObject::create("GameController")->addComponent<curverSetter>();
    advance(29.9, 0.1);
    EXPECT_EQ(s->targetCurveVector, curverSetter::kRightCurve);
    advance(0.2, 0.1);
    EXPECT_EQ(s->targetCurveVector, curverSetter::kLeftCurve);
    advance(30.0, 0.1);
    EXPECT_EQ(s->targetCurveVector, curverSetter::kRightCurve);
}

// Both components share the tagged object. A hundred frames carry the offset about 4 units, so the
// zero that follows can only come from the reset, and it is checked before another frame runs.
TEST_F(Bend, TheEndOfARunZeroesTheOffsetWhileTheCurvatureSwingsOn) {
    GameObject* holder = GameObject::create("GameController");
    holder->setTag("GameController");
    auto* game = holder->addComponent<GameController>();
    auto* s = holder->addComponent<curverSetter>();
    CurveController* c = curve(0.5f, 1.0f);
    step(100, 0.02);
    ASSERT_GT(glm::length(offset()), 3.0f);
    game->ON_GAME_END();
    EXPECT_FALSE(s->enabled());
    EXPECT_EQ(offset(), glm::vec4(0.0f)) << "at once";
    const float y = RenderSystem::globals().getFloat("_CurvatureY");
    step(100, 0.02);
    EXPECT_EQ(offset(), glm::vec4(0.0f));
    EXPECT_NE(RenderSystem::globals().getFloat("_CurvatureY"), y) << "the curvature keeps swinging";
    EXPECT_FLOAT_EQ(RenderSystem::globals().getFloat("_CurvatureY"), c->CurveY);
}

// Something well to the side, outside a 55-degree view but inside a 179-degree one.
class WideCull : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* view = GameObject::create("Main Camera");
        view->setTag("MainCamera");
        camera = view->addComponent<eng::Camera>();
        camera->fieldOfView = 55.0f;
        GameObject* side = GameObject::create("Side");
        // From a camera at the origin this is about 76 degrees off the view axis: beyond half of
        // 55, within half of 179.
        side->transform()->setPosition({40.0f, 0.0f, 10.0f});
        renderer = side->addComponent<eng::MeshRenderer>();
        renderer->setLocalBounds({glm::vec3(-0.5f), glm::vec3(0.5f)});
    }
    eng::Camera* camera = nullptr;
    eng::MeshRenderer* renderer = nullptr;
};

// The control for the next test, which would prove nothing if the box were visible anyway.
TEST_F(WideCull, WithoutItTheSideIsCulled) {
    step(2);
    EXPECT_FALSE(renderer->isVisible());
}

TEST_F(WideCull, ItCullsAt179DegreesAndLeavesTheViewAsItWasForEverythingElse) {
    auto* fixer = camera->gameObject()->addComponent<cullFixer>();
    step(2);
    EXPECT_TRUE(renderer->isVisible());
    EXPECT_EQ(fixer->originalValue, 55.0f);
    EXPECT_EQ(camera->fieldOfView, 55.0f) << "between frames the camera has its own view";
    // The frame's camera data is read only after this step, so frame building is switched on just
    // for it.
    RenderSystem::instance().buildFrames = true;
    step();
    EXPECT_EQ(RenderSystem::instance().frame().camera.fovDegrees, 55.0f) << "drawn with the normal view";
}

// The factor of 0.35 applies to the published values, while CurveX and CurveY keep their full
// size. The curve moves on during the extra frame, so the exact check uses the current CurveX and
// the comparison with the earlier value is looser.
TEST_F(Bend, ReducedMotionWritesAGentlerBend) {
    CurveController* c = curve(0.2f, 10.0f);
    step(50);
    const float full = RenderSystem::globals().getFloat("_CurvatureX");
    ASSERT_NE(full, 0.0f);
    PlayerSettings::setReducedMotion(true);
    step();
    const float gentle = RenderSystem::globals().getFloat("_CurvatureX");
    EXPECT_LT(std::fabs(gentle), 0.5f * std::fabs(full));
    EXPECT_NEAR(gentle, 0.35f * c->CurveX, 1e-4f);
    EXPECT_NEAR(RenderSystem::globals().getFloat("_CurvatureY"), 0.35f * c->CurveY, 1e-4f);
}

}  // namespace
