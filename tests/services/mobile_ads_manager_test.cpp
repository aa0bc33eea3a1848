// The advert component against scripted networks: what it asks of them and when (start-up, the
// interstitial throttle and date gate, the banner wanted before and after loading), and what the
// frame step raises.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "services/ads_fixture.h"
#include "services/advert_date.h"
#include "support/engine_fixture.h"

namespace {

class AdsManagerTest : public testsupport::EngineTest {
protected:
    // The networks go in before the component is added, so that the requests it makes while
    // starting reach the scripted ones and can be counted.
    void SetUp() override {
        EngineTest::SetUp();
        net.install();
        ads = adstest::addAdsManager();
    }
    // Game time in quarter seconds, exactly.
    void passGameTime(double seconds) { advance(seconds, 0.25); }

    adstest::ScriptedNetworks net;
    MobileAdsManager* ads = nullptr;
};

TEST_F(AdsManagerTest, StartsBothNetworksWithABottomBannerAndAnInterstitialOnTheirWay) {
    EXPECT_EQ(MobileAdsManager::main, ads);
    EXPECT_EQ(net.ads->initializeCalls, 1);
    ASSERT_EQ(net.ads->banners.size(), 1u);
    EXPECT_EQ(net.ads->lastBanner()->unitId, ads->BannerId);
    EXPECT_EQ(net.ads->lastBanner()->position, eng::AdPosition::Bottom);
    EXPECT_EQ(net.ads->lastBanner()->loads(), 1);
    ASSERT_EQ(net.ads->interstitials.size(), 1u);
    EXPECT_EQ(net.ads->lastInterstitial()->unitId, ads->InterstitalId);
    EXPECT_EQ(net.ads->lastInterstitial()->loads(), 1);
    // No answer has been reported yet, so the first request is still open.
    EXPECT_TRUE(ads->IsInterstitialLoading);
    EXPECT_TRUE(net.video->initialized);
    EXPECT_EQ(net.video->initializedWith, net.video->configuredGameId);  // the network's own game id
    EXPECT_TRUE(eng::Log::contains("RequestInterstitial"));

    // A second scene's component finds the video network running and leaves it.
    adstest::addAdsManager();
    EXPECT_EQ(net.video->initializeCalls, 1);
}

// What the network reports about the first interstitial before the second request is made.
enum class Between { Nothing, Loaded, Failed };

// The last field is the number of interstitials created in total: 1 means the second request was
// turned down, 2 that it replaced the first advert.
struct ThrottleRow {
    const char* what;
    Between between;
    double secondsLater;
    std::size_t interstitials;
};

class InterstitialThrottle : public AdsManagerTest, public ::testing::WithParamInterface<ThrottleRow> {};

// The limit is inclusive: at 299.75 seconds the second request is turned down, at 300.0 it goes
// through. Quarter seconds are exact in binary, so the summed time does not drift and the two rows
// can sit right at the boundary.
TEST_P(InterstitialThrottle, OneRequestPerFiveMinutesUnlessTheLastFailed) {
    const ThrottleRow& r = GetParam();
    // Kept now because lastInterstitial() would return the new advert after a replacement.
    eng::ScriptedAdUnit* first = net.ads->lastInterstitial();
    if (r.between == Between::Loaded) first->reportLoaded();
    if (r.between == Between::Failed) first->reportFailedToLoad();
    passGameTime(r.secondsLater);
    // Start-up has already logged "RequestInterstitial", so without this the check for that line
    // below would pass or fail for the wrong reason.
    eng::Log::clearCaptured();
    ads->RequestInterstitial();
    EXPECT_EQ(net.ads->interstitials.size(), r.interstitials);
    const bool replaced = r.interstitials == 2;
    EXPECT_EQ(first->destroyed(), replaced);
    EXPECT_EQ(eng::Log::contains("Interstitial Is Loading"), !replaced);
    EXPECT_EQ(eng::Log::contains("RequestInterstitial"), replaced);
    // This holds in every row, because a loaded advert that has not been shown still counts as
    // loading. Closing it clears the flag, as the close test checks.
    EXPECT_TRUE(ads->IsInterstitialLoading);
}

INSTANTIATE_TEST_SUITE_P(
    Ads, InterstitialThrottle,
    ::testing::Values(ThrottleRow{"SoonAfter", Between::Nothing, 10.0, 1},
                      ThrottleRow{"JustUnderFiveMinutes", Between::Nothing, 299.75, 1},
                      ThrottleRow{"FiveMinutesLater", Between::Nothing, 300.0, 2},
                      // A loaded advert waits to be shown, then counts as stuck like any other.
                      ThrottleRow{"LoadedWaits", Between::Loaded, 10.0, 1},
                      ThrottleRow{"LoadedIsReplacedAfterFiveMinutes", Between::Loaded, 300.0, 2},
                      ThrottleRow{"AtOnceAfterAFailure", Between::Failed, 0.0, 2}),
    [](const ::testing::TestParamInfo<ThrottleRow>& info) { return std::string(info.param.what); });

// A listener that notes the state of the network at the moment it is called. Looking after the
// frame would give the same counts whether the new request came before or after the raise, so the
// order can only be seen from inside the callback.
struct CloseProbe {
    int raised = 0;
    std::size_t interstitialsAtRaise = 0;
    int newLoadsAtRaise = 0;
    static void heard(void* self, void*, const eng::EventArgs&) {
        auto* p = static_cast<CloseProbe*>(self);
        ++p->raised;
        p->interstitialsAtRaise = adsNetwork->interstitials.size();
        p->newLoadsAtRaise = adsNetwork->lastInterstitial()->loads();
    }
    // The test has to set this before the event can be raised, since heard() uses it unchecked.
    static inline eng::ScriptedAdNetwork* adsNetwork = nullptr;
};

TEST_F(AdsManagerTest, AClosedInterstitialIsAnnouncedByTheFrameStepWithTheNextOneAlreadyAskedFor) {
    CloseProbe probe;
    CloseProbe::adsNetwork = net.ads;
    MobileAdsManager::InterstitialClosed.subscribe(&probe, &CloseProbe::heard);
    eng::ScriptedAdUnit* first = net.ads->lastInterstitial();
    first->reportLoaded();
    ads->ShowInterstitialAds();
    EXPECT_EQ(first->shows(), 1);
    first->reportClosed();
    EXPECT_EQ(probe.raised, 0);  // the handler only sets the flag
    // With the flag cleared here, the request in the next frame is not held back, although far
    // less than five minutes have passed.
    EXPECT_FALSE(ads->IsInterstitialLoading);
    EXPECT_TRUE(ads->IsInterstitialClosed);
    step();
    EXPECT_EQ(probe.raised, 1);
    EXPECT_EQ(probe.interstitialsAtRaise, 2u);  // requested in the same frame, before the raise
    EXPECT_EQ(probe.newLoadsAtRaise, 1);
    EXPECT_TRUE(first->destroyed());
    EXPECT_FALSE(ads->IsInterstitialClosed);
    // More frames must not raise the event again: one close is announced once.
    step(3);
    EXPECT_EQ(probe.raised, 1);
    // The event is static while the probe lives on this test's stack, so a subscription left
    // behind would hold a pointer to a dead object.
    MobileAdsManager::InterstitialClosed.unsubscribe(&probe, &CloseProbe::heard);
}

struct GateRow {
    const char* what;
    eng::LocalDateTime now;
    bool ready;
};

class InterstitialGate : public AdsManagerTest, public ::testing::WithParamInterface<GateRow> {};

// The reference moment is 19 October 2020 at 19:00:00, so the gate opens on 22 October at
// 19:00:00. One second earlier it is still shut, and the exact second counts as open. A clock set
// back to 2015 gives a negative difference, which also keeps it shut.
TEST_P(InterstitialGate, OpensThreeDaysAfterTheReferenceMomentInLocalTime) {
    const GateRow& r = GetParam();
    // The component started under another time, so the gate has to read the clock when asked and
    // not remember an earlier reading.
    net.now = r.now;
    eng::ScriptedAdUnit* first = net.ads->lastInterstitial();
    first->reportLoaded();
    EXPECT_EQ(ads->IsInterstitialReady(), r.ready);
    passGameTime(301.0);  // past the throttle, so a request shows up as a new advert
    ads->ShowInterstitialAds();
    EXPECT_EQ(first->shows(), r.ready ? 1 : 0);
    // Not ready: nothing shown, a fresh request instead, and no close to wait for.
    EXPECT_EQ(net.ads->interstitials.size(), r.ready ? 1u : 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Ads, InterstitialGate,
    ::testing::Values(GateRow{"TheReferenceMomentItself", {2020, 10, 19, 19, 0, 0}, false},
                      GateRow{"ASecondBeforeThreeDaysLater", {2020, 10, 22, 18, 59, 59}, false},
                      GateRow{"ThreeDaysLaterAt7pm", {2020, 10, 22, 19, 0, 0}, true},
                      GateRow{"TheMorningAfter", {2020, 10, 23, 8, 0, 0}, true},
                      GateRow{"AClockSetYearsBack", {2015, 3, 1, 12, 0, 0}, false},
                      GateRow{"Today", adstest::kAfterGate, true}),
    [](const ::testing::TestParamInfo<GateRow>& info) { return std::string(info.param.what); });

// The two refusals have separate causes. At first nothing is loaded; after the load the advert is
// ready, and then a date text without seconds or AM/PM, which cannot be read, shuts the gate
// again.
TEST_F(AdsManagerTest, AnUnloadedInterstitialIsNeverReadyAndAnUnreadableDateKeepsTheGateShut) {
    EXPECT_FALSE(ads->IsInterstitialReady());
    net.ads->lastInterstitial()->reportLoaded();
    ASSERT_TRUE(ads->IsInterstitialReady());
    ads->today = "2020-10-19 19:00";
    EXPECT_FALSE(ads->IsInterstitialReady());
    // Asked a second time so that the count below can tell one warning in total from one warning
    // per question.
    EXPECT_FALSE(ads->IsInterstitialReady());
    int warnings = 0;
    for (const eng::LogLine& l : eng::Log::captured()) warnings += l.text.find("interstitial date") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

// Hour 12 is the special case: 12:05:09 AM becomes hour 0 and 12:30:00 PM stays 12, while 7 PM
// becomes 19. The reader is strict, so hour 0, a two-digit year and an empty text are refused and
// not repaired.
TEST(AdvertDate, IsReadAsMonthDayYearWithATwelveHourClock) {
    struct Row {
        const char* text;
        bool ok;
        eng::LocalDateTime t;
    };
    const Row rows[] = {
        {"10/19/2020 7:00:00 PM", true, {2020, 10, 19, 19, 0, 0}},
        {"1/2/2021 12:05:09 AM", true, {2021, 1, 2, 0, 5, 9}},
        {"02/29/2024 12:30:00 PM", true, {2024, 2, 29, 12, 30, 0}},
        {"2/29/2023 1:00:00 PM", false, {}},   // no such day
        {"19/10/2020 7:00:00 PM", false, {}},  // day first
        {"10/19/2020 19:00:00", false, {}},    // 24-hour clock
        {"10/19/2020 0:00:00 AM", false, {}},
        {"10/19/20 7:00:00 PM", false, {}},
        {"10/19/2020 7:00:00 pm ", false, {}},
        {"", false, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        eng::LocalDateTime t;
        ASSERT_EQ(parseAdvertDate(r.text, t), r.ok);
        if (!r.ok) continue;
        EXPECT_EQ(eng::wallClockSeconds(t), eng::wallClockSeconds(r.t));
        // Formatting writes the month without a leading zero, so "02/29/2024 12:30:00 PM" comes
        // back as "2/29/2024 12:30:00 PM". The other accepted texts have to come back unchanged.
        EXPECT_EQ(formatAdvertDate(t), r.text[0] == '0' ? std::string(r.text).substr(1) : std::string(r.text));
    }
    // Three days on is the same clock time, across a month's end.
    eng::LocalDateTime a{2020, 10, 30, 19, 0, 0}, b{2020, 11, 2, 19, 0, 0};
    // October has 31 days, so 30 October to 2 November is three days, or 259200 seconds.
    EXPECT_EQ(eng::wallClockSeconds(b) - eng::wallClockSeconds(a), 3 * 86400);
}

// The wishes are applied in the order show, then hide, so a row with both set ends on hide.
struct BannerRow {
    const char* what;
    bool showBeforeLoad;
    bool hideBeforeLoad;
    bool shownAfterLoad;
};

class BannerWanted : public AdsManagerTest, public ::testing::WithParamInterface<BannerRow> {};

TEST_P(BannerWanted, TheLoadedBannerFollowsTheLastWish) {
    const BannerRow& r = GetParam();
    eng::ScriptedAdUnit* banner = net.ads->lastBanner();
    if (r.showBeforeLoad) ads->ShowBannerAds();
    if (r.hideBeforeLoad) ads->HideBannerAds();
    // Only the change from here on matters, so the test does not depend on whether a wish made
    // before loading already reached the network.
    const int calls = banner->shows() + banner->hides();
    banner->reportLoaded();
    EXPECT_EQ(banner->shows() + banner->hides(), calls);  // the handler leaves the network to the frame step
    step();
    // One call in every row: even a banner nobody asked for gets one when it loads, and ends up
    // hidden.
    EXPECT_EQ(banner->shows() + banner->hides(), calls + 1);
    EXPECT_EQ(banner->shown(), r.shownAfterLoad);
    EXPECT_EQ(net.ads->banners.size(), 1u);  // the one banner, shown and hidden, never remade
}

INSTANTIATE_TEST_SUITE_P(Ads, BannerWanted,
                         ::testing::Values(BannerRow{"ShownBeforeLoadingAppearsOnLoad", true, false, true},
                                           BannerRow{"HiddenBeforeLoadingStaysHidden", true, true, false},
                                           BannerRow{"NeverWantedStaysHidden", false, false, false}),
                         [](const ::testing::TestParamInfo<BannerRow>& info) { return std::string(info.param.what); });

TEST_F(AdsManagerTest, TearingDownDestroysItsAdvertsSoNoHandlerCanReachIt) {
    // These units belong to the scripted network and can still be used after the component has
    // destroyed them, which is what lets the test send late reports.
    eng::ScriptedAdUnit* banner = net.ads->lastBanner();
    eng::ScriptedAdUnit* interstitial = net.ads->lastInterstitial();
    eng::GameObject::destroy(ads->gameObject());
    step();
    EXPECT_EQ(MobileAdsManager::main, nullptr);
    EXPECT_TRUE(banner->destroyed());
    EXPECT_TRUE(interstitial->destroyed());
    eng::Log::clearCaptured();
    // The log was cleared just before, so any "event received" line could only come from these two
    // late reports.
    interstitial->reportClosed();
    banner->reportLoaded();
    EXPECT_FALSE(eng::Log::contains("event received"));
}

}  // namespace
