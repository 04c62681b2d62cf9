// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ResetSchedule.h"

#include "engine/Duration.h"
#include "platform/LocalClock.h"

namespace lm {

namespace {

// Turns a reset rule into a day number by shifting fields of a calendar date, possibly out of
// range, and leaving the clock's normalisation to carry them into a real date.
constexpr int kDaysPerWeek = 7;
constexpr int kMinutesPerHour = 60;
// Only the date matters; noon keeps the normalisation clear of daylight-saving gaps.
constexpr int kSafeHour = 12;

std::int16_t normalizedDayNumber(std::tm date, const LocalClock& clock) {
    date.tm_hour = kSafeHour;
    date.tm_min = 0;
    date.tm_sec = 0;
    return dayNumber(clock.normalize(date));
}

}  // namespace

std::int16_t nextWeeklyResetDay(const std::tm& today, std::int16_t resetWeekday, const LocalClock& clock) {
    std::tm date = today;
    // The added week keeps the shift positive; if today is the reset weekday, the result is 7 days
    // ahead.
    date.tm_mday += resetWeekday - today.tm_wday + kDaysPerWeek;
    return normalizedDayNumber(date, clock);
}

std::int16_t takenDailyResetDay(const std::tm& now, std::int16_t resetMinutes, const LocalClock& clock) {
    std::tm date = now;
    // With 360 minutes, 05:59 still belongs to yesterday's period and 06:00 to today's.
    if (now.tm_hour * kMinutesPerHour + now.tm_min < resetMinutes) date.tm_mday -= 1;
    return normalizedDayNumber(date, clock);
}

std::int16_t nextMonthlyResetDay(const std::tm& today, std::int16_t resetMonthDay, const LocalClock& clock) {
    std::tm date = today;
    // In December this gives month 12, which normalisation carries into January.
    date.tm_mon += 1;
    date.tm_mday = resetMonthDay;
    return normalizedDayNumber(date, clock);
}

}  // namespace lm
