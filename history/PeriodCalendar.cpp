// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/PeriodCalendar.h"

#include "history/ZoneTime.h"

namespace lm {

namespace {

// Finds the span of the local calendar that holds a given moment. periodAt breaks the moment down
// to local time once, then builds both bounds from date fields through utcOfLocal, so a period
// follows the wall clock and not a fixed number of hours. Day, Week, Month and Year answer at
// once. Cycle goes on to the reset rule, and a rule with a mode or value it cannot use falls back
// to the calendar month.
constexpr int kTmYearBase = 1900;
constexpr int kMonths = 12;
constexpr int kMinutesPerDay = 24 * 60;
constexpr int kLastMonthDay = 31;

struct YearMonth {
    int year;
    int month;  // 1 to 12
};

YearMonth monthBefore(YearMonth ym) {
    return ym.month == 1 ? YearMonth{ym.year - 1, kMonths} : YearMonth{ym.year, ym.month - 1};
}
YearMonth monthAfter(YearMonth ym) {
    return ym.month == kMonths ? YearMonth{ym.year + 1, 1} : YearMonth{ym.year, ym.month + 1};
}

// day and day + count may lie outside the month, because utcOfLocal normalises them: 7 days from
// 28 February 2024 end at "35 February", which is 6 March.
Period days(int year, int month, int day, int count) {
    return {utcOfLocal(year, month, day), utcOfLocal(year, month, day + count)};
}

}  // namespace

// The second remainder brings negative weekdays into 0 to 6 as well: -1 becomes 6.
PeriodCalendar::PeriodCalendar(PeriodKind kind, int firstWeekday, CycleRule cycle)
    : kind_(kind), firstWeekday_(((firstWeekday % kWeekdays) + kWeekdays) % kWeekdays), cycle_(cycle) {}

Period PeriodCalendar::periodAt(std::int64_t utcMs) const {
    const std::tm local = localTimeOf(utcMs);
    const int year = local.tm_year + kTmYearBase;
    const int month = local.tm_mon + 1;
    const int day = local.tm_mday;
    const auto weekFrom = [&](int weekday) {
        // Days since the week began. On a Wednesday (3) with weeks from Friday (5), (3 - 5 + 7) %
        // 7 goes back 5 days.
        const int back = (local.tm_wday - weekday + kWeekdays) % kWeekdays;
        return days(year, month, day - back, kWeekdays);
    };
    // In December month + 1 is 13, which normalises to January of the next year.
    const Period calendarMonth{utcOfLocal(year, month, 1), utcOfLocal(year, month + 1, 1)};

    switch (kind_) {
    case PeriodKind::Day: return days(year, month, day, 1);
    case PeriodKind::Week: return weekFrom(firstWeekday_);
    case PeriodKind::Month: return calendarMonth;
    case PeriodKind::Year: return {utcOfLocal(year, 1, 1), utcOfLocal(year + 1, 1, 1)};
    case PeriodKind::Cycle: break;
    }

    const int on = cycle_.resetOn;
    switch (cycle_.resetMode) {
    case kResetDaily: {
        if (on < 0 || on >= kMinutesPerDay) return calendarMonth;
        // The whole reset time goes in as minutes of hour 0, so 390 means 06:30. Before that time
        // the moment still belongs to the cycle begun yesterday.
        const std::int64_t todays = utcOfLocal(year, month, day, 0, on);
        if (utcMs >= todays) return {todays, utcOfLocal(year, month, day + 1, 0, on)};
        return {utcOfLocal(year, month, day - 1, 0, on), todays};
    }
    case kResetWeekly:
        if (on < 0 || on >= kWeekdays) return calendarMonth;
        return weekFrom(on);
    case kResetMonthly:
        if (on < 1 || on > kLastMonthDay) return calendarMonth;
        return monthlyCycle(year, month, day, on);
    default: return calendarMonth;
    }
}

Period PeriodCalendar::monthlyCycle(int year, int month, int day, int resetDay) const {
    YearMonth first{year, month};
    if (day < resetDay) {
        // This month's reset is still to come, so go back at least one month, and on past months
        // without that day. For 10 March 2024 and day 31, February is skipped: the cycle runs from
        // 31 January to 31 March. The loops end because periodAt lets no day above 31 through.
        do first = monthBefore(first);
        while (daysInMonth(first.year, first.month) < resetDay);
    }
    YearMonth next = monthAfter(first);
    while (daysInMonth(next.year, next.month) < resetDay) next = monthAfter(next);
    return {utcOfLocal(first.year, first.month, resetDay), utcOfLocal(next.year, next.month, resetDay)};
}

}  // namespace lm
