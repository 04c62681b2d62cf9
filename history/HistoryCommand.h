// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/HistoryRows.h"
#include "history/LogRecordReader.h"
#include "history/PeriodCalendar.h"
#include "history/TextOutput.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lm {

// An entry of the entry table, as the history's commands name it.
struct HistoryEntry {
    EntryId id = 0;
    std::string title;
    CycleRule cycle;  // its automatic reset, for report --by cycle
};

// What the commands take from the program: nothing here reads a clock or the settings.
struct HistoryContext {
    std::string historyPath;                        // linkmeter-history.db beside the settings file
    std::int64_t nowMs = 0;                         // for "today", "this-month", "last-month"
    int firstWeekday = 1;                           // the locale's first day of the week, 0 = Sunday
    DateOrder dateOrder = DateOrder::MonthDayYear;  // from the regional style of the settings
    std::uint16_t logItems = 127;                   // the LogOpt setting
    std::vector<HistoryEntry> entries;              // in the table's order: --entry 1 is the first
    std::vector<std::string> logs;                  // what "history import" reads without a FILE
};

// Exit statuses: done, failed (the history or a log could not be read or written), or the
// arguments were not understood (the usage is on the error output).
inline constexpr int kCommandDone = 0;
inline constexpr int kCommandFailed = 1;
inline constexpr int kCommandUsage = 2;

// Whether the arguments (without the program's name) are one of the history's commands, whose
// forms historyCommandForms() gives. DATE is an ISO date (2024-03-15), "today", "this-month"
// or "last-month"; --to takes its last day in.
bool isHistoryCommand(const std::vector<std::string>& args);
// "linkmeter report ...", one line a form, as usageOf takes them; and the line that says what a DATE is.
std::string_view historyCommandForms();
std::string_view dateWordsHelp();
// Runs one; its results go to out, what went wrong to err.
int runHistoryCommand(const std::vector<std::string>& args, const HistoryContext& context, TextOutput& out,
                      TextOutput& err);

}  // namespace lm
