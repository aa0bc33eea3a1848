// Rewarded videos through the in-run screens as the game wires them, with scripted networks: a
// video watched in the menu pays 50 coins and shows the coins-received panel; one watched from
// the continue screen resumes the run and pays nothing; one skipped or failed hands the continue
// back to its clock. The older AdManager, and the results' adverts by turns.
#include <gtest/gtest.h>

#include <string>

#include "common/pim_events.h"
#include "platform/core/time.h"
#include "screens/hud_fixture.h"
#include "services/ad_manager.h"
#include "services/ads_fixture.h"

namespace {

using screentest::kFrame;

// Extends the HUD fixture with scripted networks, the adverts component and the two panels the
// menu switches. A test asks for a video through the menu or an event, then picks its ending with
// net.video->finish().
class AdvertFlows : public screentest::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        net.install();
        // The coins panel starts hidden and the video panel shown, the reverse of what a paid
        // video leaves behind, so the checks on them cannot pass on the starting state alone.
        rewardedCoins = panel("RewardedCoins", false);
        videoPanel = panel("VideoPanel", true);
        menu->RewardedCoinsParent = rewardedCoins;
        menu->VideoParent = videoPanel;
        ads = adstest::addAdsManager();
        // This frame lets the component start with the scripted networks already installed. The
        // rewarded placement is marked ready after it, so each test begins with a video to offer.
        step(1, kFrame);
        net.video->setReady("rewardedVideo", true);
    }
    // Brings a run to its continue screen: playing first, then the runner dead, then the screen
    // opened, with one frame for it to settle. Tests may call it again to crash a second time.
    void crashed() {
        playing();
        runner->CurrentState = PlayerStates::PlayerDead;
        hud->ContinueScreen();
        step(1, kFrame);
    }

    adstest::ScriptedNetworks net;
    MobileAdsManager* ads = nullptr;
    eng::GameObject* rewardedCoins = nullptr;
    eng::GameObject* videoPanel = nullptr;
};

TEST_F(AdvertFlows, AVideoWatchedInTheMenuPaysFiftyCoinsSyncedAndShowsThePanel) {
    // A balance of 10 shows that the reward is added and does not replace what was there: 10 + 50
    // = 60.
    Saved::set(Keys::TotalCoins, 10);
    game->currentGameState = GameState::SelectPlayer;
    step(1, kFrame);
    PimEvents::showVideo.raise();  // a video gift tapped
    ASSERT_EQ(net.video->shows.size(), 1u);
    EXPECT_EQ(net.video->shows[0].placement, "rewardedVideo");
    // Counted while the video is still open, so a higher number afterwards comes from the sync
    // made when the video finishes.
    const int syncs = save->syncs;
    net.video->finish(eng::ShowResult::Finished);
    EXPECT_EQ(Saved::get(Keys::TotalCoins), 60);
    EXPECT_EQ(savedCoins(), 60);
    EXPECT_GT(save->syncs, syncs);
    EXPECT_TRUE(rewardedCoins->activeSelf());
    EXPECT_FALSE(videoPanel->activeSelf());
    EXPECT_EQ(MenuShared::currentScreen, MenuScreens::RewardedCoinsPanel);
    EXPECT_TRUE(eng::Log::contains("********user watched complete video ***"));
}

TEST_F(AdvertFlows, AVideoWatchedFromTheContinueScreenResumesTheRunAndPaysNothing) {
    Saved::set(Keys::TotalCoins, 10);
    crashed();
    menu->OnButtunClick("VideoContinue");
    EXPECT_FALSE(Pim_IngameUiControl::isGameEnd);  // the clock cannot end the run meanwhile
    EXPECT_TRUE(menu->isShowAds);
    ASSERT_EQ(net.video->shows.size(), 1u);
    advance(6.0, kFrame);  // the clock fills while the video plays
    EXPECT_FALSE(resultsPanel->activeSelf());
    net.video->finish(eng::ShowResult::Finished);
    EXPECT_FALSE(continuePanel->activeSelf());
    EXPECT_TRUE(hudPanel->activeSelf());
    // The panels change as soon as the video ends, but the runner is expected alive only after a
    // further 1.1 seconds. The results must still be hidden by then, although the clock had time
    // to fill.
    advance(1.1, kFrame);
    EXPECT_EQ(runner->CurrentState, PlayerStates::PlayerAlive);
    EXPECT_FALSE(resultsPanel->activeSelf());
    EXPECT_EQ(Saved::get(Keys::TotalCoins), 10);
    EXPECT_FALSE(rewardedCoins->activeSelf());
}

TEST_F(AdvertFlows, LosingFocusWhileTheContinuesVideoPlaysDoesNotPauseTheRun) {
    crashed();
    menu->OnButtunClick("VideoContinue");
    ASSERT_FALSE(Pim_IngameUiControl::isGameEnd);
    // Called by hand while the video is still open, since an advert covering the game can take its
    // focus. The run has to stay in Playing, or the player would come back to a pause panel
    // instead of the resumed run.
    menu->OnApplicationPause(true);
    EXPECT_FALSE(pausePanel->activeSelf());
    EXPECT_EQ(game->currentGameState, GameState::Playing);
    net.video->finish(eng::ShowResult::Finished);
    EXPECT_TRUE(hudPanel->activeSelf());
}

// Runs the continue flow for the two endings that earn nothing. Both must behave alike: the run is
// not resumed and the clock decides.
class UnwatchedContinueVideo : public AdvertFlows, public ::testing::WithParamInterface<eng::ShowResult> {};

TEST_P(UnwatchedContinueVideo, HandsTheDecisionBackToTheClock) {
    crashed();
    menu->OnButtunClick("VideoContinue");
    advance(6.0, kFrame);
    ASSERT_FALSE(resultsPanel->activeSelf());
    net.video->finish(GetParam());
    // The flag comes back within the finish() call, while the results need one more frame, because
    // it is the clock's own update that ends the run.
    EXPECT_TRUE(Pim_IngameUiControl::isGameEnd);
    step(1, kFrame);  // the clock is already full: the next frame ends the run
    EXPECT_TRUE(resultsPanel->activeSelf());
    EXPECT_NE(runner->CurrentState, PlayerStates::PlayerAlive);
}

// The lambda turns each parameter into a readable suffix for the test name. GoogleTest needs these
// suffixes to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Ads, UnwatchedContinueVideo, ::testing::Values(eng::ShowResult::Skipped, eng::ShowResult::Failed),
                         [](const ::testing::TestParamInfo<eng::ShowResult>& info) {
                             return std::string(info.param == eng::ShowResult::Skipped ? "Skipped" : "Failed");
                         });

TEST_F(AdvertFlows, TheContinueScreenAsksWhetherAVideoCanBeOfferedAndAnUnreadyOneIsNotRequested) {
    EXPECT_FALSE(IngameHudPort::canShowVideo);  // until a continue screen asks
    // Ready comes first, so the second pass proves that a new continue screen sets canShowVideo
    // back to false and does not keep the earlier answer.
    for (bool ready : {true, false}) {
        SCOPED_TRACE(ready);
        net.video->defaultReady = ready;
        net.video->setReady("rewardedVideo", ready);
        crashed();
        EXPECT_EQ(IngameHudPort::canShowVideo, ready);
        menu->OnButtunClick("VideoContinue");
        // With a video ready, the button holds the clock and isGameEnd is false. With none ready
        // the flag stays true, so the clock goes on and the player is not left waiting for an
        // advert that never opened.
        EXPECT_EQ(Pim_IngameUiControl::isGameEnd, !ready);
        EXPECT_EQ(net.video->shows.size(), 1u);  // the first pass's only
        if (ready) net.video->finish(eng::ShowResult::Finished);
        // isGameEnd is static and the unready pass leaves it true, so it is put back by hand
        // before the next pass or the end of the test.
        Pim_IngameUiControl::isGameEnd = false;
    }
}

TEST_F(AdvertFlows, TheMenusOwnVideoPanelPaysOnlyForAFinishedVideo) {
    Saved::set(Keys::TotalCoins, 0);
    game->currentGameState = GameState::SelectPlayer;
    for (eng::ShowResult result : {eng::ShowResult::Skipped, eng::ShowResult::Failed, eng::ShowResult::Finished}) {
        // Readiness is renewed before each of the three shows. The last PlayVideo further down
        // goes without this, finds nothing ready and leaves the number of shows at 3.
        net.video->setReady("rewardedVideo", true);
        menu->PlayVideo();
        net.video->finish(result);
    }
    // Three videos were shown but only the finished one pays, so the total is 50 and not 100 or
    // 150.
    EXPECT_EQ(Saved::get(Keys::TotalCoins), 50);
    EXPECT_TRUE(rewardedCoins->activeSelf());
    // Not ready: nothing is shown.
    menu->PlayVideo();
    EXPECT_EQ(net.video->shows.size(), 3u);
}

TEST_F(AdvertFlows, PauseShowsTheBannerAndResumingHidesIt) {
    playing();
    menu->OnButtunClick("Pause");
    // Checks both ends of the request: the flag the component keeps and the banner unit in the
    // scripted network. Either one alone could change without the other.
    EXPECT_TRUE(ads->showBannerDown);
    EXPECT_TRUE(net.ads->lastBanner()->shown());
    menu->OnButtunClick("NoGiveUp");
    EXPECT_FALSE(ads->showBannerDown);
    EXPECT_FALSE(net.ads->lastBanner()->shown());
}

// ---- the results' adverts --------------------------------------------------------------------

class AdvertsOnTheResults : public AdvertFlows {
protected:
    // Ends a run with nothing to count up, then waits for the buttons. The play number is saved
    // before GameEnd because its parity chooses the advert: 1 leads to the interstitial, 2 to the
    // plain video.
    void toButtons(int playTimeNum) {
        Saved::set(Keys::PlayTimeNum, playTimeNum);
        hud->inGameDistance = 0.0f;
        hud->inGameCoinCount = 0;
        hud->GameEnd();
        advance(1.2, kFrame);  // four count-up frames, then showButtons a second later
    }
    bool buttonsShown() const { return results->buttonGroup->activeSelf(); }
};

TEST_F(AdvertsOnTheResults, TheResultsBringTheBannerUp) {
    hud->GameEnd();
    // No frame runs after GameEnd, so the banner has to come up within that call.
    EXPECT_TRUE(ads->showBannerDown);
    EXPECT_TRUE(net.ads->lastBanner()->shown());
}

TEST_F(AdvertsOnTheResults, AnOddPlayShowsTheInterstitialAndTheButtonsFollowItsClose) {
    eng::ScriptedAdUnit* interstitial = net.ads->lastInterstitial();
    interstitial->reportLoaded();
    // Both adverts are available, so the play number alone makes the choice and the empty video
    // list means something.
    net.video->setReady("video", true);
    toButtons(1);
    EXPECT_EQ(interstitial->shows(), 1);
    EXPECT_TRUE(net.video->shows.empty());
    EXPECT_FALSE(buttonsShown());
    // The results listen for the close only while they wait for it: one subscriber here, none once
    // the buttons are up. A subscription left behind would let a later close reach results that
    // are already done.
    EXPECT_EQ(MobileAdsManager::InterstitialClosed.subscriberCount(), 1u);
    interstitial->reportClosed();
    // The close is acted on in the next frame and not inside the callback, so the buttons are
    // still hidden at this point.
    EXPECT_FALSE(buttonsShown());
    step(1, kFrame);
    EXPECT_TRUE(buttonsShown());
    EXPECT_EQ(MobileAdsManager::InterstitialClosed.subscriberCount(), 0u);
    // The play number moves from 1 to 2, which makes the next play an even one and brings the
    // video's turn.
    EXPECT_EQ(Saved::get(Keys::PlayTimeNum), 2);
}

class ResultsVideo : public AdvertsOnTheResults, public ::testing::WithParamInterface<eng::ShowResult> {};

TEST_P(ResultsVideo, AnEvenPlayShowsThePlainVideoAndTheButtonsFollowWhateverItsEnd) {
    net.ads->lastInterstitial()->reportLoaded();
    net.video->setReady("video", true);
    const int coins = Saved::get(Keys::TotalCoins);
    toButtons(2);
    ASSERT_EQ(net.video->shows.size(), 1u);
    EXPECT_EQ(net.video->shows[0].placement, "video");
    EXPECT_EQ(net.ads->lastInterstitial()->shows(), 0);
    EXPECT_FALSE(buttonsShown());
    net.video->finish(GetParam());
    // No frame is needed here: unlike the interstitial's close, the end of the video brings the
    // buttons up within the same call.
    EXPECT_TRUE(buttonsShown());
    EXPECT_EQ(Saved::get(Keys::TotalCoins), coins);
}

INSTANTIATE_TEST_SUITE_P(Ads, ResultsVideo,
                         ::testing::Values(eng::ShowResult::Failed, eng::ShowResult::Skipped, eng::ShowResult::Finished));

TEST_F(AdvertsOnTheResults, WithNothingReadyOrBeforeTheGateTheButtonsComeAtOnce) {
    // An interstitial is loaded and the play is odd, as in the test above that shows one, but the
    // local date is set ahead of the gate. The advert is held back and the buttons must not wait
    // for it.
    net.now = eng::LocalDateTime{2020, 10, 20, 12, 0, 0};
    net.ads->lastInterstitial()->reportLoaded();
    toButtons(1);
    EXPECT_TRUE(buttonsShown());
    EXPECT_EQ(net.ads->lastInterstitial()->shows(), 0);
}

// ---- the older component -----------------------------------------------------------------------

class OlderAdManager : public AdvertFlows {
protected:
    // Swaps the newer component for the older one, with a frame in between so that the first is
    // gone before the second arrives and the two do not both answer showVideo. Tests here use
    // older, as ads now points at a destroyed component.
    void SetUp() override {
        AdvertFlows::SetUp();
        // The scene carries one advert component or the other.
        eng::GameObject::destroy(ads->gameObject());
        step(1, kFrame);
        older = eng::GameObject::create("AdManager")->addComponent<AdManager>();
        step(1, kFrame);
    }
    // What "VideoContinue" does for a listening component (the menu asks the newer one whether a
    // video is ready, so it is raised here directly).
    void videoContinue() {
        net.video->setReady("rewardedVideo", true);
        PimEvents::showVideo.raise();
        Pim_IngameUiControl::isGameEnd = false;
    }
    AdManager* older = nullptr;
};

TEST_F(OlderAdManager, AnUnwatchedOrUnshownVideoHandsTheContinueBackToItsClock) {
    for (eng::ShowResult result : {eng::ShowResult::Skipped, eng::ShowResult::Failed}) {
        crashed();
        videoContinue();
        // Shows add up over the passes: 1 after the skipped video, 2 after the failed one.
        ASSERT_EQ(net.video->shows.size(), result == eng::ShowResult::Skipped ? 1u : 2u);
        net.video->finish(result);
        EXPECT_TRUE(Pim_IngameUiControl::isGameEnd);
    }
    // Not ready when asked: the clock is stopped instead.
    crashed();
    net.video->setReady("rewardedVideo", false);
    PimEvents::showVideo.raise();
    EXPECT_FALSE(Pim_IngameUiControl::isGameEnd);
    EXPECT_TRUE(eng::Log::contains("-------NotReady------"));
}

TEST_F(OlderAdManager, AWatchedVideoResumesThroughTheMenuFlowOrPaysOnTheMainMenu) {
    Saved::set(Keys::TotalCoins, 5);
    crashed();
    videoContinue();
    net.video->finish(eng::ShowResult::Finished);
    EXPECT_FALSE(continuePanel->activeSelf());
    EXPECT_TRUE(hudPanel->activeSelf());
    EXPECT_EQ(Saved::get(Keys::TotalCoins), 5);

    // The same finished video now pays, 5 + 50 = 55, because the current screen is the main menu.
    // In the run above it resumed play and left the 5 untouched.
    MenuShared::currentScreen = MenuScreens::MainMenu;
    net.video->setReady("rewardedVideo", true);
    PimEvents::showVideo.raise();
    net.video->finish(eng::ShowResult::Finished);
    EXPECT_EQ(Saved::get(Keys::TotalCoins), 55);
    EXPECT_FALSE(rewardedCoins->activeSelf());  // it raises no panel
}

}  // namespace
