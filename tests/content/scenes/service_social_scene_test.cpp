#include <gtest/gtest.h>

#include <memory>

#include "content/scenes/scene_builders.h"
#include "content/scenes/scenes.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/services/scripted_social_network.h"
#include "platform/ui/ui_system.h"
#include "screens/main_menu_screens.h"
#include "services/facebook_profile.h"
#include "support/engine_fixture.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

class SocialInTheMenu : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto n = std::make_unique<eng::ScriptedSocialNetwork>();
        net = n.get();
        eng::SocialNetwork::install(std::move(n));
        content::registerAll();
        eng::SceneManager::loadScene(content::kRunScene);
        step(2, kFrame);
        menu = eng::GameObject::findObjectOfType<MainMenuScreens>();
    }
    eng::ScriptedSocialNetwork* net = nullptr;
    MainMenuScreens* menu = nullptr;
};

TEST_F(SocialInTheMenu, TheMainMenusSignInButtonSignsInAndTurnsIntoTheInvite) {
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->FBLoginBtn && menu->FBInviteBtn);
    EXPECT_TRUE(menu->FBLoginBtn->activeInHierarchy());
    EXPECT_FALSE(menu->FBInviteBtn->activeSelf());
    ASSERT_TRUE(eng::UiSystem::instance().click("FBLoginBtn"));
    step(2, kFrame);
    ASSERT_EQ(net->loginsAsked.size(), 1u);
    EXPECT_TRUE(FacebookProfile::main && FacebookProfile::main->IsLogin());
    EXPECT_FALSE(menu->FBLoginBtn->activeSelf());
    EXPECT_TRUE(menu->FBInviteBtn->activeInHierarchy());
    ASSERT_TRUE(eng::UiSystem::instance().click("FBInviteBtn"));
    step(1, kFrame);
    EXPECT_EQ(net->invites.size(), 1u);
}

}  // namespace
