// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Duration.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace lm {
namespace {

struct FormatCase {
    Tenths tenths;
    const char* text;
};

TEST(FormatDuration, RoundsToTheSecondAndAlignsTheHours) {
    const FormatCase cases[] = {
        {0, " 00:00:00"},
        {4, " 00:00:00"},
        {5, " 00:00:01"},
        {35995, " 01:00:00"},
        {36000, " 01:00:00"},
        {3600000, "100:00:00"},
        {36000000, "1000:00:00"},
        {-25, "- 00:00:03"},
        {599, " 00:01:00"},
        {359999, " 10:00:00"},
        {-36000, "- 01:00:00"},
        {181870, " 05:03:07"},
        {4455060, "123:45:06"},
        {-4, "- 00:00:00"},
        {90, " 00:00:09"},
        {std::numeric_limits<Tenths>::max(), "59652:19:25"},
        {std::numeric_limits<Tenths>::min(), "-59652:19:25"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatDuration(c.tenths), c.text) << c.tenths;
}

// The counters' arithmetic wraps at the 32-bit limits instead of overflowing.
TEST(TenthsArithmetic, WrapsAtThe32BitLimits) {
    constexpr Tenths kMax = std::numeric_limits<Tenths>::max();
    constexpr Tenths kMin = std::numeric_limits<Tenths>::min();
    EXPECT_EQ(addTenths(600, -50), 550);
    EXPECT_EQ(addTenths(kMax, 1), kMin);
    EXPECT_EQ(addTenths(kMin, -1), kMax);
    EXPECT_EQ(subtractTenths(50, 600), -550);
    EXPECT_EQ(subtractTenths(kMin, 1), kMax);
    EXPECT_EQ(subtractTenths(kMax, -1), kMin);
}

// The one rounding of the shown and the stored seconds: the log's 00:00:03 and the file's
// seconds of 2.9 s are the same 3.
TEST(WholeSeconds, RoundToTheNearestSecondHalvesAwayFromZero) {
    const struct {
        Tenths tenths;
        std::int64_t seconds;
    } cases[] = {
        {0, 0},
        {4, 0},
        {5, 1},
        {29, 3},
        {-4, 0},
        {-5, -1},
        {-25, -3},
        {35995, 3600},
        {std::numeric_limits<Tenths>::max(), 214748365},
        {std::numeric_limits<Tenths>::min(), -214748365},
    };
    for (const auto& c : cases) EXPECT_EQ(wholeSeconds(c.tenths), c.seconds) << c.tenths;
}

struct ParseCase {
    const char* text;
    Tenths tenths;
};

TEST(ParseDuration, ReadsHoursMinutesAndSeconds) {
    const ParseCase cases[] = {
        {" 01:30:00", 54000}, {"-0:00:10", -100},  {"1:2:3", 37230},       {"0:90:00", 54000},       {"0:0:1.5", 10},
        {" 00:00:00", 0},     {"- 00:00:03", -30}, {"123:45:06", 4455060}, {"1000:00:00", 36000000},
    };
    for (const auto& c : cases) EXPECT_EQ(parseDuration(c.text), c.tenths) << c.text;
}

// Text the fields pass on as typed: every answer is defined.
TEST(ParseDuration, GivesADefinedAnswerForAnyText) {
    const ParseCase cases[] = {
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"90", 90 * 36000},              // no colon: hours only
        {"1:30", 1 * 36000 + 30 * 600},  // one colon: hours and minutes
        {"1:2:3:4", 37230},              // a fourth field is ignored
        {"::5", 50},
        {"   \t1:00:00", 36000},   // leading blanks before the hours
        {"\n1:\r2:\v\f3", 37230},  // any white space, as the C conversion skips it
        {"1: 2: 3", 37230},        // blanks before a field, as the C conversion skips them
        {"0:-1:00", -600},         // a sign in front of a field counts for that field
        {"--1:00:00", 36000},      // the second minus is the sign of the hours
        {"+1:00:00", 36000},
        {"1-:00:00", 36000},  // a sign after the digits ends the number
        {"1:0-5:00", 36000},
        {"32767:00:00", 32767 * 36000},
        {"32768:00:00", 32768 * 36000},  // what formatDuration writes for 32767:59:59.5
        {"-40000:00:00", -40000 * 36000},
        {"59652:19:24", 2147483640},
        {"59653:00:00", std::numeric_limits<Tenths>::max()},
        {"0:-32768:00", -32768 * 600},
        {"99999999999999999999:0:0", std::numeric_limits<Tenths>::max()},
        {"0:99999999999999999999:0", std::numeric_limits<Tenths>::max()},
        {"-0:99999999999999999999:0", -std::numeric_limits<Tenths>::max()},
        {"0:0:-99999999999999999999", -std::numeric_limits<Tenths>::max()},
        {"0:0:0000000000000000000000000000000000000000000000000000001", 10},
        {"\xff\xfe:\x80:\xc3\xa9", 0},
        {"1\xb2:3:4", 36000 + 3 * 600 + 40},  // a byte above 127 ends the number
    };
    for (const auto& c : cases) EXPECT_EQ(parseDuration(c.text), c.tenths) << c.text;
}

// Random texts over the characters that matter (digits, colons, signs, blanks, bytes above 127),
// up to far beyond an edit field's length: the sanitizer build checks that none is undefined.
TEST(ParseDuration, RandomTextStaysInRangeAndAMinusNegates) {
    const std::string alphabet = std::string("0123456789::::--++  \t.x") + "\x80\xff\xb2\xc3";
    std::mt19937 random(20240306);
    for (int i = 0; i < 20000; ++i) {
        std::string text(random() % 40, ' ');
        for (char& c : text) c = alphabet[random() % alphabet.size()];
        if (i % 7 == 0) text += std::string(random() % 30, '9');
        const Tenths value = parseDuration(text);
        EXPECT_NE(value, std::numeric_limits<Tenths>::min()) << text;
        if (text.empty() || text.front() != '-') {
            EXPECT_EQ(parseDuration("-" + text), -value) << text;
        }
    }
}

TEST(ParseDuration, InvertsFormatDurationToTheNearestSecond) {
    const Tenths samples[] = {0,
                              1,
                              4,
                              5,
                              9,
                              10,
                              15,
                              599,
                              -4,
                              -5,
                              -6,
                              -15,
                              359999,
                              35995,
                              -36000,
                              32767 * 36000 + 35994,
                              -(32767 * 36000 + 35994),
                              123456789 % (32767 * 36000),
                              32767 * 36000 + 35995,
                              -(32768 * 36000 - 1),
                              40000 * 36000 + 7};
    for (const Tenths t : samples) {
        const Tenths magnitude = t < 0 ? -t : t;
        const Tenths rounded = (magnitude + 5) / 10 * 10;
        EXPECT_EQ(parseDuration(formatDuration(t)), t < 0 ? -rounded : rounded) << t;
    }
}

std::tm date(int year, int month, int day) {
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = 12;
    fields.tm_isdst = -1;
    std::mktime(&fields);  // fills in the day of the year
    return fields;
}

TEST(DayNumber, CountsDaysFrom1992) {
    EXPECT_EQ(dayNumber(date(1992, 1, 1)), 0);
    EXPECT_EQ(dayNumber(date(1992, 12, 31)), 365);
    EXPECT_EQ(dayNumber(date(1993, 1, 1)), 365);
    struct Pair {
        std::tm before;
        std::tm after;
    };
    const Pair consecutive[] = {
        {date(1996, 12, 31), date(1997, 1, 1)}, {date(2000, 2, 28), date(2000, 2, 29)},
        {date(2000, 2, 29), date(2000, 3, 1)},  {date(1999, 12, 31), date(2000, 1, 1)},
        {date(2024, 12, 31), date(2025, 1, 1)},
    };
    for (const auto& p : consecutive) EXPECT_EQ(dayNumber(p.after) - dayNumber(p.before), 1) << p.after.tm_year;
    EXPECT_EQ(dayNumber(date(2081, 9, 18)), 32767);
}

TEST(ConvertOldDay, TakesJanuaryDaysAsNextYear) {
    const std::tm october1996 = date(1996, 10, 15);
    std::tm day10of1997 = date(1997, 1, 11);
    std::tm day200of1996 = date(1996, 7, 19);
    ASSERT_EQ(day10of1997.tm_yday, 10);
    ASSERT_EQ(day200of1996.tm_yday, 200);
    EXPECT_EQ(convertOldDay(10, october1996), dayNumber(day10of1997));
    EXPECT_EQ(convertOldDay(200, october1996), dayNumber(day200of1996));
    EXPECT_EQ(convertOldDay(30, october1996), dayNumber(date(1997, 1, 31)));
    EXPECT_EQ(convertOldDay(31, october1996), dayNumber(date(1996, 2, 1)));
    // 365 is the last day of a leap year: taken in the current year like any day from February on.
    EXPECT_EQ(convertOldDay(365, october1996), dayNumber(date(1996, 12, 31)));
    // Values that are day numbers already, and nonsense below 0, are kept.
    EXPECT_EQ(convertOldDay(400, october1996), 400);
    EXPECT_EQ(convertOldDay(2000, october1996), 2000);
    EXPECT_EQ(convertOldDay(-3, october1996), -3);
}

}  // namespace
}  // namespace lm
