// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "usage/UsageSource.h"

#include <string>
#include <vector>

namespace lm::test {

// The program as the usage window sees it, set by the test.
struct FakeUsageSource : UsageSource {
    std::string history;
    std::string state;
    std::vector<UsageEntry> entryList;
    int weekStart = 1;
    std::int64_t now = 0;
    std::optional<RunningSession> running;

    std::string historyPath() const override { return history; }
    std::string windowStatePath() const override { return state; }
    std::vector<UsageEntry> entries() const override { return entryList; }
    int firstWeekday() const override { return weekStart; }
    std::int64_t nowMs() const override { return now; }
    std::optional<RunningSession> runningSession() const override { return running; }
};

}  // namespace lm::test
