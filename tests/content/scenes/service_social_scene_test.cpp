/*
 * Checks how the menu's invite buttons follow the player's sign-in, using a scripted social
 * network in place of a real one. The fixture installs that network, loads the run scene and keeps
 * pointers to both the network and the menu. Tests script the answers, click the buttons, let a
 * few frames pass, then look at each button's face and at the requests the network recorded. The
 * profile is shared by the main menu's button and the results screen's, so it should be fetched
 * once per sign-in and not once per button. A last test, which needs no scene, covers the cat
 * names on the leaderboard.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "content/scenes/scene_builders.h"
#include "content/scenes/scenes.h"
#include "content/scenes/service_social_scene.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/services/desktop_game_services.h"
#include "platform/services/scripted_social_network.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_texture.h"
#include "progress/playerselection.h"
#include "screens/main_menu_screens.h"
#include "services/facebook_profile.h"
#include "services/facebook_user_info.h"
#include "support/engine_fixture.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

class SocialInTheMenu : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto n = std::make_unique<eng::ScriptedSocialNetwork>();
        // The raw pointer is taken before the move, after which n is empty. The engine owns the
        // network from then on, and net only borrows it.
        net = n.get();
        // Installed before the scene loads, so that the scene's sign-in code meets the scripted
        // network from its first frame.
        eng::SocialNetwork::install(std::move(n));
        content::registerAll();
        eng::SceneManager::loadScene(content::kRunScene);
        step(2, kFrame);
        // This pointer belongs to the scene just loaded. A test that loads again must look the
        // menu up afresh.
        menu = eng::GameObject::findObjectOfType<MainMenuScreens>();
    }
    // The results screen with its buttons up, as after the count-up; its invite button.
    eng::GameObject* resultsInvite() {
        // The panel gets one frame of its own before the button group is switched on by hand, in
        // place of waiting for the count-up.
        menu->GameEndMenuParent->setActive(true);
        step(1, kFrame);
        eng::Transform* invite = menu->GameEndMenuParent->transform()->find("Card/Buttons/FBInvite");
        // Null means that the path no longer matches the scene, so the caller asserts on the
        // result before using it.
        if (!invite) return nullptr;
        invite->parent()->gameObject()->setActive(true);
        return invite->gameObject();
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
    // The sign-in reaches the buttons over the following frames, not within the click.
    step(2, kFrame);
    ASSERT_EQ(net->loginsAsked.size(), 1u);
    EXPECT_TRUE(FacebookProfile::main && FacebookProfile::main->IsLogin());
    EXPECT_FALSE(menu->FBLoginBtn->activeSelf());
    EXPECT_TRUE(menu->FBInviteBtn->activeInHierarchy());
    ASSERT_TRUE(eng::UiSystem::instance().click("FBInviteBtn"));
    step(1, kFrame);
    EXPECT_EQ(net->invites.size(), 1u);
}

// An invite button's face: its own icon, or the signed-in player's initials or picture.
struct ProfileSpot {
    // Shown while signed out, and hidden as soon as the profile takes its place.
    eng::GameObject* icon;
    // Parent of the three below, so switching it off hides them all whatever their own state.
    eng::GameObject* profile;
    // Goes with the initials: both are on until a picture has loaded, and stay on if it fails.
    eng::GameObject* disc;
    eng::UiLabel* initials;
    eng::UiTexture* picture;
};

// Nothing is checked for null on the way down. A button without Face/Icon or Face/Profile with its
// Disc, Initials and Picture crashes the test instead of failing it.
ProfileSpot profileSpot(const eng::GameObject* button) {
    eng::Transform* face = button->transform()->find("Face");
    eng::Transform* p = face->find("Profile");
    return {face->find("Icon")->gameObject(), p->gameObject(), p->find("Disc")->gameObject(),
            p->find("Initials")->gameObject()->getComponent<eng::UiLabel>(), p->find("Picture")->gameObject()->getComponent<eng::UiTexture>()};
}

TEST_F(SocialInTheMenu, TheSignedInButtonsShowThePlayersInitialsWhileThePictureLoadsThenThePicture) {
    ASSERT_NE(menu, nullptr);
    // The main menu's invite, and the results' (reached through its sign-in) alike.
    eng::GameObject* results = resultsInvite();
    ASSERT_NE(results, nullptr);
    // The second round relies on the first having signed out at its end, and on the profile answer
    // being scripted anew with the address that fails.
    for (const bool pictureFails : {false, true}) {
        SCOPED_TRACE(pictureFails ? "the picture fails" : "the picture comes");
        const std::string address = pictureFails ? "https://pictures.example/bad" : "https://pictures.example/1001";
        // The answer is filed under the method and full path of the request, list of fields
        // included. The raw text is cut in two around the address and joined into one JSON object.
        net->answers[eng::ScriptedSocialNetwork::key(eng::HttpMethod::Get, "/me?fields=id,name,first_name,last_name,link,email,picture")] = {
            .raw = R"({"id":"1001","name":"Alex Morgan","picture":{"data":{"url":")" + address + R"("}}})", .error = {}, .cancelled = false, .delay = 0.0f};
        net->pictureDelay = 0.5f;
        net->failingPictures = {"https://pictures.example/bad"};
        if (pictureFails)
            FacebookProfile::main->Login();  // the sign-in buttons are gone; the profile signs in again
        else
            ASSERT_TRUE(eng::UiSystem::instance().click("FBLogin"));
        // Time for the profile to arrive but not the picture: 0.05 s has passed of the 0.5 s
        // delay.
        step(3, kFrame);
        // One profile request a sign-in, though the results' button starts in the middle of it.
        int asked = 0;
        // rfind with position 0 matches only at the start of the string. The list isn't cleared
        // between rounds, so the expected total is 1 and then 2.
        for (const std::string& r : net->requests) asked += r.rfind("GET /me?", 0) == 0 ? 1 : 0;
        EXPECT_EQ(asked, pictureFails ? 2 : 1);
        for (eng::GameObject* button : {menu->FBInviteBtn, results}) {
            SCOPED_TRACE(button->name());
            const ProfileSpot spot = profileSpot(button);
            ASSERT_TRUE(button->activeSelf());
            EXPECT_FALSE(spot.icon->activeSelf());
            EXPECT_TRUE(spot.profile->activeSelf());
            EXPECT_TRUE(spot.disc->activeSelf());
            EXPECT_EQ(spot.initials->text, "AM");
            EXPECT_FALSE(spot.picture->gameObject()->activeSelf()) << "still loading";
        }

        // Brings the wait to about 0.65 s, past the picture's delay, so it has either come or
        // failed by now.
        advance(0.6, kFrame);
        for (eng::GameObject* button : {menu->FBInviteBtn, results}) {
            SCOPED_TRACE(button->name());
            const ProfileSpot spot = profileSpot(button);
            // Picture and initials exclude each other. A failed picture must leave the disc and
            // initials up, not an empty face.
            EXPECT_EQ(spot.picture->gameObject()->activeSelf(), !pictureFails);
            EXPECT_EQ(spot.disc->activeSelf(), pictureFails);
            EXPECT_EQ(spot.initials->gameObject()->activeSelf(), pictureFails);
            if (!pictureFails) {
                EXPECT_NE(spot.picture->texture, 0u);
                // The button has to show the very texture the profile holds.
                EXPECT_EQ(spot.picture->texture, FacebookProfile::main->userInfo()->GetProfileImage(FacebookProfileImageSize::square));
            }
        }

        // Signed out: nobody's face, each button's own icon again.
        FacebookProfile::main->Logout();
        step(2, kFrame);
        for (eng::GameObject* button : {menu->FBInviteBtn, results}) {
            const ProfileSpot spot = profileSpot(button);
            EXPECT_TRUE(spot.icon->activeSelf()) << button->name();
            EXPECT_FALSE(spot.profile->activeSelf()) << button->name();
        }
    }
}

TEST_F(SocialInTheMenu, ASignInKeptFromAnEarlierLaunchLoadsTheProfileOnceForTheButton) {
    // The fixture has already loaded the scene signed out. Setting this and loading again plays
    // the part of a launch that finds the sign-in kept.
    net->loggedIn = true;
    net->answers[eng::ScriptedSocialNetwork::key(eng::HttpMethod::Get, "/me?fields=id,name,first_name,last_name,link,email,picture")] = {
        .raw = R"({"id":"1001","name":"Sam Lee","picture":{"data":{"url":"https://pictures.example/1001"}}})", .error = {}, .cancelled = false, .delay = 0.0f};
    eng::SceneManager::loadScene(content::kRunScene);
    step(4, kFrame);
    // The reload replaced the menu that the fixture had found, so the old pointer can't be used.
    menu = eng::GameObject::findObjectOfType<MainMenuScreens>();
    ASSERT_NE(menu, nullptr);
    const ProfileSpot spot = profileSpot(menu->FBInviteBtn);
    EXPECT_TRUE(spot.picture->gameObject()->activeSelf());
    EXPECT_EQ(spot.initials->text, "SL");
    eng::SceneManager::loadScene(content::kRunScene);  // "Home": the profile is already there
    step(4, kFrame);
    int asked = 0;
    for (const std::string& r : net->requests) asked += r.rfind("GET /me?", 0) == 0 ? 1 : 0;
    // One request over both loads: the second scene must take the profile already fetched.
    EXPECT_EQ(asked, 1);
}

TEST(LeaderboardCatName, TheBoardNamesTheCatAsTheRosterDoes) {
    const std::optional<eng::ScoreRow> best = eng::ScoreRow{.score = 900, .cat = 2, .date = {}};
    // The view gets its cat names through the function passed in, so cat 2 has to come out with
    // the roster's name for index 2.
    const eng::LeaderboardView view = eng::buildLeaderboardView(eng::leaderboardRivals(), best, &content::leaderboardCatName);
    ASSERT_TRUE(view.player);
    EXPECT_EQ(view.player->detail, "British Short Hair");
    for (int cat = 0; cat < Playerselection::kCatCount; ++cat)
        EXPECT_EQ(content::leaderboardCatName(cat), Playerselection::Roster[static_cast<std::size_t>(cat)].name);
    // -1 and kCatCount lie just outside the valid indices on either side, and must give an empty
    // name, not a read past the roster.
    EXPECT_EQ(content::leaderboardCatName(-1), "");
    EXPECT_EQ(content::leaderboardCatName(Playerselection::kCatCount), "");
}

}  // namespace
