// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ResetSchedule.h"

#include "engine/Duration.h"
#include "platform/fake/FakeLocalClock.h"
#include "tests/engine/ScopedTimeZone.h"

#include <gtest/gtest.h>

namespace lm {
namespace {

struct Date {
    int year;
    int month;
    int day;
};

class ResetScheduleTest : public ::testing::Test {
protected:
    std::tm localAt(Date date, int hour) const {
        std::tm fields{};
        fields.tm_year = date.year - 1900;
        fields.tm_mon = date.month - 1;
        fields.tm_mday = date.day;
        fields.tm_hour = hour;
        fields.tm_min = 30;
        return clock.normalize(fields);
    }
    std::int16_t dayOf(Date date) const { return dayNumber(localAt(date, 12)); }

    ScopedTimeZone zone{kCentralEurope};
    FakeLocalClock clock;
};

struct ScheduleCase {
    Date today;
    int hour;
    std::int16_t resetOn;
    Date expected;
};

TEST_F(ResetScheduleTest, WeeklyResetFallsDueOnTheGivenWeekdayOfNextWeek) {
    const ScheduleCase cases[] = {
        {{2026, 12, 21}, 9, 1, {2026, 12, 28}},   // Monday, reset on Mondays: a week on
        {{2026, 12, 23}, 23, 1, {2026, 12, 28}},  // late on Wednesday: the Monday after, 5 days on
        {{2026, 12, 30}, 10, 1, {2027, 1, 4}},    // across the new year
        {{2026, 12, 26}, 10, 6, {2027, 1, 2}},    // Saturday on Saturday
        {{2026, 3, 22}, 2, 0, {2026, 3, 29}},     // onto the day the clocks go forward, from 02:30
        {{2026, 10, 20}, 23, 0, {2026, 10, 25}},  // onto the 25-hour day
    };
    for (const ScheduleCase& c : cases) {
        const std::tm today = localAt(c.today, c.hour);
        EXPECT_EQ(nextWeeklyResetDay(today, c.resetOn, clock), dayOf(c.expected))
            << c.today.year << "-" << c.today.month << "-" << c.today.day;
    }
}

TEST_F(ResetScheduleTest, MonthlyResetNormalisesDaysBeyondTheMonth) {
    const ScheduleCase cases[] = {
        {{1997, 1, 31}, 10, 31, {1997, 3, 3}},  // 31 February
        {{1996, 1, 31}, 10, 31, {1996, 3, 2}},  // 31 February in a leap year
        {{2000, 1, 31}, 10, 30, {2000, 3, 1}}, {{2026, 12, 20}, 10, 15, {2027, 1, 15}},
        {{2026, 3, 29}, 2, 29, {2026, 4, 29}},  // from the hour that does not exist
    };
    for (const ScheduleCase& c : cases) {
        const std::tm today = localAt(c.today, c.hour);
        EXPECT_EQ(nextMonthlyResetDay(today, c.resetOn, clock), dayOf(c.expected))
            << c.today.year << "-" << c.today.month << "-" << c.today.day;
    }
}

// localAt gives hour:30; resetOn is in minutes after midnight.
TEST_F(ResetScheduleTest, ADailyResetSetNowCountsThePeriodItIsInAsTaken) {
    const ScheduleCase cases[] = {
        {{2026, 12, 21}, 15, 6 * 60 + 30, {2026, 12, 21}},  // after its time: today's
        {{2026, 12, 21}, 6, 6 * 60 + 30, {2026, 12, 21}},   // at its very minute
        {{2026, 12, 21}, 6, 6 * 60 + 31, {2026, 12, 20}},   // a minute before: yesterday's
        {{2027, 1, 1}, 0, 1 * 60, {2026, 12, 31}},          // across the new year
        {{2024, 3, 1}, 5, 23 * 60 + 59, {2024, 2, 29}},     // onto a leap day
    };
    for (const ScheduleCase& c : cases) {
        const std::tm now = localAt(c.today, c.hour);
        EXPECT_EQ(takenDailyResetDay(now, c.resetOn, clock), dayOf(c.expected))
            << c.today.year << "-" << c.today.month << "-" << c.today.day << " " << c.hour << ":30";
    }
}

}  // namespace
}  // namespace lm
