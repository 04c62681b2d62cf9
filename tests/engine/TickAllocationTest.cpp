// SPDX-License-Identifier: GPL-3.0-or-later
// The tick runs every second for hours: it must not allocate.
#include "tests/engine/MonitorFixture.h"
#include "tests/support/AllocationCounter.h"

namespace lm {
namespace {

// Runs whole sessions tick by tick and checks that no heap allocation is counted meanwhile. Each
// test first sets up the entry, settings and clock and starts the session, since only the ticks
// themselves are measured. The settings are chosen so that the rarer paths of a tick also fall
// inside the measured stretch, and the checks after it prove that those paths were really taken.
class TickAllocation : public MonitorFixture {
protected:
    TickAllocation() {
        // The fakes note events and sounds in vectors of their own; room reserved beforehand keeps
        // their growth out of the count.
        view.events.reserve(1 << 16);
        sound.played.reserve(1 << 12);
    }
    std::size_t allocationsDuring(int tickCount) {
        // Counting covers the life of this object, so it is made just before the ticks and read
        // before it goes.
        const test::AllocationCounter allocations;
        ticks(tickCount);
        return allocations.count();
    }
};

TEST_F(TickAllocation, AutomaticSessionWithPrimeTimeWarningsAndAChangeOfDay) {
    useAutomaticMode();
    settings.captureClipboard = 1;
    settings.startSoundOn = settings.endSoundOn = settings.warnSoundOn = 1;
    settings.startSound = "start.wav";
    settings.endSound = "end.wav";
    settings.warnSound = "warn.wav";
    settings.warnInterval = 0;
    entry().warnEnabled = 1;
    entry().warnSession = 50;
    entry().primeEnabled = 1;
    entry().primeDays = 0x7F;
    entry().primeStart.fill(23 * 36000 + 59 * 600);  // 23:59 to 00:01, across midnight
    entry().primeEnd.fill(600);
    entry().carrierDelayOn = 1;
    entry().carrierDelaySeconds = 2;
    entry().roundUpSeconds = 30;
    // From 23:58:00, 300 ticks reach 00:03:00: prime time begins after 60, midnight comes after
    // 120 and prime time ends after 180.
    clock.setLocal(2024, 3, 6, 23, 58, 0);
    entry().todayDayOfYear = dayNumber(clock.now());
    monitor.onStartStop();
    probe.carrier = true;

    EXPECT_EQ(allocationsDuring(300), 0U);  // delay, start, prime, midnight, prime end
    ASSERT_TRUE(state().sessionActive);
    EXPECT_GT(entry().primeTime, 0);
    probe.carrier = false;
    EXPECT_EQ(allocationsDuring(3), 0U);  // carrier drop: round-up, sound, record
    EXPECT_EQ(log.sessionEnds, 1);
}

// Early thresholds, the pace of a monthly cycle, unit warnings and a hang-up countdown that runs out.
TEST_F(TickAllocation, SessionWithEveryLimitOfTheWatch) {
    useManualMode();
    settings.warnSoundOn = 1;
    settings.warnSound = "warn.wav";
    entry().warnEnabled = 1;
    entry().warnTotal = 3000;
    entry().warnSession = 600;
    entry().warnPercents.add(50);
    entry().warnPercents.add(90);
    entry().resetMode = kResetMonthly;
    entry().resetOn = 1;
    entry().resetDay = static_cast<std::int16_t>(dayNumber(clock.now()) + 26);
    entry().roundUpSeconds = 20;
    entry().unitWarnSeconds = 5;
    entry().hangupAtLimit = kHangupAtAnyLimit;
    monitor.onStartStop();

    EXPECT_EQ(allocationsDuring(200), 0U);
    EXPECT_GT(monitor.limits().thresholdSerial(), 0U);
    EXPECT_EQ(monitor.limits().paceSerial(), 1U);
    // With a warning 5 s before the end of each 20 s unit, the sixth comes at 115 s, well within
    // the 200 ticks.
    EXPECT_GT(monitor.limits().unitWarningSerial(), 5U);
    EXPECT_EQ(monitor.limits().hangupSerial(), 1U);
}

TEST_F(TickAllocation, ManualSessionAcrossTheCounterWrap) {
    useManualMode();
    // Five ticks of 1000 ms bring the counter to its highest value, and the sixth reads 999 after
    // the wrap.
    counter.set(0xFFFFFFFFU - 5000);
    monitor.onStartStop();
    EXPECT_EQ(allocationsDuring(20), 0U);
    EXPECT_EQ(monitor.currentSession(), 199) << "only the last millisecond before the wrap is lost";
}

}  // namespace
}  // namespace lm
