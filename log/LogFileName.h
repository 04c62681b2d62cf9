// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace lm {

// The values of the LogMode setting: one log, a prime and a non-prime log, or (any other
// value) one log per entry.
inline constexpr std::int16_t kOneLogFile = 0;
inline constexpr std::int16_t kPrimeAndNonPrimeLogs = 1;

// The name of the log a record goes to: "XOQ20.LOG"; "XOQPRIME.LOG" or "XOQNOPRI.LOG"; or
// "XOQ20_05.LOG" for the entry at index 4.
std::string logFileName(std::int16_t logMode, bool prime, int entryIndex);

}  // namespace lm
