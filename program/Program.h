// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/EntryTable.h"
#include "engine/Monitor.h"
#include "engine/Options.h"
#include "engine/SessionJournalSink.h"
#include "engine/SessionLogSink.h"
#include "program/EntrySheet.h"
#include "program/SessionHistory.h"
#include "program/SessionJournal.h"
#include "program/SessionLog.h"
#include "program/ToldOnce.h"
#include "settings/SettingsFile.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace lm {

class CarrierProbe;
class JournalClaim;
class LocalClock;
class MillisecondCounter;
class MonitorView;
class RegionalSettings;
class SoundPlayer;

// An entry's title as the entries list and the journal keep it: cut to what the list takes, at a
// whole character.
std::string listedTitle(const EntryTable& entries, int index);
// The entry a journal's session belongs to: the one with its id; for a journal an older copy
// wrote, without one, the entry it names where that still has its title, else the first with
// the title. -1 for none.
int entryOfJournal(const EntryTable& entries, const JournalRecord& record);
// As its log records and history rows name it: the listed title, or the older layout's title
// where the entry has none.
std::string recordTitleOf(SettingsFile& settingsFile, const EntryTable& entries, int index);

// What every window of the program works on: the settings file, the entry table with the
// entries' titles, the options, the engine, the session log and the history. The application
// builds it once and starts it; windows show it and turn clicks into calls on it, and keep none
// of it themselves. Where the engine ends a session, the program saves the entry's totals,
// appends its record, adds its history row and removes its journal.
//
// A running session is kept in a journal beside the settings file, so that a program killed
// before it could save loses at most one journal period: the next start counts the session
// from the journal (recoverJournals) and removes it.
class Program : private SessionLogSink, private SessionJournalSink {
public:
    using NoticeListener = std::function<void(const std::string& message)>;
    // Whether the process that wrote a journal still runs: a running copy's journal is its own.
    using OwnerCheck = std::function<bool(long pid, std::uint64_t startTime)>;

    struct Services {
        MillisecondCounter& counter;
        LocalClock& clock;
        CarrierProbe& probe;
        SoundPlayer& sound;
        const RegionalSettings& regional;
    };

    Program(Services services, SettingsFile settingsFile);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The whole start, once the window is attached: load, recoverJournals, the entry the command
    // line names (else the one used last) made current, its log chosen and the clock read.
    // Returns what recoverJournals has to tell.
    std::vector<std::string> start(std::string_view commandLine);
    // Reads the options and the entries, with the New Entry slot after them.
    void load();
    // The same for a program that only shows them and never writes the settings file.
    void loadForReading();
    // After load: counts the sessions of journals that copies killed before they could save
    // left beside the settings file, and removes the journals. Returns what to tell the user,
    // one sentence per journal recovered or set aside.
    std::vector<std::string> recoverJournals();
    // Told when the journal, a session's totals or the history cannot be written (once, and again
    // only after a write succeeded or the cause changed), and where the settings went when they
    // moved to the per-user file.
    void setNoticeListener(NoticeListener listener) { onNotice_ = std::move(listener); }
    // What the history keeps as the end of a session that the exit ends: a plain exit unless a
    // signal or the end of the desktop session asked for it.
    void setExitEnding(SessionEnding ending) { exitEnding_ = ending; }
    void setJournalPeriodMs(std::uint32_t periodMs);
    void setOwnerCheck(OwnerCheck check) { ownerCheck_ = std::move(check); }
    const SessionJournal& journal() const { return journal_; }
    SessionJournal& journal() { return journal_; }
    // The main window: the engine's view, attached once it exists.
    void attachView(MonitorView& view);

    SettingsFile& settingsFile() { return settingsFile_; }
    const SettingsFile& settingsFile() const { return settingsFile_; }
    Options& options() { return options_; }
    const Options& options() const { return options_; }
    EntryTable& entries() { return entries_; }
    const EntryTable& entries() const { return entries_; }
    Monitor& monitor() { return monitor_; }
    const Monitor& monitor() const { return monitor_; }
    SessionLog& log() { return log_; }
    // The program's sound player, for the sounds a window plays itself (a sheet's Test button).
    SoundPlayer& sound() { return services_.sound; }

    // The current entry's title cut to what the log and the window take, at a whole character.
    std::string currentTitle() const;

    // The entries list's choice: the entry, and the log its records go to.
    void selectEntry(int index);
    // The options were changed (the configuration sheet's OK): the log follows the log mode.
    void optionsChanged();

    // Reset Timers on the current entry. The settings file is told which counters went back, so
    // that a save does not add to them what another copy counted in the meantime.
    void resetCounters(const ResetChoice& choice);

    // The general options with the entry count, Last and the window's place; and, unless
    // generalOnly, every entry (the exit's save, which also tries the history rows a failure
    // kept back). False when the file could not be written (see settingsFile()).
    bool save(bool generalOnly, const WindowPlacement& window);

    // The connection sheet. The page it opened on last; 0 at start, never saved.
    int& lastConnectionPage() { return lastConnectionPage_; }
    // Its pages for the current entry, or for the New Entry slot.
    EntrySheetValues editSheetValues() const;
    // OK: the pages into the current entry and its title into its line, and the log chosen for
    // its prime schedule. A stored entry is saved at once (a failed save waits for the next
    // one, as every write does); the New Entry slot stays the New Entry slot until
    // completeNewEntry, and is saved with saveEntries.
    void storeEditSheet(const EntrySheetValues& values);
    // The current New Entry slot counts as stored; a new one follows it while the table has
    // room. True when that new line was appended.
    bool completeNewEntry();
    // Removes the current stored entry; the entry after it moves into its place. True when a
    // New Entry line was appended because the table had been full.
    bool deleteCurrentEntry();
    // NumEntries and every stored entry's section, at once (see SettingsFile::saveEntries).
    bool saveEntries();
    // Told when the table's lines changed outside the sheet (a session started on the New
    // Entry slot made it a stored entry).
    void setEntriesChangedListener(std::function<void()> listener) { entriesChanged_ = std::move(listener); }

private:
    // The session end: the entry's totals saved, its record appended, its history row added, its
    // journal removed.
    void logSessionEnd(SessionEnd how) override;
    void logReset(ResetCause cause) override;
    // What the session end's save tells: a failure once, the move to the per-user file.
    void saveSessionTotals(bool saved);
    // The current entry's session that just ended, and its reset, as history rows.
    SessionRow endedSessionRow(SessionEnd how);
    ResetRow resetRow(ResetCause cause);
    void tellHistory(const std::string& notice);
    // The record of the current entry's counters as they stand.
    LogRecord currentRecord(LogRecordKind kind);
    // The record's title: the entry's, or the one the older layout kept for it.
    std::string recordTitle(int index, std::string title);
    void tellOnce(const std::string& failure, ToldOnce& told);
    void sessionStarting() override;
    void journalPoint() override;
    // The running session's figures into its journal record, and the record onto the disk.
    void takeJournalFigures();
    void writeJournal();
    void countersReset(unsigned counters) override;
    // One journal left over: the sentence to tell, empty when it belongs to a running copy or
    // another copy is recovering it.
    std::string recoverJournal(const std::string& path);
    bool trustedOwner(uid_t owner) const;
    std::string setAside(const std::string& path, const std::string& why);
    std::string setAside(JournalClaim& claim, const std::string& why);
    std::string setAsideSentence(const std::string& path, const std::string& why);
    void removeOldSetAsideJournals();
    // A session that starts on the New Entry slot: the slot is stored as if its sheet had been
    // accepted unchanged, and saved, so that its time is not counted into an unsaved slot.
    void storeNewEntryAtSessionStart();

    Services services_;
    SettingsFile settingsFile_;
    EntryTable entries_;
    Options options_;
    Monitor monitor_;
    SessionLog log_;
    SessionJournal journal_;
    JournalRecord running_;
    std::uint32_t startMs_ = 0;
    std::int64_t startUtcMs_ = 0;
    SessionHistory history_;
    SessionEnding exitEnding_ = SessionEnding::Exit;
    ToldOnce journalTold_;
    ToldOnce saveTold_;
    NoticeListener onNotice_;
    OwnerCheck ownerCheck_ = SessionJournal::processRunning;
    int lastConnectionPage_ = 0;
    std::function<void()> entriesChanged_;
};

}  // namespace lm
