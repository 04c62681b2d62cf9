// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/ConnectionEntry.h"

#include <cstdint>

namespace lm {

// The spans a report adds sessions up by.
enum class PeriodKind : std::uint8_t { Day, Week, Month, Year, Cycle };

// An entry's billing cycle: its automatic reset as the connection sheet sets it (ResetMode
// and ResetOn of its section). A cycle starts where the engine resets the counters: daily at
// resetOn minutes after midnight, weekly on weekday resetOn (0 = Sunday), monthly on day
// resetOn of each month that has that day (a reset on the 31st skips the shorter months, as
// the counters do). An entry without an automatic reset, or with a day no calendar reaches,
// is billed by calendar month.
struct CycleRule {
    std::int16_t resetMode = kResetNone;
    std::int16_t resetOn = 0;

    bool operator==(const CycleRule&) const = default;
};

// A span of local time, from its start up to but not including its end, in UTC milliseconds.
struct Period {
    std::int64_t startMs = 0;
    std::int64_t endMs = 0;

    bool contains(std::int64_t utcMs) const { return utcMs >= startMs && utcMs < endMs; }
    bool operator==(const Period&) const = default;
};

// Periods in the local calendar of the process's time zone: a day from midnight to midnight
// (23 or 25 hours where the clocks change), a week from its first weekday, months and years
// from their first day.
class PeriodCalendar {
public:
    // firstWeekday: 0 = Sunday to 6 = Saturday, the locale's first day of the week.
    explicit PeriodCalendar(PeriodKind kind, int firstWeekday = 0, CycleRule cycle = {});

    Period periodAt(std::int64_t utcMs) const;

private:
    Period monthlyCycle(int year, int month, int day, int resetDay) const;

    PeriodKind kind_;
    int firstWeekday_;
    CycleRule cycle_;
};

}  // namespace lm
