// The run scene's advert component and the process's advert singleton (main). It keeps the bottom
// banner, preloads interstitials behind a date gate and a reload throttle (one request per 300 s
// of engine time unless the last one failed or was closed), and answers the shared channels with
// videos: a rewarded video continues a crashed run or, in the main menu, pays a coin reward.
// The network may report on a thread of its own: those handlers only log and set the atomic
// flags, and the per-frame step acts on them on the main thread, so every subscriber of
// InterstitialClosed and RewardAdClosed runs on the main thread.
#pragma once
#include <atomic>
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/static_reset.h"
#include "platform/services/ad_network.h"
#include "platform/services/video_network.h"

class MobileAdsManager : public eng::Component {
public:
    // Set when the component is created.
    ENG_STATIC_INSTANCE(MobileAdsManager, main)

    std::unique_ptr<eng::BannerAd> bannerView;
    std::unique_ptr<eng::InterstitialAd> interstitial;
    // Settings (from the service settings); AppId, RewardAdId and the video game id serve no behaviour.
    std::string AppId;
    std::string BannerId;
    std::string InterstitalId;
    std::string RewardAdId;
    std::string gameId;
    // Raised on the main thread after an interstitial closed, and its rewarded counterpart.
    static inline eng::Event<> InterstitialClosed;
    static inline eng::Event<> RewardAdClosed;
    // Engine time (s) of the last interstitial request.
    float beforeTime = 0.0f;
    // A request is out, or its advert is loaded and not yet closed.
    std::atomic<bool> IsInterstitialLoading{false};
    std::string rewardString = "rewardedVideo";
    // Coins for a rewarded video watched in the main menu.
    int currencyAmountToAward = 50;
    // Interstitials wait until AddDay days after this moment (local time).
    std::string today = "10/19/2020 7:00:00 PM";
    int AddDay = 3;
    bool showBannerTop = false;
    // The banner is wanted on screen.
    std::atomic<bool> showBannerDown{false};
    // Waiting for the per-frame step: a close to announce, a banner that loaded.
    std::atomic<bool> IsInterstitialClosed{false};
    std::atomic<bool> IsRewardAdClosed{false};
    std::atomic<bool> IsBannerLoaded{false};

    MobileAdsManager();

    void ShowBannerAds();
    void HideBannerAds();
    // Whether an interstitial may be shown now: past the date gate and loaded.
    bool IsInterstitialReady() const;
    // Shows the loaded interstitial if it may be shown, else asks for one (no close follows then).
    void ShowInterstitialAds();
    bool isRewardedAdReady() const;
    // The default video placement.
    bool isVideoAdAvailable() const;
    // The plain "video" placement.
    bool isAdReady() const;
    void ShowVideoAd();
    void GiftRewardedAd();
    void RequestBanner();
    void RequestInterstitial();

    // Channel handlers.
    void ShowRewardedAd(void* sender, const eng::EventArgs& args);
    void ShowAd(void* sender, const eng::EventArgs& args);
    void CheckIfVideoAvailable(void* sender, const eng::EventArgs& args);

    // The rewarded video's result, and what a watched one gives.
    void HandleShowResult(eng::ShowResult result);
    void playerWatchedVideo();

    // Network events; may run on the network's own thread.
    void HandleAdLoaded(void* sender, const eng::AdEventArgs& args);
    void HandleInterstitialLoaded(void* sender, const eng::AdEventArgs& args);
    void HandleInterstitialFailedToLoad(void* sender, const eng::AdEventArgs& args);
    void HandleInterstitialClosed(void* sender, const eng::AdEventArgs& args);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

    static void resetEvents() {
        InterstitialClosed.clear();
        RewardAdClosed.clear();
    }

    ENG_METHODS(MobileAdsManager, eng::Component, ENG_METHOD(MobileAdsManager, ShowBannerAds),
                ENG_METHOD(MobileAdsManager, HideBannerAds), ENG_METHOD(MobileAdsManager, ShowInterstitialAds),
                ENG_METHOD(MobileAdsManager, ShowVideoAd), ENG_METHOD(MobileAdsManager, GiftRewardedAd))

private:
    void showRewarded();
};

ENG_RESET_STATICS(&MobileAdsManager::resetEvents);
