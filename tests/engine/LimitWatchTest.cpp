// SPDX-License-Identifier: GPL-3.0-or-later
// What the limits ask for beyond the warning, as the engine decides it step by step on its
// injected counter and clock: early thresholds, the pace, the unit warning and the hang-up.
#include "tests/engine/MonitorFixture.h"

#include <vector>

namespace lm {
namespace {

constexpr Tenths kSecond = 10;

class Limits : public MonitorFixture {
protected:
    Limits() {
        useManualMode();
        entry().warnEnabled = 1;
    }
    const LimitWatch& limits() const { return monitor.limits(); }
    void start() { monitor.onStartStop(); }
    void stop() { monitor.onStartStop(); }
    // The ticks until the next threshold event, or -1 when none comes within `most`.
    int ticksUntilThreshold(int most, std::uint32_t ms = 1000) {
        const std::uint32_t serial = limits().thresholdSerial();
        for (int n = 1; n <= most; ++n) {
            tick(ms);
            if (limits().thresholdSerial() != serial) return n;
        }
        return -1;
    }
};

// 80 % and 90 % of a 10 s session limit: at 8 s and at 9 s of each session, once each.
TEST_F(Limits, EachEarlyThresholdOfTheSessionLimitIsPassedOnceASession) {
    entry().warnSession = 10 * kSecond;
    entry().warnPercents.add(90);
    entry().warnPercents.add(80);
    for (int session = 0; session < 2; ++session) {
        SCOPED_TRACE(session);
        start();
        EXPECT_EQ(ticksUntilThreshold(20), 8);
        EXPECT_EQ(limits().thresholds()[kSessionLimit].percent, 80);
        EXPECT_EQ(limits().thresholds()[kSessionLimit].threshold, 10 * kSecond);
        EXPECT_EQ(limits().thresholds()[kSessionLimit].figure, 8 * kSecond);
        EXPECT_EQ(limits().thresholds()[kTotalLimit].percent, 0);
        EXPECT_EQ(ticksUntilThreshold(20), 1);
        EXPECT_EQ(limits().thresholds()[kSessionLimit].percent, 90);
        EXPECT_EQ(ticksUntilThreshold(20), -1) << "the full limit is not a threshold of its own";
        stop();
    }
    EXPECT_EQ(limits().thresholdSerial(), 4u);
}

// The total keeps its count over sessions: a threshold comes again only after its counter went
// back, with the next cycle (here Reset Timers).
TEST_F(Limits, AThresholdOfTheTotalLimitIsPassedOnceACycle) {
    entry().warnTotal = 100 * kSecond;
    entry().totalTime = 45 * kSecond;
    entry().warnPercents.add(50);
    start();
    EXPECT_EQ(ticksUntilThreshold(10), 5);
    EXPECT_EQ(limits().thresholds()[kTotalLimit].percent, 50);
    stop();
    start();
    EXPECT_EQ(ticksUntilThreshold(10), -1);
    stop();
    ResetChoice total;
    total.total = true;
    monitor.resetCounters(total);
    start();
    EXPECT_EQ(ticksUntilThreshold(60), 50);
}

TEST_F(Limits, ThresholdsPassedInOneStepAreOneEventOfTheHighest) {
    entry().warnToday = 10 * kSecond;
    entry().warnPercents.add(20);
    entry().warnPercents.add(40);
    entry().warnPercents.add(60);
    start();
    EXPECT_EQ(ticksUntilThreshold(1, 4500), 1);
    EXPECT_EQ(limits().thresholds()[kTodayLimit].percent, 40);
    EXPECT_EQ(ticksUntilThreshold(5), 2) << "60 % at 6 s";
}

// Thresholds found passed are not told again: at the start, or without a session.
TEST_F(Limits, ACounterAlreadyPastAThresholdOrNotTimedPassesNone) {
    entry().warnTotal = 100 * kSecond;
    entry().totalTime = 85 * kSecond;
    entry().warnPercents.add(80);
    start();
    EXPECT_EQ(ticksUntilThreshold(5), -1);
    stop();
    entry().totalTime = 10 * kSecond;
    tick();
    entry().totalTime = 95 * kSecond;  // an edit between sessions
    EXPECT_EQ(ticksUntilThreshold(3), -1);
    entry().warnEnabled = 0;
    entry().totalTime = 10 * kSecond;
    start();
    entry().totalTime = 95 * kSecond;
    EXPECT_EQ(ticksUntilThreshold(3), -1) << "warnings off";
}

// Monthly on the 1st, on 6 March: 6 days elapsed, 25 left. From 590 s the projection is
// 5900 + 5900 * 25 / 6 = 30483 tenths; at 600 s it reaches 6000 + 25000 = 31000, the limit.
TEST_F(Limits, TheProjectionReachingTheLimitIsToldOnceACycle) {
    entry().resetMode = kResetMonthly;
    entry().resetOn = 1;
    entry().resetDay = dayNumber(clock.now()) + 26;
    entry().warnTotal = 31000;
    entry().totalTime = 5900;
    tick();
    ASSERT_TRUE(limits().pace());
    EXPECT_EQ(limits().pace()->projected, 30483);
    start();
    ticks(9);
    EXPECT_EQ(limits().paceSerial(), 0u);
    tick();
    EXPECT_EQ(limits().paceSerial(), 1u);
    EXPECT_EQ(limits().pace()->projected, 31000);
    ASSERT_TRUE(limits().pace()->limitDay);
    // 25000 tenths missing at 1000 a day: 25 days after 6 March, the last day of the cycle.
    EXPECT_EQ(*limits().pace()->limitDay, std::chrono::year_month_day{std::chrono::year{2024} / 3 / 31});
    ticks(5);
    stop();
    // A day later the pace is lower; passing the limit again in the same cycle tells nothing.
    clock.advanceSeconds(24 * 3600);
    tick();
    EXPECT_LT(limits().pace()->projected, 31000);
    start();
    ticks(300);
    EXPECT_TRUE(limits().pace()->reachesLimit());
    EXPECT_EQ(limits().paceSerial(), 1u);
}

// A step that takes the total past the limit itself (a tick after the machine slept) brings
// the limit's own warning, not the pace's.
TEST_F(Limits, AProjectionPastALimitAlreadyReachedIsNotTold) {
    entry().resetMode = kResetWeekly;
    entry().resetOn = 3;  // today, Wednesday: the first day of the cycle
    entry().resetDay = dayNumber(clock.now()) + 7;
    entry().warnTotal = 100 * kSecond;
    entry().totalTime = 14 * kSecond;
    tick();
    EXPECT_EQ(limits().pace()->projected, 98 * kSecond) << "14 s on each of 7 days";
    start();
    tick(90000);
    EXPECT_TRUE(limits().pace()->limitReached());
    EXPECT_EQ(limits().paceSerial(), 0u);
}

struct UnitCase {
    const char* name;
    std::int16_t roundUp;
    std::int16_t warnSeconds;
    std::uint32_t tickMs;
    std::vector<int> warnedAtTicks;  // within 125 ticks of the session
    std::int64_t firstBeginsInMs;
};

void PrintTo(const UnitCase& c, std::ostream* out) { *out << c.name; }

class UnitWarnings : public Limits, public ::testing::WithParamInterface<UnitCase> {};

// 60 s units and 10 s: at 50 s, 110 s; with 980 ms ticks, at the first tick past 50 s
// (52 ticks, 50.96 s) and past 110 s (113 ticks, 110.74 s).
TEST_P(UnitWarnings, ComeThatManySecondsBeforeEachNewBilledUnit) {
    const UnitCase& c = GetParam();
    entry().roundUpSeconds = c.roundUp;
    entry().unitWarnSeconds = c.warnSeconds;
    settings.warnSoundOn = 1;
    settings.warnSound = "warn.wav";
    start();
    std::vector<int> warned;
    std::vector<std::int64_t> beginsIn;
    for (int n = 1; n <= 125; ++n) {
        const std::uint32_t serial = limits().unitWarningSerial();
        tick(c.tickMs);
        if (limits().unitWarningSerial() == serial) continue;
        warned.push_back(n);
        beginsIn.push_back(limits().unitWarning().beginsInMs);
        EXPECT_EQ(limits().unitWarning().unit, static_cast<std::int64_t>(warned.size()) + 1);
        EXPECT_EQ(limits().unitWarning().unitMs, c.roundUp * 1000);
    }
    EXPECT_EQ(warned, c.warnedAtTicks);
    EXPECT_EQ(sound.played.size(), c.warnedAtTicks.size()) << "each warning plays the warning sound";
    if (!beginsIn.empty()) {
        EXPECT_EQ(beginsIn.front(), c.firstBeginsInMs);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Units, UnitWarnings,
    ::testing::Values(UnitCase{"60 s units, 10 s before", 60, 10, 1000, {50, 110}, 10000},
                      UnitCase{"60 s units, 10 s before, 980 ms ticks", 60, 10, 980, {52, 113}, 9040},
                      UnitCase{"off", 60, 0, 1000, {}, 0}, UnitCase{"as long as the unit: off", 60, 60, 1000, {}, 0},
                      UnitCase{"no round-up", 0, 10, 1000, {}, 0}));

// The carrier delay is not counted: the warning comes 50 s into the session counter, which the
// session started after 5 ticks with carrier; the round-up of that counter bills the unit warned of.
TEST_F(Limits, TheUnitWarningFollowsTheCounterThatIsRoundedUp) {
    useAutomaticMode();
    entry().carrierDelayOn = 1;
    entry().carrierDelaySeconds = 5;
    entry().roundUpSeconds = 60;
    entry().unitWarnSeconds = 10;
    monitor.onStartStop();
    probe.carrier = true;
    int ticksWithCarrier = 0;
    while (limits().unitWarningSerial() == 0 && ticksWithCarrier < 100) {
        tick();
        ++ticksWithCarrier;
    }
    EXPECT_EQ(ticksWithCarrier, 56) << "5 ticks of delay, the start, 50 s of session";
    EXPECT_EQ(monitor.sessionCounterMs(), 50000);
    ticks(11);
    probe.carrier = false;
    tick();
    EXPECT_EQ(entry().totalTime, 120 * kSecond) << "61 s billed as the two units";
}

class Hangup : public Limits {
protected:
    Hangup() {
        entry().warnSession = 10 * kSecond;
        entry().hangupAtLimit = kHangupAtAnyLimit;
    }
};

TEST_F(Hangup, TheCountdownRunsThirtySecondsOnTheCounterFromTheLimit) {
    start();
    ticks(9);
    EXPECT_EQ(limits().hangupPhase(), HangupPhase::None);
    tick();
    EXPECT_EQ(limits().hangupPhase(), HangupPhase::Counting);
    EXPECT_EQ(limits().hangupLimit(), kSessionLimit);
    EXPECT_EQ(limits().hangupSecondsLeft(), 30);
    tick(400);
    EXPECT_EQ(limits().hangupSecondsLeft(), 30) << "29.6 s rounded up";
    tick(600);
    EXPECT_EQ(limits().hangupSecondsLeft(), 29);
    ticks(28);
    EXPECT_EQ(limits().hangupSecondsLeft(), 1);
    EXPECT_EQ(limits().hangupSerial(), 0u);
    tick();
    EXPECT_EQ(limits().hangupPhase(), HangupPhase::Requested);
    EXPECT_EQ(limits().hangupSerial(), 1u);
    ticks(40);
    EXPECT_EQ(limits().hangupSerial(), 1u) << "the link is asked to end once";
    EXPECT_TRUE(state().sessionActive) << "counted until the carrier really drops";
    stop();
    EXPECT_EQ(limits().hangupPhase(), HangupPhase::None);
}

TEST_F(Hangup, KeepConnectedStopsItForTheSession) {
    start();
    ticks(15);
    monitor.keepConnected();
    EXPECT_EQ(limits().hangupPhase(), HangupPhase::Kept);
    ticks(60);
    EXPECT_EQ(limits().hangupSerial(), 0u);
    stop();
    start();
    ticks(10);
    EXPECT_EQ(limits().hangupPhase(), HangupPhase::Counting) << "the next session counts down again";
}

TEST_F(Hangup, ALimitNoLongerReachedStopsTheCountdown) {
    start();
    ticks(12);
    ResetChoice session;
    session.session = true;
    monitor.resetCounters(session);
    tick();
    EXPECT_EQ(limits().hangupPhase(), HangupPhase::None);
    ticks(20);
    EXPECT_EQ(limits().hangupPhase(), HangupPhase::Counting) << "reached again 10 s later";
    EXPECT_EQ(limits().hangupSerial(), 0u);
}

TEST_F(Hangup, HangupAtLimitChoosesTheTotalLimitOrAnyLimit) {
    struct Case {
        std::int16_t mode;
        bool totalLimit;  // 5 s, reached too; else only the 10 s session limit is
        HangupPhase phase;
        LimitKind limit;  // while counting
    };
    const Case cases[] = {
        {kHangupAtTotal, false, HangupPhase::None, kTotalLimit},
        {kHangupAtTotal, true, HangupPhase::Counting, kTotalLimit},
        {kHangupAtAnyLimit, false, HangupPhase::Counting, kSessionLimit},
        {kHangupAtAnyLimit, true, HangupPhase::Counting, kTotalLimit},
        {kHangupOff, true, HangupPhase::None, kTotalLimit},
        {3, true, HangupPhase::None, kTotalLimit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        entry().hangupAtLimit = c.mode;
        entry().warnTotal = c.totalLimit ? 5 * kSecond : 0;
        start();
        ticks(11);
        EXPECT_EQ(limits().hangupPhase(), c.phase);
        if (c.phase == HangupPhase::Counting) {
            EXPECT_EQ(limits().hangupLimit(), c.limit);
        }
        stop();
    }
}

}  // namespace
}  // namespace lm
