// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileDescriptor.h"
#include "platform/NumberText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include <fcntl.h>

namespace lm {
namespace {

// Checks that a descriptor is closed once by its last owner, and that digit text turns into
// bounded numbers. Whether a descriptor is open is asked of the kernel by its number, which the
// kernel hands out again after a close, so nothing may open a file between a close and the check
// that follows it.
bool isOpen(int fd) { return ::fcntl(fd, F_GETFD) != -1; }

TEST(FileDescriptor, ClosesExactlyOnceWhoeverEndsUpOwningIt) {
    const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    {
        FileDescriptor first(fd);
        FileDescriptor second(std::move(first));
        // A moved-from owner that kept the number would close it a second time in its destructor.
        EXPECT_FALSE(first.valid());
        FileDescriptor third;
        third = std::move(second);
        EXPECT_EQ(third.get(), fd);
        EXPECT_TRUE(isOpen(fd));
    }
    EXPECT_FALSE(isOpen(fd));

    FileDescriptor kept(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    const int released = kept.release();
    EXPECT_TRUE(isOpen(released)) << "a released descriptor is the caller's to close";
    ::close(released);

    FileDescriptor closed(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    const int number = closed.get();
    EXPECT_EQ(closed.close(), 0);
    EXPECT_FALSE(isOpen(number));
    EXPECT_EQ(closed.close(), 0) << "nothing is left to close";
}

TEST(NumberText, DigitsWrapAt32BitsOrAreHeldAboveThem) {
    const struct {
        const char* text;
        unsigned base;
        std::uint32_t modulo32;
        std::uint64_t held;
    } cases[] = {
        {"4294967297", 10, 1, 4294967296},  // 2^32 + 1
        {"4294967295", 10, 4294967295, 4294967295},
        {"99999999999999999999999", 10, 4135583743, 4294967296},  // (10^23 - 1) modulo 2^32
        {"12x4", 10, 12, 12},
        {"fF9g", 16, 0xFF9, 0xFF9},
        {"1012", 2, 5, 5},
        {"", 10, 0, 0},
    };
    for (const auto& c : cases) {
        // Reading stops at the first character that is no digit of the base: "1012" in base 2
        // reads 101, which is 5. held stops at 2^32, one above the largest 32-bit value, so
        // 4294967297 gives 1 in modulo32 but 4294967296 in held, and the overflow stays visible.
        const DigitsValue value = leadingDigitsValue(c.text, c.base);
        EXPECT_EQ(value.modulo32, c.modulo32) << c.text;
        EXPECT_EQ(value.held, c.held) << c.text;
    }
}

TEST(NumberText, DecimalHeldWithinTheCallersLimits) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    const struct {
        const char* text;
        std::int64_t value;
    } cases[] = {
        {" \t\n\v\f\r+17:", 17},
        {"-99999999999", kMin},
        {"99999999999", kMax},
        {"-2147483648", kMin},
        {"- 5", 0},  // no blank between the sign and the digits
        {"+-5", 0},
        {"x5", 0},
        {"-0", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(decimalHeldWithin(c.text, kMin, kMax), c.value) << c.text;
    EXPECT_EQ(decimalHeldWithin("-40", -kMax, kMax), -40);
    // The lower limit is the caller's: -kMax is -2147483647, one above kMin.
    EXPECT_EQ(decimalHeldWithin("-99999999999", -kMax, kMax), -kMax);
}

}  // namespace
}  // namespace lm
