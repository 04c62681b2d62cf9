// SPDX-License-Identifier: GPL-3.0-or-later
#include "usage/UsageText.h"

#include "history/ZoneTime.h"

#include <array>
#include <string_view>

namespace lm {

namespace {

// Builds the usage window's texts and axis marks from durations in tenths of a second and from
// periods. Both duration texts share one rounding to minutes, so the clock form and the spoken
// form of a value agree. The axis marks are worked out in minutes and handed back in tenths. Names
// of bars and periods come from the local time of their bounds, and the kind of period shown
// decides how much of the date appears.
constexpr std::int64_t kTenthsPerMinute = 600;
constexpr std::int64_t kMinutesPerHour = 60;
constexpr int kMaxSteps = 6;
constexpr int kTmYearBase = 1900;
// Steps that read well as H:MM, in minutes; past the last, whole multiples of 50 hours.
constexpr std::array<std::int64_t, 14> kStepMinutes{1, 2, 5, 10, 15, 30, 60, 120, 180, 300, 600, 1200, 1800, 3000};

constexpr std::array<std::string_view, 12> kMonths{"January",   "February", "March",    "April",
                                                   "May",       "June",     "July",     "August",
                                                   "September", "October",  "November", "December"};
// Sunday comes first because tm_wday counts from it; kMonths likewise follows tm_mon, where
// January is 0.
constexpr std::array<std::string_view, 7> kWeekdayShort{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// Rounds the magnitude and then restores the sign, so halves go away from zero on both sides: 299
// tenths give 0, 300 give 1 and -300 give -1.
std::int64_t roundedMinutes(std::int64_t tenths) {
    const std::int64_t magnitude = tenths < 0 ? -tenths : tenths;
    const std::int64_t minutes = (magnitude + kTenthsPerMinute / 2) / kTenthsPerMinute;
    return tenths < 0 ? -minutes : minutes;
}

std::string twoDigits(std::int64_t value) { return (value < 10 ? "0" : "") + std::to_string(value); }

std::string dayMonth(const std::tm& local) {
    return std::to_string(local.tm_mday) + ' ' + std::string(kMonths[static_cast<std::size_t>(local.tm_mon)]);
}

std::string year(const std::tm& local) { return std::to_string(local.tm_year + kTmYearBase); }

}  // namespace

std::string hoursMinutes(std::int64_t tenths) {
    const std::int64_t minutes = roundedMinutes(tenths);
    // The sign is taken off first because % would keep it: -2 minutes would read "0:0-2" instead
    // of "-0:02". A negative that rounds to 0 gets no minus.
    const std::int64_t magnitude = minutes < 0 ? -minutes : minutes;
    return (minutes < 0 ? "-" : "") + std::to_string(magnitude / kMinutesPerHour) + ':' +
           twoDigits(magnitude % kMinutesPerHour);
}

std::string spokenDuration(std::int64_t tenths) {
    const std::int64_t minutes = roundedMinutes(tenths);
    const std::int64_t hours = minutes / kMinutesPerHour;
    const std::int64_t rest = minutes % kMinutesPerHour;
    if (hours == 0) return std::to_string(rest) + " min";
    if (rest == 0) return std::to_string(hours) + " h";
    return std::to_string(hours) + " h " + std::to_string(rest) + " min";
}

std::vector<std::int64_t> durationTicks(std::int64_t maxTenths) {
    // Rounded up, so that the last mark is never below the maximum.
    const std::int64_t maxMinutes = maxTenths <= 0 ? 0 : (maxTenths + kTenthsPerMinute - 1) / kTenthsPerMinute;
    std::int64_t step = 0;
    // Takes the finest step that covers the maximum in six. 4500 tenths round up to 8 minutes:
    // step 1 reaches 6, step 2 reaches 12, so the marks fall at 0, 2, 4, 6 and 8 minutes.
    for (const std::int64_t candidate : kStepMinutes) {
        if (candidate * kMaxSteps >= maxMinutes) {
            step = candidate;
            break;
        }
    }
    if (step == 0) {
        const std::int64_t unit = kStepMinutes.back();
        // Reached above 18000 minutes. For 20000, 37999 / 18000 gives 2 units, a step of 6000, and
        // four steps reach 24000.
        step = (maxMinutes + unit * kMaxSteps - 1) / (unit * kMaxSteps) * unit;
    }
    // With nothing to show there is still one step, so the axis has a length: {0, 600}.
    const std::int64_t steps = maxMinutes == 0 ? 1 : (maxMinutes + step - 1) / step;
    std::vector<std::int64_t> ticks;
    for (std::int64_t i = 0; i <= steps; ++i) ticks.push_back(i * step * kTenthsPerMinute);
    return ticks;
}

std::string barName(UsagePeriod shown, const Period& bar) {
    const std::tm local = localTimeOf(bar.startMs);
    switch (shown) {
    case UsagePeriod::Day: return twoDigits(local.tm_hour) + ":00";
    case UsagePeriod::Year: return std::string(kMonths[static_cast<std::size_t>(local.tm_mon)]) + ' ' + year(local);
    case UsagePeriod::Week:
    case UsagePeriod::Month:
    case UsagePeriod::Cycle: break;
    }
    return dayMonth(local);
}

std::string barLabel(UsagePeriod shown, const Period& bar) {
    const std::tm local = localTimeOf(bar.startMs);
    switch (shown) {
    case UsagePeriod::Day: return std::to_string(local.tm_hour);
    case UsagePeriod::Week:
        return std::string(kWeekdayShort[static_cast<std::size_t>(local.tm_wday)]) + ' ' +
               std::to_string(local.tm_mday);
    case UsagePeriod::Year: return std::string(kMonths[static_cast<std::size_t>(local.tm_mon)].substr(0, 3));
    case UsagePeriod::Month:
    case UsagePeriod::Cycle: break;
    }
    return std::to_string(local.tm_mday);
}

std::string periodTitle(UsagePeriod shown, const Period& period) {
    const std::tm first = localTimeOf(period.startMs);
    // The last day is that of the period's last moment: its end is the next one's start.
    const std::tm last = localTimeOf(period.endMs - 1);
    switch (shown) {
    case UsagePeriod::Day: return dayMonth(first) + ' ' + year(first);
    case UsagePeriod::Month: return std::string(kMonths[static_cast<std::size_t>(first.tm_mon)]) + ' ' + year(first);
    case UsagePeriod::Year: return year(first);
    case UsagePeriod::Week:
    case UsagePeriod::Cycle: break;
    }
    // The start drops what it shares with the end: "29 January – 4 February 2024", but "30
    // December 2024 – 5 January 2025". The years are compared along with the months, as the same
    // month of two years must not be merged.
    std::string from =
        first.tm_mon == last.tm_mon && first.tm_year == last.tm_year ? std::to_string(first.tm_mday) : dayMonth(first);
    if (first.tm_year != last.tm_year) from += ' ' + year(first);
    return from + " \u2013 " + dayMonth(last) + ' ' + year(last);
}

}  // namespace lm
