// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/ConnectionEntry.h"
#include "engine/Pace.h"

#include <array>
#include <cstdint>
#include <optional>

namespace lm {

class Monitor;

// The four limits of an entry, in the order the engine tests them.
enum LimitKind : int { kTotalLimit, kPrimeLimit, kSessionLimit, kTodayLimit, kLimitKinds };

// HangupAtLimit: the limit whose reaching ends the link.
enum HangupAtLimit : std::int16_t { kHangupOff = 0, kHangupAtTotal = 1, kHangupAtAnyLimit = 2 };

// What the user has to keep the link after the limit is reached.
inline constexpr std::uint32_t kHangupCountdownMs = 30000;

// An early threshold passed in a step: the highest percentage of the limit passed then.
struct ThresholdPassed {
    int percent = 0;  // 0: none passed in that step
    Tenths threshold = 0;
    Tenths figure = 0;
};

// The unit warning: the billed unit the session counter is about to begin, and when.
struct UnitWarning {
    std::int64_t unit = 0;    // the unit that begins next, counted from 1
    std::int64_t unitMs = 0;  // its length
    std::int64_t beginsInMs = 0;
};

enum class HangupPhase { None, Counting, Kept, Requested };

// What the limits of the current entry ask for beyond the red figures and the warning sound,
// decided after each step of the engine from its counters and its millisecond counter alone:
// early thresholds passed, the pace of the reset cycle, the warning before the next billed
// unit, and the countdown to the hang-up at the limit. Each event raises a serial, so that a
// window that tells the user remembers the serial it told last and tells each event once,
// however often it looks. Only arithmetic: a step allocates nothing.
class LimitWatch {
public:
    // After every step of the engine. True when the unit warning is due now (its sound plays).
    bool follow(const Monitor& monitor);

    // Raised when a timed session passes early thresholds (WarnPercents) of its limits: each
    // threshold once a cycle of its counter, as the counter passes it. What passed in that step.
    std::uint32_t thresholdSerial() const { return thresholdSerial_; }
    const std::array<ThresholdPassed, kLimitKinds>& thresholds() const { return thresholds_; }

    // The projection of the cycle as the last step saw it.
    const std::optional<PaceProjection>& pace() const { return pace_; }
    // Raised when a timed session makes the projection reach the limit, once a cycle, while the
    // total is still below it.
    std::uint32_t paceSerial() const { return paceSerial_; }

    std::uint32_t unitWarningSerial() const { return unitWarningSerial_; }
    const UnitWarning& unitWarning() const { return unitWarning_; }

    HangupPhase hangupPhase() const { return hangupPhase_; }
    // The limit whose reaching started the countdown.
    LimitKind hangupLimit() const { return hangupLimit_; }
    // Whole seconds of the countdown still to run, rounded up.
    int hangupSecondsLeft() const;
    // Raised when the countdown ran out: the link is to be ended now, once.
    std::uint32_t hangupSerial() const { return hangupSerial_; }
    // "Keep connected": no hang-up for the rest of this session.
    void keepConnected();

private:
    void followThresholds(const ConnectionEntry& entry, const std::array<Tenths, kLimitKinds>& figures, bool timing);
    void followPace(const Monitor& monitor, Tenths total, bool timing);
    bool followUnits(const Monitor& monitor, bool timing);
    void followHangup(const ConnectionEntry& entry, const std::array<bool, kLimitKinds>& reached, std::uint32_t nowMs,
                      bool timing);

    std::array<Tenths, kLimitKinds> lastFigures_{};
    bool figuresKnown_ = false;
    std::array<ThresholdPassed, kLimitKinds> thresholds_{};
    std::uint32_t thresholdSerial_ = 0;

    std::optional<PaceProjection> pace_;
    bool paceWasBelow_ = false;
    const ConnectionEntry* paceToldEntry_ = nullptr;
    std::optional<std::chrono::year_month_day> paceToldCycle_;
    std::uint32_t paceSerial_ = 0;

    std::int64_t warnedUnit_ = 0;
    UnitWarning unitWarning_;
    std::uint32_t unitWarningSerial_ = 0;

    HangupPhase hangupPhase_ = HangupPhase::None;
    LimitKind hangupLimit_ = kTotalLimit;
    std::uint32_t countdownStartMs_ = 0;
    std::uint32_t countdownNowMs_ = 0;
    std::uint32_t hangupSerial_ = 0;
};

}  // namespace lm
