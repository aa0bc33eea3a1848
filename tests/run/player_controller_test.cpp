/*
 * Checks how the runner moves by itself: running, jumping, changing lanes, rolling, falling and
 * flying, and how the time scale grows during a run. The fixture creates one runner, lets it
 * settle on the ground for a step and sets the game to Playing; tests then call run() to start the
 * run directly. After that they set the input flags or call the moves, drive fixed steps of 0.02 s
 * and compare positions, saved mission counts, sounds and animation triggers.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "common/player_settings.h"
#include "common/saved_keys.h"
#include "platform/core/scheduler.h"
#include "platform/physics/character_controller.h"
#include "run/player_camera.h"
#include "run/run_fixture.h"

using eng::Time;
using Lane = PlayerController::PlayerLane;

namespace {

class Runner : public runtest::RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        runner = makeRunner();
        fixedSteps(1);  // Start, and the first move onto the ground
        game->currentGameState = GameState::Playing;
    }
    // Puts the runner straight into the running state and animation, without the start sequence.
    // It leaves position, speed and lane alone, so tests that call it again must reset those
    // themselves.
    void run() {
        runner->CurrentState = PlayerStates::PlayerAlive;
        runner->playerAnimator->play("Base Layer.Run");
    }
    float y() const { return runner->transform()->position().y; }
    // Highest rise above the resting height over the next `steps` fixed steps.
    float rise(int steps) {
        float top = y();
        for (int i = 0; i < steps; ++i) {
            fixedSteps(1);
            top = std::max(top, y());
        }
        // The runner's resting height is 1, so what remains is the rise above the ground. On a
        // raised surface that surface's height is included.
        return top - 1.0f;
    }
    // Triggers are read like booleans and stay true until they are consumed or reset, so tests
    // that wait for a new one reset it first.
    bool triggerSet(const char* name) const { return runner->playerAnimator->getBool(name); }

    PlayerController* runner = nullptr;
};

TEST_F(Runner, StartsIdleAndResetsTheTimeScaleWhenCreated) {
    // Set away from 1, so that the reset made by the second runner can be seen.
    Time::setTimeScale(1.3f);
    PlayerController* second = makeRunner({2.5f, 1.0f, 10.0f}, "Second");
    fixedSteps(1);
    EXPECT_EQ(second->CurrentState, PlayerStates::Idle);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(Runner, RunsTwentyUnitsPerSecondOfGameTimeOnTheGround) {
    run();
    fixedSteps(5);
    const float z0 = runner->transform()->position().z;
    // Fifty steps of 0.02 s are one second. The starting speed field is 10, so the runner covers
    // twice that number in units per second.
    fixedSteps(50);
    EXPECT_NEAR(runner->transform()->position().z - z0, 20.0f, 0.05f);
    EXPECT_NEAR(y(), 1.0f, 0.02f);
    // The published position is 0.4 behind, which is one step of travel at 20 units per second: it
    // is stored before the step's move.
    EXPECT_NEAR(PlayerController::thisPosition.z, runner->transform()->position().z - 0.4f, 1e-3f);
}

TEST_F(Runner, TimeScaleRampsByAThousandthPerGameSecondOnlyWhileRunning) {
    run();
    const float t0 = Time::fixedTime();
    fixedSteps(100);
    // A hundred steps are 2 s of game time, so the scale grows by about 0.002.
    EXPECT_NEAR(Time::timeScale() - 1.0f, 0.001f * (Time::fixedTime() - t0), 1e-5f);

    Time::setTimeScale(1.3999f);
    // Ten steps would add 0.0002 and reach 1.4001, so exactly 1.4 shows the cap at work.
    fixedSteps(10);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.4f);

    for (PlayerStates s : {PlayerStates::Idle, PlayerStates::fly}) {
        Time::setTimeScale(1.0f);
        runner->CurrentState = s;
        fixedSteps(20);
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << static_cast<int>(s);
    }
}

// A row combines the three ways to ask for a jump: the gesture, the power-up and the pad. An empty
// sound means that the jump must be silent.
struct JumpCase {
    const char* name;
    bool request;
    bool power;
    bool pad;
    float height;
    int jumpCount;  // MissionJumpCount afterwards
    const char* sound;
};

TEST_F(Runner, JumpsRiseByTheirHeightsAndCountOnlyNormalJumps) {
    const JumpCase cases[] = {
        {"normal", true, false, false, 1.6f, -1, "Jump"},
        {"power", true, true, false, 3.0f, 0, ""},
        {"pad", false, false, true, 3.0f, 0, ""},
    };
    for (const JumpCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row counts from 0 again, so -1 stands for one counted jump. Without this the -1 of
        // the normal jump would still be there in the power and pad rows.
        eng::SaveStore::deleteAll();
        run();
        fixedSteps(60);  // settle on the ground
        const int played = soundsPlayed();
        gestures->isJump = c.request;
        PlayerController::powerJump = c.power;
        PlayerController::doubleJump = c.pad;
        EXPECT_NEAR(rise(80), c.height, 0.15f);
        EXPECT_FALSE(gestures->isJump);
        EXPECT_FALSE(PlayerController::doubleJump);
        EXPECT_EQ(Saved::get(Keys::MissionJumpCount), c.jumpCount);
        EXPECT_EQ(soundsPlayed() - played, c.sound[0] ? 1 : 0);
        if (c.sound[0]) {
            EXPECT_EQ(lastSound(), c.sound);
        }
        PlayerController::powerJump = false;
    }
}

TEST_F(Runner, AJumpRequestedInTheAirHappensOnLanding) {
    run();
    runner->transform()->setPosition({0.0f, 4.0f, 0.0f});
    gestures->isJump = true;
    fixedSteps(10);
    EXPECT_GT(y(), 1.5f);
    EXPECT_TRUE(gestures->isJump) << "kept while airborne";
    // At most 100 steps, or 2 s, so a request that is not consumed fails the checks below instead
    // of hanging the test.
    int steps = 0;
    while (gestures->isJump && steps++ < 100) fixedSteps(1);
    EXPECT_LT(y(), 1.2f) << "consumed on the ground";
    EXPECT_GT(rise(30), 1.3f);
    EXPECT_EQ(Saved::get(Keys::MissionJumpCount), -1);
}

TEST_F(Runner, AJumpPadUnderTheRunnerLaunchesOnceAndIsSwitchedOff) {
    // The pad covers z from 6 to 10 and its top is at 0.1, so a runner on it rests at 1.1. The
    // rise below is measured from there.
    eng::GameObject* pad = box("Pad", {0.0f, 0.05f, 8.0f}, {2.0f, 0.1f, 4.0f}, "DoubleJump");
    run();
    fixedSteps(5);
    const int played = soundsPlayed();
    float top = 0.0f;
    for (int i = 0; i < 60; ++i) {
        fixedSteps(1);
        top = std::max(top, y());
    }
    EXPECT_FALSE(pad->getComponent<eng::BoxCollider>()->enabled());
    EXPECT_NEAR(top - 1.1f, 3.0f, 0.25f);
    EXPECT_GE(soundsPlayed() - played, 1);
    EXPECT_FALSE(PlayerController::doubleJump);
    EXPECT_FALSE(gestures->isJump);
    EXPECT_GT(runner->lastTriggerJumpTime, 0.0f);

    // Back over the spent pad: the runner just runs across it.
    runner->transform()->setPosition({0.0f, 1.1f, 6.0f});
    // With the collider off there is nothing left to stand on, and the runner sinks from 1.1 to
    // its usual 1. The limit of 0.3 leaves room for that, while a launch would reach about 3.
    fixedSteps(2);
    EXPECT_LT(rise(40), 0.3f);
    EXPECT_FALSE(PlayerController::doubleJump);
}

struct LaneCase {
    Lane from;
    bool left;
    Lane to;
    int leftCount;
    int rightCount;
    const char* trigger;  // "" when nothing fires
};

TEST_F(Runner, LaneChangesStopAtTheEdgesWithoutSoundOrCount) {
    // The first lane to the left and the third to the right are the edges. In those two rows the
    // lane stays, and no trigger, sound or mission count may follow.
    const LaneCase cases[] = {
        {Lane::two, true, Lane::one, -1, 0, "LeftTurn"},     {Lane::three, true, Lane::two, -1, 0, "LeftTurn"},
        {Lane::one, true, Lane::one, 0, 0, ""},              {Lane::two, false, Lane::three, 0, -1, "RightTurn"},
        {Lane::one, false, Lane::two, 0, -1, "RightTurn"},   {Lane::three, false, Lane::three, 0, 0, ""},
    };
    for (const LaneCase& c : cases) {
        // The trace packs the row into one number: the value of the starting lane times ten, plus
        // 1 for a move to the left.
        SCOPED_TRACE(static_cast<int>(c.from) * 10 + c.left);
        eng::SaveStore::deleteAll();
        run();
        runner->playerAnimator->resetTrigger("LeftTurn");
        runner->playerAnimator->resetTrigger("RightTurn");
        runner->currentLane = c.from;
        const int played = soundsPlayed();
        if (c.left) runner->LeftSideMoving(); else runner->RightSideMoving();
        EXPECT_EQ(runner->currentLane, c.to);
        EXPECT_EQ(Saved::get(Keys::MissionswipeLeftCount), c.leftCount);
        EXPECT_EQ(Saved::get(Keys::MissionswipeRightCount), c.rightCount);
        const bool changed = c.trigger[0] != '\0';
        EXPECT_EQ(soundsPlayed() - played, changed ? 1 : 0);
        if (changed) {
            EXPECT_EQ(lastSound(), "swipe");
            EXPECT_TRUE(triggerSet(c.trigger));
        }
    }
}

TEST_F(Runner, TheLaneLerpMovesTheRunnerAFractionPerStep) {
    run();
    runner->currentLane = Lane::three;
    fixedSteps(1);
    // Lane three is at x 2.5 and a step covers a quarter of what is left, so the first one gives
    // 0.625. After 60 more the rest is far below the tolerance.
    EXPECT_NEAR(runner->transform()->position().x, 2.5f * 0.25f, 1e-4f);
    fixedSteps(60);
    EXPECT_NEAR(runner->transform()->position().x, 2.5f, 1e-3f);
}

TEST_F(Runner, AnObstacleBesideTheRunnerBlocksTheChange) {
    box("Wall", {-2.5f, 1.0f, 0.5f}, {1.0f, 2.0f, 0.2f}, "Obstacle");
    run();
    fixedSteps(1);
    // The step above has carried the runner forward, so it is put back to z 0. The thin wall then
    // spans 0.4 to 0.6 ahead of it, where the first probe meets it and the second does not.
    runner->transform()->setPosition({0.0f, 1.0f, 0.0f});
    runner->LeftSideMoving();
    EXPECT_EQ(runner->currentLane, Lane::two);
    EXPECT_TRUE(triggerSet("LeftSideHit"));
    EXPECT_TRUE(runner->ObstacleCheck->firstHit) << "the probe ahead of the runner meets it";
    EXPECT_FALSE(runner->ObstacleCheck->SecondHIt);
    EXPECT_EQ(Saved::get(Keys::MissionswipeLeftCount), 0);

    // Outside the run animation the side hit is not played; the lane still holds.
    runner->playerAnimator->resetTrigger("LeftSideHit");
    runner->playerAnimator->play("Base Layer.Roll");
    runner->LeftSideMoving();
    EXPECT_EQ(runner->currentLane, Lane::two);
    EXPECT_FALSE(triggerSet("LeftSideHit"));

    // The other side is open.
    runner->RightSideMoving();
    EXPECT_EQ(runner->currentLane, Lane::three);
}

TEST_F(Runner, OnlyObstaclesBlockAndADeadRunnerKeepsItsLane) {
    // The fence stands right in the left lane but is given no Obstacle tag, so the change goes
    // through where the wall of the test before stopped it.
    box("Fence", {-2.5f, 1.0f, 0.0f}, {1.0f, 2.0f, 2.0f});
    run();
    runner->LeftSideMoving();
    EXPECT_EQ(runner->currentLane, Lane::one);
    runner->CurrentState = PlayerStates::PlayerDead;
    runner->RightSideMoving();
    EXPECT_EQ(runner->currentLane, Lane::one);
    EXPECT_EQ(Saved::get(Keys::MissionswipeRightCount), 0);
}

TEST_F(Runner, TheCapsuleStaysLowThroughTheRollAndStandsWithinAFifthOfASecond) {
    run();
    fixedSteps(20);
    auto* cc = runner->gameObject()->getComponent<eng::CharacterController>();
    EXPECT_FLOAT_EQ(cc->height(), 1.6f);
    runner->Slide_Roll();
    EXPECT_EQ(lastSound(), "roll");
    // The roll is requested through the animator, which needs a moment to enter the state; the
    // loop below counts from there.
    fixedSteps(2);
    ASSERT_TRUE(runner->playerAnimator->isInState("Base Layer.Roll"));
    int lowSteps = 0;
    while (runner->playerAnimator->isInState("Base Layer.Roll") && lowSteps < 100) {
        EXPECT_FLOAT_EQ(cc->height(), 0.8f);
        EXPECT_EQ(cc->center(), runner->DownPosistion);
        fixedSteps(1);
        ++lowSteps;
    }
    // More than 30 steps is over 0.6 s, which is the 0.8 s roll less the steps used before
    // counting. It also catches a loop that ended at once.
    EXPECT_GT(lowSteps, 30) << "the 0.8 s roll";
    // Timing starts as the animation leaves the roll. The limit of 0.22 s is a fifth of a second
    // plus one step.
    const float end = Time::timeSinceLevelLoad();
    while (cc->height() != 1.6f && Time::timeSinceLevelLoad() - end < 1.0f) fixedSteps(1);
    EXPECT_LE(Time::timeSinceLevelLoad() - end, 0.22f);
    EXPECT_EQ(cc->center(), runner->StandingPosition);
}

TEST_F(Runner, AddSpeedRaisesTheSpeedExceptInFlight) {
    runner->addSpeed(0.3f);
    EXPECT_FLOAT_EQ(runner->speed, 10.3f);
    // Both fields must rise together: recovery eases speed back to presentSpeed, so a bonus added
    // to speed alone would be lost after a respawn.
    EXPECT_FLOAT_EQ(runner->presentSpeed, 10.3f);
    runner->isFlyModeIndicator = true;
    runner->addSpeed(0.4f);
    EXPECT_FLOAT_EQ(runner->speed, 10.3f);
}

TEST_F(Runner, RecoveryEasesFromFourBackOnRealTimeOneAtATime) {
    runner->presentSpeed = 12.0f;
    // With game time stopped, the speed can change only if the recovery counts real time.
    Time::setTimeScale(0.0f);
    runner->startCoroutine(runner->RecoverySpeed());
    EXPECT_TRUE(runner->isRecoverySpeed);
    advance(1.2);
    EXPECT_GT(runner->speed, 4.0f);
    EXPECT_LT(runner->speed, 12.0f);
    const float mid = runner->speed;
    // A second recovery that really started would throw the speed back to 4. The check against mid
    // shows that the first one went on undisturbed.
    runner->startCoroutine(runner->RecoverySpeed());  // ends at once
    step();
    EXPECT_GT(runner->speed, mid);
    advance(1.3);
    EXPECT_FLOAT_EQ(runner->speed, 12.0f);
    EXPECT_FALSE(runner->isRecoverySpeed);
    // Both coroutines have to be finished, the refused one as well as the one that did the work.
    EXPECT_EQ(eng::Scheduler::runningRoutines(), 0u);
}

TEST_F(Runner, PausedRunnerStandsStillButPublishesItsPosition) {
    run();
    game->isGamePaused = true;
    runner->transform()->setPosition({0.0f, 1.0f, 30.0f});
    fixedSteps(10);
    EXPECT_EQ(runner->transform()->position(), glm::vec3(0.0f, 1.0f, 30.0f));
    // There is no move while paused, so the published position matches exactly, without the one
    // step lag of a run.
    EXPECT_EQ(PlayerController::thisPosition, glm::vec3(0.0f, 1.0f, 30.0f));
}

TEST_F(Runner, ADeadRunnerTurnsIdleAndAnIdleOneAsksToRun) {
    runner->CurrentState = PlayerStates::PlayerDead;
    fixedSteps(1);
    EXPECT_EQ(runner->CurrentState, PlayerStates::Idle);
    runner->playerAnimator->play("Base Layer.Run 0");
    fixedSteps(1);
    EXPECT_TRUE(runner->playerAnimator->isInState("Base Layer.Run")) << "IdleToRun fired";
}

TEST_F(Runner, FallingFromHighFiresDownOncePerSecond) {
    fixedSteps(50);  // not in the first second of the scene
    run();
    runner->transform()->setPosition({0.0f, 4.5f, 0.0f});
    // Weak gravity keeps the runner high during the steps that follow, so the second check is
    // still made in a deep fall and shows the one second pause between triggers.
    runner->gravity = 0.5f;
    fixedSteps(1);
    EXPECT_TRUE(triggerSet("Down"));
    runner->playerAnimator->resetTrigger("Down");
    fixedSteps(10);
    EXPECT_FALSE(triggerSet("Down"));
}

TEST_F(Runner, FlightClimbsTowardsFifteenInItsLaneWithTheFlightCamera) {
    eng::GameObject* cam = eng::GameObject::create("Camera");
    auto* rig = cam->addComponent<PlayerCamera>();
    fixedSteps(1);
    runner->CurrentState = PlayerStates::fly;
    runner->speed = 4.0f;
    runner->TopSpeed = 12.0f;
    runner->flyHeight = 1.0f;
    runner->flySpeed = 0.05f;
    runner->currentLane = Lane::one;
    fixedSteps(1);
    EXPECT_EQ(rig->currentCam, PlayerCamera::Cam::flyModeCam);
    // The speed goes from 4 to TopSpeed in one step, while the height is eased: a twentieth of the
    // 14 left to 15 takes it from 1 to 1.7.
    EXPECT_FLOAT_EQ(runner->speed, 12.0f);
    EXPECT_FLOAT_EQ(runner->flyHeight, 1.0f + 14.0f * 0.05f);
    const glm::vec3 p = runner->transform()->position();
    EXPECT_FLOAT_EQ(p.x, runner->lanePosition);
    EXPECT_FLOAT_EQ(p.y, runner->flyHeight);
    const glm::quat yaw = eng::Transform::fromEuler({0.0f, runner->lanePosition * runner->tilt, 0.0f});
    EXPECT_NEAR(std::fabs(glm::dot(runner->transform()->rotation(), yaw)), 1.0f, 1e-5f);
    // Each step leaves 0.95 of the remaining height, so after 200 steps less than a thousandth of
    // a unit is missing.
    fixedSteps(200);
    EXPECT_NEAR(y(), 15.0f, 0.01f);
    EXPECT_TRUE(runner->playerAnimator->isInState("Base Layer.JetPackFly"));
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(Runner, TheSpeedAssistCapsTheTimeScaleOfTheRunItWasOnFor) {
    run();
    // The assist as the run was made ready decides, not the setting's later changes.
    PlayerSettings::setSpeedAssist(true);
    // GameReady has to come between the two changes of the setting, since it is the moment when
    // the choice is stored for this run.
    game->GameReady(runner);
    PlayerSettings::setSpeedAssist(false);
    EXPECT_TRUE(game->speedAssisted);
    game->currentGameState = GameState::Playing;
    run();
    // The start lies just under the assisted cap, because 600 steps add no more than 0.012.
    Time::setTimeScale(1.11f);
    fixedSteps(600);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.4f * PlayerSettings::kAssistSpeedShare);

    // Without the stored assist the same ramp goes up to the full 1.4, so the lower cap came from
    // this flag.
    game->speedAssisted = false;
    Time::setTimeScale(1.3999f);
    fixedSteps(10);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.4f);
}

}  // namespace
