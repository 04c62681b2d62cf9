// SPDX-License-Identifier: GPL-3.0-or-later
#include "usage/opener/ProgramUsageSource.h"

#include "history/HistoryDatabase.h"
#include "platform/Directory.h"
#include "program/Program.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>

namespace lm {

namespace {

// Answers the usage window's questions from the running program: paths beside the settings file,
// saved entries, the locale, the clock and the session in progress. Only primeAtStart_ and
// sessionSeen_ are kept between calls; followEngine sets them, and runningSession subtracts the
// first to get this session's own prime time. So followEngine has to see each session start, and
// the idle state between two sessions, for that figure to hold.
constexpr std::int64_t kMsPerTenth = 100;

}  // namespace

// A file of its own, so that the settings file's code stays the settings' alone.
std::string usageStatePathBeside(const std::string& settingsPath) {
    return besideOf(settingsPath, "linkmeter-usage.ini");
}

std::string ProgramUsageSource::historyPath() const { return historyPathBeside(program_.settingsFile().path()); }

std::string ProgramUsageSource::windowStatePath() const { return usageStatePathBeside(program_.settingsFile().path()); }

std::vector<UsageEntry> ProgramUsageSource::entries() const {
    std::vector<UsageEntry> entries;
    const EntryTable& table = program_.entries();
    // The saved entries: the New Entry line holds no sessions.
    for (int slot = 0; slot < table.entryCount(); ++slot) {
        const ConnectionEntry& entry = table.slot(slot);
        UsageEntry usage;
        usage.title = table.title(slot);
        usage.cycle = CycleRule{entry.resetMode, entry.resetOn};
        if (entry.warnEnabled != 0) {
            usage.warnTotal = entry.warnTotal;
            usage.warnToday = entry.warnToday;
        }
        // No slot is skipped, so an entry's index here equals its slot number, which
        // RunningSession::entry relies on.
        entries.push_back(std::move(usage));
    }
    return entries;
}

// Qt counts Monday as 1 to Sunday as 7; the remainder turns Sunday into 0 and leaves the other
// days alone.
int ProgramUsageSource::firstWeekday() const { return QLocale::system().firstDayOfWeek() % 7; }

std::int64_t ProgramUsageSource::nowMs() const { return QDateTime::currentMSecsSinceEpoch(); }

std::optional<RunningSession> ProgramUsageSource::runningSession() const {
    Monitor& monitor = program_.monitor();
    if (!monitor.state().sessionActive) return std::nullopt;
    RunningSession running;
    running.entry = program_.entries().currentEntry();
    running.sessionTenths = monitor.currentSession();
    // Worked back from the length so far: 600 tenths put the start 60000 ms before now.
    running.startMs = nowMs() - std::int64_t{running.sessionTenths} * kMsPerTenth;
    if (monitor.entry().primeEnabled != 0)
        running.primeTenths = std::max<Tenths>(0, monitor.currentPrime() - primeAtStart_);
    return running;
}

void ProgramUsageSource::followEngine() {
    Monitor& monitor = program_.monitor();
    const bool active = monitor.state().sessionActive;
    // Taken only on the change from inactive to active; taking it again later would subtract the
    // session's own prime time.
    if (active && !sessionSeen_) primeAtStart_ = monitor.entry().primeEnabled != 0 ? monitor.currentPrime() : 0;
    sessionSeen_ = active;
}

}  // namespace lm
