// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/LogFileName.h"

#include <cstdio>

namespace lm {

namespace {

constexpr const char* kSingleLogName = "XOQ20.LOG";
constexpr const char* kPrimeLogName = "XOQPRIME.LOG";
constexpr const char* kNonPrimeLogName = "XOQNOPRI.LOG";
constexpr const char* kEntryLogPattern = "XOQ20_%02d.LOG";

}  // namespace

std::string logFileName(std::int16_t logMode, bool prime, int entryIndex) {
    if (logMode == kOneLogFile) return kSingleLogName;
    if (logMode == kPrimeAndNonPrimeLogs) return prime ? kPrimeLogName : kNonPrimeLogName;
    char name[32];
    // The number in the name is one above the zero-based index. Two digits are a minimum, not a
    // limit: index 99 gives XOQ20_100.LOG, and even a ten-digit number fits in the 32 bytes.
    std::snprintf(name, sizeof name, kEntryLogPattern, entryIndex + 1);
    return name;
}

}  // namespace lm
