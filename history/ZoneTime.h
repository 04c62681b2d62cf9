// SPDX-License-Identifier: GPL-3.0-or-later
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

// A wall-clock time as milliseconds as if it were UTC, its fields normalised as above.
std::int64_t wallClockMs(int year, int month, int day, int hour, int minute, int second);
// The moment a wall clock shows wallMs (from wallClockMs), by the offsets offsetAt gives.
template <typename OffsetAt>
std::int64_t utcOfWallClock(std::int64_t wallMs, OffsetAt&& offsetAt) {
    // The offsets a day before and a day after: a zone changes its offset at most once a day.
    constexpr std::int64_t kDayMs = 86400000;
    const auto readingAt = [wallMs](std::int32_t offset) { return wallMs - std::int64_t{offset} * 1000; };
    const std::int32_t before = offsetAt(wallMs - kDayMs);
    const std::int32_t after = offsetAt(wallMs + kDayMs);
    if (before == after) return readingAt(before);
    if (offsetAt(readingAt(after)) == after) return readingAt(after);
    return readingAt(before);
}

// Whole days and months in the proleptic Gregorian calendar.
bool isLeapYear(int year);
int daysInMonth(int year, int month);

}  // namespace lm
