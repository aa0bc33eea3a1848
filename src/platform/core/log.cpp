/*
 * Sends log lines to stderr, to the capture buffer and to listeners, each under its own condition.
 * write does the shared work under one mutex and calls listeners after releasing it. Lines from
 * other threads wait in pending() until the main thread logs or calls deliverPending. Once-only
 * warning sites form a separate linked list that reset re-arms.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <utility>

namespace eng {
namespace {
std::mutex gMutex;
std::thread::id gMainThread;
bool gMainKnown = false;
// Keeps rising even across reset, so an old id cannot remove a listener added later.
int gNextListener = 1;
std::vector<std::pair<int, Log::Listener>>& listeners() {
    static std::vector<std::pair<int, Log::Listener>> v;
    return v;
}
// Lines from other threads, waiting for the main thread.
std::vector<LogLine>& pending() {
    static std::vector<LogLine> v;
    return v;
}
bool gCapture = false;
bool gEcho = true;
LogLevel gMinimum = LogLevel::Info;
LogOnceSite* gOnceSites = nullptr;
std::vector<LogLine>& lines() {
    static std::vector<LogLine> v;
    return v;
}
const char* prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "";
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
    }
    return "";
}
}  // namespace

void Log::info(std::string_view text) { write(LogLevel::Info, text); }
void Log::warning(std::string_view text) { write(LogLevel::Warning, text); }
void Log::error(std::string_view text) { write(LogLevel::Error, text); }

void Log::write(LogLevel level, std::string_view text) {
    bool onMain = false;
    bool heard = false;
    {
        std::lock_guard lock(gMutex);
        if (!gMainKnown) {
            gMainThread = std::this_thread::get_id();
            gMainKnown = true;
        }
        onMain = std::this_thread::get_id() == gMainThread;
        if (gCapture) lines().push_back({level, std::string(text)});
        // The minimum level filters stderr alone; capture and listeners get the line whatever its
        // level. The length is passed because a string_view need not end in a null.
        if (level >= gMinimum && (!gCapture || gEcho))
            std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(text.size()), text.data());
        heard = !listeners().empty();
        // Queues a copy, since the viewed text may not outlive this call.
        if (heard && !onMain) pending().push_back({level, std::string(text)});
    }
    if (heard && onMain) {
        // Queued lines go out before this newer one. Listeners run with the mutex free, because
        // one that logs would lock it again on the same thread.
        deliverPending();
        for (auto& [id, listener] : listeners()) listener(level, text);
    }
}

int Log::addListener(Listener listener) {
    std::lock_guard lock(gMutex);
    const int id = gNextListener++;
    listeners().emplace_back(id, std::move(listener));
    return id;
}

void Log::removeListener(int id) {
    std::lock_guard lock(gMutex);
    auto& v = listeners();
    for (auto it = v.begin(); it != v.end(); ++it)
        if (it->first == id) {
            v.erase(it);
            break;
        }
    // With nobody left to hear them, queued lines are dropped rather than kept for a later
    // listener.
    if (v.empty()) pending().clear();
}

void Log::deliverPending() {
    std::vector<LogLine> waiting;
    {
        std::lock_guard lock(gMutex);
        if (pending().empty()) return;
        // Taking the whole queue at once lets other threads keep queueing while listeners run.
        waiting.swap(pending());
    }
    for (const LogLine& l : waiting)
        for (auto& [id, listener] : listeners()) listener(l.level, l.text);
}

void Log::markMainThread() {
    std::lock_guard lock(gMutex);
    gMainThread = std::this_thread::get_id();
    gMainKnown = true;
}

void Log::startCapture(bool echo) {
    std::lock_guard lock(gMutex);
    gCapture = true;
    gEcho = echo;
    lines().clear();
}
// Captured lines stay readable until the next startCapture, clearCaptured or reset.
void Log::stopCapture() {
    std::lock_guard lock(gMutex);
    gCapture = false;
    gEcho = true;
}
const std::vector<LogLine>& Log::captured() { return lines(); }
void Log::clearCaptured() {
    std::lock_guard lock(gMutex);
    lines().clear();
}

bool Log::contains(std::string_view fragment, LogLevel level) {
    for (const auto& l : lines())
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}
bool Log::contains(std::string_view fragment) {
    for (const auto& l : lines())
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

void Log::setMinimumLevel(LogLevel level) { gMinimum = level; }
void Log::reset() {
    // Runs before the block below because it locks the same non-recursive mutex.
    stopCapture();
    {
        std::lock_guard lock(gMutex);
        lines().clear();
        listeners().clear();
        pending().clear();
    }
    gMinimum = LogLevel::Info;
    rearmOnceSites();
}

void Log::rearmOnceSites() {
    for (LogOnceSite* s = gOnceSites; s; s = s->mNext) s->mFired = false;
}

// A site joins the list when constructed, which for ENG_WARN_ONCE is the first time its line runs.
// Sites are never unlinked, so they must outlive later rearmOnceSites calls.
LogOnceSite::LogOnceSite() : mNext(gOnceSites) { gOnceSites = this; }

namespace detail {
void assertFailed(const char* cond, const char* file, int line, const std::string& message) {
    std::fprintf(stderr, "assertion failed: %s (%s:%d) %s\n", cond, file, line, message.c_str());
    std::abort();
}
}  // namespace detail

}  // namespace eng
