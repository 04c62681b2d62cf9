// SPDX-License-Identifier: GPL-3.0-or-later
// The pace of a reset cycle, against projections worked out by hand.
#include "engine/Pace.h"

#include "platform/fake/FakeLocalClock.h"
#include "tests/engine/ScopedTimeZone.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace lm {
namespace {

using std::chrono::year_month_day;

constexpr Tenths kHour = 36000;

struct Date {
    int year;
    int month;
    int day;
};

year_month_day dayOf(Date date) {
    return year_month_day{std::chrono::year{date.year}, std::chrono::month{static_cast<unsigned>(date.month)},
                          std::chrono::day{static_cast<unsigned>(date.day)}};
}

struct PaceCase {
    const char* name;
    std::int16_t resetMode;
    std::int16_t resetOn;
    Date today;
    int hour;  // the local time of day, to the half hour
    int minute;
    Tenths total;
    Tenths totalReset;
    Tenths limit;
    // Expected:
    int daysElapsed;
    int daysLeft;
    Date cycleStart;
    Tenths projected;
    std::optional<Date> limitDay;
};

void PrintTo(const PaceCase& c, std::ostream* out) { *out << c.name; }

class Pace : public ::testing::TestWithParam<PaceCase> {
protected:
    // The local date as the clock shows it at that time, in a zone with daylight-saving time.
    std::tm localTime(Date date, int hour, int minute) {
        clock.setLocal(date.year, date.month, date.day, hour, minute);
        return clock.now();
    }

    ScopedTimeZone zone{kCentralEurope};
    FakeLocalClock clock;
};

TEST_P(Pace, ProjectsTheTotalAtTheEndOfTheCycle) {
    const PaceCase& c = GetParam();
    ConnectionEntry entry;
    entry.warnEnabled = 1;
    entry.warnTotal = c.limit;
    entry.resetMode = c.resetMode;
    entry.resetOn = c.resetOn;
    entry.totalReset = c.totalReset;
    const std::optional<PaceProjection> pace = projectPace(entry, c.total, localTime(c.today, c.hour, c.minute));
    ASSERT_TRUE(pace);
    EXPECT_EQ(pace->daysElapsed, c.daysElapsed);
    EXPECT_EQ(pace->daysLeft, c.daysLeft);
    EXPECT_EQ(pace->cycleStart, dayOf(c.cycleStart));
    EXPECT_EQ(pace->projected, c.projected);
    EXPECT_EQ(pace->total, c.total);
    EXPECT_EQ(pace->limit, c.limit);
    if (c.limitDay) {
        ASSERT_TRUE(pace->limitDay);
        EXPECT_EQ(*pace->limitDay, dayOf(*c.limitDay));
    } else {
        EXPECT_FALSE(pace->limitDay);
    }
}

// Monthly on the 1st: April 2030 has 30 days. 2 h on its first day projects 2 h onto each of
// the 29 left (60 h); 40 h are reached after 19 more days of 2 h, at the end of 20 April.
// Central European summer time ends on 27 October 2030 and begins on 31 March 2030: a count of
// elapsed seconds would make 23:30 on 30 October the 12th day of a cycle from the 20th, and 00:30
// on 2 April the 13th day of one from 20 March.
INSTANTIATE_TEST_SUITE_P(
    Cycles, Pace,
    ::testing::Values(
        PaceCase{"the first day of a cycle",
                 kResetMonthly,
                 1,
                 {2030, 4, 1},
                 20,
                 0,
                 2 * kHour,
                 0,
                 40 * kHour,
                 1,
                 29,
                 {2030, 4, 1},
                 60 * kHour,
                 Date{2030, 4, 20}},
        PaceCase{"a cycle with no sessions yet",
                 kResetMonthly,
                 1,
                 {2030, 4, 10},
                 9,
                 0,
                 0,
                 0,
                 40 * kHour,
                 10,
                 20,
                 {2030, 4, 1},
                 0,
                 std::nullopt},
        // 45 h in 15 days, 15 days left: 90 h; reached already, so today.
        PaceCase{"a limit already passed",
                 kResetMonthly,
                 1,
                 {2030, 4, 15},
                 12,
                 0,
                 45 * kHour,
                 0,
                 40 * kHour,
                 15,
                 15,
                 {2030, 4, 1},
                 90 * kHour,
                 Date{2030, 4, 15}},
        // 20 October to 19 November: 11 h in 11 days, 20 days left: 31 h; 25 h after 14 more days.
        PaceCase{"a cycle across the end of summer time",
                 kResetMonthly,
                 20,
                 {2030, 10, 30},
                 23,
                 30,
                 11 * kHour,
                 0,
                 25 * kHour,
                 11,
                 20,
                 {2030, 10, 20},
                 31 * kHour,
                 Date{2030, 11, 13}},
        // 20 March to 19 April: 14 h in 14 days, 17 days left: 31 h.
        PaceCase{"a cycle across the start of summer time",
                 kResetMonthly,
                 20,
                 {2030, 4, 2},
                 0,
                 30,
                 14 * kHour,
                 0,
                 40 * kHour,
                 14,
                 17,
                 {2030, 3, 20},
                 31 * kHour,
                 std::nullopt},
        // Weekly on Monday; 6 March 2024 is a Wednesday: 3 h in 3 days, 4 left: 7 h; 5 h after 2 more days.
        PaceCase{"a weekly cycle",
                 kResetWeekly,
                 1,
                 {2024, 3, 6},
                 12,
                 0,
                 3 * kHour,
                 0,
                 5 * kHour,
                 3,
                 4,
                 {2024, 3, 4},
                 7 * kHour,
                 Date{2024, 3, 8}},
        // The reset's 31st is the 30th in April; the day before it, the cycle is the one from 31 March.
        PaceCase{"a reset day that April has not, on its last day",
                 kResetMonthly,
                 31,
                 {2030, 4, 30},
                 12,
                 0,
                 kHour,
                 0,
                 40 * kHour,
                 1,
                 30,
                 {2030, 4, 30},
                 31 * kHour,
                 std::nullopt},
        PaceCase{"a reset day that April has not, the day before",
                 kResetMonthly,
                 31,
                 {2030, 4, 29},
                 12,
                 0,
                 kHour,
                 0,
                 40 * kHour,
                 30,
                 0,
                 {2030, 3, 31},
                 kHour,
                 std::nullopt},
        // The cycle's own time is what the total has above its reset value: 1 h in 2 days, 28 left.
        PaceCase{"a total that starts the cycle at its reset value",
                 kResetMonthly,
                 1,
                 {2030, 4, 2},
                 12,
                 0,
                 11 * kHour,
                 10 * kHour,
                 40 * kHour,
                 2,
                 28,
                 {2030, 4, 1},
                 25 * kHour,
                 std::nullopt}));

TEST(PaceOf, OnlyAnEntryWithATotalLimitAndAWeeklyOrMonthlyResetHasOne) {
    std::tm today{};
    today.tm_year = 2030 - 1900;
    today.tm_mon = 3;
    today.tm_mday = 10;
    struct Case {
        const char* name;
        std::int16_t warnEnabled;
        Tenths warnTotal;
        std::int16_t resetMode;
        std::int16_t resetOn;
        bool projected;
    };
    const Case cases[] = {
        {"monthly", 1, kHour, kResetMonthly, 1, true},
        {"warnings off", 0, kHour, kResetMonthly, 1, false},
        {"no total limit", 1, 0, kResetMonthly, 1, false},
        {"a daily reset", 1, kHour, kResetDaily, 0, false},
        {"no reset", 1, kHour, kResetNone, 0, false},
        {"day 0 of the month", 1, kHour, kResetMonthly, 0, false},
        {"day 32 of the month", 1, kHour, kResetMonthly, 32, false},
        {"weekday 7", 1, kHour, kResetWeekly, 7, false},
    };
    for (const Case& c : cases) {
        ConnectionEntry entry;
        entry.warnEnabled = c.warnEnabled;
        entry.warnTotal = c.warnTotal;
        entry.resetMode = c.resetMode;
        entry.resetOn = c.resetOn;
        EXPECT_EQ(projectPace(entry, kHour, today).has_value(), c.projected) << c.name;
    }
    ConnectionEntry monthly;
    monthly.warnEnabled = 1;
    monthly.warnTotal = kHour;
    monthly.resetMode = kResetMonthly;
    monthly.resetOn = 1;
    today.tm_mday = 0;
    EXPECT_FALSE(projectPace(monthly, kHour, today)) << "a date that is none: a clock not yet read";
}

}  // namespace
}  // namespace lm
