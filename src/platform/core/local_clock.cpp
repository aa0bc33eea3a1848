/*
 * Supplies local time and turns calendar fields into comparable seconds. now() prefers the source
 * given to setSource over the device clock. wallClockSeconds does not check its fields, so
 * isValidDateTime must come first when they may be out of range.
 */
#include "platform/core/local_clock.h"

#include <ctime>

#include "platform/core/static_reset.h"

namespace eng {
namespace {

std::function<LocalDateTime()>& source() {
    static std::function<LocalDateTime()> s;
    return s;
}

bool leapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leapYear(y) ? 29 : kDays[m - 1];
}

// Days from 1970-01-01 to y-m-d (Howard Hinnant's days_from_civil).
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February count with the previous year, so a leap day comes last. 1970-01-01
    // gives y 1969, era 4, yoe 369, doy 306 and doe 135080, and 584388 + 135080 - 719468 is 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

}  // namespace

bool isValidDateTime(const LocalDateTime& t) {
    // The month test must come first, since daysInMonth indexes its table with it.
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > daysInMonth(t.year, t.month)) return false;
    return t.hour >= 0 && t.hour < 24 && t.minute >= 0 && t.minute < 60 && t.second >= 0 && t.second < 60;
}

int64_t wallClockSeconds(const LocalDateTime& t) {
    const int64_t days = daysFromCivil(t.year, static_cast<unsigned>(t.month), static_cast<unsigned>(t.day));
    return days * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

LocalDateTime LocalClock::now() {
    if (source()) return source()();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // A leap second, 60, becomes 59 so that the result passes isValidDateTime.
    return LocalDateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                         local.tm_sec > 59 ? 59 : local.tm_sec};
}

void LocalClock::setSource(std::function<LocalDateTime()> s) { source() = std::move(s); }

void LocalClock::reset() { source() = nullptr; }

ENG_RESET_STATICS(&LocalClock::reset);

}  // namespace eng
