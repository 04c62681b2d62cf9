// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/ConnectionEntry.h"
#include "history/HistoryRows.h"
#include "history/PeriodCalendar.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lm {

// An entry as the usage window offers it: how its sessions are found in the history, its
// billing cycle, and the warning limits that apply to its periods (0 where none is set or
// warnings are off).
struct UsageEntry {
    // The entry's stable id where the program has one; without it the entry's rows are found
    // by title, as those the history holds without an id.
    std::optional<EntryId> id;
    std::string title;
    CycleRule cycle;
    Tenths warnTotal = 0;  // for the entry's cycle
    Tenths warnToday = 0;  // for a day
};

// The session that runs while the window is open: it is in no history row yet.
struct RunningSession {
    int entry = 0;             // index into UsageSource::entries()
    std::int64_t startMs = 0;  // UTC
    Tenths sessionTenths = 0;
    Tenths primeTenths = 0;
};

// What the usage window reads from the program. The main window implements it over the
// program model; tests hand in their own. Nothing here is Qt, so the window's logic and its
// tests need no program behind it.
class UsageSource {
public:
    virtual ~UsageSource() = default;
    // linkmeter-history.db beside the settings file; read, never created.
    virtual std::string historyPath() const = 0;
    // Where the window keeps its size and its last choices.
    virtual std::string windowStatePath() const = 0;
    virtual std::vector<UsageEntry> entries() const = 0;
    // 0 = Sunday: the locale's first day of the week.
    virtual int firstWeekday() const = 0;
    // The time now, UTC milliseconds.
    virtual std::int64_t nowMs() const = 0;
    virtual std::optional<RunningSession> runningSession() const = 0;
};

}  // namespace lm
