/*
 * Makes one delayed attempt to start the run and gives way if the run state has already moved on.
 */
#include "content/scenes/run_starter.h"

#include "common/run_types.h"
#include "platform/core/log.h"
#include "run/game_controller.h"
#include "screens/main_menu_screens.h"

namespace content {

void RunStarter::Start() { invoke(ENG_SELF(StartRun), startDelay); }

void RunStarter::StartRun() {
    GameController* gc = GameController::Static;
    if (!menu || !gc) {
        eng::Log::error("scenes: cannot start a run (no menu or no run controller)");
        return;
    }
    // A play-again reload starts its own run at the same moment.
    if (GameData::PlayAgain || gc->currentGameState != GameState::SelectPlayer) return;
    GameData::restartGameNum = 0;
    // Leaves SelectPlayer before ReadyGo runs, as the check above relies on this state to turn
    // away a repeated call.
    gc->currentGameState = GameState::Ready;
    menu->ReadyGo();
}

}  // namespace content
