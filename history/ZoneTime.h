#pragma once

#include "history/HistoryRows.h"

#include <cstdint>
#include <ctime>

namespace lm {

// Local time by the offset rules of the process's time zone (TZ), as localtime_r and mktime
// apply them: the history's period boundaries are local-calendar boundaries, across changes
// of daylight-saving time. No clock is read here.

// Seconds east of UTC at a moment.
std::int32_t utcOffsetAt(std::int64_t utcMs);
LocalInstant localInstant(std::int64_t utcMs);
// The local broken-down time of a moment.
std::tm localTimeOf(std::int64_t utcMs);
// The moment a local wall clock shows a time. Fields out of range are normalised (day 32 is
// the next month's first); a time the clocks skip reads with the offset from before the
// change, a time they show twice as the later of the two. month is 1 to 12.
std::int64_t utcOfLocal(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// Whole days and months in the proleptic Gregorian calendar.
bool isLeapYear(int year);
int daysInMonth(int year, int month);

}  // namespace lm
