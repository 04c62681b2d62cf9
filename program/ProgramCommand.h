// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/LogRecordReader.h"
#include "history/TextOutput.h"
#include "program/SessionJournal.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace lm {

class LocalClock;
class SettingsFile;

// What the commands take from the system around them.
struct CommandEnvironment {
    const LocalClock& clock;
    int firstWeekday = 1;                           // the locale's first day of the week, 0 = Sunday
    DateOrder dateOrder = DateOrder::MonthDayYear;  // the order of the locale's short date
    // Whether the process that wrote a journal still runs.
    std::function<bool(long pid, std::uint64_t startTime)> processRunning = SessionJournal::processRunning;
};

// The commands that need no display: report, sessions and history import on the history
// beside the settings file (history/HistoryCommand.h), and status. The entries, their ids and
// reset schedules and LogOpt are read from the settings file, which no command writes. Returns
// the exit status: kCommandDone, kCommandFailed or kCommandUsage.
bool isProgramCommand(const std::vector<std::string>& args);
int runProgramCommand(const std::vector<std::string>& args, SettingsFile& settingsFile,
                      const CommandEnvironment& environment, TextOutput& out, TextOutput& err);
// The forms of all of them, one a line, as usageOf takes them.
std::string programCommandForms();

}  // namespace lm
