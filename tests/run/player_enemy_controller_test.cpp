// The chaser: its depths behind its rig in rendered frames, the one-frame commands and the three
// moves, and what the runner's events make of it.
#include <functional>

#include <gtest/gtest.h>

#include "run/player_enemy_controller.h"
#include "run/run_fixture.h"

namespace {

// The dog's own machine: a gallop, the attack, and the run trigger back to the gallop.
std::shared_ptr<const eng::AnimatorController> dogController() {
    eng::AnimatorControllerBuilder b;
    b.trigger("attack");
    b.trigger("Run");
    const auto run = b.state("Base Layer", "Run", {.length = 0.4f, .loop = true});
    const auto attack = b.state("Base Layer", "attack", {.length = 1.0f, .loop = true});
    b.anyState(attack).onTrigger("attack");
    b.anyState(run).onTrigger("Run");
    return b.build();
}

class Chaser : public runtest::RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        eng::GameObject* rig = eng::GameObject::create("PlayerEnemy");
        chaser = rig->addComponent<PlayerEnemyController>();
        eng::GameObject* dog = eng::GameObject::create("Dog", rig->transform());
        dog->transform()->setLocalPosition({0.0f, 0.0f, -10.0f});
        anims = dog->addComponent<eng::Animator>(dogController());
        chaser->enemy = dog->transform();
        chaser->enemyAnims = anims;
        frames(1);  // Start
    }
    // Rendered frames of `dt` seconds; the chaser steps once per frame whatever its length.
    void frames(int n, double dt = 1.0 / 60.0) { step(n, dt); }
    float depth() const { return chaser->enemy->localPosition().z; }
    bool inState(const char* name) const { return anims->isInState(name); }

    PlayerEnemyController* chaser = nullptr;
    eng::Animator* anims = nullptr;
};

TEST_F(Chaser, StartsFollowingTenBehindAndRegisters) {
    EXPECT_EQ(PlayerEnemyController::Static, chaser);
    EXPECT_EQ(chaser->currentEnemyState, PlayerEnemyStates::none);
    EXPECT_EQ(chaser->enemyTargetposition, glm::vec3(0.0f, 0.0f, -10.0f));
    frames(30);
    EXPECT_FLOAT_EQ(depth(), -10.0f);
}

// Each command from following depth: where the body ends up and the frames it takes at 0.1 a
// frame, at 60 and at 15 frames per second alike.
struct DepthCase {
    const char* name;
    std::function<void(PlayerEnemyController&)> command;
    float target;
    int frames;
};

TEST_F(Chaser, CommandsReachTheirDepthsInFixedNumbersOfFrames) {
    const DepthCase cases[] = {
        {"attack", [](PlayerEnemyController& c) { c.currentEnemyState = PlayerEnemyStates::attack; }, -2.0f, 80},
        {"chasing", [](PlayerEnemyController& c) { c.currentEnemyState = PlayerEnemyStates::chasing; }, -5.0f, 50},
        {"QuickHideEnemy", [](PlayerEnemyController& c) { c.QuickHideEnemy(); }, -70.0f, 0},
    };
    for (const double dt : {1.0 / 60.0, 1.0 / 15.0}) {
        for (const DepthCase& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " at dt " << dt);
            chaser->cancelInvoke();
            chaser->moveBackToCamera();
            chaser->enemy->setLocalPosition({0.0f, 0.0f, -10.0f});
            c.command(*chaser);
            if (c.frames > 0) {
                frames(c.frames - 1, dt);
                EXPECT_GT(c.target - depth(), 0.05f) << "not there one frame early";
                frames(1, dt);
            }
            EXPECT_NEAR(depth(), c.target, 1e-4f);
            EXPECT_EQ(chaser->currentEnemyState, PlayerEnemyStates::none) << "a command lasts one frame";
            frames(2, dt);
            EXPECT_NEAR(depth(), c.target, 1e-4f);
        }
    }
}

TEST_F(Chaser, AChaseFallsBackToFollowingFiveGameSecondsLater) {
    chaser->currentEnemyState = PlayerEnemyStates::chasing;
    frames(1, 0.02);
    EXPECT_EQ(chaser->enemyTargetposition, glm::vec3(0.0f, 0.0f, -5.0f));
    frames(246, 0.02);  // 4.92 s
    EXPECT_FLOAT_EQ(depth(), -5.0f);
    EXPECT_EQ(chaser->enemyTargetposition, glm::vec3(0.0f, 0.0f, -5.0f));
    frames(5, 0.02);
    EXPECT_EQ(chaser->enemyTargetposition, glm::vec3(0.0f, 0.0f, -10.0f));
    frames(50, 0.02);
    EXPECT_NEAR(depth(), -10.0f, 1e-4f);
}

TEST_F(Chaser, AnAttackFiresItsTriggerAndHoldsUntilReset) {
    chaser->currentEnemyState = PlayerEnemyStates::attack;
    frames(1);
    EXPECT_TRUE(inState("Base Layer.attack"));
    frames(600);  // ten seconds: no delayed call takes it back
    EXPECT_NEAR(depth(), -2.0f, 1e-4f);
    EXPECT_TRUE(inState("Base Layer.attack"));

    chaser->ResetToChase();
    EXPECT_EQ(chaser->currentEnemyState, PlayerEnemyStates::none);
    frames(1);
    EXPECT_TRUE(inState("Base Layer.Run"));
    frames(79);
    EXPECT_NEAR(depth(), -10.0f, 1e-4f);
}

TEST_F(Chaser, AHiddenChaserStaysOutOfSightUntilGivenANewTarget) {
    chaser->currentEnemyState = PlayerEnemyStates::chasing;
    frames(10, 0.02);
    chaser->QuickHideEnemy();
    EXPECT_FLOAT_EQ(depth(), -70.0f) << "at once";
    frames(250, 0.02);  // the chase's own fall-back comes due and brings it closer again
    EXPECT_EQ(chaser->enemyTargetposition, glm::vec3(0.0f, 0.0f, -10.0f));
    EXPECT_GT(depth(), -70.0f);

    chaser->cancelInvoke();
    chaser->QuickHideEnemy();
    frames(400, 0.02);
    EXPECT_FLOAT_EQ(depth(), -70.0f);
}

TEST_F(Chaser, TheRunDrivesItThroughItsCommands) {
    PlayerController* runner = makeRunner();
    fixedSteps(1);
    game->currentGameState = GameState::Playing;
    runner->CurrentState = PlayerStates::PlayerAlive;
    runner->playerAnimator->play("Base Layer.Run");
    box("Wall", {-2.5f, 1.0f, 0.5f}, {1.0f, 2.0f, 0.2f}, "Obstacle");
    fixedSteps(1);
    runner->transform()->setPosition({0.0f, 1.0f, 0.0f});

    // A lane change into a blocked side, while running: chase.
    runner->LeftSideMoving();
    EXPECT_EQ(chaser->currentEnemyState, PlayerEnemyStates::chasing);
    frames(1);
    EXPECT_EQ(chaser->enemyTargetposition, glm::vec3(0.0f, 0.0f, -5.0f));

    // Not running (a roll, or lying crashed): the side hit is not played and the chaser keeps off.
    runner->playerAnimator->play("Base Layer.Roll");
    runner->LeftSideMoving();
    EXPECT_EQ(chaser->currentEnemyState, PlayerEnemyStates::none);
    // An open side commands nothing either.
    runner->playerAnimator->play("Base Layer.Run");
    runner->RightSideMoving();
    EXPECT_EQ(chaser->currentEnemyState, PlayerEnemyStates::none);

    PlayerEnemyController::onRunnerCrashed();
    EXPECT_EQ(chaser->currentEnemyState, PlayerEnemyStates::attack);
    frames(1);
    EXPECT_EQ(chaser->enemyTargetposition, glm::vec3(0.0f, 0.0f, -2.0f));
    PlayerEnemyController::onRunnerRespawned();
    EXPECT_EQ(chaser->enemyTargetposition, glm::vec3(0.0f, 0.0f, -10.0f));
    PlayerEnemyController::onRunEnded();
    EXPECT_FLOAT_EQ(depth(), -70.0f);
}

TEST_F(Chaser, WithoutAChaserTheRunsEventsDoNothing) {
    eng::GameObject::destroy(chaser->gameObject());
    frames(1);
    ASSERT_EQ(PlayerEnemyController::Static, nullptr);
    PlayerEnemyController::onRunnerBlocked();
    PlayerEnemyController::onRunnerCrashed();
    PlayerEnemyController::onRunnerRespawned();
    PlayerEnemyController::onRunEnded();
    frames(1);
}

}  // namespace
