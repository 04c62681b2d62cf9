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
    std::int16_t weekday = 0;
    Tenths timeOfDay = 0;
    bool warnActive = false;
    Tenths nextWarnAt = 0;
    bool entryFromCommandLine = false;
    bool launchFromCommandLine = false;
    bool startupDone = false;
};

}  // namespace lm
