// Process-wide channels that screens, the run and the services meet on. Raisers test
// hasSubscribers() first. Every channel has the usual (sender, arguments) signature with empty
// arguments; PimActionCall's sender is the calling name, a `const std::string_view*`.
#pragma once
#include <string_view>

#include "platform/core/event.h"
#include "platform/core/static_reset.h"

class PimEvents {
public:
    // Ask the advert components for a rewarded video.
    static inline eng::Event<> showVideo;
    // Ask for a plain video advert.
    static inline eng::Event<> showAds;
    // The continue screen opened: refresh whether a video may be offered.
    static inline eng::Event<> CheckIfVideoAvailable;
    // The results screen checked the best distance.
    static inline eng::Event<> silentScoreUpload;
    // A named script call for every listening PimAction.
    static inline eng::Event<> PimActionCall;
    // A rewarded video finished in the menu: show the coins-received panel.
    static inline eng::Event<> showRewardedCoinPanel;

    // Raises PimActionCall with `name` as the sender, if anyone listens.
    static void raiseActionCall(std::string_view name) {
        if (!PimActionCall.hasSubscribers()) return;
        PimActionCall.raise(&name);
    }
    // The calling name of a PimActionCall raise.
    static std::string_view actionCallName(const void* sender) {
        return sender ? *static_cast<const std::string_view*>(sender) : std::string_view{};
    }

    static void reset() {
        showVideo.clear();
        showAds.clear();
        CheckIfVideoAvailable.clear();
        silentScoreUpload.clear();
        PimActionCall.clear();
        showRewardedCoinPanel.clear();
    }
};

ENG_RESET_STATICS(&PimEvents::reset);
