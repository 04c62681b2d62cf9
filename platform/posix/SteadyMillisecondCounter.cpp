// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/posix/SteadyMillisecondCounter.h"

#include <ctime>

namespace lm {

namespace {

// Gives the monotonic clock's seconds and nanoseconds as one 32-bit count of whole milliseconds.
constexpr std::uint64_t kMsPerSecond = 1000;
constexpr std::uint64_t kNsPerMs = 1000000;

}  // namespace

std::uint32_t SteadyMillisecondCounter::nowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const std::uint64_t ms =
        static_cast<std::uint64_t>(now.tv_sec) * kMsPerSecond + static_cast<std::uint64_t>(now.tv_nsec) / kNsPerMs;
    // Only the low 32 bits stay: after 4294967296 ms, about 49.7 days, the count is 0 again.
    return static_cast<std::uint32_t>(ms);
}

}  // namespace lm
