// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/LocalClock.h"

namespace lm {

// The system's local time (time zone and daylight saving as the C library sees them).
class SystemLocalClock : public LocalClock {
public:
    std::tm now() const override;
    std::tm normalize(std::tm fields) const override;
    std::int64_t utcMs() const override;
};

}  // namespace lm
