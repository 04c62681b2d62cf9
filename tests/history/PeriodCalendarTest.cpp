// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/PeriodCalendar.h"

#include "history/ZoneTime.h"
#include "tests/engine/ScopedTimeZone.h"
#include "tests/history/HistoryTestSupport.h"

#include <gtest/gtest.h>

namespace lm {
namespace {

using test::utcMs;

// Checks how a moment is placed in its calendar or billing period, and how UTC and local time are
// converted, with the process set to Central European time. Each case pairs a calendar with a UTC
// moment and gives the start and end expected from periodAt(). The bounds are UTC milliseconds of
// local boundaries, so midnight appears as 23:00 in winter and 22:00 in summer. An end is also the
// start of the next period, so a moment exactly on a boundary belongs to the later one. The zone
// must be set before any conversion runs, which is why each test begins with it.
struct PeriodCase {
    const char* what;
    PeriodCalendar calendar;
    std::int64_t moment;
    Period expected;
};

// Central Europe: CET (UTC+1), CEST (UTC+2) from 31 March 2024 02:00 to 27 October 2024 03:00.
TEST(PeriodCalendar, PeriodsFollowTheLocalCalendarAcrossClockChanges) {
    const ScopedTimeZone zone(kCentralEurope);
    // Lengths follow from the local boundaries and are not fixed. The spring day runs from 23:00
    // to 22:00 UTC, 23 hours, and the week from Sunday 27 October lasts seven days and one hour.
    // The second argument of a week is its first weekday, with 0 for Sunday and 1 for Monday. In
    // the case of a month's first hour, 22:30 UTC on 30 June is already 00:30 on 1 July, so July
    // is expected.
    const PeriodCase cases[] = {
        {"the spring day has 23 hours",
         PeriodCalendar(PeriodKind::Day),
         utcMs(2024, 3, 31, 10),
         {utcMs(2024, 3, 30, 23), utcMs(2024, 3, 31, 22)}},
        {"the autumn day has 25 hours",
         PeriodCalendar(PeriodKind::Day),
         utcMs(2024, 10, 27, 12),
         {utcMs(2024, 10, 26, 22), utcMs(2024, 10, 27, 23)}},
        {"a moment just before local midnight",
         PeriodCalendar(PeriodKind::Day),
         utcMs(2024, 1, 10, 22, 59, 59),
         {utcMs(2024, 1, 9, 23), utcMs(2024, 1, 10, 23)}},
        {"a week from Monday",
         PeriodCalendar(PeriodKind::Week, 1),
         utcMs(2024, 10, 30, 12),
         {utcMs(2024, 10, 27, 23), utcMs(2024, 11, 3, 23)}},
        {"a week from Sunday spans the change",
         PeriodCalendar(PeriodKind::Week, 0),
         utcMs(2024, 10, 30, 12),
         {utcMs(2024, 10, 26, 22), utcMs(2024, 11, 2, 23)}},
        {"Sunday in a week from Monday",
         PeriodCalendar(PeriodKind::Week, 1),
         utcMs(2024, 11, 3, 12),
         {utcMs(2024, 10, 27, 23), utcMs(2024, 11, 3, 23)}},
        {"March",
         PeriodCalendar(PeriodKind::Month),
         utcMs(2024, 3, 20),
         {utcMs(2024, 2, 29, 23), utcMs(2024, 3, 31, 22)}},
        {"the first hour of a month",
         PeriodCalendar(PeriodKind::Month),
         utcMs(2024, 6, 30, 22, 30),
         {utcMs(2024, 6, 30, 22), utcMs(2024, 7, 31, 22)}},
        {"a year",
         PeriodCalendar(PeriodKind::Year),
         utcMs(2024, 7, 1),
         {utcMs(2023, 12, 31, 23), utcMs(2024, 12, 31, 23)}},
    };
    for (const PeriodCase& c : cases) EXPECT_EQ(c.calendar.periodAt(c.moment), c.expected) << c.what;
}

TEST(PeriodCalendar, CyclesStartWhereTheEntryResets) {
    const ScopedTimeZone zone(kCentralEurope);
    // The meaning of the second value depends on the mode: a day of the month, a weekday counted
    // from Sunday as 0, or minutes after midnight, where 360 is 06:00. The week start of 1 is
    // passed as well, but the weekly case still begins on its own weekday, Wednesday.
    const auto cycle = [](std::int16_t mode, std::int16_t on) {
        return PeriodCalendar(PeriodKind::Cycle, 1, {mode, on});
    };
    // A month without the reset day has no boundary, so the period grows: on the 31st it runs from
    // 31 March to 31 May. For the daily cases, 03:00 UTC is 05:00 local and still belongs to the
    // day before, while 04:00 UTC is exactly 06:00 and opens the new period. The last three cases
    // have no usable reset setting and must give the whole of March, the same as a calendar month.
    const PeriodCase cases[] = {
        {"monthly on the 15th, before it",
         cycle(kResetMonthly, 15),
         utcMs(2024, 3, 10),
         {utcMs(2024, 2, 14, 23), utcMs(2024, 3, 14, 23)}},
        {"monthly on the 15th, its first minute",
         cycle(kResetMonthly, 15),
         utcMs(2024, 3, 14, 23, 0, 30),
         {utcMs(2024, 3, 14, 23), utcMs(2024, 4, 14, 22)}},
        {"monthly on the 15th, across a year",
         cycle(kResetMonthly, 15),
         utcMs(2025, 1, 3),
         {utcMs(2024, 12, 14, 23), utcMs(2025, 1, 14, 23)}},
        {"monthly on the 31st skips April",
         cycle(kResetMonthly, 31),
         utcMs(2024, 4, 20),
         {utcMs(2024, 3, 30, 23), utcMs(2024, 5, 30, 22)}},
        {"monthly on the 30th skips February",
         cycle(kResetMonthly, 30),
         utcMs(2024, 2, 10),
         {utcMs(2024, 1, 29, 23), utcMs(2024, 3, 29, 23)}},
        {"weekly on Wednesday",
         cycle(kResetWeekly, 3),
         utcMs(2024, 11, 2),
         {utcMs(2024, 10, 29, 23), utcMs(2024, 11, 5, 23)}},
        {"daily at 06:00, before it",
         cycle(kResetDaily, 360),
         utcMs(2024, 5, 5, 3),
         {utcMs(2024, 5, 4, 4), utcMs(2024, 5, 5, 4)}},
        {"daily at 06:00, after it",
         cycle(kResetDaily, 360),
         utcMs(2024, 5, 5, 4),
         {utcMs(2024, 5, 5, 4), utcMs(2024, 5, 6, 4)}},
        {"no automatic reset: calendar months",
         cycle(kResetNone, 15),
         utcMs(2024, 3, 20),
         {utcMs(2024, 2, 29, 23), utcMs(2024, 3, 31, 22)}},
        {"a day no month has: calendar months",
         cycle(kResetMonthly, 40),
         utcMs(2024, 3, 20),
         {utcMs(2024, 2, 29, 23), utcMs(2024, 3, 31, 22)}},
        {"a weekday past Saturday: calendar months",
         cycle(kResetWeekly, 7),
         utcMs(2024, 3, 20),
         {utcMs(2024, 2, 29, 23), utcMs(2024, 3, 31, 22)}},
    };
    for (const PeriodCase& c : cases) EXPECT_EQ(c.calendar.periodAt(c.moment), c.expected) << c.what;
}

TEST(ZoneTime, OffsetsAndLocalTimesFollowTheZone) {
    const ScopedTimeZone zone(kCentralEurope);
    EXPECT_EQ(utcOffsetAt(utcMs(2024, 1, 15)), 3600);
    EXPECT_EQ(utcOffsetAt(utcMs(2024, 7, 15)), 7200);
    // The last second of CEST and the first of CET again.
    EXPECT_EQ(utcOffsetAt(utcMs(2024, 10, 27, 0, 59, 59)), 7200);
    // One second after the check before it, the offset drops by an hour, because the change
    // happens at 01:00 UTC.
    EXPECT_EQ(utcOffsetAt(utcMs(2024, 10, 27, 1)), 3600);
    // The local time is summer time, two hours ahead, so 14:30 becomes 12:30 UTC. Months are
    // counted from 1 here, unlike in std::tm.
    EXPECT_EQ(utcOfLocal(2024, 7, 15, 14, 30), utcMs(2024, 7, 15, 12, 30));
    // Moments before 1970 round down to the second before them.
    EXPECT_EQ(localTimeOf(-1).tm_sec, 59);
}

}  // namespace
}  // namespace lm
