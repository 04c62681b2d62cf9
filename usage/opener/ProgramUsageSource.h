// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "usage/UsageSource.h"

namespace lm {

class Program;

// The usage window's view of the program: the history beside the settings file, the entry
// table, and the session that runs now.
class ProgramUsageSource : public UsageSource {
public:
    explicit ProgramUsageSource(Program& program) : program_(program) {}

    std::string historyPath() const override;
    std::string windowStatePath() const override;
    std::vector<UsageEntry> entries() const override;
    int firstWeekday() const override;
    std::int64_t nowMs() const override;
    std::optional<RunningSession> runningSession() const override;

    // Called after every step of the engine: a session that has just started has its prime
    // counter noted, so that the prime time of the running session is the counter's rise.
    void followEngine();

private:
    Program& program_;
    bool sessionSeen_ = false;
    Tenths primeAtStart_ = 0;
};

// The usage window's own file beside a settings file.
std::string usageStatePathBeside(const std::string& settingsPath);

}  // namespace lm
