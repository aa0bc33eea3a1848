// The whole game headless with scripted advert networks: a crash, the continue screen's video
// button, a video watched to the end, and the cat running again; and the button greyed out when
// no video could be offered.
#include <gtest/gtest.h>

#include "content/scenes/scenes.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/ui/ui_system.h"
#include "run/game_controller.h"
#include "run/player_controller.h"
#include "screens/pim_ingame_ui_control.h"
#include "services/ads_fixture.h"
#include "support/engine_fixture.h"
#include "support/menu_play.h"

namespace {

class AdsInTheGame : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        net.install();
        content::registerAll();
        eng::SceneManager::loadScene(0);
        // The run scene opens in its main menu; a player taps play.
        testsupport::PlayPresser play;
        for (int i = 0; i < 400 && !playing(); ++i) {
            play.beforeFrame();
            step();
        }
    }
    static bool playing() {
        return GameController::Static && GameController::Static->currentGameState == GameState::Playing;
    }
    PlayerController* runner() const {
        GameController* gc = GameController::Static;
        return gc && gc->player ? gc->player->getComponent<PlayerController>() : nullptr;
    }
    // What running into an obstacle does to the run, without the obstacle.
    void crash() {
        PlayerController* cat = runner();
        cat->CurrentState = PlayerStates::PlayerDead;
        if (cat->playerAnimator) cat->playerAnimator->setTrigger("CrashBack");
        GameController::Static->ONGameEnd();
        Pim_IngameUiControl::Static->ContinueScreen();
        step();
    }

    adstest::ScriptedNetworks net;
};

TEST_F(AdsInTheGame, AVideoWatchedFromTheContinueScreenSetsTheCatRunningAgain) {
    ASSERT_TRUE(playing());
    ASSERT_NE(MobileAdsManager::main, nullptr);
    net.video->defaultReady = true;
    net.video->setReady("rewardedVideo", true);
    crash();
    ASSERT_NE(eng::UiSystem::instance().findButton("VideoContinue"), nullptr);
    ASSERT_TRUE(eng::UiSystem::instance().click("VideoContinue"));
    ASSERT_EQ(net.video->shows.size(), 1u);
    advance(3.0);
    net.video->finish(eng::ShowResult::Finished);
    advance(1.2);
    EXPECT_EQ(runner()->CurrentState, PlayerStates::PlayerAlive);
    EXPECT_FALSE(Pim_IngameUiControl::Static->continueScreen->activeSelf());
    EXPECT_TRUE(Pim_IngameUiControl::Static->HUD->activeSelf());
    const float z = runner()->transform()->position().z;
    advance(1.0);
    EXPECT_GT(runner()->transform()->position().z, z + 3.0f);
}

TEST_F(AdsInTheGame, WithoutAVideoToOfferTheButtonIsGreyedAndTheClockEndsTheRun) {
    ASSERT_TRUE(playing());
    crash();
    EXPECT_EQ(eng::UiSystem::instance().findButton("VideoContinue"), nullptr);  // there, but not answering
    EXPECT_NE(eng::UiSystem::instance().findButton("CoinsContinues"), nullptr);
    eng::GameObject* dim = eng::GameObject::find("NoVideo");
    ASSERT_NE(dim, nullptr);
    advance(5.5);
    EXPECT_TRUE(Pim_IngameUiControl::Static->GameEndMenuParent->activeSelf());
    EXPECT_TRUE(net.ads->lastBanner()->shown());
    EXPECT_TRUE(MobileAdsManager::main->showBannerDown);
}

}  // namespace
