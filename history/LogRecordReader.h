// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/ConnectionEntry.h"
#include "history/LogLineSource.h"
#include "log/DateText.h"
#include "log/LogRecord.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace lm {

// The order of a date's fields in a log, as the regional style of the settings gives it.
enum class DateOrder : std::uint8_t { MonthDayYear, DayMonthYear, YearMonthDay };
DateOrder dateOrderOf(DateStyle style);

struct LogDate {
    int year = 0;  // four digits: two-digit years 92 to 99 are 1992 to 1999, 00 to 91 are 2000 to 2091
    int month = 0;
    int day = 0;
};

struct LogTime {
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// What one record of a session log says; items the record leaves out are empty.
struct LogRecordFields {
    LogRecordKind kind = LogRecordKind::Session;
    std::optional<LogDate> date;
    std::optional<LogTime> time;
    std::optional<Tenths> session;
    std::optional<Tenths> total;
    std::optional<Tenths> prime;  // also empty where the record marks prime time off ("N/A")
    std::optional<Tenths> today;
    std::optional<std::int32_t> calls;
    std::string title;  // without the padding; empty where there is none
};

// A record, or a line that is none.
struct LogReadResult {
    std::size_t line = 0;   // the record's first line
    bool readable = false;  // false: the line is no record of any layout, or out of range
    LogRecordFields fields;
    std::string text;  // the record's lines, each without trailing blanks, joined by LF
};

// Reads the records of a log in any of its three layouts, each recognised from its own text:
// three lines under a rule, one line of text ("SESSION", "RESET"), or one line of digits.
// The three-line layout names its items; the one-line layouts do not, and are read with the
// items of the LogOpt setting (oneLineItems). Blank lines are passed over.
class LogRecordReader {
public:
    LogRecordReader(LogLineSource& lines, DateOrder order, std::uint16_t oneLineItems);

    // The next record, or null at the end; it is written over by the next call, so that a log
    // is read without an allocation per record.
    const LogReadResult* next();

private:
    LogLineSource& lines_;
    DateOrder order_;
    std::uint16_t items_;
    LogReadResult result_;
};

}  // namespace lm
