// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/ZoneOffsetCache.h"

#include "history/ZoneTime.h"

namespace lm {

namespace {

// Answers zone offsets from a small table of UTC days and converts wall-clock times with them.
constexpr std::int64_t kDayMs = 86400000;

}  // namespace

std::int32_t ZoneOffsetCache::offsetAt(std::int64_t utcMs) {
    // Rounds down, so that -1 ms falls in day -1 and not in day 0.
    const std::int64_t number = utcMs / kDayMs - (utcMs % kDayMs < 0 ? 1 : 0);
    // Days 64 apart share a slot, and the later request replaces the earlier.
    Day& day = days_[static_cast<std::size_t>(number) % kDays];
    if (day.number != number) {
        const std::int32_t first = utcOffsetAt(number * kDayMs);
        day = {number, first, utcOffsetAt(number * kDayMs + kDayMs - 1) == first};
    }
    return day.constant ? day.offset : utcOffsetAt(utcMs);
}

std::int64_t ZoneOffsetCache::utcOfLocal(int year, int month, int day, int hour, int minute, int second) {
    return utcOfWallClock(
        wallClockMs(year, month, day, hour, minute, second), [this](std::int64_t utcMs) { return offsetAt(utcMs); });
}

}  // namespace lm
