/*
 * Starts a run from the loaded scene and throws a ball straight through the live GameController,
 * then reads the scale of the HUD ball icon at rest, one frame after the throw and half a second
 * later. Each check relies on the state left by the step before it, so the order and length of the
 * steps matter.
 */
#include <gtest/gtest.h>

#include "common/saved_keys.h"
#include "common/run_types.h"
#include "content/scenes/scene_builders.h"
#include "content/scenes/scenes.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "run/game_controller.h"
#include "support/menu_play.h"
#include "support/engine_fixture.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

class ThrowPulse : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        content::registerAll();
    }
};

TEST_F(ThrowPulse, AThrownBallMakesTheHudBallIconPopAndSettle) {
    Saved::set(Keys::tutorials, 2);  // a returning player: the countdown, not the tutorial, opens the run
    eng::SceneManager::loadScene(content::kRunScene);
    step(1, kFrame);
    ASSERT_TRUE(testsupport::pressPlayIfShown());
    advance(2.0, kFrame);
    ASSERT_EQ(GameController::Static->currentGameState, GameState::Playing);
    eng::GameObject* canvas = eng::GameObject::find("MenuCanvas");
    ASSERT_NE(canvas, nullptr);
    eng::Transform* icon = canvas->transform()->find("HUD/Counters/Balls/Icon");
    ASSERT_NE(icon, nullptr);
    ASSERT_TRUE(icon->gameObject()->activeInHierarchy());
    advance(1.0, kFrame);
    EXPECT_EQ(icon->localScale(), glm::vec3(1.0f));

    GameController::Static->GenerateWeapon();
    // A single frame must be enough to show the pop: x is already above 1.2 while z stays exactly
    // 1.
    step(1, kFrame);
    EXPECT_GT(icon->localScale().x, 1.2f);
    EXPECT_EQ(icon->localScale().z, 1.0f);
    advance(0.5, kFrame);
    EXPECT_EQ(icon->localScale(), glm::vec3(1.0f));
}

}  // namespace
