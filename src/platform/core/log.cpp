#include "platform/core/log.h"

#include <cstdio>
#include <cstdlib>

namespace eng {
namespace {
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
    if (gCapture) lines().push_back({level, std::string(text)});
    if (level < gMinimum) return;
    if (!gCapture || gEcho) {
        std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(text.size()), text.data());
    }
}

void Log::startCapture(bool echo) {
    gCapture = true;
    gEcho = echo;
    lines().clear();
}
void Log::stopCapture() {
    gCapture = false;
    gEcho = true;
}
const std::vector<LogLine>& Log::captured() { return lines(); }
void Log::clearCaptured() { lines().clear(); }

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
    stopCapture();
    lines().clear();
    gMinimum = LogLevel::Info;
    rearmOnceSites();
}

void Log::rearmOnceSites() {
    for (LogOnceSite* s = gOnceSites; s; s = s->mNext) s->mFired = false;
}

LogOnceSite::LogOnceSite() : mNext(gOnceSites) { gOnceSites = this; }

namespace detail {
void assertFailed(const char* cond, const char* file, int line, const std::string& message) {
    std::fprintf(stderr, "assertion failed: %s (%s:%d) %s\n", cond, file, line, message.c_str());
    std::abort();
}
}  // namespace detail

}  // namespace eng
