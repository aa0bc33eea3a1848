/*
 * Presses Start on a scripted pad in different run states and checks that only a run under way is
 * paused and only an open pause menu resumes it. The run state, the end flag, the screen record
 * and the panels are set together by hand before each press, so a row describes one complete
 * moment of the game.
 */
#include <gtest/gtest.h>

#include "platform/core/time.h"
#include "screens/gamepad_pause.h"
#include "screens/hud_fixture.h"
#include "support/scripted_pad.h"

namespace {

using screentest::kFrame;

class PadPause : public screentest::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        ui->addComponent<GamepadPause>();
        step(1, kFrame);
    }
};

TEST_F(PadPause, StartPausesARunningRunAndResumesItFromThePauseMenuOnly) {
    struct Row {
        const char* what;
        GameState state;
        bool gameEnd;
        MenuScreens screen;
        bool pauseShown;
        GameState after;  // the run state once Start was pressed
    };
    const Row rows[] = {
        {"running", GameState::Playing, false, MenuScreens::HudMenu, false, GameState::Pause},
        {"paused", GameState::Pause, false, MenuScreens::PauseMenu, true, GameState::Playing},
        {"entrance", GameState::Ready, false, MenuScreens::MainMenu, false, GameState::Ready},
        {"continue screen", GameState::Playing, true, MenuScreens::HudMenu, false, GameState::Playing},
        // Giving up leaves the screen record at the pause menu; Start must not bring the run back.
        {"given up", GameState::GameOver, true, MenuScreens::PauseMenu, false, GameState::GameOver},
    };
    testsupport::ScriptedPad pad;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // The time scale has to match the planted state, 0 while paused and 1 otherwise, because
        // the check after a refused press expects to find it unchanged.
        eng::Time::setTimeScale(r.state == GameState::Pause ? 0.0f : 1.0f);
        game->currentGameState = r.state;
        Pim_IngameUiControl::isGameEnd = r.gameEnd;
        MainMenuScreens::currentScreen = r.screen;
        pausePanel->setActive(r.pauseShown);
        hudPanel->setActive(!r.pauseShown);
        pad.tap(eng::PadButton::Start);
        step(1, kFrame);
        EXPECT_EQ(game->currentGameState, r.after);
        EXPECT_EQ(pausePanel->activeSelf(), r.after == GameState::Pause);
        EXPECT_EQ(eng::Time::timeScale(), r.after == GameState::Pause ? 0.0f : 1.0f);
        // A second frame without a new tap, so a press still seen as new would flip the state
        // back.
        step(1, kFrame);
        EXPECT_EQ(game->currentGameState, r.after) << "one press, one change";
    }
}

}  // namespace
