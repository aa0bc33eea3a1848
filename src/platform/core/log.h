// Engine log: plain lines at three levels, to stderr by default.
// Tests install a capture sink to read what was logged. Not thread-safe by design:
// everything logs from the main thread.
#pragma once
#include <string>
#include <string_view>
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

    // Lines below this level are dropped (tests and benchmarks keep the console quiet).
    static void setMinimumLevel(LogLevel level);
    static void reset();
};

}  // namespace eng
