#pragma once

#include <cstdint>
#include <ctime>

namespace lm {

class LocalClock;

// Day number on which the next weekly reset falls due, counted from today.
std::int16_t nextWeeklyResetDay(const std::tm& today, std::int16_t resetWeekday, const LocalClock& clock);
// Day number of the next monthly reset: day resetMonthDay of next month, normalised.
std::int16_t nextMonthlyResetDay(const std::tm& today, std::int16_t resetMonthDay, const LocalClock& clock);

}  // namespace lm
