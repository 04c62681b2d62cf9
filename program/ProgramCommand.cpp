// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/ProgramCommand.h"

#include "engine/EntryTable.h"
#include "engine/Options.h"
#include "history/HistoryCommand.h"
#include "history/HistoryDatabase.h"
#include "log/LogFileName.h"
#include "platform/Directory.h"
#include "platform/LocalClock.h"
#include "program/Program.h"
#include "program/StatusCommand.h"
#include "settings/SettingsFile.h"

#include <algorithm>

namespace lm {

namespace {

// The logs the program writes beside the settings file, in every log mode: the one log, the
// prime and non-prime logs, and one per entry.
std::vector<std::string> logsBeside(const SettingsFile& settingsFile) {
    std::vector<std::string> names = {logFileName(kOneLogFile, false, 0), logFileName(kPrimeAndNonPrimeLogs, true, 0),
                                      logFileName(kPrimeAndNonPrimeLogs, false, 0)};
    constexpr std::int16_t kLogPerEntry = 2;
    // Every slot up to kMaxEntries gets a name, not just the stored entries, so a per-entry log is
    // still found when its slot is empty now.
    for (int i = 0; i < kMaxEntries; ++i) names.push_back(logFileName(kLogPerEntry, false, i));
    // The directory is read once and the candidate names are looked up in that list. The result
    // keeps the order of names, and a log that does not exist is left out without an error.
    const std::vector<std::string> present = regularFilesIn(directoryOf(settingsFile.path()));
    std::vector<std::string> logs;
    for (const std::string& name : names) {
        if (std::find(present.begin(), present.end(), name) != present.end())
            logs.push_back(settingsFile.directory() + name);
    }
    return logs;
}

HistoryContext historyContextOf(SettingsFile& settingsFile, const EntryTable& entries, const Options& options,
                                const CommandEnvironment& environment) {
    HistoryContext context;
    // Derived as SessionHistory::writer derives it, so the commands work on the file the program
    // writes its rows to.
    context.historyPath = historyPathBeside(settingsFile.path());
    context.nowMs = environment.clock.utcMs();
    context.firstWeekday = environment.firstWeekday;
    context.dateOrder = environment.dateOrder;
    context.logItems = options.logItems;
    for (int i = 0; i < entries.entryCount(); ++i) {
        const ConnectionEntry& entry = entries.slot(i);
        context.entries.push_back(
            {entry.id, recordTitleOf(settingsFile, entries, i), {entry.resetMode, entry.resetOn}});
    }
    context.logs = logsBeside(settingsFile);
    return context;
}

}  // namespace

// args may be empty: args[0] is looked at only after the check for that.
bool isProgramCommand(const std::vector<std::string>& args) {
    return isHistoryCommand(args) || (!args.empty() && args[0] == "status");
}

std::string programCommandForms() { return std::string(historyCommandForms()) + std::string(statusCommandForms()); }

int runProgramCommand(const std::vector<std::string>& args, SettingsFile& settingsFile,
                      const CommandEnvironment& environment, TextOutput& out, TextOutput& err) {
    Options options;
    EntryTable entries;
    // Whether this read succeeded is asked of lastError afterwards, before any command sees the
    // options or the entries.
    settingsFile.readProgram(options, entries, environment.clock.now());
    // A file that is there but cannot be read: its entries are unknown, and nothing is guessed.
    if (const std::string& why = settingsFile.lastError(); !why.empty()) {
        err << why << '\n';
        return kCommandFailed;
    }
    // Status needs no HistoryContext, so the directory is not searched for logs on its account.
    // Whatever else comes goes to the history commands, so args should have passed
    // isProgramCommand before.
    if (!args.empty() && args[0] == "status")
        return runStatusCommand(args, settingsFile, entries, environment, out, err);
    return runHistoryCommand(args, historyContextOf(settingsFile, entries, options, environment), out, err);
}

}  // namespace lm
