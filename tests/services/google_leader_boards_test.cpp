// The leaderboard component over scripted game services: start-up, the button's two panels and
// the sign-in that leads from one to the other.
#include "services/google_leader_boards.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/game_object.h"
#include "platform/services/scripted_game_services.h"
#include "platform/services/service_queue.h"
#include "support/engine_fixture.h"

namespace {

class LeaderBoardsTest : public testsupport::EngineTest {
protected:
    // The services are installed before the component exists, so its start-up calls reach the
    // scripted ones. Ownership moves to GameServices, and the raw pointer is kept only for
    // scripting and counting. Both panels begin hidden, so a panel seen in a test was opened by
    // the component.
    void SetUp() override {
        EngineTest::SetUp();
        auto scripted = std::make_unique<eng::ScriptedGameServices>();
        services = scripted.get();
        eng::GameServices::install(std::move(scripted));
        eng::GameObject* o = eng::GameObject::create("GoogleLeaderBoards");
        boards = o->addComponent<GoogleLeaderBoards>();
        boards->loginPanel = eng::GameObject::create("LoginPanel");
        boards->leaderPanel = eng::GameObject::create("LeaderPanel");
        boards->loginPanel->setActive(false);
        boards->leaderPanel->setActive(false);
        step();
    }
    bool loginShown() const { return boards->loginPanel->activeSelf(); }
    bool leaderShown() const { return boards->leaderPanel->activeSelf(); }

    eng::ScriptedGameServices* services = nullptr;
    GoogleLeaderBoards* boards = nullptr;
};

TEST_F(LeaderBoardsTest, StartsTheServicesOnceBeforeItsFirstFrame) {
    EXPECT_EQ(services->configured, 1);
    EXPECT_EQ(services->initialized, 1);
    EXPECT_EQ(services->debugLogging, 1);
    EXPECT_EQ(services->activated, 1);
    EXPECT_EQ(GoogleLeaderBoards::BestDistanceLeaderboardD_NAME, "leaderboard_best_distance");
}

TEST_F(LeaderBoardsTest, SignedOutTheButtonOffersSignInWhichLeadsToTheLeaderboard) {
    boards->buttonClicked();
    EXPECT_TRUE(loginShown());
    EXPECT_FALSE(leaderShown());

    // Half a second keeps the sign-in pending through the calls below; advance(0.6) then goes past
    // it.
    services->authenticateDelay = 0.5f;
    boards->Login();
    EXPECT_TRUE(boards->isAuthenticating);
    // The earlier click left this panel up, so it has to be hidden before the next click can prove
    // anything.
    boards->HideLoginPanel();
    boards->buttonClicked();  // while signing in, the sign-in panel does not come back
    EXPECT_FALSE(loginShown());
    advance(0.6);
    EXPECT_FALSE(boards->isAuthenticating);
    EXPECT_TRUE(boards->Authenticated());
    EXPECT_FALSE(loginShown());
    EXPECT_TRUE(leaderShown());

    // Hiding the panel first shows that the click opens it this time, not the sign-in.
    boards->HideLeaderPanel();
    boards->buttonClicked();
    EXPECT_TRUE(leaderShown());
    boards->ShowGoogleLoaderBoards();
    EXPECT_EQ(services->leaderboardShown, 1);
}

TEST_F(LeaderBoardsTest, AFailedSignInLeavesTheSignInPanelUp) {
    services->authenticateSucceeds = false;
    boards->buttonClicked();
    boards->Login();
    step();
    EXPECT_FALSE(boards->isAuthenticating);
    EXPECT_TRUE(loginShown());
    EXPECT_FALSE(leaderShown());
}

TEST_F(LeaderBoardsTest, AnAnswerAfterTheSceneIsGoneIsDropped) {
    services->authenticateDelay = 0.5f;
    boards->Login();
    // The component goes before its answer is due, so boards must not be used after this. The
    // service still completes the sign-in, and the empty queue shows the answer was taken off and
    // not left waiting.
    eng::GameObject::destroy(boards->gameObject());
    step();
    advance(0.6);
    EXPECT_TRUE(services->authenticated);
    EXPECT_EQ(eng::ServiceQueue::pending(), 0u);
}

}  // namespace
