// The four power-ups from pickup to end, and the coin behaviour the magnet works through.
#include <gtest/gtest.h>

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "common/saved_keys.h"
#include "life_fixture.h"
#include "platform/audio/audio_source.h"
#include "run/coin_boost_power.h"

namespace {

using runtest::FakeHud;
using runtest::LifeTest;

// Each test starts with a jet pack sound source and flight coins in place and with run() already
// called, so the test bodies go straight to the pickups.
class PowerUps : public LifeTest {
protected:
    void SetUp() override {
        LifeTest::SetUp();
        eng::GameObject* jet = eng::GameObject::create("JetPackSound");
        // The flight test reads this source's volume: 0.5 while flying and 0 after landing.
        sounds->jetPackSound = jet->addComponent<eng::AudioSource>(eng::AudioSourceDef{.loop = true});
        // The template name has to match the entries in coins_FlyMode below. Both entries name the
        // same template, so the flight line is made of the same object whichever entry is used.
        eng::Templates::registerTemplate("FlightCoins", [] { return eng::GameObject::create("FlightCoins"); });
        game->coins_FlyMode = {"FlightCoins", "FlightCoins"};
        run();
    }
    // Goes in through a touch with a tagged object instead of calling a start method, so the step
    // from tag to power-up is tested as well.
    void pickUp(const char* tag) { touch(tagged(tag)); }
};

// One pickup and what it must leave behind. The visual must not be null, because the loop reads
// its first character.
struct StartCase {
    const char* tag;
    PowerUpKind kind;
    const char* notice;
    SavedKey<int> mission;
    const char* visual;  // shown while on; "" for none
};

// The four pickups follow one another and none is ended, so the checks after the loop also show
// that all of them can be on together.
TEST_F(PowerUps, EachPickupShowsItsNoticeBadgeAndVisualAndCountsItsMission) {
    // Notices are compared exactly, so the leading space in some of them is part of the expected
    // text.
    const StartCase cases[] = {
        {"Magnet", PowerUpKind::Magnet, "Magnet Power", Keys::MissionMagnetPowerCount, "powerObj_Magnet"},
        {"Multiplier", PowerUpKind::Multiplier, " Score Multiplier", Keys::Mission2XPowerCount, ""},
        {"JumpMode", PowerUpKind::JumpMode, "Jump Shoe", Keys::MissionJumpPowerCount, "shoe1"},
        {"FlyMode", PowerUpKind::FlyMode, " JetPack Power", Keys::MissionFlyPowerCount, "powerObj_JetPack"},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.tag);
        // Read before the pickup, so that each pass checks for exactly one more animation and not
        // for a running total.
        const int anims = hud.noticeAnims;
        pickUp(c.tag);
        // This has to stop the test on failure, because back() on an empty list is undefined.
        ASSERT_FALSE(hud.notices.empty());
        EXPECT_EQ(hud.notices.back(), c.notice);
        EXPECT_EQ(hud.noticeAnims, anims + 1);
        EXPECT_TRUE(hud.badge(c.kind));
        // One pickup leaves the saved count at -1, so the count runs downwards and may go below
        // zero.
        EXPECT_EQ(Saved::get(c.mission), -1);
        EXPECT_EQ(lastSound(), "PickUp");
        // For the empty string the first character is the terminating zero, so the multiplier,
        // which has no visual, skips the lookup.
        if (c.visual[0]) {
            EXPECT_TRUE(prop(c.visual)->activeSelf());
        }
    }
    EXPECT_TRUE(runner->isMagnetIndicator && runner->isMultiplierIndicator && runner->isJumpModeIndicator &&
                runner->isFlyModeIndicator);
    // A row holds one visual only, so the second shoe is checked here.
    EXPECT_TRUE(prop("shoe2")->activeSelf());
    EXPECT_TRUE(PlayerController::powerJump);
    // Every bar but the fly bar is filled at pickup; the fly bar is full from the last flight's end.
    EXPECT_EQ(hud.barFills[FakeHud::index(PowerUpKind::Magnet)], 1);
    EXPECT_EQ(hud.barFills[FakeHud::index(PowerUpKind::Multiplier)], 1);
    EXPECT_EQ(hud.barFills[FakeHud::index(PowerUpKind::JumpMode)], 1);
    EXPECT_EQ(hud.barFills[FakeHud::index(PowerUpKind::FlyMode)], 0);
}

// The fly bar is left out, since a flight's pickup does not fill it.
TEST_F(PowerUps, ASecondPickupWhileOnRefillsTheBar) {
    for (PowerUpKind kind : {PowerUpKind::Magnet, PowerUpKind::Multiplier, PowerUpKind::JumpMode}) {
        const char* tag = kind == PowerUpKind::Magnet ? "Magnet" : kind == PowerUpKind::Multiplier ? "Multiplier" : "JumpMode";
        SCOPED_TRACE(tag);
        pickUp(tag);
        // Writing the bar directly replaces waiting for it to drain. The second pickup must bring
        // it from 0.4 back to 1, which a pickup ignored while the power is on would not do.
        hud.bars[FakeHud::index(kind)] = 0.4f;  // drained ten seconds' worth
        pickUp(tag);
        EXPECT_FLOAT_EQ(hud.bar(kind), 1.0f);
    }
}

// Follows the value shown on the HUD: 2 doubles to 4, a second pickup leaves it at 4, and the end
// takes the saved value again.
TEST_F(PowerUps, TheMultiplierDoublesOnceAndEndsAtTheSavedValue) {
    hud.multiplierValue = 2.0f;  // a bought multiplier level
    pickUp("Multiplier");
    EXPECT_FLOAT_EQ(hud.multiplierValue, 4.0f);
    pickUp("Multiplier");
    EXPECT_FLOAT_EQ(hud.multiplierValue, 4.0f) << "not x8";
    // Must be saved before the switch-off, which reads the key at that moment.
    Saved::set(Keys::MultiplierCount_Ingame, 2);
    runner->switchOffMultiplier();
    EXPECT_FLOAT_EQ(hud.multiplierValue, 2.0f);
    EXPECT_FALSE(runner->isMultiplierIndicator);
    EXPECT_FALSE(hud.badge(PowerUpKind::Multiplier));
    EXPECT_FLOAT_EQ(hud.bar(PowerUpKind::Multiplier), 1.0f);

    // Tells reading the key apart from halving. The HUD stands at 2, the pickup makes it 4, and
    // halving would give 2 again, but with the store empty the end gives the default of 1.
    eng::SaveStore::deleteAll();
    pickUp("Multiplier");
    runner->switchOffMultiplier();
    EXPECT_FLOAT_EQ(hud.multiplierValue, 1.0f) << "the key's default, not half of the value";
}

TEST_F(PowerUps, TheMagnetGrowsEveryActiveCoinAndItsEndShrinksThem) {
    coinControl* coin = makeCoin({0.0f, 1.0f, 40.0f});
    // The new coin needs a frame before its box size is checked.
    step();
    EXPECT_EQ(coin->box->size(), coinControl::kNormalSize);
    pickUp("Magnet");
    EXPECT_TRUE(coinControl::isONMagetPower);
    EXPECT_EQ(coin->box->size(), coinControl::kMagnetSize);

    // Created while the magnet is on: the magnet size before its first frame.
    coinControl* fresh = makeCoin({0.0f, 1.0f, 60.0f});
    step();
    EXPECT_EQ(fresh->box->size(), coinControl::kMagnetSize);
    // Re-activated with its pooled segment while the magnet is on: normal until the next pickup.
    coin->gameObject()->setActive(false);
    // A re-activated coin goes back to the normal size even though isONMagetPower is still true;
    // the flag alone does not enlarge it.
    coin->gameObject()->setActive(true);
    EXPECT_EQ(coin->box->size(), coinControl::kNormalSize);

    // The first coin is already at normal size here, so the fresh one is what shows that the end
    // shrinks coins.
    runner->switchOffMagnet();
    EXPECT_FALSE(coinControl::isONMagetPower);
    EXPECT_FALSE(runner->isMagnetIndicator);
    EXPECT_FALSE(prop("powerObj_Magnet")->activeSelf());
    EXPECT_FALSE(hud.badge(PowerUpKind::Magnet));
    EXPECT_FLOAT_EQ(hud.bar(PowerUpKind::Magnet), 1.0f);
    EXPECT_EQ(fresh->box->size(), coinControl::kNormalSize);
}

TEST_F(PowerUps, ADrawnCoinHeadsForTheRunnerThenFliesOffAndHidesASecondOutOfView) {
    game->mainCameraTrans->setPosition({0.0f, 3.0f, -6.0f});
    coinControl* coin = makeCoin({0.0f, 1.0f, 12.0f});
    step();
    ASSERT_TRUE(coin->isRotate) << "in view";
    // Only the indicator is set, without a magnet pickup, so the coin keeps its normal box and the
    // touch alone starts the pull.
    runner->isMagnetIndicator = true;
    touch(coin->gameObject());
    const glm::vec3 start = coin->transform()->position();
    fixedSteps(2);  // 0.04 s towards the runner at 80 units/s
    const glm::vec3 p = coin->transform()->position();
    // Two steps of 0.02 s at 80 units a second make 3.2 units.
    EXPECT_NEAR(glm::distance(p, start), 3.2f, 0.01f);
    EXPECT_LT(p.z, start.z);
    fixedSteps(2);
    EXPECT_FALSE(coin->moveToPlayer);
    EXPECT_TRUE(coin->moveToCoinTarget);
    // The way out is measured from the camera and not from the runner, so this point moves
    // whenever the camera does.
    const glm::vec3 exit = game->mainCameraTrans->position() + coinControl::newOffset;
    // Comparing distances to the exit point checks direction as well as speed: one step must bring
    // the coin the full 80 * 0.02 = 1.6 units nearer.
    const float before = glm::distance(coin->transform()->position(), exit);
    fixedSteps(1);
    EXPECT_NEAR(before - glm::distance(coin->transform()->position(), exit), 1.6f, 0.01f);
    EXPECT_TRUE(coin->coinObj->activeSelf());
    // The cap keeps a coin that never leaves the view from hanging the test; the assertion after
    // the loop then reports it.
    int frames = 0;
    while (coin->isRotate && frames++ < 300) step();
    ASSERT_FALSE(coin->isRotate) << "it leaves the view";
    // The two waits bracket the one-second delay: still shown after 0.9 s, hidden by 1.1 s.
    advance(0.9);
    EXPECT_TRUE(coin->coinObj->activeSelf());
    advance(0.2);
    EXPECT_FALSE(coin->coinObj->activeSelf());
    // The whole trip counts as one coin, collected at the touch and not again on the way out.
    EXPECT_EQ(runner->Coin, 1);

    // Put away with its segment, it comes back to its place in the segment.
    coin->gameObject()->setActive(false);
    coin->gameObject()->setActive(true);
    EXPECT_EQ(coin->transform()->localPosition(), glm::vec3(0.0f, 1.0f, 12.0f));
    EXPECT_TRUE(coin->coinObj->activeSelf());
    EXPECT_TRUE(coin->box->enabled());
    EXPECT_FALSE(coin->moveToCoinTarget);
}

TEST_F(PowerUps, ACoinReachingTheRunnerTurnsAwayAndHidesASecondLater) {
    // Behind the runner, so its way to the point 6 ahead of the runner passes close by.
    runner->CurrentState = PlayerStates::Idle;
    coinControl* coin = makeCoin({0.0f, 1.0f, -8.0f});
    step();
    // The drawn-in state is set by hand. With the box off, no touch can take part, so only the
    // coin's own movement can end the approach.
    coin->moveToPlayer = true;  // drawn in, still heading for the runner
    coin->box->setEnabled(false);
    // At 1.6 units a step, 20 steps cover 32 units, ample for a coin that starts 8 behind the
    // runner.
    int steps = 0;
    while (coin->moveToPlayer && steps++ < 20) fixedSteps(1);
    EXPECT_TRUE(coin->moveToCoinTarget);
    // The bound is a loose one, because a coin moving 1.6 units a step can only notice the runner
    // at the end of a step.
    EXPECT_LT(glm::distance(coin->transform()->position(), PlayerController::thisPosition), 4.0f);
    advance(1.1);
    EXPECT_FALSE(coin->coinObj->activeSelf());
}

TEST_F(PowerUps, CoinsSpinTwoDegreesAStepAndHandOnASpinOffset) {
    // The counter is static and keeps what coins of earlier tests added, so it is zeroed first.
    // The two coins then bring it to 8, which is 4 each.
    coinControl::turnCount = 0;
    coinControl* a = makeCoin({0.0f, 1.0f, 40.0f});
    coinControl* b = makeCoin({0.0f, 1.0f, 41.0f});
    step();
    EXPECT_EQ(coinControl::turnCount, 8);
    const glm::quat before = a->coinTrans->localRotation();
    fixedSteps(1);
    // Taking the earlier rotation out leaves only the turn of this one step, whatever spin offset
    // the coin began with.
    const glm::quat turn = glm::inverse(before) * a->coinTrans->localRotation();
    EXPECT_NEAR(glm::degrees(glm::angle(turn)), 2.0f, 1e-3f);
    EXPECT_NE(b, nullptr);
}

TEST_F(PowerUps, TheJetPackFliesWithAHighCoinLineAndItsEndLandsTheRunner) {
    // Must be subscribed before the flight ends. The check that the flight coins are gone depends
    // on this handler being called.
    PlayerController::DestroyUpCoins.subscribe<&GameController::onDestoryUPCoinsCall>(game);  // as a run start does
    // Set before the pickup, because presentSpeed keeps the speed the runner had when the flight
    // began.
    runner->speed = 11.0f;
    pickUp("FlyMode");
    EXPECT_EQ(runner->CurrentState, PlayerStates::fly);
    EXPECT_FLOAT_EQ(runner->presentSpeed, 11.0f);
    EXPECT_FLOAT_EQ(sounds->jetPackSound->volume(), 0.5f);
    EXPECT_TRUE(game->stopObsticalIns);
    EXPECT_TRUE(triggerSet("JetPackJump"));
    ASSERT_EQ(game->upCoins.size(), 11u);
    // Two seconds of game time let the climb finish before the camera is checked.
    fixedSteps(100);
    EXPECT_EQ(rig->currentCam, PlayerCamera::Cam::flyModeCam);

    runner->JetPackPowerReset();
    EXPECT_EQ(rig->currentCam, PlayerCamera::Cam::NormalCam);
    EXPECT_EQ(runner->CurrentState, PlayerStates::PlayerAlive);
    EXPECT_FALSE(runner->isFlyModeIndicator);
    EXPECT_FALSE(hud.badge(PowerUpKind::FlyMode));
    EXPECT_FLOAT_EQ(hud.bar(PowerUpKind::FlyMode), 1.0f);
    EXPECT_TRUE(triggerSet("JetPackLand"));
    EXPECT_FALSE(prop("powerObj_JetPack")->activeSelf());
    EXPECT_FLOAT_EQ(sounds->jetPackSound->volume(), 0.0f);
    EXPECT_TRUE(runner->isRecoverySpeed);
    // Track generation picks up again a fixed distance ahead of where the runner lands, not where
    // it stood before the flight.
    EXPECT_FLOAT_EQ(generator->transform()->position().z,
                    PlayerController::thisPosition.z + generator->SecondStartDistance);
    // The coins are gone only once a frame has passed; after that their handles test false.
    step();
    for (const auto& h : game->upCoins) EXPECT_FALSE(h) << "the flight coins go with the flight";
    // Taken right after the reset, while the runner is still high up. Two seconds of falling must
    // then cost it more than 5 units.
    const float high = runner->transform()->position().y;
    fixedSteps(100);
    EXPECT_LT(runner->transform()->position().y, high - 5.0f) << "it falls from flight height";
}

// powerJump is static, so a flag left on would also give power jumps to the next runner.
TEST_F(PowerUps, TheJumpShoesEndPuttingEveryJumpBackToNormal) {
    pickUp("JumpMode");
    runner->PowerJumpReset();
    EXPECT_FALSE(PlayerController::powerJump);
    EXPECT_FALSE(runner->isJumpModeIndicator);
    EXPECT_FALSE(hud.badge(PowerUpKind::JumpMode));
    EXPECT_FLOAT_EQ(hud.bar(PowerUpKind::JumpMode), 1.0f);
    EXPECT_FALSE(prop("shoe1")->activeSelf());
    EXPECT_FALSE(prop("shoe2")->activeSelf());
}

// The two tags differ only in spelling, and that difference is what decides which object is
// cleared.
TEST_F(PowerUps, TheBonusJetPackClearsOnlyClutterTaggedDestory) {
    eng::GameObject* clutter = tagged("Destory", {0.0f, 0.5f, 50.0f}, "Clutter");
    eng::GameObject* obstacle = tagged("Destroy", {0.0f, 0.5f, 50.5f}, "ObstacleRoot");
    // Handles can still be asked after their object is destroyed, which the raw pointers cannot.
    eng::Handle<eng::GameObject> c(clutter), o(obstacle);
    eng::GameObject* bonus = eng::GameObject::create("Bonus");
    bonus->transform()->setPosition({0.0f, 2.0f, 50.0f});
    // Centred at y 2 and z 50, the box spans y 0 to 4 and z 47 to 53. Both objects lie inside it,
    // so only the tag can tell them apart.
    bonus->addComponent<eng::BoxCollider>(
        eng::BoxColliderDef{.size = {8.0f, 4.0f, 6.0f}, .isTrigger = true, .isDynamic = true});
    bonus->addComponent<CoinBoostPower>();
    fixedSteps(2);
    EXPECT_FALSE(c);
    EXPECT_TRUE(o);
    EXPECT_TRUE(logged("Destory ----"));
}

}  // namespace
