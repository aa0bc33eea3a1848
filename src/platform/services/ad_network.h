// The banner and interstitial advert network, as the game sees it: initialise, a bottom banner
// and full-screen interstitials per ad unit, each with its events. Like a phone SDK, a network may
// raise the loaded, failed and closed events on a thread of its own; handlers must only log and
// set flags. destroy() (or dropping the handle) waits for a handler already running and none runs
// after it. The process has one network (get/install); without one it is inert: nothing loads.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

// What an advert event hands its handler besides the advert that raised it (the sender).
struct AdEventArgs {
    std::string message;  // why a load failed ("No fill"); empty otherwise
};
// Called with the banner or interstitial (BannerAd* / InterstitialAd*) as the sender.
using AdEventHandler = std::function<void(void* sender, const AdEventArgs& args)>;

enum class AdPosition { Top, Bottom };

class BannerAd {
public:
    virtual ~BannerAd() = default;
    // Set before load(); may be called on the network's own thread.
    virtual void setOnLoaded(AdEventHandler handler) = 0;
    // Loads with an empty request; the loaded event follows when an advert came.
    virtual void load() = 0;
    // A banner shown before it has loaded appears once it has; any thread.
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void destroy() = 0;
};

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    // Set before load(); may be called on the network's own thread.
    virtual void setOnLoaded(AdEventHandler handler) = 0;
    virtual void setOnClosed(AdEventHandler handler) = 0;
    virtual void setOnFailedToLoad(AdEventHandler handler) = 0;
    virtual void load() = 0;
    // Loaded and not yet shown.
    virtual bool isLoaded() const = 0;
    // Covers the screen until the player closes it; does nothing unless loaded.
    virtual void show() = 0;
    virtual void destroy() = 0;
};

class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    // `onComplete` runs once the network is ready (on any thread).
    virtual void initialize(std::function<void()> onComplete) = 0;
    // A banner as wide as the screen in its current orientation, at `position`.
    virtual std::unique_ptr<BannerAd> createBanner(std::string_view unitId, AdPosition position) = 0;
    virtual std::unique_ptr<InterstitialAd> createInterstitial(std::string_view unitId) = 0;
    // Screen pixels a bottom banner takes on the screen as it is now, shown or not, so a layout
    // can keep clear of it; 0 for a network without banners. Main thread.
    virtual float bannerHeight() const { return 0.0f; }

    // The installed network, or the inert one.
    static AdNetwork& get();
    // Replaces the network (null puts the inert one back). Main thread.
    static void install(std::unique_ptr<AdNetwork> network);
    static void reset();
};

}  // namespace eng
