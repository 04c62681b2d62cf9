// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/LimitWatch.h"

#include "engine/Monitor.h"

namespace lm {

namespace {

constexpr std::int64_t kMsPerSecond = 1000;
constexpr std::int64_t kPercent = 100;

// The thresholds of the four limits, in the order of LimitKind.
constexpr std::array<Tenths ConnectionEntry::*, kLimitKinds> kLimitFields{
    &ConnectionEntry::warnTotal, &ConnectionEntry::warnPrime, &ConnectionEntry::warnSession,
    &ConnectionEntry::warnToday};

// The limit whose reaching starts the countdown, as HangupAtLimit chooses it; none when none is.
std::optional<LimitKind> hangupLimitOf(std::int16_t mode, const std::array<bool, kLimitKinds>& reached) {
    if (mode == kHangupAtTotal) return reached[kTotalLimit] ? std::optional(kTotalLimit) : std::nullopt;
    if (mode != kHangupAtAnyLimit) return std::nullopt;
    for (int kind = 0; kind < kLimitKinds; ++kind) {
        if (reached[static_cast<std::size_t>(kind)]) return static_cast<LimitKind>(kind);
    }
    return std::nullopt;
}

}  // namespace

bool LimitWatch::follow(const Monitor& monitor) {
    const MonitorState& state = monitor.state();
    const ConnectionEntry& entry = monitor.entry();
    const bool timing = state.sessionActive;
    // The prime figure counts only while the current second is prime, as in the engine's test:
    // after a tick's prime test the prime part not yet folded is pendingPrime.
    const bool primeNow = entry.primeEnabled != 0 && state.pendingPrime != 0;
    const std::array<Tenths, kLimitKinds> figures{monitor.currentTotal(),
                                                  addTenths(entry.primeTime, state.pendingPrime),
                                                  monitor.currentSession(), monitor.currentToday()};
    std::array<bool, kLimitKinds> reached{};
    for (std::size_t kind = 0; kind < reached.size(); ++kind) {
        const Tenths threshold = entry.*kLimitFields[kind];
        reached[kind] =
            entry.warnEnabled != 0 && threshold != 0 && figures[kind] >= threshold && (kind != kPrimeLimit || primeNow);
    }
    followThresholds(entry, figures, timing);
    followPace(monitor, figures[kTotalLimit], timing);
    followHangup(entry, reached, state.nowMs, timing);
    return followUnits(monitor, timing);
}

void LimitWatch::followThresholds(const ConnectionEntry& entry, const std::array<Tenths, kLimitKinds>& figures,
                                  bool timing) {
    // Only a counter that moves in a timed session passes a threshold: one found passed at the
    // start, after a change of entry or an edit was told when it was passed, or never counted.
    std::array<ThresholdPassed, kLimitKinds> passed{};
    bool any = false;
    if (timing && figuresKnown_ && entry.warnEnabled != 0 && !entry.warnPercents.empty()) {
        for (std::size_t kind = 0; kind < passed.size(); ++kind) {
            const std::int64_t threshold = entry.*kLimitFields[kind];
            if (threshold <= 0) continue;
            const std::int64_t before = std::int64_t{lastFigures_[kind]} * kPercent;
            const std::int64_t now = std::int64_t{figures[kind]} * kPercent;
            for (int percent = WarnPercents::kHighest; percent >= WarnPercents::kLowest; --percent) {
                const std::int64_t level = threshold * percent;
                if (!entry.warnPercents.contains(percent) || level > now) continue;
                if (level > before) {
                    passed[kind] = {percent, entry.*kLimitFields[kind], figures[kind]};
                    any = true;
                }
                break;
            }
        }
    }
    if (any) {
        thresholds_ = passed;
        ++thresholdSerial_;
    }
    lastFigures_ = figures;
    figuresKnown_ = true;
}

void LimitWatch::followPace(const Monitor& monitor, Tenths total, bool timing) {
    const ConnectionEntry& entry = monitor.entry();
    pace_ = projectPace(entry, total, monitor.clockReading());
    if (!pace_) {
        paceWasBelow_ = false;
        return;
    }
    // The projection rises only while a session is timed, so it passes the limit then; a
    // projection found past it (at the start, for another entry) was told when it passed.
    const bool toldThisCycle = paceToldEntry_ == &entry && paceToldCycle_ == pace_->cycleStart;
    if (timing && paceWasBelow_ && pace_->reachesLimit() && !pace_->limitReached() && !toldThisCycle) {
        paceToldEntry_ = &entry;
        paceToldCycle_ = pace_->cycleStart;
        ++paceSerial_;
    }
    paceWasBelow_ = !pace_->reachesLimit();
}

bool LimitWatch::followUnits(const Monitor& monitor, bool timing) {
    const ConnectionEntry& entry = monitor.entry();
    if (!timing) {
        warnedUnit_ = 0;
        return false;
    }
    const std::int64_t unitMs = std::int64_t{entry.roundUpSeconds} * kMsPerSecond;
    const std::int64_t warnMs = std::int64_t{entry.unitWarnSeconds} * kMsPerSecond;
    if (warnMs <= 0 || warnMs >= unitMs) return false;
    // The counter the round-up rounds: a session of exactly k units is billed k, and one a
    // millisecond longer begins unit k + 1.
    const std::int64_t sessionMs = monitor.sessionCounterMs();
    if (sessionMs <= 0) return false;
    const std::int64_t unitEnd = (sessionMs + unitMs - 1) / unitMs;
    if (sessionMs < unitEnd * unitMs - warnMs || warnedUnit_ == unitEnd) return false;
    warnedUnit_ = unitEnd;
    unitWarning_ = {unitEnd + 1, unitMs, unitEnd * unitMs - sessionMs};
    ++unitWarningSerial_;
    return true;
}

void LimitWatch::followHangup(const ConnectionEntry& entry, const std::array<bool, kLimitKinds>& reached,
                              std::uint32_t nowMs, bool timing) {
    if (!timing) {
        hangupPhase_ = HangupPhase::None;
        return;
    }
    countdownNowMs_ = nowMs;
    const std::optional<LimitKind> limit = hangupLimitOf(entry.hangupAtLimit, reached);
    switch (hangupPhase_) {
    case HangupPhase::None:
        if (!limit) return;
        hangupPhase_ = HangupPhase::Counting;
        hangupLimit_ = *limit;
        countdownStartMs_ = nowMs;
        return;
    case HangupPhase::Counting:
        // A limit no longer reached (Reset Timers) stops the countdown; reached again, it starts anew.
        if (!limit) {
            hangupPhase_ = HangupPhase::None;
        } else if (nowMs - countdownStartMs_ >= kHangupCountdownMs) {
            hangupPhase_ = HangupPhase::Requested;
            ++hangupSerial_;
        }
        return;
    case HangupPhase::Kept:
    case HangupPhase::Requested: return;
    }
}

int LimitWatch::hangupSecondsLeft() const {
    if (hangupPhase_ != HangupPhase::Counting) return 0;
    const std::uint32_t run = countdownNowMs_ - countdownStartMs_;
    const std::uint32_t left = run >= kHangupCountdownMs ? 0 : kHangupCountdownMs - run;
    return static_cast<int>((left + kMsPerSecond - 1) / kMsPerSecond);
}

void LimitWatch::keepConnected() {
    if (hangupPhase_ == HangupPhase::Counting) hangupPhase_ = HangupPhase::Kept;
}

}  // namespace lm
