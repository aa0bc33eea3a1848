// Desktop analytics: a local event log, one line per event with a UTC timestamp, appended to a
// file in the data folder (analytics.log). Start-up writes the log level and which platform's
// key tracking started with, by name only; a key's value is never written or logged. Starting
// again (every run scene reload creates the starter anew) changes nothing.
#pragma once
#include <ctime>
#include <functional>
#include <string>

#include "platform/services/analytics.h"

namespace eng {

class DesktopAnalytics final : public Analytics {
public:
    // `clock` gives the seconds since the epoch for the timestamps (the system clock by default).
    explicit DesktopAnalytics(std::string path, std::function<std::time_t()> clock = {});

    void setLogLevel(AnalyticsLogLevel level) override;
    void startTracking(std::string_view iosKey, std::string_view androidKey) override;
    void logEvent(std::string_view name) override;

    const std::string& path() const { return mPath; }
    bool tracking() const { return mTracking; }
    AnalyticsLogLevel logLevel() const { return mLevel; }

private:
    void append(std::string_view what);

    std::string mPath;
    std::function<std::time_t()> mClock;
    AnalyticsLogLevel mLevel = AnalyticsLogLevel::Warning;
    bool mLevelWritten = false;
    bool mTracking = false;
    bool mWriteFailed = false;
};

}  // namespace eng
