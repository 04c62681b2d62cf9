// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/ConnectionEntry.h"

#include <cstdint>

namespace lm {

// Run-time state of the monitor; never saved.
struct MonitorState {
    bool sessionActive = false;
    bool monitoring = false;
    bool carrierSeen = false;
    std::int16_t delayCount = 0;
    std::uint32_t markMs = 0;
    std::uint32_t nowMs = 0;
    std::uint32_t lastNowMs = 0;
    Tenths sessionTime = 0;
    Tenths pendingPrime = 0;
    // The running or last session's own time as it was folded into the counters, whatever
    // resets and edits did to them since: all of it with what the round-up at its end added,
    // the part in prime time, and what the round-up added to each.
    Tenths sessionCounted = 0;
    Tenths sessionPrimeCounted = 0;
    Tenths roundUpCounted = 0;
    Tenths primeRoundUpCounted = 0;
    std::int16_t weekday = 0;
    Tenths timeOfDay = 0;
    bool warnActive = false;
    Tenths nextWarnAt = 0;
    bool entryFromCommandLine = false;
    bool launchFromCommandLine = false;
    bool startupDone = false;
};

}  // namespace lm
