// Advert networks for tests: nothing happens by itself. The test reads what the game asked for
// (banners, interstitials, loads, shows, hides, destroys, video shows) and decides what comes back
// and when: a load that succeeds or fails, a close, a video's result. Events run on the thread that
// reports them, so a test can raise them from a thread of its own as a real SDK would. Records
// outlive the handles the game drops, so a test can still read a destroyed advert's history.
#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/ad_network.h"
#include "platform/services/video_network.h"

namespace eng {

// One banner or interstitial the game created, as the test sees it.
class ScriptedAdUnit {
public:
    std::string unitId;
    AdPosition position = AdPosition::Bottom;

    int loads() const;
    int shows() const;
    int hides() const;
    // The banner's last show()/hide(): true after show().
    bool shown() const;
    // An interstitial's isLoaded(): true from reportLoaded() until it is shown.
    bool loaded() const;
    bool destroyed() const;

    // Raise the events on the calling thread; an advert already destroyed raises nothing.
    void reportLoaded();
    void reportFailedToLoad(std::string_view message = "No fill");
    void reportClosed();

private:
    friend class ScriptedBanner;
    friend class ScriptedInterstitial;
    void raise(AdEventHandler ScriptedAdUnit::*which, void* sender, std::string_view message);

    mutable std::recursive_mutex mMutex;
    AdEventHandler onLoaded, onClosed, onFailedToLoad;
    void* mSender = nullptr;
    int mLoads = 0, mShows = 0, mHides = 0;
    bool mShown = false, mLoaded = false, mDestroyed = false;
};

class ScriptedAdNetwork final : public AdNetwork {
public:
    void initialize(std::function<void()> onComplete) override;
    std::unique_ptr<BannerAd> createBanner(std::string_view unitId, AdPosition position) override;
    std::unique_ptr<InterstitialAd> createInterstitial(std::string_view unitId) override;

    float bannerHeight() const override { return bannerPixels; }

    int initializeCalls = 0;
    // What bannerHeight() answers.
    float bannerPixels = 0.0f;
    // Every advert created, oldest first.
    std::vector<std::shared_ptr<ScriptedAdUnit>> banners;
    std::vector<std::shared_ptr<ScriptedAdUnit>> interstitials;
    ScriptedAdUnit* lastBanner() const { return banners.empty() ? nullptr : banners.back().get(); }
    ScriptedAdUnit* lastInterstitial() const { return interstitials.empty() ? nullptr : interstitials.back().get(); }
};

class ScriptedVideoNetwork final : public VideoNetwork {
public:
    struct Show {
        std::string placement;  // empty: the default placement
        ShowResultCallback onResult;  // empty for shows without options
        bool answered = false;
    };

    bool isInitialized() const override { return initialized; }
    std::string gameId() const override { return configuredGameId; }
    void initialize(std::string_view gameId) override;
    bool isReady(std::string_view placement) const override;
    bool isReady() const override { return defaultReady; }
    void show(std::string_view placement, ShowResultCallback onResult) override;
    void showDefault() override;
    void showWithoutOptions(std::string_view placement) override;

    void setReady(std::string_view placement, bool ready) { readyPlacements[std::string(placement)] = ready; }
    // Answers the oldest show still waiting for its result; false when none waits.
    bool finish(ShowResult result);

    bool initialized = false;
    int initializeCalls = 0;
    std::string initializedWith;
    std::string configuredGameId = "scripted-video-game";
    bool defaultReady = false;
    // Whether a shown placement stays ready (a real network loads the next one first).
    bool readyAfterShow = false;
    std::map<std::string, bool, std::less<>> readyPlacements;
    std::vector<Show> shows;
};

}  // namespace eng
