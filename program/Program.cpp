// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/Program.h"

#include "engine/Duration.h"
#include "history/ZoneTime.h"
#include "log/DateText.h"
#include "log/LogRecord.h"
#include "log/RecordAppend.h"
#include "platform/Directory.h"
#include "platform/FileDescriptor.h"
#include "platform/LocalClock.h"
#include "platform/MillisecondCounter.h"
#include "platform/RegionalSettings.h"
#include "program/CommandLine.h"
#include "program/JournalClaim.h"
#include "settings/ProfileText.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lm {

namespace {

// What the entries list and the log have always taken of a title.
constexpr std::size_t kEntryTitleLimit = 31;
constexpr std::uint32_t kMsPerTenth = 100;
constexpr std::uint32_t kShortestJournalPeriodMs = 100;
// A start recovers at most this many journals, the rest the next: thousands of them would keep
// the window from coming up for seconds.
constexpr std::size_t kMostJournalsPerStart = 64;
// Journals set aside are removed a month after.
constexpr std::time_t kSetAsideKeptSeconds = 30 * 24 * 60 * 60;

static_assert(unsigned{kJournalTotal} == kTotalTimeCounter && unsigned{kJournalToday} == kTodayTimeCounter &&
                  unsigned{kJournalPrime} == kPrimeDataCounter && unsigned{kJournalCalls} == kTotalCallsCounter,
              "the journal names the counters a reset set back as the settings file does");

std::string newJournalId() {
    std::random_device source;
    char text[40];
    std::snprintf(text, sizeof text, "%08x%08x%08x", source(), source(), source());
    return text;
}

// When a journal was written, as the log dates its records.
std::string journalTimeText(const DateFormat& format, const std::tm& when) {
    return dateText(format, when) + " at " + timeText(when);
}

std::string trimmed(std::string text) {
    text.erase(0, text.find_first_not_of(' '));
    return text;
}

// A recovery cut short after its save may have appended the record already.
bool fileEndsWith(const std::string& path, const std::string& bytes) {
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat info {};
    if (!file.valid() || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    if (info.st_size < static_cast<off_t>(bytes.size())) return false;
    std::string tail(bytes.size(), '\0');
    const ssize_t got = ::pread(file.get(), tail.data(), tail.size(), info.st_size - static_cast<off_t>(tail.size()));
    return got == static_cast<ssize_t>(tail.size()) && tail == bytes;
}

// What a killed run changed at its start before any save, as the file shows: the entry moved
// on to a day the file has not reached, a reset taken that the file has not. The journal's
// values replace the file's there, as for a counter the session itself set back; added to
// the file's, a session's time of that day would be lost and the reset taken twice.
unsigned changedBeforeTheSession(const ConnectionEntry& file, const JournalRecord& r) {
    unsigned changed = 0;
    if (file.todayDayOfYear < r.base.todayDayOfYear) changed |= kJournalToday;
    if (file.resetDay < r.base.resetDay) changed |= kJournalTotal | kJournalPrime | kJournalCalls;
    return changed;
}

// The journal's session counted into the entry as the file holds it now: what the session
// added to each counter, or the journal's own value where the session set the counter back.
// Time of a day the file has already left behind stays with that day.
void countJournal(ConnectionEntry& entry, const JournalRecord& r) {
    entry.totalTime = (r.resets & kJournalTotal)
                          ? r.now.totalTime
                          : addTenths(entry.totalTime, subtractTenths(r.now.totalTime, r.base.totalTime));
    entry.primeTime = (r.resets & kJournalPrime)
                          ? r.now.primeTime
                          : addTenths(entry.primeTime, subtractTenths(r.now.primeTime, r.base.primeTime));
    entry.totalCalls = (r.resets & kJournalCalls)
                           ? r.now.totalCalls
                           : static_cast<std::int16_t>(entry.totalCalls + (r.now.totalCalls - r.base.totalCalls));
    if (r.now.resetDay != r.base.resetDay || entry.resetDay < r.base.resetDay) entry.resetDay = r.now.resetDay;
    if (r.resets & kJournalToday) {
        if (entry.todayDayOfYear <= r.now.todayDayOfYear) {
            entry.todayTime = r.now.todayTime;
            entry.todayDayOfYear = r.now.todayDayOfYear;
        }
    } else if (entry.todayDayOfYear == r.now.todayDayOfYear) {
        entry.todayTime = addTenths(entry.todayTime, subtractTenths(r.now.todayTime, r.base.todayTime));
    }
}

// The entry with the counters the save stores, where it stores them.
ConnectionEntry withTotals(ConnectionEntry entry, const std::optional<EntryTotals>& stored) {
    if (stored) {
        entry.totalTime = stored->totalTime;
        entry.todayTime = stored->todayTime;
        entry.primeTime = stored->primeTime;
        entry.totalCalls = stored->totalCalls;
    }
    return entry;
}

}  // namespace

std::string listedTitle(const EntryTable& entries, int index) {
    return std::string(prefixOfCharacters(entries.title(index), kEntryTitleLimit));
}

std::string recordTitleOf(SettingsFile& settingsFile, const EntryTable& entries, int index) {
    std::string title = listedTitle(entries, index);
    return title.empty() ? settingsFile.legacyTitle(index) : title;
}

Program::Program(Services services, SettingsFile settingsFile)
    : services_(services),
      settingsFile_(std::move(settingsFile)),
      monitor_(entries_, options_, {services.counter, services.clock, services.probe, services.sound}),
      log_(monitor_, settingsFile_, services.regional),
      journal_(settingsFile_.path()),
      history_(settingsFile_) {
    monitor_.attachJournal(*this, kJournalPeriodMs);
    monitor_.setSessionStartHook([this] { storeNewEntryAtSessionStart(); });
}

std::vector<std::string> Program::start(std::string_view commandLine) {
    load();
    std::vector<std::string> told = recoverJournals();
    const CommandLine line = parseCommandLine(commandLine);
    const bool named = line.entryNumber >= 1;
    // An entry beyond the list falls back to the first, as does a Last beyond it (a hand-edited file).
    const int wanted = named ? line.entryNumber - 1 : settingsFile_.last();
    const int index = wanted >= 0 && wanted < entries_.occupiedSlots() ? wanted : 0;
    monitor_.startOn(index, {named, line.launch});
    log_.chooseLogFile();
    monitor_.updateClock();
    return told;
}

void Program::load() { settingsFile_.loadProgram(options_, entries_, services_.clock.now()); }

void Program::loadForReading() { settingsFile_.readProgram(options_, entries_, services_.clock.now()); }

void Program::attachView(MonitorView& view) { monitor_.attach(view, *this); }

void Program::setJournalPeriodMs(std::uint32_t periodMs) {
    monitor_.attachJournal(*this, std::clamp(periodMs, kShortestJournalPeriodMs, kJournalPeriodMs));
}

std::string Program::currentTitle() const {
    const int index = entries_.currentEntry();
    if (index < 0 || index >= entries_.occupiedSlots()) return {};
    return listedTitle(entries_, index);
}

void Program::selectEntry(int index) {
    monitor_.selectEntry(index);
    log_.chooseLogFile();
}

void Program::optionsChanged() { log_.chooseLogFile(); }

void Program::resetCounters(const ResetChoice& choice) {
    monitor_.resetCounters(choice);
    settingsFile_.noteCountersReset(entries_.currentEntry(), resetCounterBits(choice));
}

bool Program::save(bool generalOnly, const WindowPlacement& window) {
    const bool saved = settingsFile_.saveSettings(generalOnly, options_, entries_, window);
    settingsFile_.adoptStoredIds(entries_);
    // A journal kept because a session's save failed is done with once the counters are on disk.
    if (saved && !monitor_.state().sessionActive && !settingsFile_.hasUnsavedWrites()) journal_.remove();
    if (!generalOnly) tellHistory(history_.flush());
    return saved;
}

void Program::logSessionEnd(SessionEnd how) {
    ConnectionEntry& entry = entries_.entry();
    const int index = entries_.currentEntry();
    // Merged under the file's lock with what other copies saved meanwhile: the record tells
    // what the file gets, not this copy's view alone.
    const std::optional<EntryTotals> stored = settingsFile_.prepareEntryTotals(entry, index, running_.id);
    std::string record;
    if (options_.logSessions) {
        log_.chooseForRecord();
        record = log_.format(recordOf(LogRecordKind::Session, recordTitle(index, currentTitle()),
                                      withTotals(entry, stored), monitor_.state().sessionTime),
                             services_.clock.now());
    }
    // Before the save: a start after a kill that came after the save finds the journal's id in
    // the file, appends its record where the log lacks it and counts nothing again; one after
    // a kill before the save counts the journal, which holds the whole session now.
    if (!running_.id.empty()) {
        takeJournalFigures();
        running_.logRecord = record;
        writeJournal();
    }
    saveSessionTotals(settingsFile_.finishSave());
    if (!record.empty()) log_.writeFormatted(record);
    tellHistory(history_.add(endedSessionRow(how)));
    running_.id.clear();
    // Until the counters are on disk the journal is all that holds the session.
    if (!settingsFile_.hasUnsavedWrites()) journal_.remove();
}

void Program::saveSessionTotals(bool saved) {
    settingsFile_.adoptStoredIds(entries_);
    if (!saved) {
        const std::string& why = settingsFile_.lastError();
        tellOnce(why.empty() ? "Cannot save the totals to " + settingsFile_.path() : why, saveTold_);
        return;
    }
    tellOnce({}, saveTold_);
    // The settings moved to the per-user file: the user learns where, and the logs follow.
    if (std::string notice = settingsFile_.takeNotice(); !notice.empty() && onNotice_) onNotice_(notice);
}

void Program::logReset(ResetCause cause) {
    log_.chooseForRecord();
    log_.write(currentRecord(LogRecordKind::Reset));
    tellHistory(history_.add(resetRow(cause)));
}

SessionRow Program::endedSessionRow(SessionEnd how) {
    const MonitorState& state = monitor_.state();
    const ConnectionEntry& entry = entries_.entry();
    SessionRow row;
    // The journal's id: a recovery of this session's journal writes no second row.
    row.sessionId = running_.id;
    row.entryId = rowEntryId(entry.id);
    row.title = recordTitleOf(settingsFile_, entries_, entries_.currentEntry());
    row.start = localInstant(startUtcMs_);
    row.end = localInstant(services_.clock.utcMs());
    row.billedTenths = state.sessionCounted;
    row.sessionTenths = subtractTenths(state.sessionCounted, state.roundUpCounted);
    row.primeTenths = subtractTenths(state.sessionPrimeCounted, state.primeRoundUpCounted);
    row.callNumber = entry.totalCalls;
    row.ending = sessionEndingOf(how, exitEnding_);
    describeCarrier(options_, row);
    return row;
}

ResetRow Program::resetRow(ResetCause cause) {
    const ConnectionEntry& entry = entries_.entry();
    ResetRow row;
    // Random as a session's id, so that no two copies' resets share one.
    row.resetId = newJournalId();
    row.entryId = rowEntryId(entry.id);
    row.title = recordTitleOf(settingsFile_, entries_, entries_.currentEntry());
    row.at = localInstant(services_.clock.utcMs());
    row.kind = resetKindOf(cause, entry.resetMode);
    row.totalTenths = entry.totalTime;
    row.primeTenths = entry.primeTime;
    row.todayTenths = entry.todayTime;
    row.calls = entry.totalCalls;
    return row;
}

void Program::tellHistory(const std::string& notice) {
    if (!notice.empty() && onNotice_) onNotice_(notice);
}

LogRecord Program::currentRecord(LogRecordKind kind) {
    return recordOf(
        kind, recordTitle(entries_.currentEntry(), currentTitle()), entries_.entry(), monitor_.state().sessionTime);
}

std::string Program::recordTitle(int index, std::string title) {
    return title.empty() ? settingsFile_.legacyTitle(index) : title;
}

void Program::tellOnce(const std::string& failure, ToldOnce& told) {
    if (told.startsFailing(failure) && onNotice_) onNotice_(failure);
}

void Program::sessionStarting() {
    running_ = JournalRecord{};
    running_.settingsPath = SessionJournal::absoluteSettingsPath(settingsFile_.path());
    running_.id = newJournalId();
    running_.pid = SessionJournal::ownPid();
    running_.pidStart = SessionJournal::ownStartTime();
    running_.entry = entries_.currentEntry();
    running_.entryId = monitor_.entry().id;
    running_.title = currentTitle();
    running_.started = services_.clock.now();
    running_.base = totalsOf(monitor_.entry());
    startMs_ = services_.counter.nowMs();
    startUtcMs_ = services_.clock.utcMs();
}

void Program::countersReset(unsigned counters) { running_.resets |= counters; }

void Program::journalPoint() {
    if (running_.id.empty()) return;
    takeJournalFigures();
    writeJournal();
}

void Program::takeJournalFigures() {
    const ConnectionEntry& entry = monitor_.entry();
    // A save may have moved the settings to the per-user file, and given the entry the id
    // another copy stored for it first.
    if (journal_.settingsPath() != settingsFile_.path()) {
        journal_.follow(settingsFile_.path());
        running_.settingsPath = SessionJournal::absoluteSettingsPath(settingsFile_.path());
    }
    running_.entryId = entry.id;
    // Asked first: a prime boundary it finds folds, which the figures below then include.
    running_.prime = entry.primeEnabled && monitor_.isPrimeNow();
    running_.written = services_.clock.now();
    running_.session = monitor_.currentSession();
    running_.elapsed = static_cast<Tenths>((monitor_.state().nowMs - startMs_) / kMsPerTenth);
    running_.now = totalsOf(entry);
    running_.now.totalTime = monitor_.currentTotal();
    running_.now.todayTime = monitor_.currentToday();
    if (entry.primeEnabled) running_.now.primeTime = monitor_.currentPrime();
}

void Program::writeJournal() {
    const std::string error = journal_.write(running_);
    tellOnce(error.empty() ? error : error + ". A crash would lose this session.", journalTold_);
}

std::vector<std::string> Program::recoverJournals() {
    SessionJournal::removeStaleTemporaries(settingsFile_.path());
    removeOldSetAsideJournals();
    std::vector<std::string> told;
    const std::vector<std::string> journals = SessionJournal::filesBeside(settingsFile_.path());
    std::size_t handled = 0;
    std::size_t looked = 0;
    for (; looked < journals.size() && handled < kMostJournalsPerStart; ++looked) {
        std::string sentence = recoverJournal(journals[looked]);
        if (sentence.empty()) continue;
        told.push_back(std::move(sentence));
        ++handled;
    }
    if (const std::size_t left = journals.size() - looked; left == 1) {
        told.push_back("One more journal beside the settings file is left for the next start.");
    } else if (left > 1) {
        told.push_back(std::to_string(left) + " more journals beside the settings file are left for the next start.");
    }
    return told;
}

std::string Program::recoverJournal(const std::string& path) {
    JournalClaim::Taken taken = JournalClaim::take(path);
    if (taken.unreadable) return setAside(path, "could not be read");
    // Gone, or another copy that started at the same time is recovering it.
    if (!taken.claim) return {};
    JournalClaim& claim = *taken.claim;
    if (!trustedOwner(claim.owner())) return setAside(claim, "belongs to another user");
    std::optional<JournalRecord> record = parseJournal(claim.bytes());
    if (!record) return setAside(claim, "is not a journal this program can read");
    if (record->settingsPath != SessionJournal::absoluteSettingsPath(settingsFile_.path()))
        return setAside(claim, "belongs to another settings file");
    if (ownerCheck_ && ownerCheck_(record->pid, record->pidStart)) return {};

    const int index = entryOfJournal(entries_, *record);
    const DateFormat dateFormat =
        dateFormatFrom(services_.regional.shortDatePattern(), services_.regional.dateSeparator());
    // Asked of the file as it is now: another copy may have counted the journal since this one
    // read it, and been killed before it could remove the journal.
    if (!settingsFile_.journalRecovered(record->id)) {
        if (index < 0) return setAside(claim, "names an entry the settings file no longer holds");
        ConnectionEntry& entry = entries_.slot(index);
        record->resets |= changedBeforeTheSession(entry, *record);
        countJournal(entry, *record);
        // A counter the session set back replaces the file's value instead of adding to it.
        if (record->resets != 0) settingsFile_.noteCountersReset(index, record->resets & kAllCounters);
        const std::optional<EntryTotals> stored = settingsFile_.prepareEntryTotals(entry, index, record->id);
        record->logRecord.clear();
        if (options_.logSessions) {
            record->logRecord = log_.format(recordOf(LogRecordKind::Session, recordTitle(index, record->title),
                                                     withTotals(entry, stored), record->session),
                                            record->written);
        }
        // The record to append is in the journal before the save marks the session counted, so
        // that a start after a kill between the two appends it without counting again.
        (void)claim.replace(serializeJournal(*record));
        const bool saved = settingsFile_.finishSave();
        settingsFile_.adoptStoredIds(entries_);
        if (!saved) {
            return "A session interrupted on " + journalTimeText(dateFormat, record->written) +
                   " was recovered, but the totals " + "could not be saved: " + settingsFile_.lastError() +
                   ". Its journal " + fileNameOf(path) + " is kept for the next start.";
        }
    }
    // The log is the one the settings choose for the entry, never one a journal names.
    if (!record->logRecord.empty() && index >= 0) {
        const std::string logPath = log_.logPathFor(record->prime, index);
        if (!fileEndsWith(logPath, record->logRecord)) {
            const std::string error = log_.append(logPath, record->logRecord);
            if (!error.empty() && onNotice_) onNotice_(error);
        }
    }
    // Keyed by the journal's id: a recovery cut short and run again adds no second row.
    tellHistory(
        history_.add(recoveredSessionRow(*record, index >= 0 ? &entries_.slot(index) : nullptr,
                                         index >= 0 ? recordTitle(index, record->title) : record->title, options_)));
    claim.remove();
    // Less than a second shows as nothing recovered.
    if (record->elapsed < kTenthsPerSecond) return {};
    const std::string title = record->title.empty() ? "the entry" : record->title;
    return "The last run ended without saving: " + trimmed(formatDuration(record->elapsed)) + " of a session of " +
           title + " interrupted on " + journalTimeText(dateFormat, record->written) + " were recovered.";
}

// As root, a journal of another user could name any log and any figures: only the settings
// file's owner's journals are taken, and root's.
bool Program::trustedOwner(uid_t owner) const {
    struct stat settings {};
    const uid_t settingsOwner = ::stat(settingsFile_.path().c_str(), &settings) == 0 ? settings.st_uid : ::geteuid();
    return owner == 0 || owner == settingsOwner;
}

std::string Program::setAside(const std::string& path, const std::string& why) {
    if (::rename(path.c_str(), (path + SessionJournal::kSetAsideSuffix).c_str()) != 0) removeSynced(path);
    return setAsideSentence(path, why);
}

std::string Program::setAside(JournalClaim& claim, const std::string& why) {
    std::tm now = services_.clock.now();
    claim.setAside(SessionJournal::kSetAsideSuffix, std::mktime(&now));
    return setAsideSentence(claim.path(), why);
}

std::string Program::setAsideSentence(const std::string& path, const std::string& why) {
    return "The journal " + fileNameOf(path) + " " + why + "; nothing was added from it, and it was set aside as " +
           fileNameOf(path) + SessionJournal::kSetAsideSuffix + ".";
}

void Program::removeOldSetAsideJournals() {
    std::tm now = services_.clock.now();
    const std::time_t oldest = std::mktime(&now) - kSetAsideKeptSeconds;
    for (const std::string& path : SessionJournal::setAsideBeside(settingsFile_.path())) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) == 0 && info.st_mtime < oldest) ::unlink(path.c_str());
    }
}

int entryOfJournal(const EntryTable& entries, const JournalRecord& record) {
    const int count = entries.entryCount();
    if (record.entryId != kNoEntryId) {
        for (int i = 0; i < count; ++i) {
            if (entries.slot(i).id == record.entryId) return i;
        }
        return -1;
    }
    // A journal of the layout before ids: an entry moved by a deletion is found again by its title.
    if (record.entry >= 0 && record.entry < count && listedTitle(entries, record.entry) == record.title)
        return record.entry;
    for (int i = 0; i < count; ++i) {
        if (listedTitle(entries, i) == record.title) return i;
    }
    return -1;
}

EntrySheetValues Program::editSheetValues() const {
    const int index = entries_.currentEntry();
    if (entries_.isNewEntrySlot(index)) return newEntrySheetValues(index, options_.allDaysSame);
    return entrySheetValues(
        entries_.entry(), index, entries_.title(index), options_.allDaysSame, monitor_.state().sessionTime);
}

void Program::storeEditSheet(const EntrySheetValues& values) {
    const int index = entries_.currentEntry();
    entries_.setTitle(index, values.title);
    Tenths sessionTime = monitor_.state().sessionTime;
    storeEntrySheet(values, entries_.entry(), options_, sessionTime, services_.clock.now(), services_.clock);
    monitor_.setSessionTime(sessionTime);
    log_.chooseLogFile();
    // As an added or deleted entry is: a start after a kill finds the entry as it is now.
    if (!entries_.isNewEntrySlot(index)) {
        settingsFile_.saveEntry(entries_, index);
        settingsFile_.adoptStoredIds(entries_);
    }
}

bool Program::completeNewEntry() {
    if (!entries_.isNewEntrySlot(entries_.currentEntry())) return false;
    return entries_.completeNewEntry();
}

bool Program::deleteCurrentEntry() {
    const int index = entries_.currentEntry();
    if (index < 0 || index >= entries_.entryCount()) return false;
    const bool lineAdded = entries_.deleteEntry(index);
    // Another copy's sessions on the entries that moved down stay with them.
    settingsFile_.noteEntryDeleted(index);
    saveEntries();
    return lineAdded;
}

bool Program::saveEntries() {
    const bool saved = settingsFile_.saveEntries(entries_);
    settingsFile_.adoptStoredIds(entries_);
    return saved;
}

void Program::storeNewEntryAtSessionStart() {
    if (!entries_.isNewEntrySlot(entries_.currentEntry())) return;
    storeEditSheet(newEntrySheetValues(entries_.currentEntry(), options_.allDaysSame));
    completeNewEntry();
    saveEntries();
    if (entriesChanged_) entriesChanged_();
}

}  // namespace lm
