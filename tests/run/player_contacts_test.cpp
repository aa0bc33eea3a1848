// What the runner's contacts do: the trigger classification, coins, the barrel and pot series,
// solid contacts and crashes, the pooled-root search, the respawn and its immunity.
#include <gtest/gtest.h>

#include <string>

#include "common/saved_keys.h"
#include "life_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scheduler.h"
#include "platform/render/mesh_renderer.h"
#include "run/player_enemy_controller.h"

namespace {

using runtest::LifeTest;

class Contacts : public LifeTest {};

// One touched object and what the runner and game must show a frame later. The name is listed
// beside the tag because a projectile is recognised by either of them.
struct TriggerCase {
    const char* tag;
    const char* name;
    int coins;
    bool magnet, multiplier, jump, fly;
    int balls;  // added to the ball count
    int series;
    // True when the touched object no longer exists after the frame. Coins and the obstacle
    // remain, while the other pickups are used up.
    bool pickupGone;
};

// Tags that hold two of the words pin the order of the tests. CoinMagnet counts as a coin without
// a magnet, MagnetMultiplier as a magnet without a multiplier, and JumpModeFlyMode as a jump
// without flight. BarrelPots raises the series by one, not two. A change in the order of the
// classification breaks these rows.
TEST_F(Contacts, TriggersAreClassifiedByTagInAFixedOrder) {
    const TriggerCase cases[] = {
        {"Coin", "Thing", 1, false, false, false, false, 0, 0, false},
        {"CoinMagnet", "Thing", 1, false, false, false, false, 0, 0, false},  // "Coin" is tested first
        {"Magnet", "Thing", 0, true, false, false, false, 0, 0, true},
        {"MagnetMultiplier", "Thing", 0, true, false, false, false, 0, 0, true},
        {"Multiplier", "Thing", 0, false, true, false, false, 0, 0, true},
        {"Projectile", "Thing", 0, false, false, false, false, 10, 0, true},
        {"Untagged", "Projectile pack", 0, false, false, false, false, 10, 0, true},
        {"JumpModeFlyMode", "Thing", 0, false, false, true, false, 0, 0, true},
        {"FlyMode", "Thing", 0, false, false, false, true, 0, 0, true},
        {"BarrelPots", "Thing", 0, false, false, false, false, 0, 1, true},
        {"Pots", "Thing", 0, false, false, false, false, 0, 1, true},
        {"Obstacle", "Thing", 0, false, false, false, false, 0, 0, false},
    };
    for (const TriggerCase& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " / " + c.name);
        // The rows share one runner, so what the row before left behind has to go first. Without
        // this the Pots row would read a series of 2 after BarrelPots, and a magnet from one row
        // would still be on in the next.
        runner->Coin = 0;
        runner->isMagnetIndicator = runner->isMultiplierIndicator = false;
        runner->isJumpModeIndicator = runner->isFlyModeIndicator = false;
        runner->barrelPotTouche_Count = 0;
        runner->CurrentState = PlayerStates::PlayerAlive;
        game->TotalProjectileCount = 20;
        eng::GameObject* o = tagged(c.tag, {0.0f, 1.0f, 30.0f}, c.name);
        // The handle turns empty once the object is gone, which the raw pointer cannot show. After
        // the frame, o may be used only while h still holds.
        eng::Handle<eng::GameObject> h(o);
        touch(o);
        step();
        EXPECT_EQ(runner->Coin, c.coins);
        EXPECT_EQ(runner->isMagnetIndicator, c.magnet);
        EXPECT_EQ(runner->isMultiplierIndicator, c.multiplier);
        EXPECT_EQ(runner->isJumpModeIndicator, c.jump);
        EXPECT_EQ(runner->isFlyModeIndicator, c.fly);
        // Each row starts from 20 balls, so a projectile pickup makes 30, the number the HUD must
        // show as well.
        EXPECT_EQ(game->TotalProjectileCount, 20 + c.balls);
        EXPECT_EQ(runner->barrelPotTouche_Count, c.series);
        EXPECT_EQ(!h, c.pickupGone);
        if (c.balls) {
            EXPECT_EQ(hud.projectileText, 30);
        }
        if (h) eng::GameObject::destroy(o);
        // This flag belongs to the class and not to the runner, so it would carry over from the
        // jump row if it were not put back.
        PlayerController::powerJump = false;
    }
}

TEST_F(Contacts, APlainCoinCountsAtOnceWithSparkleSoundAndMission) {
    coinControl* coin = makeCoin({0.0f, 1.0f, 30.0f});
    step();
    // Sounds are compared as a difference, so whatever played while the scene was set up does not
    // matter.
    const int played = soundsPlayed();
    touch(coin->gameObject());
    EXPECT_EQ(runner->Coin, 1);
    EXPECT_EQ(hud.inGameCoinCount, 1);
    // The mission counters run downwards from 0, so -1 means one coin counted and -2 would mean
    // two.
    EXPECT_EQ(Saved::get(Keys::MissionCoinsCount), -1);
    EXPECT_EQ(soundsPlayed() - played, 1) << "the coin sound";
    EXPECT_TRUE(sparkling());
    EXPECT_FALSE(coin->coinObj->activeSelf());
    EXPECT_FALSE(coin->box->enabled());
    EXPECT_TRUE(coin->gameObject()->activeSelf()) << "the coin's own object stays";
    // The sparkle has to last at least 0.45 s after the touch and be over by 0.55 s.
    advance(0.45);
    EXPECT_TRUE(sparkling());
    advance(0.1);
    EXPECT_FALSE(sparkling());
}

TEST_F(Contacts, UnderTheMagnetACoinCountsATenthLaterButSoundsAndCountsTheMissionAtOnce) {
    coinControl* coin = makeCoin({0.0f, 1.0f, 30.0f});
    step();
    runner->isMagnetIndicator = true;
    const int played = soundsPlayed();
    touch(coin->gameObject());
    EXPECT_EQ(runner->Coin, 0);
    EXPECT_EQ(hud.inGameCoinCount, 0);
    EXPECT_EQ(Saved::get(Keys::MissionCoinsCount), -1);
    EXPECT_EQ(soundsPlayed() - played, 1);
    EXPECT_TRUE(coin->moveToPlayer);
    EXPECT_FALSE(coin->box->enabled()) << "not collected twice";
    // At 0.08 s the coin is still on its way, and by 0.12 s it has counted. The total and the HUD
    // wait for this moment, while the sound and the mission were booked at the touch.
    advance(0.08);
    EXPECT_EQ(runner->Coin, 0);
    advance(0.04);
    EXPECT_EQ(runner->Coin, 1);
    EXPECT_EQ(hud.inGameCoinCount, 1);
    EXPECT_TRUE(sparkling());
}

TEST_F(Contacts, ThreeBarrelsWithinFiveSecondsEndTheRunAtOnce) {
    run();
    // The touches fall at 0 and 1 s and the third at 2 s, well inside the five seconds.
    for (int i = 0; i < 2; ++i) {
        touch(tagged("Barrel"));
        advance(1.0);
    }
    EXPECT_EQ(runner->barrelPotTouche_Count, 2);
    EXPECT_EQ(hud.continueScreens, 0);
    // The logged number is the count before the touch is added, so two touches log 0 and 1.
    EXPECT_TRUE(logged("Barrel Count  0"));
    EXPECT_TRUE(logged("Barrel Count  1"));
    touch(tagged("Pots"));
    EXPECT_EQ(hud.continueScreens, 1) << "at once, no delay";
    EXPECT_EQ(runner->CurrentState, PlayerStates::PlayerDead);
    EXPECT_TRUE(triggerSet("CrashBack"));
    EXPECT_FALSE(sounds->bgSound->enabled()) << "the run controller's game end";
    // Barrels and pots share one series but have separate mission counters: two barrels give -2
    // and the pot gives -1.
    EXPECT_EQ(Saved::get(Keys::MissionDestroyBarrelCount), -2);
    EXPECT_EQ(Saved::get(Keys::MissionDestroyPotsCount), -1);
    EXPECT_EQ(lastSound(), "GameOver");
    EXPECT_TRUE(triggerSet("HitLeft") || triggerSet("HitRight"));
}

TEST_F(Contacts, TheSeriesReturnsToZeroFiveSecondsAfterItsFirstTouch) {
    run();
    touch(tagged("Barrel"));
    advance(1.0);
    touch(tagged("Pots"));
    // The first touch was 4.9 s ago and the second 3.9 s. At 5.1 s the series is back to 0, so the
    // second touch did not extend the time; if it had, the count would hold until 6 s.
    advance(3.9);
    EXPECT_EQ(runner->barrelPotTouche_Count, 2);
    advance(0.2);
    EXPECT_EQ(runner->barrelPotTouche_Count, 0) << "five seconds after the first touch";
    touch(tagged("Barrel"));
    touch(tagged("Barrel"));
    // Had the old series survived, these two touches would have made four and ended the run.
    EXPECT_EQ(runner->barrelPotTouche_Count, 2);
    EXPECT_EQ(hud.continueScreens, 0);
    EXPECT_EQ(runner->CurrentState, PlayerStates::PlayerAlive);
}

TEST_F(Contacts, BreakingABarrelOrPotLeavesPiecesAndGoes) {
    run();
    for (const char* tag : {"Barrel", "Pots"}) {
        SCOPED_TRACE(tag);
        eng::GameObject* o = tagged(tag);
        eng::Handle<eng::GameObject> h(o);
        touch(o);
        step();
        EXPECT_FALSE(h);
        // The pieces are kept apart by kind: a broken barrel must show up in game->barrel and a
        // broken pot in game->pot.
        ASSERT_TRUE(std::string(tag) == "Barrel" ? static_cast<bool>(game->barrel) : static_cast<bool>(game->pot));
        EXPECT_FALSE(PlayerController::isBarrelBroken);
        EXPECT_FALSE(PlayerController::isPotBroken);
        EXPECT_EQ(lastSound(), "Pot");
    }
}

struct ContactCase {
    const char* tag;
    PlayerStates state;
    bool crash;
};

// UndefinedObstacle contains a deadly tag and still does no harm, so solid contacts do not go by a
// word inside the tag as the triggers do. Attacker is met in flight, which counts as the runner's
// own move. The last two rows repeat Obstacle while Idle and PlayerDead, so there the state alone
// prevents the crash.
TEST_F(Contacts, SolidContactsCrashOnlyOnDeadlyTagsDuringTheRunnersOwnMove) {
    const ContactCase cases[] = {
        {"Untagged", PlayerStates::PlayerAlive, false},   {"", PlayerStates::PlayerAlive, false},
        {"UndefinedObstacle", PlayerStates::PlayerAlive, false}, {"Ground", PlayerStates::PlayerAlive, false},
        {"Destroy", PlayerStates::PlayerAlive, false},    {"Obstacle", PlayerStates::PlayerAlive, true},
        {"Animals", PlayerStates::PlayerAlive, true},     {"Attacker", PlayerStates::fly, true},
        {"Car", PlayerStates::PlayerAlive, true},         {"Obstacle", PlayerStates::Idle, false},
        {"Obstacle", PlayerStates::PlayerDead, false},
    };
    for (const ContactCase& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " " + std::to_string(static_cast<int>(c.state)));
        mixer().finishAll();  // the silent voices never run out by themselves
        runner->CurrentState = c.state;
        runner->playerAnimator->play("Base Layer.Run");
        eng::GameObject* o = tagged(c.tag, {0.0f, 1.0f, 30.0f}, "Thing", false);
        const int before = soundsPlayed();
        bump(o);
        // A runner that was dead before the contact is still dead after it, which proves nothing,
        // so that row is judged as no crash and by its sound count of 0.
        const bool crashed = runner->CurrentState == PlayerStates::PlayerDead && c.state != PlayerStates::PlayerDead;
        EXPECT_EQ(crashed, c.crash);
        EXPECT_EQ(soundsPlayed() - before, c.crash ? 4 : 0) << "hit, Cat, yun, GameOver";
        // A crash leaves delayed calls behind, such as the one that opens the continue screen.
        // They are cancelled so that they cannot run during a later row.
        game->cancelInvoke();
        runner->cancelInvoke();
        eng::GameObject::destroy(o);
        step();
    }
}

TEST_F(Contacts, APadTouchedTwiceWithinATenthLaunchesOnce) {
    run();
    fixedSteps(20);
    eng::GameObject* first = tagged("DoubleJump", {0.0f, 0.1f, 30.0f}, "Pad", false);
    eng::GameObject* second = tagged("DoubleJump", {0.0f, 0.1f, 31.0f}, "Pad", false);
    bump(first);
    EXPECT_TRUE(PlayerController::doubleJump);
    EXPECT_TRUE(gestures->isJump);
    EXPECT_FALSE(first->getComponent<eng::Collider>()->enabled());
    EXPECT_EQ(lastSound(), "jumpTrigger");
    // Both flags are taken down by hand, so if they are up again later it must come from the
    // second pad.
    PlayerController::doubleJump = false;
    gestures->isJump = false;
    fixedSteps(4);  // 0.08 s
    bump(second);
    EXPECT_FALSE(PlayerController::doubleJump);
    EXPECT_TRUE(second->getComponent<eng::Collider>()->enabled());
    // Two more steps make 0.12 s since the first launch. The same pad that was ignored at 0.08 s
    // now works, which is why its collider had to stay on.
    fixedSteps(2);
    bump(second);
    EXPECT_TRUE(PlayerController::doubleJump) << "more than 0.1 s later";
    EXPECT_EQ(runner->CurrentState, PlayerStates::PlayerAlive);
}

TEST_F(Contacts, TheDoubleJumpAnimationPassesThroughDeadlyObjects) {
    run();
    runner->playerAnimator->play("Base Layer.Double_Jump");
    runner->transform()->setPosition({0.0f, 2.2f, 10.0f});
    const int before = soundsPlayed();
    bump(tagged("Obstacle", {0.0f, 1.0f, 11.0f}, "Wall", false));
    // A crash plays four sounds. Here there are two and the last is Cat, so GameOver did not
    // follow, and the height, the music and the pending calls stay untouched.
    EXPECT_EQ(soundsPlayed() - before, 2);
    EXPECT_EQ(lastSound(), "Cat");
    EXPECT_EQ(runner->CurrentState, PlayerStates::PlayerAlive);
    EXPECT_FLOAT_EQ(runner->transform()->position().y, 2.2f);
    EXPECT_FALSE(runner->isInvoking());
    EXPECT_TRUE(sounds->bgSound->enabled());
}

// The height y at the moment of the crash, the height after the correction, the animation trigger,
// and the seconds until the continue screen opens.
struct HeightCase {
    const char* tag;
    float y;
    float after;
    const char* trigger;
    float continueAfter;
};

TEST_F(Contacts, ACrashCorrectsTheHeightAndOpensTheContinueScreenLater) {
    // An obstacle hit at 2 sets the runner to 1.28, hits at 6 and 7 both bring it down to 4.4, and
    // 4 lies between and is kept. A car lifts it from 1 to 4.28, uses its own trigger and opens
    // the screen half a second later.
    const HeightCase cases[] = {
        {"Obstacle", 2.0f, 1.28f, "CrashBack", 1.5f},
        {"Obstacle", 7.0f, 4.4f, "CrashBack", 1.5f},
        {"Obstacle", 4.0f, 4.0f, "CrashBack", 1.5f},
        {"Obstacle", 6.0f, 4.4f, "CrashBack", 1.5f},
        {"Car", 1.0f, 4.28f, "zhuangfei", 2.0f},
    };
    for (const HeightCase& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " at " + std::to_string(c.y));
        hud.continueScreens = 0;
        mixer().finishAll();
        run();
        // A trigger still set from an earlier row would satisfy the check below even if this crash
        // had fired nothing.
        runner->playerAnimator->resetTrigger("CrashBack");
        runner->playerAnimator->resetTrigger("zhuangfei");
        runner->transform()->setPosition({2.5f, c.y, 50.0f});
        bump(tagged(c.tag, {2.5f, 1.0f, 51.0f}, "Thing", false));
        const glm::vec3 p = runner->transform()->position();
        EXPECT_FLOAT_EQ(p.y, c.after);
        EXPECT_FLOAT_EQ(p.x, 2.5f);
        EXPECT_FLOAT_EQ(p.z, 50.0f);
        EXPECT_TRUE(triggerSet(c.trigger));
        EXPECT_EQ(runner->CurrentState, PlayerStates::PlayerDead);
        EXPECT_EQ(lastSound(), "GameOver");
        EXPECT_EQ(game->currentGameState, GameState::Playing) << "the run state stays";
        // One fixed step turns PlayerDead into Idle, so the checks for the dead state have to come
        // before it.
        fixedSteps(1);
        EXPECT_EQ(runner->CurrentState, PlayerStates::Idle);
        // For a delay of 1.5 s this stops at about 1.42 s, counting the fixed step above, with no
        // screen yet; 0.2 s later it must be open.
        advance(c.continueAfter - 0.1);
        EXPECT_EQ(hud.continueScreens, 0);
        advance(0.2);
        EXPECT_EQ(hud.continueScreens, 1);
    }
}

TEST_F(Contacts, ThePooledRootSearchLooksAtTheObjectAndFiveAncestors) {
    for (int depth = 0; depth <= 7; ++depth) {
        SCOPED_TRACE(depth);
        // depth 0: the touched object itself carries "Destroy"; 7: nothing does.
        eng::GameObject* top = eng::GameObject::create("Top");
        top->setTag("Destory");  // the clutter tag is not the obstacle root tag
        eng::GameObject* o = top;
        eng::GameObject* tagged = nullptr;
        // Builds a chain from level 6 under Top down to level 0, which is the touched object. The
        // depth is therefore the number of steps up from that object to the tagged one.
        for (int level = 6; level >= 0; --level) {
            o = eng::GameObject::create("Level", o->transform());
            if (level == depth) {
                o->setTag("StaticDestroyRoot");
                tagged = o;
            }
        }
        eng::GameObject* found = PlayerController::findPooledRoot(o->transform());
        // Depth 5 is the last one found: the object and five ancestors make six places looked at.
        // At depth 6 the tag is one step too high, and at 7 no level carries it.
        EXPECT_EQ(found, depth <= 5 ? tagged : nullptr);
        eng::GameObject::destroy(top);
        step();
    }
    EXPECT_EQ(PlayerController::findPooledRoot(nullptr), nullptr);
}

TEST_F(Contacts, ACrashReturnsThePooledObstacleASecondLater) {
    run();
    eng::GameObject* root = pools->obstanclePool->spawn("TestObstacle");
    root->transform()->setPosition({0.0f, 0.0f, 40.0f});
    eng::GameObject* body = root->transform()->find("Body")->gameObject();
    bump(body);
    // The contact is with the Body child, but what is remembered is the spawned root above it,
    // since that is what the pool takes back.
    EXPECT_EQ(runner->lastHitObj.get(), root);
    advance(0.9);
    EXPECT_TRUE(pools->obstanclePool->isSpawned(root));
    advance(0.2);
    EXPECT_FALSE(pools->obstanclePool->isSpawned(root));

    // No root within reach: nothing is removed, the crash still happens.
    run();
    eng::GameObject* loose = tagged("Obstacle", {0.0f, 1.0f, 60.0f}, "Loose", false);
    bump(loose);
    // The root from the crash before must not be left here, or this crash would return an obstacle
    // that it did not hit.
    EXPECT_FALSE(runner->lastHitObj);
    EXPECT_EQ(runner->CurrentState, PlayerStates::PlayerDead);
    // Longer than the one second after which a pooled obstacle goes, so a removal would have shown
    // by now.
    advance(1.5);
    EXPECT_TRUE(loose->activeSelf());
}

class Respawn : public LifeTest {
protected:
    // Brings the runner to the point where a respawn begins: a speed of 11 to return to, a crash
    // at the given z, and 2 s of waiting, enough for the 1.5 s delay of the continue screen.
    void crashAt(float z) {
        run();
        runner->speed = runner->presentSpeed = 11.0f;
        runner->transform()->setPosition({0.0f, 1.0f, z});
        bump(tagged("Obstacle", {0.0f, 1.0f, z + 1.0f}, "Wall", false));
        advance(2.0);
        // A failed ASSERT in a helper leaves only the helper; the calling test goes on after it.
        ASSERT_EQ(hud.continueScreens, 1);
    }
};

TEST_F(Respawn, TheRunnerStandsASecondThenRunsFromFourAndEasesBack) {
    crashAt(100.0f);
    runner->barrelPotTouche_Count = 2;
    // Set away from 1 so that the reset by the respawn can be seen.
    eng::Time::setTimeScale(1.3f);
    runner->RespwanPlayer();
    EXPECT_FALSE(PlayerController::isPlayerDead);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
    // The standing time is one second: still Idle at 0.96 s, running at 1.02 s.
    advance(0.96);
    EXPECT_EQ(runner->CurrentState, PlayerStates::Idle);
    EXPECT_FALSE(sounds->bgSound->enabled());
    advance(0.06);
    EXPECT_EQ(runner->CurrentState, PlayerStates::PlayerAlive);
    EXPECT_TRUE(triggerSet("Run") || runner->playerAnimator->isInState("Base Layer.Run"));
    // The recovery starts from 4 and has had only a few frames, so the speed is still close to it.
    EXPECT_LT(runner->speed, 4.5f);
    EXPECT_TRUE(runner->isRecoverySpeed);
    EXPECT_TRUE(sounds->bgSound->enabled());
    EXPECT_FALSE(IngameHudPort::isGameEnd);
    EXPECT_TRUE(game->isInvoking(ENG_NAME(GameController, GeneratePowerUps)));
    EXPECT_FLOAT_EQ(generator->transform()->position().z,
                    PlayerController::thisPosition.z + generator->SecondStartDistance);
    EXPECT_EQ(runner->barrelPotTouche_Count, 2) << "the series is not reset by a respawn";
    // By now the run has lasted about 2.5 s, enough for the speed to be back at exactly 11.
    advance(2.5);
    EXPECT_FLOAT_EQ(runner->speed, 11.0f);
    EXPECT_FALSE(runner->isRecoverySpeed);
    EXPECT_NEAR(runner->transform()->position().x, 0.0f, 1e-4f) << "same lane";
}

TEST_F(Respawn, WithMusicOffTheMusicStaysOff) {
    crashAt(100.0f);
    // The crash has already silenced the music, so the respawn is the step that would switch it on
    // again.
    GameData::Music_state = false;
    runner->RespwanPlayer();
    advance(1.1);
    EXPECT_EQ(runner->CurrentState, PlayerStates::PlayerAlive);
    EXPECT_FALSE(sounds->bgSound->enabled());
}

TEST_F(Respawn, ForThreeSecondsDeadlyContactsAreIgnoredAndTheRunnerBlinks) {
    crashAt(100.0f);
    runner->RespwanPlayer();
    EXPECT_TRUE(runner->IgnoreCollisions);
    advance(1.1);
    ASSERT_EQ(runner->CurrentState, PlayerStates::PlayerAlive);

    eng::GameObject* wall = tagged("Obstacle", {0.0f, 1.0f, 120.0f}, "Wall", false);
    bump(wall);
    EXPECT_EQ(runner->CurrentState, PlayerStates::PlayerAlive);
    EXPECT_FALSE(wall->getComponent<eng::Collider>()->enabled()) << "run through, not held up";
    EXPECT_EQ(hud.continueScreens, 1);
    touch(tagged("Coin"));
    EXPECT_EQ(runner->Coin, 1) << "coins still count";

    auto* body = runner->gameObject()->getComponentInChildren<eng::MeshRenderer>(true);
    ASSERT_NE(body, nullptr);
    int hidden = 0, shown = 0;
    // These 40 frames of 0.02 s run from about 1.1 to 1.9 s after the respawn, still inside the
    // three seconds. More than five frames each way rule out a single flicker.
    for (int i = 0; i < 40; ++i) {
        step();
        (body->enabled() ? shown : hidden) += 1;
    }
    EXPECT_GT(hidden, 5);
    EXPECT_GT(shown, 5);

    advance(1.2);  // 3.0 s after the respawn
    EXPECT_FALSE(runner->IgnoreCollisions);
    // The blinking can stop on a hidden frame, so the body gets one more frame to be shown again
    // before the check.
    step();
    EXPECT_TRUE(body->enabled());
    // The same kind of contact that was ignored above is deadly again, so the immunity has really
    // ended.
    bump(tagged("Obstacle", {0.0f, 1.0f, 140.0f}, "Wall", false));
    EXPECT_EQ(runner->CurrentState, PlayerStates::PlayerDead);
}

TEST_F(Respawn, RespawningInFrontOfTheWallItHitRunsOnThroughIt) {
    run();
    fixedSteps(20);
    const float z = runner->transform()->position().z;
    eng::GameObject* wall = box("Wall", {0.0f, 1.5f, z + 3.0f}, {2.0f, 3.0f, 1.0f}, "Obstacle");
    // This crash comes from running into a real collider instead of a bump made by the test. The
    // bound of 50 steps, one second, ends the loop if no crash happens, and the ASSERT below then
    // reports it.
    for (int i = 0; i < 50 && runner->CurrentState == PlayerStates::PlayerAlive; ++i) fixedSteps(1);
    ASSERT_EQ(runner->CurrentState, PlayerStates::PlayerDead);
    advance(2.0);
    runner->RespwanPlayer();
    advance(3.0);
    EXPECT_EQ(runner->CurrentState, PlayerStates::PlayerAlive);
    // The wall reaches half a unit beyond its centre, so 2 units past it means the runner went
    // through and did not stop inside.
    EXPECT_GT(runner->transform()->position().z, wall->transform()->position().z + 2.0f);
}

TEST_F(Contacts, ShowConScreenAndGameEndReachTheHud) {
    runner->ShowConScreen();
    runner->GameEnd();
    // ASSERT and not EXPECT, because the next lines index into the list.
    ASSERT_EQ(hud.calls.size(), 2u);
    EXPECT_EQ(hud.calls[0], "ContinueScreen");
    EXPECT_EQ(hud.calls[1], "showGameEndMenu");
    IngameHudPort::Static = nullptr;
    runner->ShowConScreen();  // no HUD: nothing happens
    EXPECT_EQ(hud.calls.size(), 2u);
}

}  // namespace

namespace {

TEST_F(Respawn, TheChaserAttacksAtACrashAndFollowsAgainOnceTheRunnerRuns) {
    eng::GameObject* dog = eng::GameObject::create("Chaser");
    auto* chaser = dog->addComponent<PlayerEnemyController>();
    step();
    ASSERT_EQ(PlayerEnemyController::Static, chaser);
    run();
    bump(tagged("Obstacle", {0.0f, 1.0f, 1.0f}, "Wall", false));
    EXPECT_EQ(chaser->currentEnemyState, PlayerEnemyStates::attack);
    advance(2.0);
    // The chaser is moved away from its following place, so a z of -10 later can only come from a
    // new start of the follow.
    chaser->QuickHideEnemy();  // somewhere else, to see it come back
    runner->RespwanPlayer();
    // The runner stands for one second after a respawn. At 0.9 s the chaser must still keep away,
    // and by 1.1 s it follows.
    advance(0.9);
    EXPECT_NE(chaser->enemyTargetposition.z, -10.0f);
    advance(0.2);
    EXPECT_FLOAT_EQ(chaser->enemyTargetposition.z, -10.0f) << "back to following, 10 behind, once the runner runs";
    EXPECT_EQ(chaser->currentEnemyState, PlayerEnemyStates::none);
}

}  // namespace
