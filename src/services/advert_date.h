// The fixed date form the interstitial gate is written in: month/day/year with a 12-hour clock,
// "10/19/2020 7:00:00 PM", read the same way on every device whatever its locale.
#pragma once
#include <string>
#include <string_view>

#include "platform/core/local_clock.h"

// False for anything not in that form or not a real date and time.
bool parseAdvertDate(std::string_view text, eng::LocalDateTime& out);
// The same form, for the log.
std::string formatAdvertDate(const eng::LocalDateTime& t);
