// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace lm {

// Free-running millisecond count that wraps to 0 after 2^32 ms.
class MillisecondCounter {
public:
    virtual ~MillisecondCounter() = default;
    virtual std::uint32_t nowMs() = 0;
};

}  // namespace lm
