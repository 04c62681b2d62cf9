// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/ConnectionEntry.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace lm {

// The whole seconds a duration is shown and stored as: the nearest second, halves away from
// zero. The log's texts and the settings file's seconds both come from here, so they agree.
std::int64_t wholeSeconds(Tenths tenths);
// " 05:03:07", "123:45:06", "- 00:00:03": its whole seconds.
std::string formatDuration(Tenths tenths);
// "H:M:S" as typed, with an optional leading "-"; never fails.
Tenths parseDuration(std::string_view text);

// Days since 1 January 1992 (which counts as a 365-day year) of a local broken-down date.
std::int16_t dayNumber(const std::tm& localDate);
// Older settings files kept TodayDOY and ResetDay as a day of the year: values below this.
inline constexpr std::int16_t kOldDayLimit = 400;

// A day of the year (below kOldDayLimit) from an older settings file, taken relative to today.
std::int16_t convertOldDay(std::int16_t value, const std::tm& today);

}  // namespace lm
