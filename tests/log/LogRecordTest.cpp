// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/LogRecord.h"

#include <gtest/gtest.h>

#include <string>

namespace lm {
namespace {

// The line that opens each record of the three-line layout: the usual indent of 8 and 66 dashes.
const std::string kRule = "        " + std::string(66, '-') + "\n";
constexpr std::int16_t kDataLayout = 2;

// Fills a title to the 32 columns it has in the one-line and data layouts. The title must not be
// longer than 32 bytes, as the subtraction is unsigned; the test with 40 letters therefore appends
// its title directly.
std::string padTitle(const std::string& title) { return title + std::string(32 - title.size(), ' '); }

// 7 May 1997, 14:03:22, and the values every example of the log page shows.
class LogRecordTest : public ::testing::Test {
protected:
    // Durations are in tenths of a second: 9070 is 907 seconds, or 15 minutes and 7 seconds. The
    // month counts from 0, so 4 is May.
    LogRecordTest() {
        now.tm_year = 97;
        now.tm_mon = 4;
        now.tm_mday = 7;
        now.tm_hour = 14;
        now.tm_min = 3;
        now.tm_sec = 22;
        record.title = "Office";
        record.totalCalls = 12;
        record.sessionTime = 9070;  // 00:15:07
        record.totalTime = 452960;  // 12:34:56
        record.primeTime = 108000;  // 03:00:00
        record.todayTime = 36000;   // 01:00:00
        record.primeEnabled = true;
    }

    // Reads record at the time of the call, so a test changes the fields it is about first and
    // then formats.
    std::string format(std::int16_t layout, std::uint16_t logItems) const {
        return formatLogRecord(record, layout, logItems, slashDate, now);
    }

    std::tm now{};
    LogRecord record;
    DateFormat slashDate = dateFormatFrom("MM/dd/yy", "/");
};

// 127 sets the seven low bits: date, time, title, session, total, prime time and today.
TEST_F(LogRecordTest, ExamplesOfAllThreeLayouts) {
    EXPECT_EQ(format(kThreeLineLayout, 127),
              kRule +
                  "        Session Log 05/07/97 14:03:22 Call #12 Office\n"
                  "        Sess: 00:15:07   Total: 12:34:56   Prime: 03:00:00   Day: 01:00:00\n");
    EXPECT_EQ(
        format(kOneLineTextLayout, 127),
        "        SESSION 05/07/97 14:03:22  00:15:07  12:34:56  03:00:00  01:00:00    12 " + padTitle("Office") + "\n");
    const std::string data = format(kDataLayout, 127);
    EXPECT_EQ(data, "0050797140322000150701234560030000010000   12" + padTitle("Office") + "\n");
    // The data line has no separators, so its reader depends on the widths: 1 for the kind of
    // record, 6 each for date and time, 7 each for session, total and prime, 6 for today, 5 for
    // the calls and 32 for the title, 77 together.
    EXPECT_EQ(data.size(), 77u + kLogLineEnd.size());
}

struct OptionCase {
    std::int16_t layout;
    std::uint16_t logItems;
    std::string expected;
};

TEST_F(LogRecordTest, EachItemFollowsItsBit) {
    // With no item set, just the label or the kind digit is left, without a call count. In the
    // three-line layout the gap in front of an item stays when the items before it are off, which
    // is why Total alone is indented by 11 columns and not 8.
    const OptionCase cases[] = {
        {kThreeLineLayout, 0, kRule + "        Session Log\n"},
        {kOneLineTextLayout, 0, "        SESSION \n"},
        {kDataLayout, 0, "0\n"},
        // Date, time and title bring the call count along, and no third line.
        {kThreeLineLayout, 7, kRule + "        Session Log 05/07/97 14:03:22 Call #12 Office\n"},
        {kOneLineTextLayout, 7, "        SESSION 05/07/97 14:03:22    12 " + padTitle("Office") + "\n"},
        {kDataLayout, 7, "0050797140322   12" + padTitle("Office") + "\n"},
        // The call-count box alone only opens an empty third line.
        {kThreeLineLayout, 129, kRule + "        Session Log 05/07/97 Call #12\n        \n"},
        {kOneLineTextLayout, 129, "        SESSION 05/07/97    12\n"},
        {kDataLayout, 129, "0050797   12\n"},
        {kThreeLineLayout, 128, kRule + "        Session Log\n        \n"},
        {kThreeLineLayout, kLogTotal, kRule + "        Session Log Call #12\n           Total: 12:34:56\n"},
        {kOneLineTextLayout, kLogToday, "        SESSION   01:00:00    12\n"},
        {kDataLayout, kLogToday, "0010000   12\n"},
        {kDataLayout, kLogSession | kLogTitle, "00001507   12" + padTitle("Office") + "\n"},
    };
    for (const OptionCase& c : cases) {
        EXPECT_EQ(format(c.layout, c.logItems), c.expected) << "layout " << c.layout << " logItems " << c.logItems;
    }
}

// The data layout tells the kinds apart by the first digit, 0 for a session and 1 for a reset. In
// the one-line layout RESET is filled to the width of SESSION, so the columns after it line up.
TEST_F(LogRecordTest, ResetRecordsCarryTheirOwnLabel) {
    record.kind = LogRecordKind::Reset;
    EXPECT_EQ(format(kThreeLineLayout, 0), kRule + "        Timers Reset\n");
    EXPECT_EQ(format(kOneLineTextLayout, kLogTime), "        RESET    14:03:22    12\n");
    EXPECT_EQ(format(kDataLayout, kLogTime), "1140322   12\n");
}

// N/A is filled with blanks so that the day's time keeps its column. The data layout still writes
// the counter itself, 0030000 for three hours.
TEST_F(LogRecordTest, PrimeTimeOffIsMarkedInTheTextLayoutsOnly) {
    record.primeEnabled = false;
    EXPECT_EQ(format(kThreeLineLayout, kLogPrime | kLogToday),
              kRule + "        Session Log Call #12\n           Prime: N/A        Day: 01:00:00\n");
    EXPECT_EQ(format(kOneLineTextLayout, kLogPrime | kLogToday), "        SESSION  N/A        01:00:00    12\n");
    EXPECT_EQ(format(kDataLayout, kLogPrime), "00030000   12\n");
}

TEST_F(LogRecordTest, NegativeCountersKeepTheirSign) {
    record.sessionTime = -6000;  // ten minutes below zero
    record.todayTime = -6000;
    record.totalCalls = -3;
    EXPECT_EQ(format(kThreeLineLayout, kLogSession), kRule + "        Session Log Call #-3\n        Sess:- 00:10:00\n");
    EXPECT_EQ(format(kOneLineTextLayout, kLogSession | kLogToday), "        SESSION  - 00:10:00 - 00:10:00    -3\n");
    // The data layout keeps its widths: the sign takes the place of a fill zero.
    EXPECT_EQ(format(kDataLayout, kLogSession | kLogToday), "0-001000-01000   -3\n");
}

// The widths are minimums, not limits: 1000 hours take 8 digits in the 7-digit total, 100 hours
// take 7 in the 6-digit field for today, and a title of 40 letters is neither cut nor filled.
// Columns after such a value move to the right.
TEST_F(LogRecordTest, LongDurationsAndTitlesAreWrittenWhole) {
    record.totalTime = 36000000;  // 1000 hours
    record.todayTime = 3600000;   // 100 hours
    record.title = std::string(40, 'T');
    EXPECT_EQ(
        format(kOneLineTextLayout, kLogTotal | kLogTitle), "        SESSION  1000:00:00    12 " + record.title + "\n");
    EXPECT_EQ(format(kDataLayout, kLogTotal | kLogToday | kLogTitle),
              "0"
              "10000000"
              "1000000"
              "   12" +
                  record.title + "\n");
}

// Neither byte is valid UTF-8 here, so a conversion on the way to the log would change them. The
// fill counts bytes as well: this title has 6 and gets 26 blanks.
TEST_F(LogRecordTest, TitleBytesAreWrittenUnchanged) {
    record.title = "Caf\xE9 \xFF";  // Latin-1, not UTF-8
    EXPECT_EQ(format(kDataLayout, kLogTitle), "0   12" + padTitle("Caf\xE9 \xFF") + "\n");
}

// Only the three-line layout writes the date as the locale has it, 5/7/1997. The other two take
// the order from the pattern but keep each field at two digits, so that later columns do not
// shift.
TEST_F(LogRecordTest, OneLineDatesAlwaysUseTwoDigitFields) {
    record.title.clear();
    const struct {
        const char* pattern;
        std::int16_t layout;
        std::string expected;
    } cases[] = {
        {"M/d/yyyy", kOneLineTextLayout, "        SESSION 05/07/97    12\n"},
        {"yyyy-MM-dd", kOneLineTextLayout, "        SESSION 97/05/07    12\n"},
        {"d.M.yy", kDataLayout, "0070597   12\n"},
        {"yyyy-MM-dd", kDataLayout, "0970507   12\n"},
        {"M/d/yyyy", kThreeLineLayout, kRule + "        Session Log 5/7/1997 Call #12\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatLogRecord(record, c.layout, kLogDate, dateFormatFrom(c.pattern, "/"), now), c.expected)
            << c.pattern;
    }
}

}  // namespace
}  // namespace lm
