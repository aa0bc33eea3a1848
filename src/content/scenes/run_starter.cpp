#include "content/scenes/run_starter.h"

#include <string>

#include "common/run_types.h"
#include "common/sound_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "run/game_controller.h"
#include "run/input_controller.h"
#include "run/play_game_manager.h"
#include "run/player_camera.h"
#include "run/player_controller.h"

namespace content {

void RunStarter::Start() { invoke(ENG_SELF(StartRun), startDelay); }

void RunStarter::StartRun() {
    GameController* gc = GameController::Static;
    const int index = GameData::CurrentScenePlayer;
    PlayerController* runner =
        index >= 0 && index < static_cast<int>(Players.size()) ? Players[static_cast<std::size_t>(index)] : nullptr;
    if (!gc || !runner) {
        eng::Log::error("scenes: cannot start a run (cat " + std::to_string(index) +
                        (gc ? ")" : ", no run controller)"));
        return;
    }
    gc->currentGameState = GameState::Ready;
    if (PlayGameManager::Static) PlayGameManager::Static->playerScript = runner;
    if (InputController::Static) InputController::Static->playerScript = runner;
    SoundController* sound = SoundController::Static;
    if (sound) sound->ChangeBackgroundMusic(1);
    if (PlayerCamera* cam = PlayerCamera::Static) cam->startCoroutine(cam->CameraReadyGo(runner));
    gc->GameReady(runner);
    runner->startCoroutine(runner->PlayerReadyGo());
    if (sound) sound->playSoundFromName("Event");
    invoke(ENG_SELF(PlayRunMusic), 1.0f);
}

void RunStarter::PlayRunMusic() {
    if (SoundController::Static && SoundController::Static->bgSound) SoundController::Static->bgSound->play();
}

}  // namespace content
