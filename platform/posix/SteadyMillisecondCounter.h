// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/MillisecondCounter.h"

namespace lm {

// The monotonic clock in milliseconds, truncated to 32 bits so that it wraps like the
// counter the timing arithmetic was made for.
class SteadyMillisecondCounter : public MillisecondCounter {
public:
    std::uint32_t nowMs() override;
};

}  // namespace lm
