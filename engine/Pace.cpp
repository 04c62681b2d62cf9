// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Pace.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace lm {

namespace {

using std::chrono::day;
using std::chrono::days;
using std::chrono::month;
using std::chrono::months;
using std::chrono::sys_days;
using std::chrono::weekday;
using std::chrono::year;
using std::chrono::year_month;
using std::chrono::year_month_day;
using std::chrono::year_month_day_last;

// Projects where an entry's total time will stand when its weekly or monthly reset cycle ends. The
// date first selects the cycle, whose bounds give the days elapsed and left. The time above the
// reset value is then spread over those days, and the result is compared with the limit to find
// the day it is reached. Everything is computed from the arguments, with no state kept between
// calls.
constexpr int kTmYearBase = 1900;
constexpr int kLastMonthDay = 31;

// The reset day of a month: the day of the reset, or the month's last day where it has fewer.
year_month_day resetDayOf(year_month month, int resetOn) {
    const unsigned last =
        static_cast<unsigned>(year_month_day_last(month.year(), month.month() / std::chrono::last).day());
    // Reset day 31 gives 30 in April and 28 or 29 in February.
    return {month.year(), month.month(), day{std::min(static_cast<unsigned>(resetOn), last)}};
}

struct Cycle {
    sys_days start;
    sys_days end;  // the first day of the next cycle
};

std::optional<Cycle> cycleOf(const ConnectionEntry& entry, const year_month_day& date) {
    const sys_days today{date};
    if (entry.resetMode == kResetWeekly) {
        if (entry.resetOn < 0 || entry.resetOn >= kWeekdays) return std::nullopt;
        // Weekday subtraction wraps modulo 7, so the result is 0 to 6 and never negative: on a
        // Tuesday (2) with reset day Friday (5) it is 4 days back. On the reset day itself it is 0
        // and the cycle starts today.
        const days sinceReset = weekday(today) - weekday(static_cast<unsigned>(entry.resetOn));
        return Cycle{today - sinceReset, today - sinceReset + days{kWeekdays}};
    }
    if (entry.resetMode == kResetMonthly) {
        if (entry.resetOn < 1 || entry.resetOn > kLastMonthDay) return std::nullopt;
        year_month month = date.year() / date.month();
        if (date < resetDayOf(month, entry.resetOn)) month -= months{1};
        // Each bound is shortened to its own month, so with reset day 31 a cycle can run from 28
        // February up to 31 March.
        return Cycle{
            sys_days{resetDayOf(month, entry.resetOn)}, sys_days{resetDayOf(month + months{1}, entry.resetOn)}};
    }
    return std::nullopt;
}

}  // namespace

std::int64_t projectedAtPace(std::int64_t total, std::int64_t cycleTime, int daysElapsed, int daysLeft) {
    if (daysElapsed <= 0 || daysLeft <= 0) return total;
    // Multiplying before dividing keeps the fraction of the daily average: 100 tenths in 3 days
    // with 4 left adds 133, not 132.
    return total + cycleTime * daysLeft / daysElapsed;
}

std::optional<PaceProjection> projectPace(const ConnectionEntry& entry, Tenths total, const std::tm& today) {
    if (entry.warnEnabled == 0 || entry.warnTotal <= 0) return std::nullopt;
    const year_month_day date{year{today.tm_year + kTmYearBase}, month{static_cast<unsigned>(today.tm_mon + 1)},
                              day{static_cast<unsigned>(today.tm_mday)}};
    // An impossible date must stop here, before it is converted to a day count.
    if (!date.ok()) return std::nullopt;
    const std::optional<Cycle> cycle = cycleOf(entry, date);
    if (!cycle) return std::nullopt;

    PaceProjection pace;
    pace.total = total;
    pace.limit = entry.warnTotal;
    pace.cycleStart = year_month_day{cycle->start};
    pace.daysElapsed = static_cast<int>((sys_days{date} - cycle->start).count()) + 1;
    // The end day belongs to the next cycle, hence the minus one: on the first day of a week 1 day
    // has elapsed and 6 are left.
    pace.daysLeft = static_cast<int>((cycle->end - sys_days{date}).count()) - 1;
    // In 64 bits: a month of 32-bit tenths times its days does not fit in 32.
    const std::int64_t cycleTime = std::max<std::int64_t>(std::int64_t{total} - entry.totalReset, 0);
    const std::int64_t projected = projectedAtPace(total, cycleTime, pace.daysElapsed, pace.daysLeft);
    pace.projected = static_cast<Tenths>(std::min<std::int64_t>(projected, std::numeric_limits<Tenths>::max()));
    if (pace.limitReached()) {
        pace.limitDay = date;
    } else if (pace.reachesLimit()) {
        // The first day after today on whose end the total at this pace has reached the limit.
        const std::int64_t missing = std::int64_t{pace.limit} - total;
        // Rounds up to whole days: 250 missing at 500 in 5 days gives (1250 + 499) / 500 = 3. The
        // divisor is above 0 here, since a total below the limit only reaches it when the cycle
        // has time to project.
        const std::int64_t daysToLimit = (missing * pace.daysElapsed + cycleTime - 1) / cycleTime;
        pace.limitDay = year_month_day{sys_days{date} + days{daysToLimit}};
    }
    return pace;
}

}  // namespace lm
