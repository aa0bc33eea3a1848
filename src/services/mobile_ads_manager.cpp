/*
 * Runs banners and interstitials through AdNetwork and videos through VideoNetwork. Awake makes
 * the first requests; after that the AdNetwork handlers only log and set flags, which Update picks
 * up on the main thread to show or hide the banner, request the next interstitial and announce the
 * closing. Videos start from events or direct calls, and a rewarded one ends in HandleShowResult,
 * which resumes the run, pays coins or hands the continue screen back to its clock.
 */
#include "services/mobile_ads_manager.h"

#include "common/pim_events.h"
#include "common/run_types.h"
#include "platform/core/handle.h"
#include "platform/core/local_clock.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/services/service_settings.h"
#include "platform/storage/save_store.h"
#include "run/game_controller.h"
#include "run/ingame_hud_port.h"
#include "services/advert_date.h"
#include "services/coin_wallet_port.h"

namespace {

// A request left unanswered this long (engine time) is replaced.
constexpr float kInterstitialRetrySeconds = 300.0f;
constexpr int64_t kSecondsPerDay = 86400;
constexpr const char* kPlainVideo = "video";

// Without a GameController the state counts as SelectPlayer, so a video finished then pays coins
// instead of trying to resume a run.
GameState runState() {
    return GameController::Static ? GameController::Static->currentGameState : GameState::SelectPlayer;
}

}  // namespace

// The ids are filled in here because Awake already requests adverts with BannerId and
// InterstitalId.
MobileAdsManager::MobileAdsManager() {
    const eng::ServiceSettings& s = eng::ServiceSettings::get();
    AppId = s.adAppId;
    BannerId = s.bannerId;
    InterstitalId = s.interstitialId;
    RewardAdId = s.rewardedId;
    gameId = s.videoGameId;
}

void MobileAdsManager::Awake() {
    eng::Log::info("ads: local time " + formatAdvertDate(eng::LocalClock::now()));
    registerInstance();
    eng::AdNetwork::get().initialize([] {});
    RequestBanner();
    RequestInterstitial();
    eng::VideoNetwork& video = eng::VideoNetwork::get();
    if (!video.isInitialized()) video.initialize(video.gameId());
}

void MobileAdsManager::OnEnable() {
    listen(PimEvents::showAds, &MobileAdsManager::ShowAd);
    listen(PimEvents::showVideo, &MobileAdsManager::ShowRewardedAd);
    listen(PimEvents::CheckIfVideoAvailable, &MobileAdsManager::CheckIfVideoAvailable);
    // Video counts as unavailable until a CheckIfVideoAvailable event asks the network.
    IngameHudPort::canShowVideo = false;
}

// Mirrors OnEnable entry for entry; an event added there must be removed here too, or a disabled
// component would go on answering it.
void MobileAdsManager::OnDisable() {
    unlisten(PimEvents::showAds, &MobileAdsManager::ShowAd);
    unlisten(PimEvents::showVideo, &MobileAdsManager::ShowRewardedAd);
    unlisten(PimEvents::CheckIfVideoAvailable, &MobileAdsManager::CheckIfVideoAvailable);
}

void MobileAdsManager::OnDestroy() {
    // After this no network handler can reach this component.
    if (bannerView) bannerView->destroy();
    if (interstitial) interstitial->destroy();
    bannerView.reset();
    interstitial.reset();
}

// ---- banner --------------------------------------------------------------------------------

void MobileAdsManager::RequestBanner() {
    if (bannerView) bannerView->destroy();
    bannerView.reset();
    bannerView = eng::AdNetwork::get().createBanner(BannerId, eng::AdPosition::Bottom);
    // The handler holds a bare `this`, so the banner must be destroyed before the component is,
    // which OnDestroy does.
    bannerView->setOnLoaded([this](void* sender, const eng::AdEventArgs& args) { HandleAdLoaded(sender, args); });
    bannerView->load();
}

void MobileAdsManager::HandleAdLoaded(void*, const eng::AdEventArgs&) {
    // The show or hide waits for the frame step: the network is driven from the main thread only,
    // so a ShowBannerAds racing this load cannot be undone by it.
    IsBannerLoaded = true;
    eng::Log::info("HandleAdLoaded event received");
}

void MobileAdsManager::ShowBannerAds() {
    eng::Log::info("Show Banner Ads");
    // Remembers the wish for a banner that is still loading: Update reads it once the load is
    // reported, and shows or hides accordingly.
    showBannerDown = true;
    if (bannerView) {
        bannerView->show();
    } else {
        RequestBanner();
    }
}

void MobileAdsManager::HideBannerAds() {
    showBannerTop = false;
    showBannerDown = false;
    eng::Log::info("Hide Banner Ads");
    if (bannerView) bannerView->hide();
}

// ---- interstitials -------------------------------------------------------------------------

void MobileAdsManager::RequestInterstitial() {
    const float now = eng::Time::time();
    if (IsInterstitialLoading) {
        // With a request made at 100 s, a call at 250 s returns here, while one at 400 s no longer
        // counts as waiting (300 is not below 300) and replaces the advert.
        if (now - beforeTime < kInterstitialRetrySeconds) {
            eng::Log::info("Interstitial Is Loading");
            return;
        }
        IsInterstitialLoading = false;
    }
    eng::Log::info("RequestInterstitial");
    // The old advert goes before the flag is set: once destroy() returns none of its handlers can
    // clear the flag that belongs to the new request.
    if (interstitial) interstitial->destroy();
    interstitial.reset();
    IsInterstitialLoading = true;
    beforeTime = now;
    interstitial = eng::AdNetwork::get().createInterstitial(InterstitalId);
    interstitial->setOnLoaded([this](void* sender, const eng::AdEventArgs& args) { HandleInterstitialLoaded(sender, args); });
    interstitial->setOnClosed([this](void* sender, const eng::AdEventArgs& args) { HandleInterstitialClosed(sender, args); });
    interstitial->setOnFailedToLoad(
        [this](void* sender, const eng::AdEventArgs& args) { HandleInterstitialFailedToLoad(sender, args); });
    interstitial->load();
}

void MobileAdsManager::HandleInterstitialLoaded(void*, const eng::AdEventArgs&) {
    // The loading flag stays set: no new request for 300 s while this one waits to be shown.
    eng::Log::info("HandleInterstitialLoaded event received");
}

void MobileAdsManager::HandleInterstitialFailedToLoad(void*, const eng::AdEventArgs&) {
    // The next request may go out at once.
    IsInterstitialLoading = false;
}

void MobileAdsManager::HandleInterstitialClosed(void*, const eng::AdEventArgs&) {
    eng::Log::info("HandleInterstitialClosed event received");
    // Cleared before the closed flag is set: Update may react to that flag at once, and its
    // RequestInterstitial would be turned away while loading still stood.
    IsInterstitialLoading = false;
    IsInterstitialClosed = true;
}

// Two conditions must hold: the local clock has reached `today` plus AddDay days, and an advert is
// loaded. With AddDay at 2 the opening moment lies 172800 s after `today`, and that very second
// already counts as open.
bool MobileAdsManager::IsInterstitialReady() const {
    eng::LocalDateTime from;
    if (!parseAdvertDate(today, from)) {
        ENG_WARN_ONCE("ads: the interstitial date '", today, "' is not month/day/year h:mm:ss AM/PM; no interstitials");
        return false;
    }
    const int64_t opens = eng::wallClockSeconds(from) + static_cast<int64_t>(AddDay) * kSecondsPerDay;
    if (eng::wallClockSeconds(eng::LocalClock::now()) < opens) return false;
    return interstitial && interstitial->isLoaded();
}

void MobileAdsManager::ShowInterstitialAds() {
    if (!IsInterstitialReady()) {
        // Nothing is shown later on behalf of this call: the request only prepares an advert for a
        // following one, and it does nothing while an earlier request is under 300 s old.
        RequestInterstitial();
        return;
    }
    interstitial->show();
}

// ---- videos --------------------------------------------------------------------------------

bool MobileAdsManager::isRewardedAdReady() const { return eng::VideoNetwork::get().isReady(rewardString); }

bool MobileAdsManager::isVideoAdAvailable() const { return eng::VideoNetwork::get().isReady(); }

bool MobileAdsManager::isAdReady() const { return eng::VideoNetwork::get().isReady(kPlainVideo); }

void MobileAdsManager::ShowVideoAd() {
    // Passes no result handler, so watching this video earns nothing here, unlike showRewarded.
    if (isAdReady()) eng::VideoNetwork::get().showWithoutOptions(kPlainVideo);
}

void MobileAdsManager::showRewarded() {
    if (!isRewardedAdReady()) return;
    // The video may outlast this component; a handle, unlike the bare `this` of the AdNetwork
    // handlers, turns null when it is gone, so OnDestroy has nothing to undo for it.
    eng::Handle<MobileAdsManager> self(this);
    eng::VideoNetwork::get().show(rewardString, [self](eng::ShowResult result) {
        if (MobileAdsManager* m = self.get()) m->HandleShowResult(result);
    });
}

void MobileAdsManager::GiftRewardedAd() { showRewarded(); }

void MobileAdsManager::ShowRewardedAd(void*, const eng::EventArgs&) { showRewarded(); }

void MobileAdsManager::ShowAd(void*, const eng::EventArgs&) {
    eng::Log::info("Showing ad");
    eng::VideoNetwork& video = eng::VideoNetwork::get();
    if (video.isReady()) video.showDefault();
}

// The answer goes back through the shared flag, which the sender of the event can read afterwards.
void MobileAdsManager::CheckIfVideoAvailable(void*, const eng::EventArgs&) { IngameHudPort::canShowVideo = isVideoAdAvailable(); }

void MobileAdsManager::HandleShowResult(eng::ShowResult result) {
    switch (result) {
        case eng::ShowResult::Failed: eng::Log::error("The ad failed to be shown."); break;
        case eng::ShowResult::Skipped: eng::Log::info("The ad was skipped before reaching the end."); break;
        case eng::ShowResult::Finished:
            eng::Log::info("The ad was successfully shown.");
            playerWatchedVideo();
            // Returns past the isGameEnd line below, since a watched video must not set the
            // continue clock going again.
            return;
    }
    // A continue whose video was not watched goes back to its clock, which may then end the run:
    // with the flag left cleared the continue screen could never end by itself.
    if (runState() != GameState::SelectPlayer) IngameHudPort::isGameEnd = true;
}

// One rewarded video serves two purposes, told apart by the game state when it ends, not when it
// began: in a run it buys the respawn and no coins, on player selection it pays
// currencyAmountToAward.
void MobileAdsManager::playerWatchedVideo() {
    eng::Log::info("********user watched complete video ***");
    if (runState() != GameState::SelectPlayer) {
        if (IngameHudPort* hud = IngameHudPort::Static) {
            hud->OnRespwan();
        } else {
            eng::Log::error("ads: no in-run HUD to resume the run after the video");
        }
        return;
    }
    if (PimEvents::showRewardedCoinPanel.hasSubscribers()) PimEvents::showRewardedCoinPanel.raise();
    if (CoinWalletPort* wallet = CoinWalletPort::Static) {
        wallet->AddCoins(currencyAmountToAward);
        // Flushed right after the payment instead of waiting for a later save, as the player has
        // already watched the video for it.
        eng::SaveStore::flushDurable();
    } else {
        eng::Log::warning("ads: no coin wallet to pay the video's reward into");
    }
}

// ---- the frame step ------------------------------------------------------------------------

void MobileAdsManager::Update() {
    // exchange reads and clears the flag in one step, so a load reported from another thread in
    // between is not lost but handled next frame. The flag is used up even when there is no
    // banner.
    if (IsBannerLoaded.exchange(false) && bannerView) {
        if (showBannerDown) {
            bannerView->show();
        } else {
            bannerView->hide();
        }
    }
    if (IsInterstitialClosed.exchange(false)) {
        // The next advert is requested before listeners hear of the closing, so one that calls
        // ShowInterstitialAds in response finds a request already under way.
        RequestInterstitial();
        if (InterstitialClosed.hasSubscribers()) InterstitialClosed.raise();
    }
    if (IsRewardAdClosed.exchange(false) && RewardAdClosed.hasSubscribers()) RewardAdClosed.raise();
}
