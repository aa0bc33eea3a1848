/*
 * Runs a live in-game HUD frame by frame and checks its counters, speed steps, coin boosts,
 * notices, port calls and the clock of the continue screen. The tests write straight to the fields
 * of hud, game and runner, step one or more frames, and read what those frames made of them. A
 * test that needs moving counters calls playing() first. Part of the state lies outside the HUD
 * object, in statics such as isGameEnd, in Saved values and in the time scale, so tests set these
 * where their result depends on them.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/pim_events.h"
#include "platform/core/time.h"
#include "screens/hud_fixture.h"

namespace {

using screentest::HudTest;
using screentest::kFrame;

TEST_F(HudTest, RegistersAsTheHudAndThePortBeforeItsFirstFrameAndLeavesBothAtTearDown) {
    EXPECT_EQ(Pim_IngameUiControl::Static, hud);
    EXPECT_EQ(IngameHudPort::Static, hud);
    EXPECT_FLOAT_EQ(hud->multiplierValue, 1.0f);  // "MultiplierCount_Ingame", default 1
    // Equal addresses mean that both class names reach one variable, so a flag written through
    // either is seen through the other.
    EXPECT_EQ(&Pim_IngameUiControl::isGameEnd, &IngameHudPort::isGameEnd);
    EXPECT_EQ(&Pim_IngameUiControl::canShowVideo, &IngameHudPort::canShowVideo);
    eng::GameObject::destroy(ui);
    // The teardown that clears both pointers is checked after a frame has passed, not straight
    // after destroy.
    step(1, kFrame);
    EXPECT_EQ(Pim_IngameUiControl::Static, nullptr);
    EXPECT_EQ(IngameHudPort::Static, nullptr);
}

TEST_F(HudTest, CountersShowPaddedCoinsSixDigitDistanceRoundedHalfToEvenAndTheMultiplier) {
    playing();
    struct Row {
        int coins;
        float distance;
        float multiplier;
        const char* coinText;
        const char* distanceText;
        const char* multiplierText;
    };
    // The distance grows by the multiplier each frame, so multiplier 0 shows the value as set.
    const Row rows[] = {
        {0, 0.0f, 0.0f, "000", "000000", "x 0"},
        {7, 2.5f, 0.0f, "007", "000002", "x 0"},
        {99, 3.5f, 0.0f, "099", "000004", "x 0"},
        {1234, 123456.4f, 0.0f, "1234", "123456", "x 0"},
        {5, 1234567.0f, 0.0f, "005", "1234567", "x 0"},
        {5, 10.0f, 1.0f, "005", "000011", "x 1"},
        {5, 10.0f, 2.0f, "005", "000012", "x 2"},
        {5, 10.0f, 0.5f, "005", "000010", "x 0.5"},
        {5, 10.0f, 16.0f, "005", "000026", "x 16"},
    };
    // Each row overwrites the three values, so what the previous frame added does not carry over.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.distanceText);
        hud->inGameCoinCount = r.coins;
        hud->inGameDistance = r.distance;
        hud->multiplierValue = r.multiplier;
        eng::Time::setTimeScale(1.0f);
        step(1, kFrame);
        EXPECT_EQ(hud->coinsCountText->text, r.coinText);
        // The distance grows before the text is written, so 10 with multiplier 1 already reads 11
        // in the same frame. Halves go to the even neighbour: 2.5 shows 2, 3.5 shows 4, and 10 +
        // 0.5 shows 10. Six digits is a minimum width, so 1234567 is not cut.
        EXPECT_EQ(hud->distanceCountText->text, r.distanceText);
        EXPECT_EQ(hud->multiplierCountText->text, r.multiplierText);
    }
}

TEST_F(HudTest, DistanceGrowsOnlyWhilePlayingUnpausedAndWithoutTheContinueScreen) {
    struct Row {
        const char* what;
        GameState state;
        float timeScale;
        bool gameEnd;
        // Expected growth per frame at multiplier 1, which equals the time scale while the run is
        // on: 1.25 over ten frames takes 100 to 112.5.
        float perFrame;
    };
    const Row rows[] = {
        {"playing", GameState::Playing, 1.0f, false, 1.0f},
        {"faster game", GameState::Playing, 1.25f, false, 1.25f},
        {"entrance", GameState::Ready, 1.0f, false, 0.0f},
        {"paused", GameState::Pause, 0.0f, false, 0.0f},
        {"time stopped", GameState::Playing, 0.0f, false, 0.0f},
        {"continue screen", GameState::Playing, 1.0f, true, 0.0f},
        {"given up", GameState::GameOver, 1.0f, true, 0.0f},
    };
    playing();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        game->currentGameState = r.state;
        // A static flag, so it is written for each row; otherwise the value of one row would leak
        // into the next.
        Pim_IngameUiControl::isGameEnd = r.gameEnd;
        hud->inGameDistance = 100.0f;
        eng::Time::setTimeScale(r.timeScale);
        step(10, kFrame);
        EXPECT_NEAR(hud->inGameDistance, 100.0f + 10.0f * r.perFrame, 1e-3f);
    }
}

TEST_F(HudTest, TheMultiplierPickupDoublesTheDistancePerFrameUntilItEnds) {
    playing();
    step(60, kFrame);
    EXPECT_NEAR(hud->inGameDistance, 60.0f, 1e-3f);  // 60 a second at 60 frames a second
    // Doubles the value from 1 to 2, so the next 60 frames add 120 to the first 60 and reach 180.
    hud->setMultiplierValue(hud->getMultiplierValue() * 2.0f);
    step(60, kFrame);
    EXPECT_NEAR(hud->inGameDistance, 180.0f, 1e-3f);
    EXPECT_EQ(hud->multiplierCountText->text, "x 2");
    hud->setMultiplierValue(1.0f);
    // The text is refreshed by the frame, not by the setter, so it needs a step before it can be
    // read.
    step(1, kFrame);
    EXPECT_EQ(hud->multiplierCountText->text, "x 1");
}

TEST_F(HudTest, SpeedStepsComePast1000To11000OnePerFrameWaitForTheRecoveryAndStopAfterSix) {
    playing();
    hud->multiplierValue = 0.0f;  // the test moves the distance itself
    // Speeds are compared with this starting value, so the test does not depend on what the
    // fixture gives the runner.
    const float start = runner->speed;
    struct Row {
        float distance;
        bool recovering;
        int steps;
        float added;  // total speed given so far
    };
    const Row rows[] = {
        {1000.0f, false, 0, 0.0f},   // past 1000, not at it
        {1000.5f, true, 0, 0.0f},    // waits while the runner recovers
        {1000.5f, false, 1, 0.1f},   // and comes once it has
        {2999.0f, false, 1, 0.1f},
        {20000.0f, false, 2, 0.3f},  // far past several: one a frame
        {20000.0f, false, 3, 0.6f},
        {20000.0f, false, 4, 1.0f},
        {20000.0f, false, 5, 1.5f},
        {20000.0f, false, 6, 2.1f},
        {20000.0f, false, 6, 2.1f},  // none past the sixth
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.distance);
        hud->inGameDistance = r.distance;
        runner->isRecoverySpeed = r.recovering;
        step(1, kFrame);
        EXPECT_EQ(hud->addSpped, r.steps);
        // Each step is 0.1 larger than the one before: 0.1, then 0.2 for 0.3 in all, and so on up
        // to 0.6 for a total of 2.1. Keeping the distance at 20000 shows that overdue steps are
        // handed out one per frame and not all together.
        EXPECT_NEAR(runner->speed, start + r.added, 1e-4f);
    }
}

TEST_F(HudTest, CoinBoostsComeAt200Then600Then1800) {
    playing();
    // The boost triples at 200, 600 and 1800. The second 200 shows that staying on a threshold for
    // another frame does not triple it again.
    const int counts[] = {199, 200, 200, 599, 600, 1800, 5399};
    const int boosts[] = {1, 3, 3, 3, 9, 27, 27};
    for (std::size_t i = 0; i < std::size(counts); ++i) {
        hud->inGameCoinCount = counts[i];
        step(1, kFrame);
        EXPECT_EQ(hud->coinBoost, boosts[i]) << counts[i];
    }
    // The logged numbers 1, 3 and 9 are the boosts before each tripling, not after.
    EXPECT_TRUE(logged("-----coinBoost----------1"));
    EXPECT_TRUE(logged("-----coinBoost----------3"));
    EXPECT_TRUE(logged("-----coinBoost----------9"));
}

TEST_F(HudTest, TwoCoinsBetweenTwoFramesSkipTheThresholdAndNoLaterBonusComes) {
    playing();
    // No frame sees exactly 200, and 201 or 400 do not count as reaching it. The thresholds are
    // taken in order, so the exact 600 and 1800 later bring nothing either while 200 is
    // outstanding.
    for (int coins : {199, 201, 400, 600, 1800}) {
        hud->inGameCoinCount = coins;
        step(1, kFrame);
    }
    EXPECT_EQ(hud->coinBoost, 1);
    EXPECT_FALSE(eng::Log::contains("-----coinBoost"));
}

TEST_F(HudTest, MissionNoticesFireInTableOrderOnePerFrameAndOnlyWhenArmed) {
    // Each mission has two saved values: what is left to do, and a state where 1 means armed and 2
    // means shown. A notice needs a remainder of zero or less and the state 1. Fly power is saved
    // first here but shown second, so the order comes from the HUD's table.
    Saved::set(Keys::MissionFlyPowerCount, 0);
    Saved::set(Keys::FlyPower, 1);
    Saved::set(Keys::MissionCoinsCount, -2);  // counters are never clamped
    Saved::set(Keys::CollectCoins, 1);
    Saved::set(Keys::MissionJumpCount, 3);  // armed but not finished
    Saved::set(Keys::JumpCount, 1);
    Saved::set(Keys::Barrel, 0);  // finished (absent count reads 0) but never armed
    Saved::set(Keys::Pots, 2);    // shown already
    playing();

    step(1, kFrame);
    EXPECT_EQ(hud->missionCompletedText->text, "Collect Coins Completed");
    EXPECT_TRUE(hud->moveIndicatorAnim->getBool("NewPosition"));
    EXPECT_EQ(Saved::get(Keys::CollectCoins), 2);
    EXPECT_EQ(Saved::get(Keys::FlyPower), 1);  // waits for the next frame

    step(1, kFrame);
    EXPECT_EQ(hud->missionCompletedText->text, "Collect JetPack Power Completed");
    EXPECT_EQ(Saved::get(Keys::FlyPower), 2);

    // Half a minute of frames would change nothing more: the other three missions each fail one
    // condition, so the last text stays.
    step(30, kFrame);
    EXPECT_EQ(hud->missionCompletedText->text, "Collect JetPack Power Completed");
    EXPECT_EQ(Saved::get(Keys::JumpCount), 1);
    EXPECT_EQ(Saved::get(Keys::Barrel), 0);
    EXPECT_FALSE(hud->moveIndicatorAnim->getBool("Previous"));
    // The notice slides back after a delay, so "Previous" is still false shortly after the text
    // appeared and true four seconds later.
    step(static_cast<int>(4.0 / kFrame), kFrame);
    EXPECT_TRUE(hud->moveIndicatorAnim->getBool("Previous"));
}

TEST_F(HudTest, PowerUpAndBestDistanceNoticesSlideInAndOutThreeSecondsLater) {
    playing();
    // Saved before the notice is shown, because its text is made from this value.
    Saved::set(Keys::BestDistance, 1234.5f);
    hud->setPowerUpIndicatorText(" Score Multiplier");
    hud->ShowPowerIndicatorAnim();
    hud->ShowHighestIndicatorAnim();
    EXPECT_EQ(hud->powerUpIndicatorText->text, " Score Multiplier");
    EXPECT_TRUE(hud->powerIndicatorAnim->getBool("ShowPowerUp"));
    EXPECT_TRUE(hud->highestScoreAnim->getBool("ShowHighestScore"));
    EXPECT_EQ(hud->highestScoreText->text, "1234");  // halves to even
    // Stops at 2.9 seconds, just short of the three, and the next step goes to 3.1. Both notices
    // were shown together, so one wait serves for both.
    step(static_cast<int>(2.9 / kFrame), kFrame);
    EXPECT_FALSE(hud->powerIndicatorAnim->getBool("HidePowerUps"));
    EXPECT_FALSE(hud->highestScoreAnim->getBool("HideHighestScore"));
    step(static_cast<int>(0.2 / kFrame), kFrame);
    EXPECT_TRUE(hud->powerIndicatorAnim->getBool("HidePowerUps"));
    EXPECT_TRUE(hud->highestScoreAnim->getBool("HideHighestScore"));
}

TEST_F(HudTest, TheRunDrivesBadgesBarsBallsAndTheResultsThroughThePort) {
    IngameHudPort* port = IngameHudPort::Static;
    // Fatal, because the pointer is used on the next line.
    ASSERT_NE(port, nullptr);
    port->showPowerBadge(PowerUpKind::JumpMode, true);
    EXPECT_TRUE(hud->playerInJumpIndicator->activeSelf());
    EXPECT_FALSE(hud->magnetIndicator->activeSelf());
    port->setPowerBarFill(PowerUpKind::FlyMode, 0.25f);
    EXPECT_FLOAT_EQ(bars->flyModeProgressBar->fillAmount(), 0.25f);
    port->UpdateProjectileCountText(17);
    EXPECT_EQ(hud->ProjectileCountText->text, "17");
    port->setInGameCoinCount(12);
    EXPECT_EQ(hud->inGameCoinCount, 12);
    // Switched on first, so finding it off at the end is the work of showGameEndMenu.
    hudPanel->setActive(true);
    port->showGameEndMenu();
    EXPECT_TRUE(resultsPanel->activeSelf());
    EXPECT_FALSE(hudPanel->activeSelf());
}

class ClockTest : public HudTest {
protected:
    // Opens the continue screen directly, with no obstacle or runner involved, which makes the
    // start of the clock exact.
    void crash() {
        hud->ContinueScreen();
    }
    float fill() const { return hud->ClockFillBar->fillAmount(); }
};

TEST_F(ClockTest, TheContinueScreenStopsTheCountersAndItsClockFillsInAbout4Point8RealSeconds) {
    playing();
    int checks = 0;
    // The lambda captures nothing and gets the counter back through its first argument, the
    // pointer given as subscriber.
    PimEvents::CheckIfVideoAvailable.subscribe(&checks, [](void* n, void*, const eng::EventArgs&) { ++*static_cast<int*>(n); });
    eng::Time::setTimeScale(0.5f);  // real seconds, whatever the game's speed
    crash();
    EXPECT_TRUE(logged("===ContinueScreen===="));
    EXPECT_EQ(lastSound(), "GameOver");
    EXPECT_EQ(checks, 1);
    EXPECT_TRUE(Pim_IngameUiControl::isGameEnd);
    EXPECT_TRUE(continuePanel->activeSelf());
    EXPECT_FALSE(hudPanel->activeSelf());
    EXPECT_TRUE(hud->InGameAnimator->getBool("ClockAnim"));

    const float distance = hud->inGameDistance;
    advance(1.0, kFrame);
    // The formula gives 0.05 × 1.718, about 0.086, just below the limit.
    EXPECT_LT(fill(), 0.1f);  // slow start: 0.05 (e - 1) after a second
    advance(1.4, kFrame);
    // At 2.4 seconds the same curve gives 0.05 × (e^2.4 - 1), about 0.50, which is half of the bar
    // at half of the 4.8 seconds.
    EXPECT_NEAR(fill(), 0.5f, 0.06f);  // fastest half way
    advance(2.3, kFrame);  // 4.7 s
    EXPECT_LT(fill(), 1.0f);
    EXPECT_FALSE(hud->isShowGameEndMenu);
    EXPECT_FLOAT_EQ(hud->inGameDistance, distance);
    advance(0.2, kFrame);  // 4.9 s: full, and the run ends
    // Compared exactly, so the fill must end on 1 and not overshoot or stop just short.
    EXPECT_EQ(fill(), 1.0f);
    EXPECT_TRUE(hud->isShowGameEndMenu);
    EXPECT_TRUE(resultsPanel->activeSelf());
    EXPECT_FALSE(continuePanel->activeSelf());
    EXPECT_FALSE(hudPanel->activeSelf());
}

TEST_F(ClockTest, ASecondCrashStartsTheClockFromEmptyAndTheFirstClockCannotEndIt) {
    playing();
    crash();
    advance(3.0, kFrame);
    hud->OnRespwan();
    EXPECT_FALSE(Pim_IngameUiControl::isGameEnd);
    EXPECT_TRUE(hudPanel->activeSelf());
    EXPECT_FALSE(continuePanel->activeSelf());
    advance(1.2, kFrame);  // the runner is alive again a second after the respawn, and may crash
    crash();
    EXPECT_LT(fill(), 0.01f);
    // The second clock stands at 3.5 seconds and is not full. The first would be at 7.7 by now,
    // well past 4.8, so a run still going shows that it was stopped. Another 1.4 brings the second
    // to 4.9.
    advance(3.5, kFrame);
    EXPECT_FALSE(hud->isShowGameEndMenu);
    advance(1.4, kFrame);
    EXPECT_TRUE(hud->isShowGameEndMenu);
}

TEST_F(ClockTest, AFullClockEndsTheRunOnlyWhileIsGameEndIsSet) {
    playing();
    crash();
    Pim_IngameUiControl::isGameEnd = false;  // a video plays
    // Longer than the clock needs, so it is full and waiting, with the flag as the one thing that
    // holds back the end.
    advance(6.0, kFrame);
    EXPECT_EQ(fill(), 1.0f);
    EXPECT_FALSE(hud->isShowGameEndMenu);
    Pim_IngameUiControl::isGameEnd = true;  // the video was skipped
    // One frame is enough, since a full clock looks at the flag again each frame instead of once
    // when it fills.
    step(1, kFrame);
    EXPECT_TRUE(hud->isShowGameEndMenu);
}

TEST_F(ClockTest, NotEnoughCoinsSwapsTheContinueScreenForItsPanel) {
    playing();
    crash();
    hud->UnsufficeCoins();
    EXPECT_FALSE(continuePanel->activeSelf());
    EXPECT_TRUE(noCoinsPanel->activeSelf());
}

}  // namespace
