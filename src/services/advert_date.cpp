/*
 * Converts the gate's date text to a date and time and back, using no locale. The parser moves one
 * position through the text, each helper stepping past what it accepts, and writes the caller's
 * value only once the whole text and the date itself have passed.
 */
#include "services/advert_date.h"

#include <cstdio>

namespace {

// Reads 1 to `maxDigits` decimal digits at `pos`.
bool number(std::string_view s, std::size_t& pos, int maxDigits, int& out) {
    // Stopping at `maxDigits` leaves a third month digit for the following expect('/') to reject.
    int digits = 0;
    out = 0;
    while (pos < s.size() && digits < maxDigits && s[pos] >= '0' && s[pos] <= '9') {
        out = out * 10 + (s[pos] - '0');
        ++pos;
        ++digits;
    }
    return digits > 0;
}

bool expect(std::string_view s, std::size_t& pos, char c) {
    if (pos >= s.size() || s[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

bool parseAdvertDate(std::string_view s, eng::LocalDateTime& out) {
    std::size_t pos = 0;
    eng::LocalDateTime t;
    int hour12 = 0;
    if (!number(s, pos, 2, t.month) || !expect(s, pos, '/') || !number(s, pos, 2, t.day) || !expect(s, pos, '/')) return false;
    const std::size_t yearStart = pos;
    // number() takes one to four digits, so the distance moved proves there were exactly four.
    if (!number(s, pos, 4, t.year) || pos - yearStart != 4 || !expect(s, pos, ' ')) return false;
    if (!number(s, pos, 2, hour12) || !expect(s, pos, ':') || !number(s, pos, 2, t.minute) || !expect(s, pos, ':') ||
        !number(s, pos, 2, t.second) || !expect(s, pos, ' '))
        return false;
    // The rest must equal AM or PM exactly, so trailing text fails.
    const std::string_view half = s.substr(pos);
    if (hour12 < 1 || hour12 > 12 || (half != "AM" && half != "PM")) return false;
    // 12 AM is midnight, 12 PM noon.
    t.hour = hour12 % 12 + (half == "PM" ? 12 : 0);
    if (!eng::isValidDateTime(t)) return false;
    out = t;
    return true;
}

std::string formatAdvertDate(const eng::LocalDateTime& t) {
    char buf[48];
    // Hours 0 and 12 both print as 12; 19 prints as 7.
    const int hour12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
    const int n = std::snprintf(buf, sizeof buf, "%d/%d/%04d %d:%02d:%02d %s", t.month, t.day, t.year, hour12, t.minute,
                                t.second, t.hour < 12 ? "AM" : "PM");
    return std::string(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
}
