/*
 * Awake turns the saved selection into GameData::CurrentScenePlayer, and OnEnable then leaves at
 * most that one entry of Players active. An index outside the roster is replaced by 0 in GameData,
 * while the saved key keeps its value.
 */
#include "progress/show_current_player.h"

#include <string>

#include "common/run_types.h"
#include "common/saved_keys.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "progress/playerselection.h"

void ShowCurrentPlayer::Awake() {
    registerInstance();
    const int saved = Saved::get(Keys::SelectedPlayer);
    if (!Playerselection::validIndex(saved)) {
        eng::Log::warning("roster: saved cat " + std::to_string(saved) + " is not in the roster; cat 0 runs");
        GameData::CurrentScenePlayer = 0;
        return;
    }
    GameData::CurrentScenePlayer = saved;
}

eng::GameObject* ShowCurrentPlayer::player(int index) const {
    if (index < 0 || index >= static_cast<int>(Players.size())) return nullptr;
    return Players[static_cast<std::size_t>(index)];
}

void ShowCurrentPlayer::OnEnable() {
    for (eng::GameObject* p : Players)
        if (p) p->setActive(false);
    // player() gives null for an index past the end of Players, and then no cat is shown.
    if (eng::GameObject* shown = player(GameData::CurrentScenePlayer)) shown->setActive(true);
}
