// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/SessionLog.h"

#include "engine/Monitor.h"
#include "log/DateText.h"
#include "log/LogFileName.h"
#include "log/RecordAppend.h"
#include "platform/Directory.h"
#include "platform/LocalClock.h"
#include "platform/RegionalSettings.h"
#include "settings/SettingsFile.h"

namespace lm {

// Turns log records into bytes and appends them to a log beside the settings file. A record passes
// from write through format to writeFormatted, which takes ready bytes directly too. The chosen
// path stays in logPath_ between records, so with prime and non-prime logs chooseForRecord has to
// run before a write for the record to reach the log of the present hour.
SessionLog::SessionLog(Monitor& monitor, const SettingsFile& settingsFile, const RegionalSettings& regional)
    : monitor_(monitor), settingsFile_(settingsFile), regional_(regional) {}

void SessionLog::chooseLogFile() {
    // Prime time is asked for only in the mode that has two logs; in the others the flag is false
    // at any hour.
    const bool prime = monitor_.options().logMode == kPrimeAndNonPrimeLogs && monitor_.isPrimeNow();
    logPath_ = logPathFor(prime, monitor_.entries().currentEntry());
}

void SessionLog::chooseForRecord() {
    if (monitor_.options().logMode == kPrimeAndNonPrimeLogs) chooseLogFile();
}

std::string SessionLog::logPathFor(bool prime, int entryIndex) const {
    return settingsFile_.directory() + logFileName(monitor_.options().logMode, prime, entryIndex);
}

std::string SessionLog::format(const LogRecord& record, const std::tm& when) const {
    const Options& options = monitor_.options();
    const DateFormat dateFormat = dateFormatFrom(regional_.shortDatePattern(), regional_.dateSeparator());
    return formatLogRecord(record, options.logLayout, options.logItems, dateFormat, when);
}

void SessionLog::write(const LogRecord& record) {
    if (monitor_.options().logSessions) writeFormatted(format(record, monitor_.clock().now()));
}

void SessionLog::writeFormatted(std::string_view bytes) {
    // Tested here as well as in write, since callers with formatted bytes skip write.
    if (!monitor_.options().logSessions) return;
    // Logs lie beside the settings file, wherever that has moved since the file was chosen.
    if (logPath_.empty() || besideOf(logPath_, "") != settingsFile_.directory()) chooseLogFile();
    const std::string failure = append(logPath_, bytes);
    // told_ gets every result, also the empty one of a success, which lets a later failure be told
    // again.
    if (told_.startsFailing(failure) && onFailure_) onFailure_(failure);
}

std::string SessionLog::append(const std::string& path, std::string_view bytes) const {
    return appendRecord(path, bytes, write_);
}

}  // namespace lm
