// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <limits>

namespace lm {

// The process's zone offsets, remembered for the UTC days that have one offset throughout: an
// import asks for several offsets per record, and localtime_r with a zone file costs about
// half a microsecond each time. For one run of work: it does not see a change of TZ.
class ZoneOffsetCache {
public:
    std::int32_t offsetAt(std::int64_t utcMs);
    std::int64_t utcOfLocal(int year, int month, int day, int hour, int minute, int second);

private:
    struct Day {
        std::int64_t number = std::numeric_limits<std::int64_t>::min();
        std::int32_t offset = 0;
        bool constant = false;
    };
    static constexpr std::size_t kDays = 64;
    std::array<Day, kDays> days_{};
};

}  // namespace lm
