#include "history/ZoneTime.h"

namespace lm {

namespace {

constexpr std::int64_t kMsPerSecond = 1000;
constexpr int kTmYearBase = 1900;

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

std::int64_t utcOfLocal(int year, int month, int day, int hour, int minute, int second) {
    std::tm fields{};
    fields.tm_year = year - kTmYearBase;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    fields.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&fields)) * kMsPerSecond;
}

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && isLeapYear(year)) return 29;
    return kDays[(month - 1) % 12];
}

}  // namespace lm
