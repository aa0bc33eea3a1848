// The older, video-only advert component. It answers the same channels as MobileAdsManager with
// rewarded and plain videos, touches no banner or interstitial and starts no network. A video
// that was not watched, or that could not be shown, hands the continue screen back to its clock;
// a watched one resumes the run through the menu flow, or pays the reward on the main menu.
#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/services/video_network.h"

class AdManager : public eng::Component {
public:
    std::string rewardString = "rewardedVideo";
    int currencyAmountToAward = 50;
    // The video network's game id (a setting; the network's own configuration is used).
    std::string gameId;

    AdManager();

    // Channel handlers.
    void ShowAd(void* sender, const eng::EventArgs& args);
    void ShowRewardedAd(void* sender, const eng::EventArgs& args);
    void CheckIfVideoAvailable(void* sender, const eng::EventArgs& args);
    // The default placement.
    bool isVideoAdAvailable() const;
    void HandleShowResult(eng::ShowResult result);
    void playerWatchedVideo();

    void OnEnable() override;
    void OnDisable() override;
};
