// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/ConnectionEntry.h"
#include "log/DateText.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace lm {

// Log files are for people reading them on this system: plain newlines.
inline constexpr std::string_view kLogLineEnd = "\n";

// Items of a record, the bits of the LogOpt setting.
enum LogItem : std::uint16_t {
    kLogDate = 0x01,
    kLogTime = 0x02,
    kLogTitle = 0x04,
    kLogSession = 0x08,
    kLogTotal = 0x10,
    kLogPrime = 0x20,
    kLogToday = 0x40,
    kLogCallCount = 0x80,
};

enum class LogRecordKind { Session, Reset };

// Record layouts, the values of the LogRecFmt setting; any other value is the data layout.
inline constexpr std::int16_t kThreeLineLayout = 0;
inline constexpr std::int16_t kOneLineTextLayout = 1;

// The values one record shows, as stored after the caller's fold.
struct LogRecord {
    LogRecordKind kind = LogRecordKind::Session;
    std::string title;  // bytes, written as they are
    std::int16_t totalCalls = 0;
    Tenths sessionTime = 0;
    Tenths totalTime = 0;
    Tenths primeTime = 0;
    Tenths todayTime = 0;
    bool primeEnabled = false;
};

// The record of an entry's counters as they stand, with the session counter beside them.
LogRecord recordOf(LogRecordKind kind, std::string title, const ConnectionEntry& entry, Tenths sessionTime);

// The whole record in the layout logLayout, ending with a line end; `now` gives its date and time.
std::string formatLogRecord(const LogRecord& record, std::int16_t logLayout, std::uint16_t logItems,
                            const DateFormat& dateFormat, const std::tm& now);

}  // namespace lm
