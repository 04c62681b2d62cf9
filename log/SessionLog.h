#pragma once

#include "SessionLogSink.h"

#include <functional>
#include <string>

namespace lm {

class Monitor;
class MonitorView;
class RegionalSettings;
class SettingsFile;

// Chooses the log file and performs the two logging events: a session end (which first saves
// the entry's counters) and a reset.
class SessionLog : public SessionLogSink {
public:
    using FailureListener = std::function<void(const std::string& message)>;

    SessionLog(Monitor& monitor, SettingsFile& settingsFile, const RegionalSettings& regional,
               const MonitorView& view);

    void chooseLogFile();
    const std::string& logPath() const { return logPath_; }

    void logSessionEnd() override;
    void logReset() override;

    // Told when a record could not be written, or the counters could not be saved.
    void setFailureListener(FailureListener listener) { onFailure_ = std::move(listener); }

private:
    Monitor& monitor_;
    SettingsFile& settingsFile_;
    const RegionalSettings& regional_;
    const MonitorView& view_;
    std::string logPath_;
    FailureListener onFailure_;
};

}  // namespace lm
