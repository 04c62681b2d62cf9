// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/posix/SteadyMillisecondCounter.h"
#include "platform/posix/SystemLocalClock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace lm {
namespace {

// Checks the two clocks against the system's own. Readings of the wall clock are bracketed between
// two direct system readings, so they need no fixed time and no tolerance. The fixture sets the
// zone to UTC, so that local fields can be turned back into seconds with timegm and no daylight
// saving shifts a normalized date. The monotonic counter is compared by unsigned differences
// instead, because it wraps.
class SystemLocalClockTest : public ::testing::Test {
protected:
    SystemLocalClockTest() {
        setenv("TZ", "UTC", 1);
        tzset();
    }
    // Takes the calendar year and a month from 1, and passes days or months out of range on
    // unchanged for normalize to settle. Noon keeps the time well away from a change of date.
    static std::tm fields(int year, int month, int day) {
        std::tm t{};
        t.tm_year = year - 1900;
        t.tm_mon = month - 1;
        t.tm_mday = day;
        t.tm_hour = 12;
        return t;
    }
    SystemLocalClock clock;
};

TEST_F(SystemLocalClockTest, NormalizeBringsDaysBackIntoTheMonth) {
    struct Case {
        std::tm in;
        int year, month, day, yday;
    };
    // February 2023 has 28 days, so its 31st is 3 March, day 31 + 28 + 2 = 61 counted from 0. In
    // 2024 it has 29, giving 2 March and 31 + 29 + 1 = 61 again. Month 13 runs into the next
    // January, and day 0 is the last day of the month before.
    const Case cases[] = {
        {fields(2023, 2, 31), 2023, 3, 3, 61},
        {fields(2024, 2, 31), 2024, 3, 2, 61},
        {fields(2023, 13, 31), 2024, 1, 31, 30},
        {fields(2023, 1, 0), 2022, 12, 31, 364},
    };
    for (const Case& c : cases) {
        const std::tm out = clock.normalize(c.in);
        EXPECT_EQ(out.tm_year + 1900, c.year);
        EXPECT_EQ(out.tm_mon + 1, c.month);
        EXPECT_EQ(out.tm_mday, c.day);
        EXPECT_EQ(out.tm_yday, c.yday);
    }
}

TEST_F(SystemLocalClockTest, NowIsTheLocalTimeOfTheSystemClock) {
    const std::time_t before = std::time(nullptr);
    std::tm now = clock.now();
    const std::time_t after = std::time(nullptr);
    now.tm_isdst = 0;
    const std::time_t seen = timegm(&now);
    EXPECT_GE(seen, before);
    EXPECT_LE(seen, after);
}

TEST_F(SystemLocalClockTest, UtcMillisecondsAreTheSystemClocks) {
    timespec before{};
    clock_gettime(CLOCK_REALTIME, &before);
    const std::int64_t seen = clock.utcMs();
    timespec after{};
    clock_gettime(CLOCK_REALTIME, &after);
    // Both bounds drop what is below a millisecond, so utcMs must truncate too: rounding up could
    // pass the upper bound.
    EXPECT_GE(seen, std::int64_t{before.tv_sec} * 1000 + before.tv_nsec / 1000000);
    EXPECT_LE(seen, std::int64_t{after.tv_sec} * 1000 + after.tv_nsec / 1000000);
}

TEST(SteadyMillisecondCounter, FollowsTheMonotonicClockTruncatedTo32Bits) {
    SteadyMillisecondCounter counter;
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    const auto expected = static_cast<std::uint32_t>(static_cast<std::uint64_t>(t.tv_sec) * 1000 +
                                                     static_cast<std::uint64_t>(t.tv_nsec) / 1000000);
    const std::uint32_t first = counter.nowMs();
    const std::uint32_t second = counter.nowMs();
    // With expected at 4294967290 and first at 4, the difference is 10 despite the wrap. A reading
    // before expected would give a huge number and fail.
    EXPECT_LT(first - expected, 1000U);  // modulo 2^32, as the engine reads it
    EXPECT_LT(second - first, 1000U);
}

}  // namespace
}  // namespace lm
