// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/ConnectionEntry.h"

#include <chrono>
#include <ctime>
#include <optional>

namespace lm {

// How the projection is labelled wherever it is shown.
inline constexpr const char* kPaceLabel = "at the current pace";

// Where the total time of an entry's reset cycle ends at the pace of the cycle so far.
struct PaceProjection {
    Tenths total = 0;      // the total time now
    Tenths limit = 0;      // the total limit
    Tenths projected = 0;  // the total at the end of the cycle
    int daysElapsed = 0;   // days of the cycle so far, today included
    int daysLeft = 0;      // days of the cycle after today
    std::chrono::year_month_day cycleStart;
    // The day the total reaches the limit at this pace: today when it has reached it already;
    // nothing when the projection stays below it.
    std::optional<std::chrono::year_month_day> limitDay;

    bool reachesLimit() const { return projected >= limit; }
    bool limitReached() const { return total >= limit; }
};

// The projection for an entry with a total limit (WarnEnable on and WarnTtlData above 0) and a
// weekly or monthly reset, given its total time now (the stored total, plus the pending time of
// a running session) and the local date: the total, plus the average time per elapsed day of the
// cycle times the days left. The time of the cycle is the total above its reset value
// (TotalReset); today counts as an elapsed day, so the first day of a cycle projects its own
// time onto every other day. The cycle begins on the latest reset day on or before today: the
// reset weekday, or the reset day of the month (its last day in a month that has fewer days),
// and ends the day before the next one. Only the date of `today` is read: a change of
// daylight-saving time within the cycle changes no day. Nothing for any other entry, or a reset
// day out of range.
std::optional<PaceProjection> projectPace(const ConnectionEntry& entry, Tenths total, const std::tm& today);

// The arithmetic of both: the time of a cycle so far, plus its average per elapsed day (today
// included) times the days left after today. The usage window projects a cycle of the history
// with it, so that its figure and the tray's are the same figure.
std::int64_t projectedAtPace(std::int64_t total, std::int64_t cycleTime, int daysElapsed, int daysLeft);

}  // namespace lm
