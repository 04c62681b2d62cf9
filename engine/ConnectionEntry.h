// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/EntryId.h"
#include "engine/WarnPercents.h"

#include <array>
#include <cstdint>
#include <string>

namespace lm {

// Durations are signed tenths of a second; times of day are tenths after midnight.
using Tenths = std::int32_t;

inline constexpr Tenths kTenthsPerSecond = 10;

// Counters wrap like the 32-bit values they are; signed overflow would be undefined.
constexpr Tenths addTenths(Tenths a, Tenths b) {
    return static_cast<Tenths>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
constexpr Tenths subtractTenths(Tenths a, Tenths b) {
    return static_cast<Tenths>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
inline constexpr Tenths kTenthsPerDay = 24 * 60 * 60 * kTenthsPerSecond;
inline constexpr int kWeekdays = 7;

enum ResetMode : std::int16_t { kResetNone = 0, kResetDaily = 1, kResetWeekly = 2, kResetMonthly = 3 };

// One connection entry. The field order is the order of the stored keys.
struct ConnectionEntry {
    Tenths totalTime = 0;
    Tenths warnTotal = 0;
    std::array<Tenths, kWeekdays> primeStart{};  // index 0 = Sunday
    std::array<Tenths, kWeekdays> primeEnd{
        kTenthsPerDay, kTenthsPerDay, kTenthsPerDay, kTenthsPerDay, kTenthsPerDay, kTenthsPerDay, kTenthsPerDay};
    Tenths primeTime = 0;
    Tenths warnPrime = 0;
    Tenths warnSession = 0;
    Tenths warnToday = 0;
    Tenths todayTime = 0;
    Tenths totalReset = 0;
    Tenths primeReset = 0;
    Tenths todayReset = 0;
    Tenths sessionReset = 0;
    std::int16_t todayDayOfYear = 0;
    std::int16_t resetMode = kResetNone;
    std::int16_t resetOn = 0;  // daily: minutes after midnight; weekly: weekday; monthly: day of month
    std::int16_t resetDay = 0;
    std::uint16_t primeDays = 0;  // bit d = weekday d
    std::int16_t primeEnabled = 0;
    std::int16_t warnEnabled = 0;
    std::int16_t launchEnabled = 0;
    std::int16_t carrierDelayOn = 0;
    std::int16_t carrierDelaySeconds = 0;
    std::string launchProgram;
    std::int16_t totalCalls = 0;
    std::int16_t callsReset = 0;
    std::int16_t roundUpSeconds = 0;
    // Early thresholds: percentages of each limit told once a cycle of its counter.
    WarnPercents warnPercents;
    // Seconds before each new billed unit of the round-up that the user is warned; 0 off.
    std::int16_t unitWarnSeconds = 0;
    // The limit that ends the link when it is reached (HangupAtLimit); 0 none.
    std::int16_t hangupAtLimit = 0;
    // The command that ends the link, started without a shell; empty: the carrier source's own way.
    std::string hangupProgram;
    EntryId id = kNoEntryId;

    bool operator==(const ConnectionEntry&) const = default;
};

}  // namespace lm
