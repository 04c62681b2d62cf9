#pragma once

#include "log/LogRecord.h"
#include "log/RecordAppend.h"
#include "engine/SessionLogSink.h"

#include <functional>
#include <string>
#include <utility>

namespace lm {

class Monitor;
class RegionalSettings;
class SettingsFile;

// Chooses the log file and performs the two logging events: a session end (which first saves
// the entry's counters) and a reset.
class SessionLog : public SessionLogSink {
public:
    using FailureListener = std::function<void(const std::string& message)>;
    // The current entry's title as the log records it.
    using TitleSource = std::function<std::string()>;

    SessionLog(Monitor& monitor, SettingsFile& settingsFile, const RegionalSettings& regional,
               TitleSource currentTitle);

    void chooseLogFile();
    // The log a session record goes to, for an entry and whether it ended in prime time.
    std::string logPathFor(bool prime, int entryIndex) const;
    const std::string& logPath() const { return logPath_; }

    void logSessionEnd() override;
    void logReset() override;

    // Told when records could not be written, or the counters could not be saved: once when
    // the trouble starts, and again only after a record or a save has succeeded in between.
    void setFailureListener(FailureListener listener) { onFailure_ = std::move(listener); }
    // The call that writes a record to its file; tests put in one that fails.
    void setWriteCall(WriteCall write) { write_ = std::move(write); }

private:
    void writeLogRecord(LogRecordKind kind, const std::string& title);
    void noteOutcome(const std::string& failure, bool& failing);

    Monitor& monitor_;
    SettingsFile& settingsFile_;
    const RegionalSettings& regional_;
    TitleSource currentTitle_;
    std::string logPath_;
    FailureListener onFailure_;
    WriteCall write_ = systemWrite;
    bool recordsFailing_ = false;
    bool saveFailing_ = false;
};

}  // namespace lm
