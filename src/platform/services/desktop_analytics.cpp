/*
 * Appends timestamped lines to a local text file and echoes some of them to the program's log. The
 * public calls each build one message and hand it to append(), which opens and closes the file for
 * every line, so no file handle is held between calls. Flags in the object keep a repeated log
 * level or a second successful start from writing again.
 */
#include "platform/services/desktop_analytics.h"

#include <fstream>

#include "platform/core/log.h"

namespace eng {
namespace {

std::string timestamp(std::time_t t) {
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    // The text is 20 characters long, so it fits the buffer with its terminator; time 0 gives
    // 1970-01-01T00:00:00Z.
    const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return std::string(text, n);
}

// One event, one line: control characters in a name become spaces.
std::string oneLine(std::string_view s) {
    std::string out(s);
    // A newline left in a name would split one event over two lines. The unsigned cast keeps the
    // bytes of UTF-8 letters, which are negative where char is signed, from counting as control
    // characters.
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    return out;
}

}  // namespace

DesktopAnalytics::DesktopAnalytics(std::string path, std::function<std::time_t()> clock)
    : mPath(std::move(path)), mClock(std::move(clock)) {
    // Calling an empty std::function throws, so append() relies on a clock being set here.
    if (!mClock) mClock = [] { return std::time(nullptr); };
}

void DesktopAnalytics::append(std::string_view what) {
    std::ofstream out(mPath, std::ios::app);
    if (out) out << timestamp(mClock()) << ' ' << what << '\n';
    // The flag limits the warning to one per object, while later calls still try to write.
    if (!out && !mWriteFailed) {
        mWriteFailed = true;
        Log::warning("analytics: cannot write the event log " + mPath);
    }
}

void DesktopAnalytics::setLogLevel(AnalyticsLogLevel level) {
    // mLevel already starts at Warning, so comparing levels alone would skip the line for a first
    // call with Warning.
    if (mLevelWritten && level == mLevel) return;
    mLevel = level;
    mLevelWritten = true;
    append(logText("log level ", levelName(level), level == AnalyticsLogLevel::Verbose ? " (all messages)" : ""));
}

void DesktopAnalytics::startTracking(std::string_view iosKey, std::string_view androidKey) {
    if (mTracking) return;
    const AnalyticsPlatform platform = runningPlatform();
    const std::string_view name = platformName(platform);
#if !defined(__ANDROID__) && !defined(__APPLE__)
    // Desktop Linux plays the Android build's part, so it tracks with that key.
    const char* why = " (desktop Linux uses the android key)";
#else
    const char* why = "";
#endif
    // mTracking stays false on this path, so a later call that brings a key can still start
    // tracking.
    if (keyFor(platform, iosKey, androidKey).empty()) {
        append(logText("tracking not started: no ", name, " key"));
        Log::warning(logText("analytics: no ", name, " key; tracking not started"));
        return;
    }
    mTracking = true;
    append(logText("tracking started with the ", name, " key", why));
    Log::info(logText("analytics: tracking started with the ", name, " key", why, "; events go to ", mPath));
}

void DesktopAnalytics::logEvent(std::string_view name) {
    const std::string event = oneLine(name);
    append("event " + event);
    // The file gets the event at any level; Verbose only adds the echo to the program's log.
    if (mLevel == AnalyticsLogLevel::Verbose) Log::info("analytics: event " + event);
}

}  // namespace eng
