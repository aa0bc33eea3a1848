// Scripted advert networks installed for a test, a local clock the test sets (after the
// interstitial gate unless it says otherwise), and the advert component on its own object.
#pragma once
#include <memory>

#include "platform/core/game_object.h"
#include "platform/core/local_clock.h"
#include "platform/services/ad_network.h"
#include "platform/services/scripted_ads.h"
#include "platform/services/video_network.h"
#include "services/mobile_ads_manager.h"

namespace adstest {

// A spring afternoon well past the interstitial gate (22 October 2020, 7 p.m.).
constexpr eng::LocalDateTime kAfterGate{2024, 5, 1, 15, 30, 0};

struct ScriptedNetworks {
    eng::ScriptedAdNetwork* ads = nullptr;
    eng::ScriptedVideoNetwork* video = nullptr;
    eng::LocalDateTime now = kAfterGate;

    // Call after the engine reset of the test's SetUp.
    void install() {
        auto a = std::make_unique<eng::ScriptedAdNetwork>();
        ads = a.get();
        eng::AdNetwork::install(std::move(a));
        auto v = std::make_unique<eng::ScriptedVideoNetwork>();
        video = v.get();
        eng::VideoNetwork::install(std::move(v));
        eng::LocalClock::setSource([this] { return now; });
    }
};

inline MobileAdsManager* addAdsManager() {
    return eng::GameObject::create("MobileAdsManager")->addComponent<MobileAdsManager>();
}

}  // namespace adstest
