/*
 * Holds the process's one analytics service in a function-local slot and falls back to a
 * do-nothing one while the slot is empty, so callers of get() need no null check.
 */
#include "platform/services/analytics.h"

#include "platform/core/static_reset.h"

namespace eng {
namespace {

class InertAnalytics final : public Analytics {
public:
    void setLogLevel(AnalyticsLogLevel) override {}
    void startTracking(std::string_view, std::string_view) override {}
    void logEvent(std::string_view) override {}
};

std::unique_ptr<Analytics>& slot() {
    static std::unique_ptr<Analytics> installed;
    return installed;
}

void resetSlot() { slot().reset(); }
ENG_RESET_STATICS(&resetSlot);

}  // namespace

Analytics& Analytics::get() {
    static InertAnalytics inert;
    return slot() ? *slot() : inert;
}

void Analytics::install(std::unique_ptr<Analytics> service) { slot() = std::move(service); }

AnalyticsPlatform Analytics::runningPlatform() {
#if defined(__APPLE__)
    // __APPLE__ is defined on macOS too, so a Mac build also counts as Ios.
    return AnalyticsPlatform::Ios;
#else
    return AnalyticsPlatform::Android;
#endif
}

std::string_view Analytics::platformName(AnalyticsPlatform platform) {
    return platform == AnalyticsPlatform::Ios ? "ios" : "android";
}

std::string_view Analytics::levelName(AnalyticsLogLevel level) {
    switch (level) {
        case AnalyticsLogLevel::Verbose: return "verbose";
        case AnalyticsLogLevel::Debug: return "debug";
        case AnalyticsLogLevel::Info: return "info";
        case AnalyticsLogLevel::Warning: return "warning";
        case AnalyticsLogLevel::Error: return "error";
        case AnalyticsLogLevel::None: return "none";
    }
    // Reached only by a value outside the enum, such as a cast integer; with no default case, a
    // compiler can warn when a new level is left out.
    return "none";
}

}  // namespace eng
