/*
 * Keeps the process's one advert network in a function-local slot and hands callers either that or
 * a fallback whose methods do nothing, so get() gives a usable object before any install().
 */
#include "platform/services/ad_network.h"

#include "platform/core/static_reset.h"

namespace eng {
namespace {

// No advert ever loads: requests go unanswered, so no handler ever runs.
class InertBanner final : public BannerAd {
public:
    void setOnLoaded(AdEventHandler) override {}
    void load() override {}
    void show() override {}
    void hide() override {}
    void destroy() override {}
};

class InertInterstitial final : public InterstitialAd {
public:
    void setOnLoaded(AdEventHandler) override {}
    void setOnClosed(AdEventHandler) override {}
    void setOnFailedToLoad(AdEventHandler) override {}
    void load() override {}
    // Stays false even after load(), so a caller that checks before show() takes its path without
    // an advert.
    bool isLoaded() const override { return false; }
    void show() override {}
    void destroy() override {}
};

class InertAdNetwork final : public AdNetwork {
public:
    void initialize(std::function<void()>) override {}
    std::unique_ptr<BannerAd> createBanner(std::string_view, AdPosition) override { return std::make_unique<InertBanner>(); }
    std::unique_ptr<InterstitialAd> createInterstitial(std::string_view) override {
        return std::make_unique<InertInterstitial>();
    }
};

std::unique_ptr<AdNetwork>& slot() {
    static std::unique_ptr<AdNetwork> s;
    return s;
}

}  // namespace

// A reference to an installed network ends with the next install() or reset(), which destroy it;
// fetch it again instead of storing it.
AdNetwork& AdNetwork::get() {
    static InertAdNetwork inert;
    return slot() ? *slot() : inert;
}

void AdNetwork::install(std::unique_ptr<AdNetwork> network) { slot() = std::move(network); }

void AdNetwork::reset() { slot().reset(); }

ENG_RESET_STATICS(&AdNetwork::reset);

}  // namespace eng
