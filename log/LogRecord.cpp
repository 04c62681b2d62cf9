// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/LogRecord.h"

#include "engine/Duration.h"

#include <cstdio>
#include <utility>

namespace lm {

namespace {

constexpr std::string_view kIndent = "        ";
constexpr std::size_t kRuleLength = 66;
// Covers the item bits below kLogCallCount: the date alone, 0x01, already brings the count, while
// 0x80 alone does not.
constexpr std::uint16_t kAnyCountedItem = 0x7F;  // any of these brings the call count along
constexpr std::uint16_t kFirstThirdLineItem = kLogSession;
constexpr std::string_view kThreeLinePrimeOff = " N/A     ";
// One character longer than the three-line form, because it also replaces the blank that
// oneLineText puts before a duration.
constexpr std::string_view kOneLinePrimeOff = " N/A      ";
// A reservation, not a limit: a record with a long title simply grows past it.
constexpr std::size_t kRecordCapacity = 192;
constexpr std::size_t kCounterHourDigits = 3;  // HHHMMSS
constexpr std::size_t kTodayHourDigits = 2;    // HHMMSS

// Right-aligned in at least five columns, so 42 gets three blanks before it. The widest value,
// -32768, takes six.
std::string callsField(std::int16_t calls) {
    char text[16];
    std::snprintf(text, sizeof text, "%5d", calls);
    return text;
}

// The title left-aligned in 32 columns, or whole when it is longer.
std::string titleField(const std::string& title) {
    constexpr std::size_t kTitleWidth = 32;
    std::string field = title;
    // The comparison must come first: the subtraction is unsigned and would wrap for a longer
    // title. The width counts bytes, so a title with multi-byte characters fills fewer visible
    // columns.
    if (field.size() < kTitleWidth) field.append(kTitleWidth - field.size(), ' ');
    return field;
}

// A duration as digits only: the hour field with at least minHourDigits digits, then minutes
// and seconds. A negative value keeps its sign in place of a leading fill zero.
std::string durationDigits(Tenths value, std::size_t minHourDigits) {
    constexpr std::size_t kMinuteSecondDigits = 4;
    const std::string text = formatDuration(value);
    const bool negative = text.front() == '-';
    std::string digits;
    for (char c : std::string_view(text).substr(negative ? 1 : 0)) {
        // Blanks become zeros and colons go, so a text of "  1:02:03" yields 0010203. The loop
        // below then drops leading zeros only down to the minimum width: with two hour digits
        // 010203 remains, with three all seven digits stay.
        if (c != ':') digits += c == ' ' ? '0' : c;
    }
    while (digits.size() > minHourDigits + kMinuteSecondDigits && digits.front() == '0') digits.erase(0, 1);
    if (negative) {
        // The sign takes the place of a leading zero to keep the width: 0010203 becomes -010203.
        // With no zero to give up, 1230405 becomes -1230405 and the field is one character wider.
        if (digits.front() == '0') {
            digits.front() = '-';
        } else {
            digits.insert(0, 1, '-');
        }
    }
    return digits;
}

// Writes a rule of dashes, then a line of kind, date, time, count and title, then the counters. On
// the second line each item brings its own leading blank, so one that is left out leaves no gap.
std::string threeLine(const LogRecord& record, std::uint16_t opt, const DateFormat& dateFormat, const std::tm& now) {
    std::string out;
    out.reserve(kRecordCapacity);
    out += kIndent;
    out.append(kRuleLength, '-');
    out += kLogLineEnd;
    out += kIndent;
    out += record.kind == LogRecordKind::Session ? "Session Log" : "Timers Reset";
    if (opt & kLogDate) out += " " + dateText(dateFormat, now);
    if (opt & kLogTime) out += " " + timeText(now);
    if (opt & kAnyCountedItem) out += " Call #" + std::to_string(record.totalCalls);
    if (opt & kLogTitle) out += " " + record.title;
    // Compared by size instead of tested as a mask: date, time and title together make 0x07 and
    // stay below 0x08, while any higher bit reaches it.
    if (opt >= kFirstThirdLineItem) {
        out += kLogLineEnd;
        out += kIndent;
    }
    if (opt & kLogSession) out += "Sess:" + formatDuration(record.sessionTime);
    if (opt & kLogTotal) out += "   Total:" + formatDuration(record.totalTime);
    if (opt & kLogPrime) {
        out += "   Prime:";
        out += record.primeEnabled ? formatDuration(record.primeTime) : std::string(kThreeLinePrimeOff);
    }
    if (opt & kLogToday) out += "   Day:" + formatDuration(record.todayTime);
    // Ends whichever line came last; the break between the second and third line is written only
    // when the third is begun.
    out += kLogLineEnd;
    return out;
}

std::string oneLineText(const LogRecord& record, std::uint16_t opt, const DateFormat& dateFormat, const std::tm& now) {
    std::string out;
    out.reserve(kRecordCapacity);
    out += kIndent;
    // Both words are padded to eight characters, so the columns after them line up and the date
    // needs no blank of its own.
    out += record.kind == LogRecordKind::Session ? "SESSION " : "RESET   ";
    if (opt & kLogDate) out += fixedWidthDateText(dateFormat.style, dateFormat.separator, now);
    if (opt & kLogTime) out += " " + timeText(now);
    if (opt & kLogSession) out += " " + formatDuration(record.sessionTime);
    if (opt & kLogTotal) out += " " + formatDuration(record.totalTime);
    if (opt & kLogPrime) {
        out += record.primeEnabled ? " " + formatDuration(record.primeTime) : std::string(kOneLinePrimeOff);
    }
    if (opt & kLogToday) out += " " + formatDuration(record.todayTime);
    if (opt & kAnyCountedItem) out += " " + callsField(record.totalCalls);
    // The title comes last because one longer than 32 bytes is not cut and would shift any column
    // behind it.
    if (opt & kLogTitle) out += " " + titleField(record.title);
    out += kLogLineEnd;
    return out;
}

// Nothing labels or separates the fields, so splitting a record again takes knowledge of the
// logItems it was written with. A session record of May 7, 1997 at 14:05:09 in month-day-year
// style begins 0050797140509: the kind, the date, the time.
std::string oneLineData(const LogRecord& record, std::uint16_t opt, const DateFormat& dateFormat, const std::tm& now) {
    std::string out;
    out.reserve(kRecordCapacity);
    out += record.kind == LogRecordKind::Session ? "0" : "1";
    if (opt & kLogDate) out += fixedWidthDateText(dateFormat.style, "", now);
    if (opt & kLogTime) out += timeText(now, "");
    if (opt & kLogSession) out += durationDigits(record.sessionTime, kCounterHourDigits);
    if (opt & kLogTotal) out += durationDigits(record.totalTime, kCounterHourDigits);
    // Unlike the text layouts, this one does not look at primeEnabled: the stored counter is
    // written even with prime off, so the field stays numeric.
    if (opt & kLogPrime) out += durationDigits(record.primeTime, kCounterHourDigits);
    if (opt & kLogToday) out += durationDigits(record.todayTime, kTodayHourDigits);
    if (opt & kAnyCountedItem) out += callsField(record.totalCalls);
    if (opt & kLogTitle) out += titleField(record.title);
    out += kLogLineEnd;
    return out;
}

}  // namespace

// Copies the counters, so the record keeps its figures when the entry changes afterwards.
LogRecord recordOf(LogRecordKind kind, std::string title, const ConnectionEntry& entry, Tenths sessionTime) {
    LogRecord record;
    record.kind = kind;
    record.title = std::move(title);
    record.totalCalls = entry.totalCalls;
    record.sessionTime = sessionTime;
    record.totalTime = entry.totalTime;
    record.primeTime = entry.primeTime;
    record.todayTime = entry.todayTime;
    record.primeEnabled = entry.primeEnabled != 0;
    return record;
}

// The layouts share the item bits but not the order: count and title stand before the counters in
// the three-line layout and after them in the other two.
std::string formatLogRecord(const LogRecord& record, std::int16_t logLayout, std::uint16_t logItems,
                            const DateFormat& dateFormat, const std::tm& now) {
    switch (logLayout) {
    case kThreeLineLayout: return threeLine(record, logItems, dateFormat, now);
    case kOneLineTextLayout: return oneLineText(record, logItems, dateFormat, now);
    default: return oneLineData(record, logItems, dateFormat, now);
    }
}

}  // namespace lm
