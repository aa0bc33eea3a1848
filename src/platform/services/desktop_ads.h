// The desktop stand-in for the phone advert networks, drawn by the game itself: a banner strip
// along the bottom, full-screen interstitial cards with a close button that comes after a moment,
// and rewarded video cards with a countdown, a progress bar and a skip button. Loads take a short
// random time and sometimes fail, as on a real network. With the Thread clock a worker thread of
// the network's own waits out each load and raises the loaded, failed and closed events from
// there; with the Frames clock everything happens on the main thread as engine time passes, so
// headless runs and screenshots repeat exactly. While a card is up the game's sound is paused and
// running game time is stopped; no card starts while the app is paused for focus loss.
#pragma once
#include <cstdint>
#include <string>

#include "platform/services/service_settings.h"

namespace eng {

enum class DesktopAdsClock { Thread, Frames };

struct DesktopAdsDef {
    AdFill fill = AdFill::Random;
    DesktopAdsClock clock = DesktopAdsClock::Thread;
    // Seeds the load times and the random fill.
    uint64_t seed = 1;
    // The video network's configured game id.
    std::string videoGameId = "desktop-video";
    // With a random fill, the share of loads that fail.
    float failChance = 0.2f;
    float minLoadSeconds = 0.5f;
    float maxLoadSeconds = 2.0f;
    // A failed video placement tries again after this long.
    float videoRetrySeconds = 8.0f;
    // Real seconds before an interstitial can be closed.
    float closeDelaySeconds = 2.0f;
    // Real seconds a rewarded video runs before its reward.
    float videoSeconds = 5.0f;
    // An ended video's card closes by itself after this long.
    float endCardSeconds = 2.5f;
    // The placement isReady() and showDefault() mean.
    std::string defaultPlacement = "rewardedVideo";
};

// Installs the desktop banner/interstitial network and video network (one shared overlay).
// Main thread; replaces whatever networks were installed.
void installDesktopAds(const DesktopAdsDef& def);

}  // namespace eng
