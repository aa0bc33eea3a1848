// Engine log: plain lines at three levels, to stderr by default.
// Tests install a capture sink to read what was logged. Writing is safe from any thread (service
// SDK callbacks log from their own); listeners (the log console) always hear lines on the main
// thread: lines from other threads wait until the main thread's next line or deliverPending().
#pragma once
#include <charconv>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void info(std::string_view text);
    static void warning(std::string_view text);
    static void error(std::string_view text);
    static void write(LogLevel level, std::string_view text);

    // Capture mode keeps every line in memory (and still prints when echo is true).
    static void startCapture(bool echo = false);
    static void stopCapture();
    static const std::vector<LogLine>& captured();
    static void clearCaptured();
    // True when a captured line at `level` contains `fragment`.
    static bool contains(std::string_view fragment, LogLevel level);
    static bool contains(std::string_view fragment);

    // Listeners hear every line (any level, also the ones dropped from the console), on the main
    // thread, in order. Returns an id for removeListener. A listener must not add or remove listeners.
    using Listener = std::function<void(LogLevel level, std::string_view text)>;
    static int addListener(Listener listener);
    static void removeListener(int id);
    // Hands lines logged on other threads to the listeners (main thread; the frame loop calls it).
    static void deliverPending();
    // The thread that calls this is the main thread (the first thread to log is, until then).
    static void markMainThread();

    // Lines below this level are dropped (tests and benchmarks keep the console quiet).
    static void setMinimumLevel(LogLevel level);
    // Stops capturing, restores the level and re-arms every once-per-site warning.
    static void reset();
    // Re-arms every once-per-site warning only (Engine::reset), so each test hears them again.
    static void rearmOnceSites();
};

// Joins strings, characters and numbers into one log line: logText("pool: no template '", n, "'").
namespace detail {
inline void appendLogPart(std::string& out, std::string_view s) { out.append(s); }
inline void appendLogPart(std::string& out, const char* s) { out.append(s ? s : "(null)"); }
inline void appendLogPart(std::string& out, const std::string& s) { out.append(s); }
inline void appendLogPart(std::string& out, char c) { out.push_back(c); }
inline void appendLogPart(std::string& out, bool b) { out.append(b ? "true" : "false"); }
template <class T>
    requires std::is_arithmetic_v<T>
void appendLogPart(std::string& out, T v) {
    char buf[32];
    if constexpr (std::is_floating_point_v<T>) {
        // snprintf rather than to_chars: not every standard library we build with has float to_chars.
        const int n = std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
        out.append(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
    } else {
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        out.append(buf, r.ptr);
    }
}
}  // namespace detail

template <class... Parts>
std::string logText(const Parts&... parts) {
    std::string out;
    (detail::appendLogPart(out, parts), ...);
    return out;
}

// One call site's "already said it" flag; Log::reset re-arms them all (tests).
class LogOnceSite {
public:
    LogOnceSite();
    // True the first time only.
    bool first() {
        if (mFired) return false;
        mFired = true;
        return true;
    }

private:
    friend class Log;
    bool mFired = false;
    LogOnceSite* mNext = nullptr;
};

}  // namespace eng

// Soft failure in the frame path: when `cond` does not hold, log one warning naming the subsystem
// (the first time at this call site only) and return `ret` (leave `ret` empty in void functions).
#define ENG_CHECK(cond, ret, ...)                                 \
    do {                                                          \
        if (!(cond)) [[unlikely]] {                               \
            ENG_WARN_ONCE(__VA_ARGS__);                           \
            return ret;                                           \
        }                                                         \
    } while (0)

// A warning logged the first time this line runs.
#define ENG_WARN_ONCE(...)                                                    \
    do {                                                                      \
        static ::eng::LogOnceSite engOnceSite_;                               \
        if (engOnceSite_.first()) ::eng::Log::warning(::eng::logText(__VA_ARGS__)); \
    } while (0)

// Programmer errors: in debug builds log the broken assumption and stop; nothing in release.
#ifdef NDEBUG
#define ENG_ASSERT(cond, ...) ((void)0)
#else
#define ENG_ASSERT(cond, ...)                                                                        \
    do {                                                                                             \
        if (!(cond)) [[unlikely]]                                                                    \
            ::eng::detail::assertFailed(#cond, __FILE__, __LINE__, ::eng::logText("" __VA_ARGS__)); \
    } while (0)
#endif

namespace eng::detail {
[[noreturn]] void assertFailed(const char* cond, const char* file, int line, const std::string& message);
}  // namespace eng::detail
