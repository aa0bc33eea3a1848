/*
 * Checks how the power-up bars take their power values from the save, drain during play, and end a
 * power-up when its bar runs out. A test builds the bars, steps once so that the saved values have
 * been read, and then drives them through the runner's indicator flags, the images' fill amounts
 * and the current game state. The results are read back from those same flags and images. Values
 * changed in the save after that first step do not reach the bars.
 */
#include <gtest/gtest.h>

#include "common/saved_keys.h"
#include "platform/core/time.h"
#include "platform/ui/ui_image.h"
#include "progress/progress_bar.h"
#include "run/run_fixture.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

class ProgressBarTest : public runtest::RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        runner = makeRunner();
    }
    // The bars are wired by hand: four images become children of one object, and the runner is
    // handed over because its indicator flags decide which bars drain. The loop walks over the
    // addresses of the fields, so each assignment lands in the component itself.
    ProgressBar* makeBars() {
        eng::GameObject* o = eng::GameObject::create("Bars");
        ProgressBar* b = o->addComponent<ProgressBar>();
        for (eng::UiImage** bar : {&b->magnetProgressBar, &b->multiplierProgressBar, &b->flyModeProgressBar,
                                   &b->jumpModeProgressbar})
            *bar = eng::GameObject::create("Bar", o->transform())->addComponent<eng::UiImage>();
        b->SetPlayerScript(runner);
        return b;
    }
    PlayerController* runner = nullptr;
};

TEST_F(ProgressBarTest, RegistersWhenCreatedAndReadsThePowerValuesOnceWithDefaultOne) {
    Saved::set(Keys::MagnetCount_Ingame, 5);
    // A stored zero is not the same as an absent row: this one must read back as 0, while the two
    // keys left unset read as 1.
    Saved::set(Keys::FlyPower_Ingame, 0);
    ProgressBar* bars = makeBars();
    EXPECT_EQ(ProgressBar::main, bars);
    step();
    EXPECT_EQ(bars->MagnetValue, 5);
    EXPECT_EQ(bars->MultiplerValue, 1);
    EXPECT_EQ(bars->JetpackValue, 0);
    EXPECT_EQ(bars->DoubleJumpValue, 1);  // absent reads 1 here, 0 in the store
    Saved::set(Keys::MultiplierCount_Ingame, 8);
    step();
    EXPECT_EQ(bars->MultiplerValue, 1);  // bought now, used from the next run
}

TEST_F(ProgressBarTest, ABarLastsAsItsPowerValueSaysThenEndsItsPowerUp) {
    struct Row {
        int value;
        float seconds;
    };
    // Below 4 as the drain rule gives; from 4 up five seconds more per value.
    const Row rows[] = {{1, 50.0f / 3.0f}, {2, 25.0f}, {3, 50.0f}, {4, 55.0f}, {5, 60.0f}, {9, 80.0f}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.value);
        EXPECT_NEAR(1.0f / ProgressBar::drainPerSecond(r.value), r.seconds, 1e-3f);
    }
    ProgressBar* bars = makeBars();
    step();
    game->currentGameState = GameState::Playing;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.value);
        // The value is set on the component, as the saved one is no longer read by now. Fill and
        // flag are set again because the previous row ran the bar down and switched the magnet
        // off.
        bars->MagnetValue = r.value;
        bars->magnetProgressBar->setFillAmount(1.0f);
        runner->isMagnetIndicator = true;
        const double dt = 0.05;
        // Stops 0.1 seconds short of the end, so a little fill must remain; the next 0.15 seconds
        // carry the bar past it. For value 2 that means checks near 24.9 and 25.05 seconds.
        advance(r.seconds - 0.1, dt);
        EXPECT_TRUE(runner->isMagnetIndicator);
        EXPECT_GT(bars->magnetProgressBar->fillAmount(), 0.0f);
        advance(0.15, dt);
        EXPECT_FALSE(runner->isMagnetIndicator);
    }
}

TEST_F(ProgressBarTest, EachOnPowerUpDrainsItsOwnBarInGameTimeOnlyWhilePlaying) {
    ProgressBar* bars = makeBars();
    step();
    runner->isMultiplierIndicator = true;
    runner->isJumpModeIndicator = true;
    struct Row {
        GameState state;
        float timeScale;
        float lost;  // multiplier bar after one second at value 1
    };
    // Nothing is saved here, so the values are 1 and a full bar loses 0.06 per second of game
    // time; at half time scale that is 0.06 * 0.5 = 0.03.
    const Row rows[] = {{GameState::Playing, 1.0f, 0.06f},
                        {GameState::Playing, 0.5f, 0.03f},
                        {GameState::Playing, 0.0f, 0.0f},
                        {GameState::Pause, 1.0f, 0.0f},
                        {GameState::Ready, 1.0f, 0.0f},
                        {GameState::GameOver, 1.0f, 0.0f}};
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.state));
        game->currentGameState = r.state;
        eng::Time::setTimeScale(r.timeScale);
        for (eng::UiImage* bar : {bars->magnetProgressBar, bars->multiplierProgressBar, bars->jumpModeProgressbar})
            bar->setFillAmount(1.0f);
        advance(1.0, kFrame);
        EXPECT_NEAR(bars->multiplierProgressBar->fillAmount(), 1.0f - r.lost, 1e-3f);
        EXPECT_NEAR(bars->jumpModeProgressbar->fillAmount(), 1.0f - r.lost, 1e-3f);
        EXPECT_EQ(bars->magnetProgressBar->fillAmount(), 1.0f);  // the magnet is off
    }
}

TEST_F(ProgressBarTest, TheLastDrainStopsAtExactlyZeroAndSwitchesThePowerUpOffThatFrame) {
    ProgressBar* bars = makeBars();
    step();
    game->currentGameState = GameState::Playing;
    runner->isFlyModeIndicator = true;
    // At value 1 a frame drains 0.06 / 60 = 0.001, twice what is left, so plain subtraction would
    // end at -0.0005 instead of the zero expected below.
    bars->flyModeProgressBar->setFillAmount(0.0005f);  // less than one frame's drain
    step(1, kFrame);
    EXPECT_FALSE(runner->isFlyModeIndicator);
    EXPECT_EQ(bars->flyModeProgressBar->fillAmount(), 0.0f);
}

}  // namespace
