// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Monitor.h"

#include "engine/Duration.h"
#include "engine/MonitorView.h"
#include "engine/ResetSchedule.h"
#include "engine/SessionJournalSink.h"
#include "engine/SessionLogSink.h"
#include "platform/LocalClock.h"

namespace lm {

namespace {

constexpr int kMinutesPerHour = 60;
constexpr int kSecondsPerMinute = 60;

// A day of the month of 0 or below normalises into this month or earlier, and so may a weekday
// below 0: a due day that is not after today would make the reset fall due again at every tick.
std::int16_t notBeforeTomorrow(std::int16_t dueDay, std::int16_t today) {
    return dueDay > today ? dueDay : static_cast<std::int16_t>(today + 1);
}

// Whether the entry's automatic reset falls due now; when it does, resetDay moves on. The
// weekly and monthly ones wait for a due day that a clock set back does not reach again.
bool takeDueReset(ConnectionEntry& entry, const std::tm& now, std::int16_t today, bool clockBehind,
                  const LocalClock& clock) {
    switch (entry.resetMode) {
    case kResetDaily:
        // Not on a day the clock was set back to: forward again, the same day would reset twice.
        if (clockBehind || now.tm_hour * kMinutesPerHour + now.tm_min < entry.resetOn || entry.resetDay == today)
            return false;
        entry.resetDay = today;
        return true;
    case kResetWeekly:
        if (now.tm_wday < entry.resetOn || entry.resetDay > today) return false;
        entry.resetDay = notBeforeTomorrow(nextWeeklyResetDay(now, entry.resetOn, clock), today);
        return true;
    case kResetMonthly:
        if (now.tm_mday < entry.resetOn || entry.resetDay > today) return false;
        entry.resetDay = notBeforeTomorrow(nextMonthlyResetDay(now, entry.resetOn, clock), today);
        return true;
    default: return false;
    }
}

}  // namespace

void Monitor::updateClock() {
    const std::tm now = services_.clock.now();
    clockReading_ = now;
    state_.weekday = static_cast<std::int16_t>(now.tm_wday);
    state_.timeOfDay =
        ((now.tm_hour * kMinutesPerHour + now.tm_min) * kSecondsPerMinute + now.tm_sec) * kTenthsPerSecond;

    ConnectionEntry& current = entry();
    const std::int16_t today = dayNumber(now);
    // A clock behind a day it already showed in this run has been stepped back: the time goes
    // on counting into that day, and the window is told once per step. A stored day after
    // today that this run never saw (a file from a clock that ran ahead, an older layout's
    // January day) is an ordinary change of day.
    const bool behind = today < latestDay_;
    if (!behind) latestDay_ = today;
    if (behind && !clockBehind_) ++clockStepBacks_;
    clockBehind_ = behind;
    if (today != current.todayDayOfYear && !behind) {
        current.todayDayOfYear = today;
        foldPending();
        current.todayTime = current.todayReset;
        journal_->countersReset(kJournalToday);
        if (options_.sessionMode == 0) view_->showTime(0);
    }

    if (!takeDueReset(current, now, today, behind, services_.clock)) return;
    foldPending();
    // The record shows the counters as they stood before the reset.
    log_->logReset(ResetCause::Automatic);
    current.totalTime = current.totalReset;
    current.primeTime = current.primeReset;
    current.totalCalls = current.callsReset;
    journal_->countersReset(kJournalTotal | kJournalPrime | kJournalCalls);
    refreshBothBoxes();
}

}  // namespace lm
