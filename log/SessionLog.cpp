/*
 * Turns the end of a session and a reset of the timers into log records, with figures from the
 * Monitor and the folder from the SettingsFile. Both events settle a title and pass through
 * writeLogRecord, which formats the record and appends it. A session end saves the entry's
 * counters first, even with logging off. The chosen path is kept between records, so it has to be
 * chosen anew when the mode, the entry or prime time changes. Save and write failures share one
 * listener but have separate flags, so one kind does not silence the other.
 */
#include "log/SessionLog.h"

#include "log/DateText.h"
#include "platform/Directory.h"
#include "platform/LocalClock.h"
#include "engine/Monitor.h"
#include "platform/RegionalSettings.h"
#include "settings/SettingsFile.h"

#include <cstdio>

namespace lm {

namespace {

constexpr std::int16_t kOneLogFile = 0;
constexpr std::int16_t kPrimeAndNonPrimeLogs = 1;

constexpr const char* kSingleLogName = "XOQ20.LOG";
constexpr const char* kPrimeLogName = "XOQPRIME.LOG";
constexpr const char* kNonPrimeLogName = "XOQNOPRI.LOG";
constexpr const char* kEntryLogPattern = "XOQ20_%02d.LOG";

}  // namespace

SessionLog::SessionLog(Monitor& monitor, SettingsFile& settingsFile, const RegionalSettings& regional,
                       TitleSource currentTitle)
    : monitor_(monitor), settingsFile_(settingsFile), regional_(regional), currentTitle_(std::move(currentTitle)) {}

void SessionLog::chooseLogFile() {
    // Prime time is asked about only in the mode that uses it; logPathFor ignores the flag in the
    // others.
    const bool prime = monitor_.options().logMode == kPrimeAndNonPrimeLogs && monitor_.isPrimeNow();
    logPath_ = logPathFor(prime, monitor_.entries().currentEntry());
}

std::string SessionLog::logPathFor(bool prime, int entryIndex) const {
    const std::int16_t logMode = monitor_.options().logMode;
    std::string name;
    if (logMode == kOneLogFile) {
        name = kSingleLogName;
    } else if (logMode == kPrimeAndNonPrimeLogs) {
        name = prime ? kPrimeLogName : kNonPrimeLogName;
    } else {
        char entryName[32];
        std::snprintf(entryName, sizeof entryName, kEntryLogPattern, entryIndex + 1);
        name = entryName;
    }
    // No slash is added here: any separator the path needs has to come at the end of directory().
    return settingsFile_.directory() + name;
}

void SessionLog::logSessionEnd() {
    const int index = monitor_.entries().currentEntry();
    if (settingsFile_.saveEntryTotals(monitor_.entry(), index)) {
        noteOutcome({}, saveFailing_);
        // The settings moved to the per-user file: the user learns where, and the logs follow.
        if (std::string notice = settingsFile_.takeNotice(); !notice.empty() && onFailure_) onFailure_(notice);
    } else {
        const std::string& why = settingsFile_.lastError();
        noteOutcome(why.empty() ? "Cannot save the totals to " + settingsFile_.path() : why, saveFailing_);
    }

    if (!monitor_.options().logSessions) return;
    // Prime time may have begun or ended since the last record, so this mode picks the file each
    // time.
    if (monitor_.options().logMode == kPrimeAndNonPrimeLogs) chooseLogFile();
    std::string title = currentTitle_();
    if (title.empty()) title = settingsFile_.legacyTitle(index);
    writeLogRecord(LogRecordKind::Session, title);
}

// Saves nothing, unlike a session end. The record shows the counters as they stand at this call,
// so it matters whether the caller clears them before or after.
void SessionLog::logReset() {
    std::string title = currentTitle_();
    if (monitor_.options().logMode == kPrimeAndNonPrimeLogs) chooseLogFile();
    if (title.empty()) title = settingsFile_.legacyTitle(monitor_.entries().currentEntry());
    writeLogRecord(LogRecordKind::Reset, title);
}

void SessionLog::writeLogRecord(LogRecordKind kind, const std::string& title) {
    const Options& settings = monitor_.options();
    // logReset arrives without having looked at this option, so it is checked here too.
    if (!settings.logSessions) return;
    // Logs lie beside the settings file, wherever that has moved since the file was chosen.
    if (logPath_.empty() || besideOf(logPath_, "") != settingsFile_.directory()) chooseLogFile();

    const ConnectionEntry& entry = monitor_.entry();
    LogRecord record;
    record.kind = kind;
    record.title = title;
    record.totalCalls = entry.totalCalls;
    record.sessionTime = monitor_.state().sessionTime;
    record.totalTime = entry.totalTime;
    record.primeTime = entry.primeTime;
    record.todayTime = entry.todayTime;
    record.primeEnabled = entry.primeEnabled != 0;

    const DateFormat dateFormat = dateFormatFrom(regional_.shortDatePattern(), regional_.dateSeparator());
    const std::string bytes =
        formatLogRecord(record, settings.logLayout, settings.logItems, dateFormat, monitor_.clock().now());
    noteOutcome(appendRecord(logPath_, bytes, write_), recordsFailing_);
}

// Reports only the first failure of a run: of fail, fail, success, fail, the first and the last
// reach the listener.
void SessionLog::noteOutcome(const std::string& failure, bool& failing) {
    if (failure.empty()) {
        failing = false;
        return;
    }
    if (failing) return;
    // Set before the listener runs, so that a listener leading back here does not report the same
    // trouble again.
    failing = true;
    if (onFailure_) onFailure_(failure);
}

}  // namespace lm
