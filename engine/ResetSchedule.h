// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <ctime>

namespace lm {

class LocalClock;

// Day number on which the next weekly reset falls due, counted from today.
std::int16_t nextWeeklyResetDay(const std::tm& today, std::int16_t resetWeekday, const LocalClock& clock);
// The resetDay of a daily reset at resetMinutes after midnight whose period holding `now` is
// taken: today's day number from that time on, yesterday's before it.
std::int16_t takenDailyResetDay(const std::tm& now, std::int16_t resetMinutes, const LocalClock& clock);
// Day number of the next monthly reset: day resetMonthDay of next month, normalised.
std::int16_t nextMonthlyResetDay(const std::tm& today, std::int16_t resetMonthDay, const LocalClock& clock);

}  // namespace lm
