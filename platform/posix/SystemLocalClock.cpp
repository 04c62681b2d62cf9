// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/posix/SystemLocalClock.h"

#include <time.h>

namespace lm {

// Reads the system clock as local calendar fields or as UTC milliseconds since 1970, and brings
// calendar fields into range through mktime and localtime_r.
std::tm SystemLocalClock::now() const {
    const std::time_t instant = std::time(nullptr);
    std::tm fields{};
    localtime_r(&instant, &fields);
    return fields;
}

std::int64_t SystemLocalClock::utcMs() const {
    constexpr std::int64_t kMsPerSecond = 1000;
    constexpr std::int64_t kNsPerMs = 1000000;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return std::int64_t{now.tv_sec} * kMsPerSecond + now.tv_nsec / kNsPerMs;
}

// 31 April comes out as 1 May, with the weekday and daylight saving flag set to match.
std::tm SystemLocalClock::normalize(std::tm fields) const {
    fields.tm_isdst = -1;  // let the C library decide whether daylight saving applies
    const std::time_t instant = std::mktime(&fields);
    if (instant == static_cast<std::time_t>(-1)) return fields;
    std::tm out{};
    localtime_r(&instant, &out);
    return out;
}

}  // namespace lm
