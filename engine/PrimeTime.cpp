// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Monitor.h"

#include <algorithm>

namespace lm {

namespace {

bool insidePeriod(Tenths start, Tenths end, Tenths timeOfDay) {
    if (start <= end) return start < timeOfDay && timeOfDay <= end;
    // Across midnight: read on the same calendar day as two stretches.
    return timeOfDay >= start || timeOfDay < end;
}

}  // namespace

void Monitor::foldKeepingWarnInterval() {
    // The next sound is due as many tenths after the fold as were still to come before it; one
    // that was due already (or has not played yet) stays due at once.
    const Tenths folded = pendingTime();
    const Tenths nextWarnAt = state_.nextWarnAt;
    foldPending();
    state_.nextWarnAt = std::max<Tenths>(subtractTenths(nextWarnAt, folded), 0);
}

bool Monitor::primeNowByClock() {
    updateClock();
    return entry().primeEnabled != 0 && isPrimeNow();
}

bool Monitor::isPrimeNow() {
    const ConnectionEntry& e = entry();
    const int day = state_.weekday;
    const bool prime = e.primeEnabled && day >= 0 && day < kWeekdays && ((e.primeDays >> day) & 1U) != 0 &&
                       insidePeriod(e.primeStart[static_cast<std::size_t>(day)],
                                    e.primeEnd[static_cast<std::size_t>(day)], state_.timeOfDay);
    if (!prime) {
        // A prime stretch has ended: store what it accrued, so that a later stretch (the other
        // half of a period across midnight) does not count the gap between them as prime.
        if (state_.pendingPrime != 0) foldKeepingWarnInterval();
        return false;
    }
    if (state_.pendingPrime == 0) foldPending();  // the time up to now was not prime
    state_.pendingPrime = std::max<Tenths>(pendingTime(), 1);
    return true;
}

}  // namespace lm
