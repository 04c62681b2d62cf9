// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/StatusCommand.h"

#include "engine/Duration.h"
#include "engine/EntryTable.h"
#include "engine/Pace.h"
#include "history/CommandArguments.h"
#include "history/HistoryCommand.h"
#include "history/HistoryText.h"
#include "platform/LocalClock.h"
#include "program/Program.h"
#include "program/SessionHistory.h"
#include "settings/FileStore.h"
#include "settings/SettingsFile.h"

#include <chrono>
#include <cstdio>

namespace lm {

namespace {

// Answers the status command: it prints the entries' counters and the sessions that running
// processes have journaled, as a table or as JSON. runStatusCommand checks the arguments, then
// gathers two lists, one from the entry table and one from the journals beside the settings file,
// and hands both to a single writer. The lists stay separate: time from a journal is shown with
// its session and not added to the entry's counters. Nothing here changes the entries or the
// journals.
constexpr std::string_view kForms = "linkmeter status [--format table|json]\n";
constexpr std::size_t kNumberWidth = 5;
constexpr std::size_t kTitleWidth = 32;  // the longest title the entries list keeps, and a space
constexpr std::size_t kDurationWidth = 11;
constexpr std::size_t kCallsWidth = 6;

enum class StatusFormat { Table, Json };

// An entry's counters as the settings file holds them; today's time is the reset value once
// the day it was counted on is over, as the program sets it at the change of day.
struct EntryStatus {
    // Counted from 1, so the entry in slot 0 is number 1.
    int number = 0;
    std::optional<EntryId> id;
    std::string title;
    Tenths total = 0;
    Tenths today = 0;
    Tenths prime = 0;
    std::int32_t calls = 0;
    // Where its cycle ends at the pace so far, for an entry with a total limit and a weekly or
    // monthly reset.
    std::optional<PaceProjection> pace;
};

// A session another process is timing now, as its journal stood at its last write.
struct RunningSession {
    int number = 0;  // of the entry that holds its title; 0 for none
    std::optional<EntryId> id;
    JournalRecord journal;
};

// Gives one status for each slot, in slot order and with none left out; writeJson relies on the
// numbers starting at 1.
std::vector<EntryStatus> entryStatuses(SettingsFile& settingsFile, const EntryTable& entries, const std::tm& now) {
    const std::int16_t today = dayNumber(now);
    std::vector<EntryStatus> statuses;
    for (int i = 0; i < entries.entryCount(); ++i) {
        const ConnectionEntry& entry = entries.slot(i);
        // The stored time of today holds only for the day it was counted on. If the entry has day
        // 41 and now is day 42, todayReset is shown instead, while the entry itself stays as it
        // is.
        statuses.push_back({i + 1, rowEntryId(entry.id), recordTitleOf(settingsFile, entries, i), entry.totalTime,
                            entry.todayDayOfYear == today ? entry.todayTime : entry.todayReset, entry.primeTime,
                            entry.totalCalls, projectPace(entry, entry.totalTime, now)});
    }
    return statuses;
}

std::vector<RunningSession> runningSessions(const SettingsFile& settingsFile, const EntryTable& entries,
                                            const CommandEnvironment& environment) {
    // Journals record the absolute path, so a relative settings path has to be made absolute
    // before the two are compared.
    const std::string own = SessionJournal::absoluteSettingsPath(settingsFile.path());
    std::vector<RunningSession> running;
    for (const std::string& path : SessionJournal::filesBeside(settingsFile.path())) {
        const FileStore::ReadResult file = FileStore().read(path);
        // A session can end and remove its journal between the listing and this read, so a file
        // that cannot be read is passed over and the command goes on.
        if (file.status != FileStore::ReadStatus::read) continue;
        std::optional<JournalRecord> journal = parseJournal(file.bytes);
        // The order matters: the journal is dereferenced only once it is known to have parsed. The
        // journal of a killed process stays on disk, and without the process test it would be
        // listed as running. The start time goes along with the process id because ids are reused.
        if (!journal || journal->settingsPath != own || !environment.processRunning(journal->pid, journal->pidStart))
            continue;
        // Looked up before the journal is moved into the list. An index of -1 gives number 0 and
        // no id, so a session without an entry is still listed.
        const int index = entryOfJournal(entries, *journal);
        running.push_back(
            {index + 1, index >= 0 ? rowEntryId(entries.slot(index).id) : std::nullopt, std::move(*journal)});
    }
    return running;
}

std::string idJson(const std::optional<EntryId>& id) { return id ? "\"" + entryIdText(*id) + "\"" : "null"; }

std::string timeJson(const std::tm& wallClock) { return "\"" + isoTime(localInstantOf(wallClock), false) + "\""; }

std::string dateText(const std::chrono::year_month_day& date) {
    // The longest year, -32767, makes a text of 12 characters, which fits with its terminating
    // null.
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

// Null as a whole means there is no projection; a null limit_reached_on inside the object means
// there is one, but without a day on which the limit is reached.
std::string paceJson(const std::optional<PaceProjection>& pace) {
    if (!pace) return "null";
    return "{\"projected_seconds\":" + secondsText(pace->projected) + ",\"limit_seconds\":" + secondsText(pace->limit) +
           ",\"limit_reached_on\":" + (pace->limitDay ? "\"" + dateText(*pace->limitDay) + "\"" : std::string("null")) +
           "}";
}

void writeJson(TextOutput& out, const std::string& settingsPath, const std::vector<EntryStatus>& statuses,
               const std::vector<RunningSession>& running) {
    out << "{\"settings\":" << jsonString(utf8Title(settingsPath)) << ",\"entries\":[";
    for (const EntryStatus& e : statuses) {
        // Number 1 is the first element, so it alone goes without a comma before it.
        out << (e.number == 1 ? "\n" : ",\n") << "{\"number\":" << std::to_string(e.number)
            << ",\"entry_id\":" << idJson(e.id) << ",\"title\":" << jsonString(utf8Title(e.title))
            << ",\"total_seconds\":" << secondsText(e.total) << ",\"today_seconds\":" << secondsText(e.today)
            << ",\"prime_seconds\":" << secondsText(e.prime) << ",\"calls\":" << std::to_string(e.calls)
            << ",\"pace\":" << paceJson(e.pace) << '}';
    }
    out << "\n],\"running\":[";
    // A flag is needed here because the entry numbers of sessions follow the journals' order and
    // may be 0 or repeat.
    bool first = true;
    for (const RunningSession& r : running) {
        out << (first ? "\n" : ",\n") << "{\"entry\":" << (r.number > 0 ? std::to_string(r.number) : "null")
            << ",\"entry_id\":" << idJson(r.id) << ",\"title\":" << jsonString(utf8Title(r.journal.title))
            << ",\"process\":" << std::to_string(r.journal.pid) << ",\"start\":" << timeJson(r.journal.started)
            << ",\"journaled\":" << timeJson(r.journal.written)
            << ",\"session_seconds\":" << secondsText(r.journal.session)
            << ",\"elapsed_seconds\":" << secondsText(r.journal.elapsed) << '}';
        first = false;
    }
    out << "\n]}\n";
}

std::string localTimeText(const std::tm& wallClock) {
    // Keeps the date and the time to the second and drops what follows: a text starting
    // 2025-03-09T14:05:07 becomes 2025-03-09 14:05:07. The character at index 10 is the separator
    // between the two.
    std::string text = isoTime(localInstantOf(wallClock), false).substr(0, 19);
    text[10] = ' ';
    return text;
}

// Headings and rows share the width constants, which keeps the columns aligned. A row whose values
// fit takes 5 + 1 + 32 for number and title, 3 x 12 for the durations and 7 for the calls, 81
// characters in all.
void writeTable(TextOutput& out, const std::vector<EntryStatus>& statuses, const std::vector<RunningSession>& running) {
    out << alignedRight("Entry", kNumberWidth) << ' ' << alignedLeft("Title", kTitleWidth);
    for (const char* name : {"Total", "Today", "Prime"}) out << ' ' << alignedRight(name, kDurationWidth);
    out << ' ' << alignedRight("Calls", kCallsWidth) << '\n';
    for (const EntryStatus& e : statuses) {
        out << alignedRight(std::to_string(e.number), kNumberWidth) << ' '
            << alignedLeft(utf8Title(e.title), kTitleWidth);
        for (const Tenths value : {e.total, e.today, e.prime})
            out << ' ' << alignedRight(clockDuration(value), kDurationWidth);
        out << ' ' << alignedRight(std::to_string(e.calls), kCallsWidth) << '\n';
    }
    // The projections come in a second pass, after the last row, so that they do not break up the
    // table. Entries without one get no line.
    for (const EntryStatus& e : statuses) {
        if (!e.pace) continue;
        out << "Entry " << std::to_string(e.number) << ", " << utf8Title(e.title) << ": total "
            << clockDuration(e.pace->projected) << ' ' << kPaceLabel << " (limit " << clockDuration(e.pace->limit);
        if (e.pace->limitDay) out << ", reached on " << dateText(*e.pace->limitDay);
        out << ")\n";
    }
    for (const RunningSession& r : running) {
        out << "Running: " << (r.number > 0 ? "entry " + std::to_string(r.number) + ", " : std::string())
            << utf8Title(r.journal.title) << ", since " << localTimeText(r.journal.started) << ": "
            << clockDuration(r.journal.elapsed) << " at " << localTimeText(r.journal.written) << " (process "
            << std::to_string(r.journal.pid) << ")\n";
    }
}

}  // namespace

std::string_view statusCommandForms() { return kForms; }

int runStatusCommand(const std::vector<std::string>& args, SettingsFile& settingsFile, const EntryTable& entries,
                     const CommandEnvironment& environment, TextOutput& out, TextOutput& err) {
    std::string why;
    const std::optional<CommandArguments> a = splitArguments(args, 1, {"format"}, why);
    // Stays empty when the arguments cannot be split, when a word is left over and when the format
    // is unknown, so one test below covers all three.
    std::optional<StatusFormat> format;
    if (a && a->words.empty()) {
        format = choice(
            *a, "format", StatusFormat::Table, {{"table", StatusFormat::Table}, {"json", StatusFormat::Json}}, why);
    } else if (a) {
        why = "Unexpected argument " + a->words.front() + ".";
    }
    if (!format) {
        // The reason and the usage go to err and out is left untouched, so a reader of the JSON
        // never gets them mixed in.
        err << why << '\n' << usageOf(kForms);
        return kCommandUsage;
    }
    // The clock is read once, so every entry is judged against the same day.
    const std::vector<EntryStatus> statuses = entryStatuses(settingsFile, entries, environment.clock.now());
    const std::vector<RunningSession> running = runningSessions(settingsFile, entries, environment);
    if (*format == StatusFormat::Json) {
        writeJson(out, settingsFile.path(), statuses, running);
    } else {
        writeTable(out, statuses, running);
    }
    return kCommandDone;
}

}  // namespace lm
