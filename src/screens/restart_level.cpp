/*
 * Checks for R every frame and loads whichever scene is active again.
 */
#include "screens/restart_level.h"

#include "platform/core/scene_manager.h"
#include "platform/input/input.h"

void RestartLevel::Update() {
    if (eng::Input::getKeyDown(eng::Key::R)) eng::SceneManager::loadScene(eng::SceneManager::activeSceneName());
}
