// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <ctime>

namespace lm {

// The local calendar: the current broken-down local time, and normalisation of
// out-of-range fields (the 31st of a 30-day month) as mktime does it; and the moment now as
// milliseconds since 1970 in UTC, which the history keeps.
class LocalClock {
public:
    virtual ~LocalClock() = default;
    virtual std::tm now() const = 0;
    virtual std::tm normalize(std::tm fields) const = 0;
    virtual std::int64_t utcMs() const = 0;
};

}  // namespace lm
