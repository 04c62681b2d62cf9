// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/LogRecordReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace lm {
namespace {

// Feeds hand-written log text through the line source and the record reader, and compares what
// comes out with one line of text per record. readAll() drives the reader until it returns null,
// and describe() flattens each result so that a failing case shows all of its fields at once. The
// tables cover three layouts: a rule followed by a header, a single spaced line, and packed
// digits. For the last two the item mask must say which fields are present, since the line does
// not name them. Further tests vary the size of the reads and put records after one another to
// show that no state leaks between them.
const std::string kRule = "        " + std::string(66, '-') + "\n";

// A dash stands for a field that the record did not give, which keeps it apart from a duration of
// zero, printed as 0.
std::string optionalText(const std::optional<Tenths>& value) { return value ? std::to_string(*value) : "-"; }

// The fields a record gave, in one line to compare with a line written by hand.
std::string describe(const LogReadResult& r) {
    // The fields of an unreadable result are left out of the text, so no test depends on what they
    // hold.
    if (!r.readable) return "unreadable";
    const LogRecordFields& f = r.fields;
    std::string text = f.kind == LogRecordKind::Session ? "S" : "R";
    char date[32] = "-";
    if (f.date) std::snprintf(date, sizeof date, "%04d-%02d-%02d", f.date->year, f.date->month, f.date->day);
    char time[32] = "-";
    if (f.time) std::snprintf(time, sizeof time, "%02d:%02d:%02d", f.time->hour, f.time->minute, f.time->second);
    text += std::string(" ") + date + " " + time + " sess=" + optionalText(f.session) +
            " total=" + optionalText(f.total) + " prime=" + optionalText(f.prime) + " today=" + optionalText(f.today) +
            " calls=" + (f.calls ? std::to_string(*f.calls) : "-") + " title=" + f.title;
    return text;
}

// items is a mask of kLog flags for the fields that the line should contain. The three-line cases
// pass 0 because their text names its own items.
struct ReadCase {
    std::string log;
    DateOrder order;
    std::uint16_t items;
    std::string expected;
};

// pieceBytes: the most one read hands over, as a pipe or a slow disk may.
std::vector<std::string> readAll(const std::string& log, DateOrder order, std::uint16_t items,
                                 std::size_t pieceBytes = SIZE_MAX) {
    std::size_t at = 0;
    LogLineSource lines([&](char* buffer, std::size_t capacity) {
        // The third limit reaches zero at the end of the log, so the callback then returns 0,
        // which tells the line source that the input is over. It also keeps the copy inside the
        // string.
        const std::size_t n = std::min({capacity, pieceBytes, log.size() - at});
        std::memcpy(buffer, log.data() + at, n);
        at += n;
        return n;
    });
    LogRecordReader reader(lines, order, items);
    // Each result is turned into text before next() is called again, so nothing here relies on a
    // result staying valid after that call. The number in front is the line where the record
    // begins.
    std::vector<std::string> found;
    while (const LogReadResult* r = reader.next()) found.push_back(std::to_string(r->line) + ": " + describe(*r));
    return found;
}

TEST(LogRecordReader, ItemsLeftOutAndUnusualValues) {
    const auto mdy = DateOrder::MonthDayYear;
    // In the data layout the first digit is the kind, 0 for a session and 1 for a reset. In
    // "0-001000-01000   -3" the session field is -001000, the day field is -01000, and both mean
    // minus ten minutes, or -6000 tenths. In "010000000010000" the total grows to eight digits,
    // 10000000, or 1000 hours, which leaves 010000 for the day. The mask is strict: a text line
    // that has a date while only kLogTime is set is unreadable.
    const ReadCase cases[] = {
        // Three lines name their items; a four-digit year, a date without leading zeros.
        {kRule + "        Session Log 5/7/1997 Call #12 Caf\xE9 \xFF\n        Sess: 00:15:07\n", mdy, 0,
         "1: S 1997-05-07 - sess=9070 total=- prime=- today=- calls=12 title=Caf\xE9 \xFF"},
        {kRule + "        Session Log Call #-3\n        Sess:- 00:10:00   Day:123:45:06\n", mdy, 0,
         "1: S - - sess=-6000 total=- prime=- today=4455060 calls=-3 title="},
        {kRule + "        Timers Reset\n", mdy, 0, "1: R - - sess=- total=- prime=- today=- calls=- title="},
        {kRule + "        Session Log 14:03:22 Call #2 Dial 1\n        \n", mdy, 0,
         "1: S - 14:03:22 sess=- total=- prime=- today=- calls=2 title=Dial 1"},
        // The one-line text layout, read with the items of LogOpt.
        {"        SESSION 05/07/97 14:03:22    12 Office                          \n", mdy,
         kLogDate | kLogTime | kLogTitle,
         "1: S 1997-05-07 14:03:22 sess=- total=- prime=- today=- calls=12 title=Office"},
        {"        SESSION  N/A        01:00:00    12\n", mdy, kLogPrime | kLogToday,
         "1: S - - sess=- total=- prime=- today=36000 calls=12 title="},
        {"        SESSION  - 00:10:00 - 00:10:00    -3\n", mdy, kLogSession | kLogToday,
         "1: S - - sess=-6000 total=- prime=- today=-6000 calls=-3 title="},
        {"        RESET    14:03:22    12\n", mdy, kLogTime,
         "1: R - 14:03:22 sess=- total=- prime=- today=- calls=12 title="},
        {"        SESSION 05/07/97 14:03:22    12\n", mdy, kLogTime, "1: unreadable"},
        // The data layout: digits only, each field at least its width.
        {"0-001000-01000   -3\n", mdy, kLogSession | kLogToday,
         "1: S - - sess=-6000 total=- prime=- today=-6000 calls=-3 title="},
        {"010000000010000   12TTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTT\n", mdy, kLogTotal | kLogToday | kLogTitle,
         "1: S - - sess=- total=36000000 prime=- today=36000 calls=12 title=TTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTT"},
        // Digits that two ways of cutting fit (10000:00:01 and 00:00:00, or 1000:00:00 and
        // 100:00:00) are not guessed at.
        {"0100000001000000   12T\n", mdy, kLogTotal | kLogToday | kLogTitle, "1: unreadable"},
        {"1140322   12\n", mdy, kLogTime, "1: R - 14:03:22 sess=- total=- prime=- today=- calls=12 title="},
        // Dates and times out of range, and minutes past 59, are read as no record.
        {"0023097   12\n", mdy, kLogDate, "1: unreadable"},
        {"0050797250000   12\n", mdy, kLogDate | kLogTime, "1: unreadable"},
        {kRule + "        Session Log 02/30/24 Call #1 X\n", mdy, 0, "1: unreadable"},
        {kRule + "        Session Log Call #1 X\n        Sess: 00:61:00\n", mdy, 0, "1: unreadable"},
        // A header without its rule, a rule without its header.
        {"        Session Log 05/07/97 Call #1 X\n", mdy, 0, "1: unreadable"},
        {kRule + "junk\n", mdy, 0, "1: unreadable\n2: unreadable"},
    };
    for (const ReadCase& c : cases) {
        const std::vector<std::string> found = readAll(c.log, c.order, c.items);
        std::string joined;
        // One log may give several results, so they are joined with line breaks. A case therefore
        // also fails if the reader reports too many or too few of them.
        for (const std::string& line : found) joined += (joined.empty() ? "" : "\n") + line;
        EXPECT_EQ(joined, c.expected) << c.log;
    }
}

TEST(LogRecordReader, DateOrdersAndTwoDigitYears) {
    // Two-digit years are read within a hundred-year window: 92 becomes 1992, while 91 becomes
    // 2091. The separator in the last case is split over several literals because a hex escape
    // takes in every hex digit after it, so \x90 directly followed by 01 would be read as one
    // escape.
    const struct {
        std::string log;
        DateOrder order;
        std::string expected;
    } cases[] = {
        {"0070597   12\n", DateOrder::DayMonthYear, "1: S 1997-05-07"},
        {"0970507   12\n", DateOrder::YearMonthDay, "1: S 1997-05-07"},
        {"0050791   12\n", DateOrder::MonthDayYear, "1: S 2091-05-07"},
        {"0050792   12\n", DateOrder::MonthDayYear, "1: S 1992-05-07"},
        {"        SESSION 07.05.00    12\n", DateOrder::DayMonthYear, "1: S 2000-05-07"},
        // A separator of several bytes.
        {kRule + "        Session Log 05\xE2\x80\x90"
                 "01\xE2\x80\x90"
                 "02\n",
         DateOrder::YearMonthDay, "1: S 2005-01-02"},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> found = readAll(c.log, c.order, kLogDate);
        ASSERT_EQ(found.size(), 1u) << c.log;
        // Just the start is compared, up to the date, because the cases are about nothing else.
        // The assertion before it makes found[0] valid.
        EXPECT_EQ(found[0].substr(0, c.expected.size()), c.expected) << c.log;
    }
}

// Each record of a log is read as it would be alone: nothing of the one before it stays, however
// the reads cut the lines.
TEST(LogRecordReader, RecordsInARowAreReadAsEachAlone) {
    const std::string threeLines = kRule + "        Session Log 5/7/1997 Call #12 Caf\xE9\n        Sess: 00:15:07\n";
    const std::string log = threeLines + "        SESSION  - 00:10:00 - 00:10:00    -3\n" + kRule +
                            "        Timers Reset\n" + "0-001000-01000   -3\n" + threeLines;
    const std::vector<std::string> expected = {
        "1: S 1997-05-07 - sess=9070 total=- prime=- today=- calls=12 title=Caf\xE9",
        "4: S - - sess=-6000 total=- prime=- today=-6000 calls=-3 title=",
        "5: R - - sess=- total=- prime=- today=- calls=- title=",
        "7: S - - sess=-6000 total=- prime=- today=-6000 calls=-3 title=",
        "8: S 1997-05-07 - sess=9070 total=- prime=- today=- calls=12 title=Caf\xE9",
    };
    // Reads of 1, 3 and 7 bytes break lines in the middle of fields and of the rule; SIZE_MAX sets
    // no limit beyond the buffer's capacity.
    for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{7}, SIZE_MAX}) {
        EXPECT_EQ(readAll(log, DateOrder::MonthDayYear, kLogSession | kLogToday, piece), expected)
            << piece << " bytes a read";
    }
}

TEST(LogRecordReader, LinesTooLongAndBinaryBytesAreNoRecords) {
    const std::string log =
        std::string(3 * 1024 * 1024, 'x') + "\n" + std::string("\0\x01\xFF\n", 4) + "\r\n" + "0050797   12\r\n";
    EXPECT_EQ(readAll(log, DateOrder::MonthDayYear, kLogDate),
              (std::vector<std::string>{"1: unreadable", "2: unreadable",
                                        "4: S 1997-05-07 - sess=- total=- prime=- today=- calls=12 title="}));
}

}  // namespace
}  // namespace lm
