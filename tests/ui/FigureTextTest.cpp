// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwnd/FigureText.h"

#include <gtest/gtest.h>

namespace lm {
namespace {

// The boxes keep the colons in place; a text after a word drops the space before short hours
// only, so 100 hours and more read the same in both; the minute figure is the shown one without
// its seconds.
TEST(FigureText, BoxTextAndShownDuration) {
    const struct {
        Tenths tenths;
        const char* box;
        const char* shown;
        const char* minutes;
    } cases[] = {
        {0, " 00:00:00", "00:00:00", "00:00"},
        {30035, " 00:50:04", "00:50:04", "00:50"},  // 3003.5 s, the half second rounded up
        {-30, " 00:00:03", "00:00:03", "00:00"},    // a negative figure shows its magnitude
        {594, " 00:00:59", "00:00:59", "00:00"},
        {1195, " 00:02:00", "00:02:00", "00:02"},  // 119.5 s: the minute of the shown figure
        {-3600000, "100:00:00", "100:00:00", "100:00"},
        {4445065, "123:28:27", "123:28:27", "123:28"},  // 444506.5 s
        {359999994, "9999:59:59", "9999:59:59", "9999:59"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(figureText(c.tenths), c.box) << c.tenths;
        EXPECT_EQ(shownDuration(c.tenths), c.shown) << c.tenths;
        EXPECT_EQ(shownMinutes(c.tenths), c.minutes) << c.tenths;
    }
}

}  // namespace
}  // namespace lm
