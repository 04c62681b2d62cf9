// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/PeriodCalendar.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lm {

// What the usage window shows: the periods it offers and the bars they are cut into.
enum class UsagePeriod : std::uint8_t { Day, Week, Month, Year, Cycle };

// The texts of the usage window, in the program's language and independent of the locale, so
// that what a screen reader says and what the tests read is the same everywhere.

// A duration to the nearest minute as a clock reads it: "0:05", "12:40", "125:00".
std::string hoursMinutes(std::int64_t tenths);
// A duration to the nearest minute as it is said: "1 h 12 min", "20 min", "3 h", "0 min".
std::string spokenDuration(std::int64_t tenths);
// The marks of a time axis from 0 to at least maxTenths, in steps of whole minutes or hours
// that read well as H:MM, at most six steps; {0, one step} for nothing to show.
std::vector<std::int64_t> durationTicks(std::int64_t maxTenths);

// A bar's name as it is said: "14:00" (an hour), "3 January" (a day), "January 2024" (a month).
std::string barName(UsagePeriod shown, const Period& bar);
// Its short label under the bar: "14", "3", "Mon 3" (a day of a week), "Jan".
std::string barLabel(UsagePeriod shown, const Period& bar);
// The period shown, as the window's heading: "3 January 2024", "1 – 7 January 2024",
// "January 2024", "2024", "15 January – 14 February 2024".
std::string periodTitle(UsagePeriod shown, const Period& period);

}  // namespace lm
