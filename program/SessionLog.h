// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "log/LogRecord.h"
#include "platform/FileDescriptor.h"
#include "program/ToldOnce.h"

#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace lm {

class Monitor;
class RegionalSettings;
class SettingsFile;

// The log the program's records go to, beside the settings file: chosen by the log mode, the
// current entry and, for the prime and non-prime logs, prime time. A record that does not reach
// it is told once, and again only after one has reached it in between.
class SessionLog {
public:
    using FailureListener = std::function<void(const std::string& message)>;

    SessionLog(Monitor& monitor, const SettingsFile& settingsFile, const RegionalSettings& regional);

    void chooseLogFile();
    // The prime and non-prime logs are chosen anew as each record is written; the others stay.
    void chooseForRecord();
    // The log a session record goes to, for an entry and whether it ended in prime time.
    std::string logPathFor(bool prime, int entryIndex) const;
    const std::string& logPath() const { return logPath_; }

    // The record's bytes in the layout and with the items of the options, dated `when`.
    std::string format(const LogRecord& record, const std::tm& when) const;
    // Appends the record, dated now, to the chosen log while sessions are logged.
    void write(const LogRecord& record);
    // The same for a record formatted already.
    void writeFormatted(std::string_view bytes);
    // Appends a record formatted already to the log at path; empty, or why it failed.
    std::string append(const std::string& path, std::string_view bytes) const;

    void setFailureListener(FailureListener listener) { onFailure_ = std::move(listener); }
    // The call that writes a record to its file; tests put in one that fails.
    void setWriteCall(WriteCall write) { write_ = std::move(write); }

private:
    Monitor& monitor_;
    const SettingsFile& settingsFile_;
    const RegionalSettings& regional_;
    std::string logPath_;
    FailureListener onFailure_;
    WriteCall write_ = systemWrite;
    ToldOnce told_;
};

}  // namespace lm
