#pragma once

#include <cstdint>

namespace lm {

// Where a billing cycle ends up at the pace it has gone so far: the time so far plus the
// average time per elapsed day times the days left. Days are taken as the milliseconds
// elapsed and left, so a part of today counts as that part of a day and a day the clocks
// change is as long as it is. No time elapsed yet, or none left: the time so far.
std::int64_t projectedCycleTotal(std::int64_t tenthsSoFar, std::int64_t elapsedMs, std::int64_t remainingMs);

}  // namespace lm
