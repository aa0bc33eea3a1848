// The menu flow's and the results screen's social side: the share chooser's message, the store
// pages, the sign-in button that becomes the invite, and the best distance reported to the
// leaderboard when the record falls.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/run_types.h"
#include "platform/services/scripted_game_services.h"
#include "platform/services/scripted_social_network.h"
#include "platform/services/service_panels.h"
#include "platform/services/service_queue.h"
#include "platform/services/service_settings.h"
#include "platform/services/shell_hooks.h"
#include "platform/services/system_share.h"
#include "screens/hud_fixture.h"
#include "services/facebook_profile.h"
#include "services/google_leader_boards.h"

namespace {

using screentest::HudTest;
using screentest::kFrame;

// Swaps the social network, game services and share sheet for scripted ones, and hangs a sign-in
// and an invite button on the menu that HudTest provides. Tests script an answer through the raw
// pointers, press a menu or HUD method, then read what was recorded.
class SocialButtonsTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        auto social = std::make_unique<eng::ScriptedSocialNetwork>();
        // The raw pointer is taken before the move, because the unique_ptr is empty afterwards.
        // install takes the ownership, so the fixture must not delete through it. The same order
        // is kept for the two services below.
        network = social.get();
        eng::SocialNetwork::install(std::move(social));
        auto games = std::make_unique<eng::ScriptedGameServices>();
        services = games.get();
        eng::GameServices::install(std::move(games));
        auto recording = std::make_unique<eng::RecordingSystemShare>();
        share = recording.get();
        eng::SystemShare::install(std::move(recording));
        profile = eng::GameObject::create("FacebookProfile")->addComponent<FacebookProfile>();
        signInButton = panel("FBLoginBtn", true);
        inviteButton = panel("FBInviteBtn", false);
        menu->FBLoginBtn = signInButton;
        menu->FBInviteBtn = inviteButton;
        // One frame runs before each test body, with both buttons already assigned to the menu.
        step(1, kFrame);
    }
    // Replies wait in the service queue until it is pumped. Four passes leave room for a reply
    // that queues a further request to be answered in the same call.
    void deliver() {
        for (int i = 0; i < 4; ++i) eng::ServiceQueue::deliverDue();
    }

    eng::ScriptedSocialNetwork* network = nullptr;
    eng::ScriptedGameServices* services = nullptr;
    eng::RecordingSystemShare* share = nullptr;
    FacebookProfile* profile = nullptr;
    eng::GameObject* signInButton = nullptr;
    eng::GameObject* inviteButton = nullptr;
};

TEST_F(SocialButtonsTest, ShareOpensTheChooserWithTheStoreLinkInTheMessage) {
    // Clears what the mixer recorded earlier, so the sound counts below come from this test's own
    // presses.
    mixer().clear();
    menu->OnButtunClick("Share");
    ASSERT_EQ(share->shares.size(), 1u);
    EXPECT_EQ(share->shares[0].subject, "Share to Friends");
    EXPECT_EQ(share->shares[0].chooserTitle, "Share via...");
    EXPECT_EQ(share->shares[0].message,
              "I find a cool Runner Game, the link is https://play.google.com/store/apps/details?id=com.lanecats.runner"
              " . Wish play with you. Come join me! ");
    EXPECT_EQ(soundsPlayed(), 0);  // the share has no click of its own

    eng::ServiceSettings s;
    s.storeDetailsAddress = "https://store.example/app?id=";
    s.applicationId = "org.example.cats";
    s.moreGamesAddress = "https://store.example/dev?id=Maker";
    // The message is built from the settings in force at the call: storeDetailsAddress and
    // applicationId are joined with nothing between them, so the address has to end where the id
    // begins.
    eng::ServiceSettings::set(s);
    EXPECT_EQ(MainMenuScreens::shareMessage(),
              "I find a cool Runner Game, the link is https://store.example/app?id=org.example.cats . Wish play with you. Come join me! ");
    menu->OnButtunClick("Review");
    EXPECT_EQ(lastSound(), "Click");
    menu->OnButtunClick("More");
    // Review opens the store page from the same two settings, while More opens moreGamesAddress
    // unchanged. Both go to opened, and shares is left alone.
    ASSERT_EQ(share->opened.size(), 2u);
    EXPECT_EQ(share->opened[0], "https://store.example/app?id=org.example.cats");
    EXPECT_EQ(share->opened[1], "https://store.example/dev?id=Maker");
    // One click each for Review and More; the earlier Share added none.
    EXPECT_EQ(soundsPlayed(), 2);
}

TEST_F(SocialButtonsTest, OnTheDesktopTheMessageGoesOnTheClipboardWithANotice) {
    // Replaces the recording share from SetUp, so nothing below reads `share`; the outcome is read
    // from the shell hooks instead.
    eng::SystemShare::install(std::make_unique<eng::DesktopSystemShare>());
    menu->OnButtunClick("Share");
    ASSERT_NE(eng::recordingShellHooks(), nullptr);
    EXPECT_EQ(eng::recordingShellHooks()->clipboard, MainMenuScreens::shareMessage());
    EXPECT_EQ(eng::ServiceNotice::current(), "Copied to the clipboard");
    // Half a second past the display time, so rounding in the frame steps cannot leave the notice
    // up.
    advance(eng::ServiceNotice::kShowSeconds + 0.5, kFrame);
    EXPECT_EQ(eng::ServiceNotice::current(), "");

    // Only web pages are opened.
    menu->OnButtunClick("Review");
    eng::ServiceSettings s;
    s.moreGamesAddress = "file:///etc/passwd";
    eng::ServiceSettings::set(s);
    menu->OnButtunClick("More");
    // The one entry is Review's page. The file address given to More adds none and leaves a
    // warning in the log.
    EXPECT_EQ(eng::recordingShellHooks()->opened.size(), 1u);
    EXPECT_TRUE(eng::Log::contains("only http and https addresses are opened", eng::LogLevel::Warning));
}

TEST_F(SocialButtonsTest, SignInTurnsIntoTheInviteOnceTheSignInFinishes) {
    // A refused sign-in must leave the buttons as they were, so that the player can try again; the
    // second attempt below does just that.
    network->login.accept = false;
    menu->FBLogin();
    deliver();
    EXPECT_TRUE(signInButton->activeSelf());
    EXPECT_FALSE(inviteButton->activeSelf());

    network->login.accept = true;
    menu->FBLogin();
    deliver();
    EXPECT_FALSE(signInButton->activeSelf());
    EXPECT_TRUE(inviteButton->activeSelf());
    // Both handlers let go of the event once it is done.
    EXPECT_FALSE(FacebookProfile::OnLoginFinished.hasSubscribers());
}

TEST_F(SocialButtonsTest, TheMenuStartShowsTheButtonForTheSignInState) {
    // Builds a new menu for each state, since the choice of button under test is made as a menu
    // starts. loggedIn is therefore set before the component is created.
    for (const bool signedIn : {false, true}) {
        network->loggedIn = signedIn;
        auto* fresh = eng::GameObject::create("Menu")->addComponent<MainMenuScreens>();
        fresh->FBLoginBtn = signInButton;
        fresh->FBInviteBtn = inviteButton;
        step(1, kFrame);
        EXPECT_EQ(inviteButton->activeSelf(), signedIn);
        EXPECT_EQ(signInButton->activeSelf(), !signedIn);
        // Removes this pass's menu and runs a frame before the next one is built on the same two
        // buttons.
        eng::GameObject::destroy(fresh->gameObject());
        step(1, kFrame);
    }
}

// One finished run: best is the record saved beforehand and run the distance just covered. reports
// is the expected number of leaderboard reports, 0 or 1, and score is compared only when it is 1.
struct ReportRow {
    const char* what;
    bool authenticated;
    float best;
    float run;
    int reports;
    long long score;
};

// Adds the row parameter to the fixture, so each row gets its own SetUp with new scripted
// services.
class BestReport : public SocialButtonsTest, public ::testing::WithParamInterface<ReportRow> {};

TEST_P(BestReport, ABeatenBestGoesToTheLeaderboardTruncated) {
    const ReportRow& r = GetParam();
    services->authenticated = r.authenticated;
    GameData::CurrentScenePlayer = 3;
    // The old record must be saved before GameEnd, which compares the run with it.
    Saved::set(Keys::BestDistance, r.best);
    hud->inGameDistance = r.run;
    hud->GameEnd();
    step(1, kFrame);
    // Stops the test on a wrong count, so that reports[0] is not read from an empty list.
    ASSERT_EQ(static_cast<int>(services->reports.size()), r.reports);
    if (r.reports == 1) {
        EXPECT_EQ(services->reports[0].score, r.score);
        EXPECT_EQ(services->reports[0].leaderboardId, GoogleLeaderBoards::BestDistanceLeaderboard_ID());
        EXPECT_EQ(services->reports[0].leaderboardId, eng::ServiceSettings::get().leaderboardId);
        EXPECT_EQ(services->reports[0].cat, 3);
    }
    // The record is kept whether or not anyone is signed in.
    EXPECT_FLOAT_EQ(Saved::get(Keys::BestDistance), std::max(r.best, r.run));
}

// 1234.9 over 100 is reported as 1234, the fraction dropped. Equalling 500 reports nothing, so the
// run must be strictly longer. A first run of 0.75 still reports, with score 0, which shows that
// the distances are compared before truncation. The lambda supplies the test name suffix, so each
// `what` must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Results, BestReport,
                         ::testing::Values(ReportRow{"Beaten", true, 100.0f, 1234.9f, 1, 1234},
                                           ReportRow{"BeatenSignedOut", false, 100.0f, 1234.9f, 0, 0},
                                           ReportRow{"Equalled", true, 500.0f, 500.0f, 0, 0},
                                           ReportRow{"Short", true, 500.0f, 20.0f, 0, 0},
                                           ReportRow{"FirstRun", true, 0.0f, 0.75f, 1, 0}),
                         [](const ::testing::TestParamInfo<ReportRow>& info) { return std::string(info.param.what); });

TEST_F(SocialButtonsTest, ASignedInPlayerSeesTheSocialShare) {
    // Set before GameEnd, so the results screen sees a signed-in player when it picks between its
    // two share buttons.
    network->loggedIn = true;
    hud->GameEnd();
    step(1, kFrame);
    EXPECT_TRUE(results->fbShare->activeSelf());
    EXPECT_FALSE(results->nativeShare->activeSelf());
}

}  // namespace
