#pragma once

#include "ConnectionEntry.h"

#include <cstdint>

namespace lm {

// Run-time state of the monitor; never saved.
struct MonitorState {
    std::int16_t sessionActive = 0;
    std::int16_t monitoring = 0;
    std::int16_t carrierSeen = 0;
    std::int16_t delayCount = 0;
    std::uint32_t markMs = 0;
    std::uint32_t nowMs = 0;
    std::uint32_t lastNowMs = 0;
    Tenths sessionTime = 0;
    Tenths pendingPrime = 0;
    std::int16_t weekday = 0;
    Tenths timeOfDay = 0;
    std::int16_t warnActive = 0;
    Tenths nextWarnAt = 0;
    std::int16_t cmdLineEntry = 0;
    std::int16_t cmdLineLaunch = 0;
    std::int16_t startupDone = 0;
};

}  // namespace lm
