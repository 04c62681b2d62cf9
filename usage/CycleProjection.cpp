#include "usage/CycleProjection.h"

#include <cmath>

namespace lm {

std::int64_t projectedCycleTotal(std::int64_t tenthsSoFar, std::int64_t elapsedMs, std::int64_t remainingMs) {
    if (elapsedMs <= 0 || remainingMs <= 0) return tenthsSoFar;
    // Long double: the product of a long total and a month of milliseconds passes 64 bits.
    const long double perMs = static_cast<long double>(tenthsSoFar) / static_cast<long double>(elapsedMs);
    return tenthsSoFar + std::llround(perMs * static_cast<long double>(remainingMs));
}

}  // namespace lm
