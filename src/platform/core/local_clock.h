// The device's local date and time (the wall clock the player sees), and a way for tests to set
// it. Wall-clock moments are kept as calendar fields and compared as seconds counted from
// 1 January 1970 on the same wall clock, so "three days later" means the same clock time three
// dates on, whatever the time zone.
#pragma once
#include <cstdint>
#include <functional>

namespace eng {

struct LocalDateTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;   // 0..23
    int minute = 0;
    int second = 0;
};

// Seconds from 1970-01-01 00:00:00 to `t` on one wall clock (proleptic Gregorian calendar).
int64_t wallClockSeconds(const LocalDateTime& t);
// Whether the fields name a real date and time (days per month and leap years included).
bool isValidDateTime(const LocalDateTime& t);

class LocalClock {
public:
    // The local date and time now: the device's, or the test's source.
    static LocalDateTime now();
    // A source for tests; an empty one gives the device clock back.
    static void setSource(std::function<LocalDateTime()> source);
    static void reset();
};

}  // namespace eng
