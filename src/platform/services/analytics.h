// The analytics service: its log level, the start of tracking with one key per platform, and
// events. The inert default records nothing; the desktop one (desktop_analytics.h) writes a local
// event log; tests install a scripted one (scripted_services.h). Keys are secrets: no
// implementation logs or stores a key's value, only which platform's key is in use.
#pragma once
#include <memory>
#include <string_view>

namespace eng {

// Most to least verbose; Verbose lets every message of the service through.
enum class AnalyticsLogLevel { Verbose, Debug, Info, Warning, Error, None };

enum class AnalyticsPlatform { Ios, Android };

class Analytics {
public:
    virtual ~Analytics() = default;

    virtual void setLogLevel(AnalyticsLogLevel level) = 0;
    // Starts tracking with the key of the platform the game runs on (see runningPlatform()).
    virtual void startTracking(std::string_view iosKey, std::string_view androidKey) = 0;
    virtual void logEvent(std::string_view name) = 0;

    // The installed service, or the inert one.
    static Analytics& get();
    // Replaces the service (null: the inert one again). Engine::reset puts the inert one back.
    static void install(std::unique_ptr<Analytics> service);

    // iOS on Apple devices; Android on Android and on desktop Linux, which stands in for the
    // Android build (the phone build the desktop one plays like).
    static AnalyticsPlatform runningPlatform();
    static std::string_view platformName(AnalyticsPlatform platform);
    // The key of `platform` from the pair.
    static std::string_view keyFor(AnalyticsPlatform platform, std::string_view iosKey, std::string_view androidKey) {
        return platform == AnalyticsPlatform::Ios ? iosKey : androidKey;
    }
    static std::string_view levelName(AnalyticsLogLevel level);
};

}  // namespace eng
