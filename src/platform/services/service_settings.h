// Identifiers and addresses of the outside services: ad units, app ids, the leaderboard, store
// pages, analytics keys, and how the desktop advert network fills. They come from one JSON
// settings file (services.json in the data folder) over built-in defaults that work; a missing
// file keeps the defaults quietly, a malformed one keeps them with one warning. Keys are secrets:
// nothing here ever logs a key's value.
#pragma once
#include <string>
#include <string_view>

namespace eng {

// How often the desktop advert network has an advert to give.
enum class AdFill { Random, Always, Never };

struct ServiceSettings {
    // The application identifier; the store's details link is storeDetailsAddress + this.
    std::string applicationId = "com.lanecats.runner";
    std::string storeDetailsAddress = "https://play.google.com/store/apps/details?id=";
    // The maker's other games, from the main menu and from the reduced menu.
    std::string moreGamesAddress = "https://play.google.com/store/apps/developer?id=Lane+Cats+Studio";
    std::string moreGamesAddressMenu = "https://play.google.com/store/apps/developer?id=Lane+Cats+Studio";
    // Banner/interstitial network and video network.
    std::string adAppId = "lanecats-ads-app";
    std::string bannerId = "lanecats-banner-bottom";
    std::string interstitialId = "lanecats-interstitial";
    std::string rewardedId = "lanecats-rewarded";
    std::string videoGameId = "lanecats-video";
    AdFill adFill = AdFill::Random;
    // Social network.
    std::string socialAppId = "100200300400500";
    std::string socialAppLink = "https://lanecats.example/applink";
    std::string socialPictureAddress = "https://graph.lanecats.example/";
    // Game services.
    std::string leaderboardId = "CgkI_lanecats_best_distance";
    // Analytics keys, one per platform.
    std::string analyticsIosKey = "lanecats-ios-analytics-key";
    std::string analyticsAndroidKey = "lanecats-android-analytics-key";

    // The settings in use (the defaults until load() or set()).
    static const ServiceSettings& get();
    static void set(const ServiceSettings& settings);
    // Reads `path` over the defaults; unknown keys are ignored, a key of the wrong type keeps its
    // default. Returns false (and warns once, naming the file) when the file is not valid JSON.
    static bool load(const std::string& path);
    // Reads JSON text over the defaults (what load() does with the file's contents).
    static bool parse(std::string_view text, ServiceSettings& out, std::string& error);
    static void reset();
};

// "always", "never", "random"; false for anything else.
bool parseAdFill(std::string_view text, AdFill& out);

}  // namespace eng
