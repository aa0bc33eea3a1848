// Advert events from other threads. A network may raise loaded, failed and closed on a thread of
// its own: the advert component's handlers only set flags there, and the frame step on the main
// thread acts on them, so subscribers only ever run on the main thread. Run under ThreadSanitizer
// too (the tsan preset builds these alone).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/services/desktop_ad_overlay.h"
#include "platform/services/desktop_ads.h"
#include "platform/ui/ui_system.h"
#include "services/ads_fixture.h"
#include "support/engine_fixture.h"

namespace {

class AdThreads : public testsupport::EngineTest {
protected:
    const std::thread::id mainThread = std::this_thread::get_id();

    // Steps frames until `done()` holds, waiting on the network's thread; false after 5 s.
    template <class Done>
    bool stepUntil(Done done) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            step(1, 1.0 / 60.0);
        }
        return true;
    }
};

struct ThreadProbe {
    int raised = 0;
    std::thread::id heardOn;
    static void heard(void* self, void*, const eng::EventArgs&) {
        auto* p = static_cast<ThreadProbe*>(self);
        ++p->raised;
        p->heardOn = std::this_thread::get_id();
    }
};

TEST_F(AdThreads, EventsFromAForeignThreadReachSubscribersOnTheMainThreadInTheFrameStep) {
    adstest::ScriptedNetworks net;
    net.install();
    MobileAdsManager* ads = adstest::addAdsManager();
    ThreadProbe probe;
    MobileAdsManager::InterstitialClosed.subscribe(&probe, &ThreadProbe::heard);
    eng::ScriptedAdUnit* first = net.ads->lastInterstitial();
    eng::ScriptedAdUnit* banner = net.ads->lastBanner();
    ads->ShowBannerAds();
    ads->HideBannerAds();

    std::thread sdk([&] {
        banner->reportLoaded();
        first->reportLoaded();
    });
    sdk.join();
    step();
    EXPECT_FALSE(banner->shown());  // hidden before it loaded: the frame step hid it again
    ASSERT_TRUE(ads->IsInterstitialReady());
    ads->ShowInterstitialAds();

    std::thread closer([&] { first->reportClosed(); });
    closer.join();
    EXPECT_EQ(probe.raised, 0);
    step();
    EXPECT_EQ(probe.raised, 1);
    EXPECT_EQ(probe.heardOn, std::this_thread::get_id());
    ASSERT_EQ(net.ads->interstitials.size(), 2u);

    // A failure from there lets the next request out at once.
    std::thread failer([&] { net.ads->lastInterstitial()->reportFailedToLoad(); });
    failer.join();
    EXPECT_FALSE(ads->IsInterstitialLoading);
    ads->RequestInterstitial();
    EXPECT_EQ(net.ads->interstitials.size(), 3u);
    MobileAdsManager::InterstitialClosed.unsubscribe(&probe, &ThreadProbe::heard);
}

eng::DesktopAdsDef quickThreadedAds(eng::AdFill fill) {
    eng::DesktopAdsDef def;
    def.fill = fill;
    def.clock = eng::DesktopAdsClock::Thread;
    def.minLoadSeconds = 0.0f;
    def.maxLoadSeconds = 0.003f;
    def.closeDelaySeconds = 0.0f;
    return def;
}

TEST_F(AdThreads, TheDesktopNetworkReportsFromItsOwnThreadAndTheCloseComesBackToTheMainThread) {
    eng::installDesktopAds(quickThreadedAds(eng::AdFill::Always));
    std::atomic<bool> loaded{false};
    std::atomic<bool> onMain{true};
    auto watched = eng::AdNetwork::get().createInterstitial("watched");
    watched->setOnLoaded([&](void*, const eng::AdEventArgs&) {
        onMain = std::this_thread::get_id() == mainThread;
        loaded = true;
    });
    watched->load();
    ASSERT_TRUE(stepUntil([&] { return loaded.load(); }));
    EXPECT_FALSE(onMain);

    MobileAdsManager* ads = adstest::addAdsManager();
    ThreadProbe probe;
    MobileAdsManager::InterstitialClosed.subscribe(&probe, &ThreadProbe::heard);
    ASSERT_TRUE(stepUntil([&] { return ads->IsInterstitialReady(); }));
    ads->ShowInterstitialAds();
    auto* overlay = eng::GameObject::findObjectOfType<eng::DesktopAdOverlay>();
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(stepUntil([&] { return overlay->closeOffered(); }));
    ASSERT_TRUE(eng::UiSystem::instance().click("AdClose"));
    ASSERT_TRUE(stepUntil([&] { return probe.raised > 0; }));
    EXPECT_EQ(probe.raised, 1);
    EXPECT_EQ(probe.heardOn, mainThread);
    EXPECT_TRUE(ads->IsInterstitialLoading);  // the next one already asked for
    MobileAdsManager::InterstitialClosed.unsubscribe(&probe, &ThreadProbe::heard);
}

TEST_F(AdThreads, NoHandlerRunsAfterItsAdvertIsDestroyedWhileTheNetworkThreadIsBusy) {
    eng::installDesktopAds(quickThreadedAds(eng::AdFill::Random));
    constexpr int kAdverts = 120;
    struct Watch {
        std::atomic<bool> gone{false};
        std::atomic<int> events{0};
    };
    std::vector<std::unique_ptr<Watch>> watches;
    std::vector<std::unique_ptr<eng::InterstitialAd>> adverts;
    std::atomic<int> late{0};
    for (int i = 0; i < kAdverts; ++i) {
        watches.push_back(std::make_unique<Watch>());
        Watch* w = watches.back().get();
        auto advert = eng::AdNetwork::get().createInterstitial("busy");
        auto handler = [w, &late](void*, const eng::AdEventArgs&) {
            if (w->gone) ++late;
            ++w->events;
        };
        advert->setOnLoaded(handler);
        advert->setOnFailedToLoad(handler);
        advert->load();
        adverts.push_back(std::move(advert));
        // Every other one goes while its load may be under way on the network's thread.
        if (i % 2 == 1) {
            adverts.back()->destroy();
            w->gone = true;
        }
    }
    ASSERT_TRUE(stepUntil([&] {
        for (int i = 0; i < kAdverts; i += 2)
            if (watches[static_cast<std::size_t>(i)]->events == 0) return false;
        return true;
    }));
    adverts.clear();
    EXPECT_EQ(late.load(), 0);
}

}  // namespace
