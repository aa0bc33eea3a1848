/*
 * Checks the cameras of a run by placing objects by hand, driving frames or fixed steps, and
 * comparing the resulting positions and rotations with worked values. The RunCamera tests share
 * one follow rig and one bare target, and most of them change the rig's fields or the game state
 * before stepping. The SmallCameras tests build their own object for a damped follower, a gliding
 * target and a view that sways with the tilt of the device.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "common/player_settings.h"
#include "platform/input/input.h"
#include "run/cam_target_movement.h"
#include "run/player_camera.h"
#include "run/rotate_camera_on_acceleration.h"
#include "run/run_fixture.h"
#include "run/smooth_follow.h"

namespace {

// A quaternion and its negative stand for the same rotation, hence the absolute value. The dot
// product is the cosine of half the angle between them, so 1e-5 lets about half a degree through.
bool sameRotation(const glm::quat& a, const glm::quat& b) { return std::fabs(glm::dot(a, b)) > 1.0f - 1e-5f; }

class RunCamera : public runtest::RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        cam = eng::GameObject::create("Main Camera");
        rig = cam->addComponent<PlayerCamera>();
        target = eng::GameObject::create("Target");
        target->transform()->setPosition({0.0f, 3.0f, 10.0f});
        rig->targetTrans = target->transform();
        rig->camPositionX = 0.0f;
        rig->camPositionY = 5.0f;
        rig->camPositionZ = 0.0f;
        // This frame passes before Playing turns the follow on, so the tests begin with the camera
        // at exactly (0, 5, 0), which their expected numbers rely on.
        step();
        game->currentGameState = GameState::Playing;
    }
    glm::vec3 camPos() const { return cam->transform()->position(); }
    eng::GameObject* cam = nullptr;
    eng::GameObject* target = nullptr;
    PlayerCamera* rig = nullptr;
};

TEST_F(RunCamera, SideFollowFractionOneTracksAndZeroNeverMoves) {
    struct Case {
        float fraction;
        bool tracks;
    };
    for (const Case c : {Case{1.0f, true}, Case{0.0f, false}}) {
        SCOPED_TRACE(c.fraction);
        // The first case leaves the eased x at 2.5. Without this reset the fraction 0 case would
        // hold 2.5 instead of the expected 0.
        rig->camPositionX = 0.0f;
        rig->camChangeSpeedX = c.fraction;
        for (int i = 1; i <= 5; ++i) {
            target->transform()->setPosition({0.5f * i, 3.0f, 10.0f + i});
            fixedSteps(1);
            EXPECT_FLOAT_EQ(camPos().x, c.tracks ? 0.5f * i : 0.0f);
        }
    }
}

TEST_F(RunCamera, NormalFollowEasesEachAxisByItsFraction) {
    rig->camChangeSpeedY = 0.5f;
    rig->camChangeSpeedZ = 0.25f;
    rig->offset = {0.0f, 1.0f, 0.0f};
    fixedSteps(1);
    // From 5 towards 3 + 1 = 4 at a half gives 4.5; z goes from 0 a quarter of the way to 10,
    // which is 2.5.
    EXPECT_FLOAT_EQ(camPos().y, 5.0f + (3.0f + 1.0f - 5.0f) * 0.5f);
    EXPECT_FLOAT_EQ(camPos().z, 10.0f * 0.25f);
    EXPECT_FLOAT_EQ(rig->camPositionZ, camPos().z);
}

TEST_F(RunCamera, FlightKeepsExactlyTheOffsetBehindAndEasesBackAfter) {
    rig->currentCam = PlayerCamera::Cam::flyModeCam;
    rig->flyModeOffset = {0.0f, 2.0f, 6.0f};
    rig->camChangeSpeedZ = 0.1f;
    for (int i = 0; i < 5; ++i) {
        target->transform()->setPosition({0.0f, 3.0f, 10.0f + 4.0f * i});
        fixedSteps(1);
        // In flight the depth is not eased: with the target at 26 the camera is at 20. The height
        // still comes from the eased camPositionY, plus 2.
        EXPECT_FLOAT_EQ(camPos().z, target->transform()->position().z - 6.0f);
        EXPECT_FLOAT_EQ(camPos().y, rig->camPositionY + 2.0f);
    }
    // The eased depth lives on beside the exact flight depth. The normal follow picks up from it,
    // so the first step after flight covers a tenth of what is left to 26.
    const float smoothedZ = rig->camPositionZ;
    EXPECT_LT(smoothedZ, camPos().z) << "the smoothed depth lags behind";
    rig->currentCam = PlayerCamera::Cam::NormalCam;
    fixedSteps(1);
    EXPECT_FLOAT_EQ(camPos().z, smoothedZ + (26.0f - smoothedZ) * 0.1f);
}

TEST_F(RunCamera, NoFollowBeforePlayingOrInTheStillModes) {
    const glm::vec3 start = camPos();
    for (GameState s : {GameState::SelectPlayer, GameState::Ready}) {
        game->currentGameState = s;
        fixedSteps(5);
        EXPECT_EQ(camPos(), start);
    }
    game->currentGameState = GameState::Playing;
    for (PlayerCamera::Cam m : {PlayerCamera::Cam::StartingCam, PlayerCamera::Cam::none}) {
        rig->currentCam = m;
        fixedSteps(5);
        EXPECT_EQ(camPos(), start);
    }
    // Mode and game state would both allow a follow here, so the missing target alone has to hold
    // the camera still.
    rig->currentCam = PlayerCamera::Cam::NormalCam;
    rig->targetTrans = nullptr;
    fixedSteps(5);
    EXPECT_EQ(camPos(), start);
}

TEST_F(RunCamera, TheEntranceEndsOnTheChaseViewWithoutAJump) {
    game->currentGameState = GameState::Ready;
    PlayerController* runner = makeRunner({0.0f, 1.0f, -60.0f});
    eng::GameObject* canvas = eng::GameObject::create("Canvas");
    canvas->setActive(false);
    rig->uiCanvas = canvas;
    rig->camPositionZ = -52.0f;
    cam->transform()->setPosition({8.0f, 4.0f, -60.0f});
    eng::Time::setTimeScale(0.0f);  // real time drives it
    rig->startCoroutine(rig->CameraReadyGo(runner));
    // The coroutine runs up to its first wait inside startCoroutine, so the target is already set
    // before time moves.
    EXPECT_TRUE(logged("targetTrans = CameraTarget"));
    EXPECT_EQ(rig->targetTrans, runner->transform()->find("CameraTarget"));
    advance(0.5);
    EXPECT_FALSE(canvas->activeSelf());
    advance(0.5);
    EXPECT_TRUE(canvas->activeSelf());
    EXPECT_TRUE(sameRotation(cam->transform()->rotation(), eng::Transform::fromEuler({17.0f, 0.0f, 0.0f})));
    const glm::vec3 p = camPos();
    EXPECT_NEAR(p.x, 0.0f, 1e-4f);
    EXPECT_NEAR(p.y, 2.85f, 1e-4f);
    EXPECT_NEAR(p.z, -52.0f, 1e-4f);
    // The rig's eased values must equal the final camera position. The follow continues from them,
    // and a difference would show as a jump on its first step.
    EXPECT_EQ(glm::vec3(rig->camPositionX, rig->camPositionY, rig->camPositionZ), p);
}

TEST_F(RunCamera, WithoutACameraTargetTheRigHasNothingToFollow) {
    eng::GameObject* bare = eng::GameObject::create("Bare");
    auto* runner = bare->addComponent<PlayerController>();
    rig->startCoroutine(rig->CameraReadyGo(runner));
    // The bare runner has no CameraTarget child, so the search replaces the fixture's target with
    // null and the follow then does nothing.
    EXPECT_EQ(rig->targetTrans, nullptr);
    EXPECT_TRUE(logged("targetTrans = "));
}

class SmallCameras : public testsupport::EngineTest {};

TEST_F(SmallCameras, SmoothFollowSitsBehindItsTargetAndTurnsTheShortWay) {
    eng::GameObject* target = eng::GameObject::create("Target");
    target->transform()->setPosition({1.0f, 0.0f, 20.0f});
    eng::GameObject* cam = eng::GameObject::create("Follow");
    auto* follow = cam->addComponent<Cat::SmoothFollow>();
    follow->target = target->transform();
    follow->rotationDamping = 100.0f;  // 100 × 0.02 ≥ 1: no easing
    follow->heightDamping = 100.0f;
    step();
    // With the damping saturated, one frame puts the camera 10 behind and 5 above the target at
    // (1, 0, 20).
    EXPECT_NEAR(glm::distance(cam->transform()->position(), glm::vec3(1.0f, 5.0f, 10.0f)), 0.0f, 1e-4f);
    const glm::vec3 look = glm::normalize(glm::vec3(0.0f, -5.0f, 10.0f));
    EXPECT_NEAR(glm::dot(cam->transform()->forward(), look), 1.0f, 1e-4f);

    // From yaw 0 to 340 the short way is through 350, not round through 180.
    target->transform()->setEulerAngles({0.0f, 340.0f, 0.0f});
    follow->rotationDamping = 25.0f;  // half way per 0.02 s frame
    step();
    const glm::vec3 offset = cam->transform()->position() - target->transform()->position();
    // The camera sits behind its target, so the negated offset points along its heading. Half way
    // from 0 to 340 the short way is 350, read here as -10; the long way would give 170.
    const float yaw = std::atan2(-offset.x, -offset.z) * 57.29578f;
    EXPECT_NEAR(yaw, -10.0f, 0.1f);
}

TEST_F(SmallCameras, CamTargetMovementGlidesAtItsSpeedThenSwitchesOff) {
    eng::GameObject* o = eng::GameObject::create("Glider");
    auto* glide = o->addComponent<camTargetMovement>();
    glide->targetPosition = {0.0f, 0.0f, 1.0f};
    glide->speed = 2.0f;
    step(10);  // Update on 0.02 s frames: 0.04 per frame
    EXPECT_NEAR(o->transform()->localPosition().z, 0.4f, 1e-5f);
    EXPECT_TRUE(glide->enabled());
    step(20);
    // The way of 1 takes 25 frames at 0.04, and 30 have passed. Exact equality shows that the
    // glide lands on its target instead of stepping past it.
    EXPECT_EQ(o->transform()->localPosition(), glide->targetPosition);
    EXPECT_FALSE(glide->enabled());
}

TEST_F(SmallCameras, TiltSwaysSlowlyWithPitchAndYaw) {
    eng::GameObject* o = eng::GameObject::create("Sway");
    auto* sway = o->addComponent<rotateCameraOnAcceleration>();
    eng::Input::setAcceleration({1.0f, 0.0f, -1.0f});
    step();
    // The value eases towards 5 times the sideways acceleration by 0.1 times the frame time, so
    // the first frame gives 0.01.
    EXPECT_NEAR(sway->target, 5.0f * 0.1f * 0.02f, 1e-6f);
    advance(0.98);
    EXPECT_NEAR(sway->target, 5.0f * 0.095f, 0.01f) << "about a tenth of the way in a second";
    const glm::quat expected = eng::Transform::fromEuler({-sway->target, 5.0f * sway->target, 0.0f});
    EXPECT_TRUE(sameRotation(o->transform()->localRotation(), expected));
}

TEST_F(SmallCameras, ReducedMotionKeepsTheViewLevelWhateverTheTilt) {
    eng::GameObject* o = eng::GameObject::create("Sway");
    auto* sway = o->addComponent<rotateCameraOnAcceleration>();
    eng::Input::setAcceleration({1.0f, 0.0f, -1.0f});
    advance(1.0);
    // The sway must have built up first, or the zero below would prove nothing. Reduced motion
    // then drops it within one frame, without easing.
    ASSERT_GT(sway->target, 0.1f);
    PlayerSettings::setReducedMotion(true);
    step();
    EXPECT_EQ(sway->target, 0.0f);
    EXPECT_TRUE(sameRotation(o->transform()->localRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)));
}

}  // namespace
