// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/DateText.h"

#include <gtest/gtest.h>

namespace lm {
namespace {

// std::tm counts years from 1900 and months from 0, so 7 May 1997 becomes 97, 4, 7. The remaining
// fields, the weekday among them, stay 0.
std::tm dateOf(int year, int month, int day) {
    std::tm date{};
    date.tm_year = year - 1900;
    date.tm_mon = month - 1;
    date.tm_mday = day;
    return date;
}

struct DateCase {
    const char* pattern;
    const char* separator;
    int year;
    int month;
    int day;
    const char* expected;
};

TEST(DateText, StyleFollowsTheShortDatePattern) {
    // Only the month-first patterns keep their own widths: "M/d/yyyy" gives 5/7/1997. Day-first
    // and year-first ones come out with two digits in each field, so "d.M.yy" gives 07.05.97 and
    // "dd/MM/yyyy" gives 24/12/97. The last expected text is split into pieces because a hex
    // escape takes in all hex digits that follow, and "\x90" would swallow the "01".
    const DateCase cases[] = {
        {"yyyy-MM-dd", "-", 1997, 5, 7, "97-05-07"},
        {"d.M.yy", ".", 1997, 5, 7, "07.05.97"},
        {"M/d/yyyy", "/", 1997, 5, 7, "5/7/1997"},
        {"M/d/yy", "/", 1997, 5, 7, "5/7/97"},
        {"MM/dd/yy", "/", 1997, 5, 7, "05/07/97"},
        {"MM/dd/yyyy", "/", 1997, 5, 7, "05/07/1997"},
        {"dd/MM/yyyy", "/", 1997, 12, 24, "24/12/97"},
        // No usable locale value: "mm/dd/yy" and ".".
        {"", "", 1997, 5, 7, "05.07.97"},
        {"", "/", 1997, 5, 7, "05/07/97"},
        {"M/d/yy", "", 1997, 5, 7, "5.7.97"},
        {"MM/dd/yyyy", "/", 1999, 12, 31, "12/31/1999"},
        {"M/d/yyyy", "/", 2005, 1, 2, "1/2/2005"},
        {"M/d/yy", "/", 2005, 1, 2, "1/2/05"},
        // Only the separator's first character is used, and a multi-byte one stays whole.
        {"d.M.yy", ". ", 2005, 1, 2, "02.01.05"},
        {"yyyy-MM-dd", "\xE2\x80\x90x", 2005, 1, 2,
         "05\xE2\x80\x90"
         "01\xE2\x80\x90"
         "02"},
    };
    for (const DateCase& c : cases) {
        const DateFormat format = dateFormatFrom(c.pattern, c.separator);
        EXPECT_EQ(dateText(format, dateOf(c.year, c.month, c.day)), c.expected)
            << "pattern \"" << c.pattern << "\" separator \"" << c.separator << "\"";
    }
}

// The style contributes the order alone. The separator is the argument's, and an empty one joins
// the fields: 2 January 2005, year first, becomes 050102.
TEST(DateText, FixedWidthFormsKeepTwoDigitsAndTheStyleOrder) {
    const std::tm date = dateOf(2005, 1, 2);
    EXPECT_EQ(fixedWidthDateText(dateFormatFrom("M/d/yyyy", "/").style, "/", date), "01/02/05");
    EXPECT_EQ(fixedWidthDateText(dateFormatFrom("yyyy-MM-dd", "-").style, "", date), "050102");
    EXPECT_EQ(fixedWidthDateText(dateFormatFrom("d.M.yy", ".").style, ".", date), "02.01.05");
}

TEST(DateText, TimeIsZeroFilledTwentyFourHour) {
    std::tm time{};
    time.tm_hour = 9;
    time.tm_min = 5;
    time.tm_sec = 3;
    EXPECT_EQ(timeText(time), "09:05:03");
    // Minutes and seconds are kept from above, hence 230503.
    time.tm_hour = 23;
    EXPECT_EQ(timeText(time, ""), "230503");
}

}  // namespace
}  // namespace lm
