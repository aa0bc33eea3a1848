/*
 * Keeps one process-wide settings object and fills it from JSON text. load() reads the file and
 * passes it to parse(), which starts from a default object and overwrites the strings it finds;
 * the result is then assigned to the current object. get() returns a reference to that object, so
 * a holder sees the new values after a later load(), set() or reset().
 */
#include "platform/services/service_settings.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/static_reset.h"

namespace eng {
namespace {

ServiceSettings& current() {
    static ServiceSettings s;
    return s;
}

// Leaves `out` alone when the key is missing or not a string, which is how defaults survive:
// "bannerId": 5 keeps the built-in id.
void readString(const nlohmann::json& j, const char* key, std::string& out) {
    const auto it = j.find(key);
    if (it != j.end() && it->is_string()) out = it->get<std::string>();
}

}  // namespace

const ServiceSettings& ServiceSettings::get() { return current(); }
void ServiceSettings::set(const ServiceSettings& settings) { current() = settings; }
void ServiceSettings::reset() { current() = ServiceSettings{}; }

// The match is case-sensitive, and `out` is untouched on false, so parse() keeps the default fill
// after warning.
bool parseAdFill(std::string_view text, AdFill& out) {
    if (text == "always") out = AdFill::Always;
    else if (text == "never") out = AdFill::Never;
    else if (text == "random") out = AdFill::Random;
    else return false;
    return true;
}

bool ServiceSettings::parse(std::string_view text, ServiceSettings& out, std::string& error) {
    // The final false turns parse exceptions off; bad text comes back as a discarded value
    // instead.
    const nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = j.is_discarded() ? "not valid JSON" : "not a JSON object";
        return false;
    }
    // Filled locally and copied out at the end, so a failed parse leaves the caller's object
    // unchanged.
    ServiceSettings s;
    readString(j, "applicationId", s.applicationId);
    readString(j, "storeDetailsAddress", s.storeDetailsAddress);
    readString(j, "moreGamesAddress", s.moreGamesAddress);
    readString(j, "moreGamesAddressMenu", s.moreGamesAddressMenu);
    readString(j, "adAppId", s.adAppId);
    readString(j, "bannerId", s.bannerId);
    readString(j, "interstitialId", s.interstitialId);
    readString(j, "rewardedId", s.rewardedId);
    readString(j, "videoGameId", s.videoGameId);
    std::string fill;
    readString(j, "adFill", fill);
    if (!fill.empty() && !parseAdFill(fill, s.adFill)) Log::warning("services: adFill '" + fill + "' is not always, never or random");
    readString(j, "socialAppId", s.socialAppId);
    readString(j, "socialAppLink", s.socialAppLink);
    readString(j, "socialPictureAddress", s.socialPictureAddress);
    readString(j, "leaderboardId", s.leaderboardId);
    readString(j, "analyticsIosKey", s.analyticsIosKey);
    readString(j, "analyticsAndroidKey", s.analyticsAndroidKey);
    out = s;
    return true;
}

bool ServiceSettings::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // Assigned explicitly so values from an earlier load() or set() do not linger.
        current() = ServiceSettings{};
        return true;  // no file: the defaults
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    ServiceSettings s;
    // An empty file lands here too, since empty text is not valid JSON; unlike a missing file, it
    // warns and returns false.
    if (!parse(text.str(), s, error)) {
        Log::warning("services: settings file " + path + " is " + error + "; using the built-in settings");
        current() = ServiceSettings{};
        return false;
    }
    current() = s;
    return true;
}

ENG_RESET_STATICS(&ServiceSettings::reset);

}  // namespace eng
