// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Monitor.h"

#include "platform/SoundPlayer.h"

#include <algorithm>

namespace lm {

namespace {

// Tests the limits of the current entry, leaves the outcome in state_.warnActive and returns it,
// and plays the warning sound at intervals while a session is active.
constexpr Tenths kTenthsPerMinute = 60 * kTenthsPerSecond;

// A threshold of 0 stands for no limit; a value equal to the threshold already counts as reached.
bool reached(Tenths threshold, Tenths value) { return threshold != 0 && value >= threshold; }

}  // namespace

bool Monitor::checkWarnings() {
    state_.warnActive = false;
    const ConnectionEntry& e = entry();
    if (!e.warnEnabled) return false;

    const Tenths p = pendingTime();
    const bool limitReached = reached(e.warnTotal, currentTotal()) ||
                              (e.primeEnabled && isPrimeNow() && reached(e.warnPrime, currentPrime())) ||
                              reached(e.warnSession, currentSession()) || reached(e.warnToday, currentToday());
    if (!limitReached) return false;

    state_.warnActive = true;
    if (state_.sessionActive && options_.warnSoundOn && p >= state_.nextWarnAt) {
        services_.sound.play(options_.warnSound);
        // A negative interval is taken as 0: the sound repeats at every test.
        const Tenths interval = std::max<Tenths>(options_.warnInterval, 0) * kTenthsPerMinute;
        // Counted on from the planned moment, not from p, so a test that comes a little late does
        // not shift the later sounds.
        state_.nextWarnAt = addTenths(state_.nextWarnAt, interval);
    }
    return true;
}

}  // namespace lm
