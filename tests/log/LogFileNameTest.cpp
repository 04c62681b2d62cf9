// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/LogFileName.h"

#include <gtest/gtest.h>

namespace lm {
namespace {

// Mode 0 ignores both other arguments and mode 1 looks at prime alone. Modes 2, 9 and -1 number
// the file by the entry, which counts from 0 while the file counts from 1: entry 4 gives
// XOQ20_05.LOG.
TEST(LogFileName, FollowsTheModeThePrimeTimeAndTheEntry) {
    const struct {
        std::int16_t logMode;
        bool prime;
        int entry;
        const char* name;
    } cases[] = {
        {0, false, 0, "XOQ20.LOG"},    {0, true, 7, "XOQ20.LOG"},       {1, true, 3, "XOQPRIME.LOG"},
        {1, false, 3, "XOQNOPRI.LOG"}, {2, true, 4, "XOQ20_05.LOG"},    {2, false, 31, "XOQ20_32.LOG"},
        {9, false, 0, "XOQ20_01.LOG"}, {-1, false, 11, "XOQ20_12.LOG"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(logFileName(c.logMode, c.prime, c.entry), c.name) << c.logMode << " " << c.prime << " " << c.entry;
    }
}

}  // namespace
}  // namespace lm
