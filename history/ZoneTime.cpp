// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/ZoneTime.h"

#include "history/HistoryText.h"

namespace lm {

namespace {

constexpr std::int64_t kMsPerSecond = 1000;
std::time_t floorSeconds(std::int64_t utcMs) {
    std::int64_t seconds = utcMs / kMsPerSecond;
    if (utcMs % kMsPerSecond < 0) --seconds;
    return static_cast<std::time_t>(seconds);
}

}  // namespace

std::int32_t utcOffsetAt(std::int64_t utcMs) { return static_cast<std::int32_t>(localTimeOf(utcMs).tm_gmtoff); }

LocalInstant localInstant(std::int64_t utcMs) { return {utcMs, utcOffsetAt(utcMs)}; }

std::tm localTimeOf(std::int64_t utcMs) {
    const std::time_t seconds = floorSeconds(utcMs);
    std::tm local{};
    ::localtime_r(&seconds, &local);
    return local;
}

std::int64_t wallClockMs(int year, int month, int day, int hour, int minute, int second) {
    const int monthIndex = month - 1;
    const int yearShift = monthIndex >= 0 ? monthIndex / 12 : -((11 - monthIndex) / 12);
    const std::int64_t days = daysFromCivil(year + yearShift, monthIndex - yearShift * 12 + 1, 1) + (day - 1);
    return (days * 86400 + std::int64_t{hour} * 3600 + std::int64_t{minute} * 60 + second) * kMsPerSecond;
}

// Not through mktime: the C library looks at the zone file again at every call of it, which
// an import of a hundred thousand records would pay for as many times.
std::int64_t utcOfLocal(int year, int month, int day, int hour, int minute, int second) {
    return utcOfWallClock(wallClockMs(year, month, day, hour, minute, second), utcOffsetAt);
}

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && isLeapYear(year)) return 29;
    return kDays[(month - 1) % 12];
}

}  // namespace lm
