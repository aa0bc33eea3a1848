/*
 * Presses keys in a scene holding the restart component and counts how often the scene is built,
 * which shows that R reloads it and P does not.
 */
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/input/input.h"
#include "screens/restart_level.h"
#include "support/engine_fixture.h"

namespace {

using RestartLevelTest = testsupport::EngineTest;

TEST_F(RestartLevelTest, TheRKeyReloadsTheActiveSceneAtOnceAndOtherKeysDoNot) {
    int builds = 0;
    // The builder runs on each load, so the count is 1 after the first load and rises by one with
    // every reload.
    eng::SceneManager::registerScene(4, "Level", [&] {
        ++builds;
        eng::GameObject::create("Debug")->addComponent<RestartLevel>();
    });
    eng::SceneManager::loadScene("Level");
    step();
    eng::Input::keyEvent(eng::Key::P, true);
    step();
    EXPECT_EQ(builds, 1);
    eng::Input::keyEvent(eng::Key::R, true);
    step();
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(eng::SceneManager::activeSceneName(), "Level");
    // R is never released here, so these frames show that holding it does not reload again.
    step(3);
    EXPECT_EQ(builds, 2) << "held, it reloads once";
}

}  // namespace
