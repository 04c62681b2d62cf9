// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/engine/MonitorFixture.h"

#include <vector>

namespace lm {
namespace {

class Warnings : public MonitorFixture {
protected:
    Warnings() {
        entry().warnEnabled = 1;
        settings.warnSoundOn = 1;
        settings.warnSound = "warn.wav";
        useManualMode();
    }
    int plays() const { return static_cast<int>(sound.played.size()); }
};

TEST_F(Warnings, ThresholdIsReachedAfterOneMoreSecond) {
    entry().warnTotal = 36000;
    entry().totalTime = 35990;
    monitor.onStartStop();
    EXPECT_FALSE(monitor.checkWarnings());
    EXPECT_EQ(state().warnActive, 0);
    wait(900);
    EXPECT_FALSE(monitor.checkWarnings());
    tick(100);  // one second counted
    EXPECT_TRUE(monitor.checkWarnings());
    EXPECT_EQ(state().warnActive, 1);
    ASSERT_EQ(plays(), 1);
    EXPECT_EQ(sound.played[0], "warn.wav");
}

TEST_F(Warnings, EachLimitOnItsOwn) {
    struct Case {
        Tenths ConnectionEntry::*threshold;
        Tenths ConnectionEntry::*counter;  // nullptr: the session counter
    };
    const Case cases[] = {
        {&ConnectionEntry::warnTotal, &ConnectionEntry::totalTime},
        {&ConnectionEntry::warnToday, &ConnectionEntry::todayTime},
        {&ConnectionEntry::warnSession, nullptr},
        {&ConnectionEntry::warnPrime, &ConnectionEntry::primeTime},
    };
    monitor.updateClock();  // noon: prime under the new entry's schedule
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        entry() = ConnectionEntry{};
        entry().todayDayOfYear = dayNumber(clock.now());
        entry().warnEnabled = 1;
        entry().primeEnabled = 1;
        entry().primeDays = 0x7F;
        monitor.setSessionTime(0);
        entry().*c.threshold = 100;
        if (c.counter) entry().*c.counter = 99;
        else monitor.setSessionTime(99);
        EXPECT_FALSE(monitor.checkWarnings());
        if (c.counter) entry().*c.counter = 100;
        else monitor.setSessionTime(100);
        EXPECT_TRUE(monitor.checkWarnings());
    }
}

TEST_F(Warnings, ZeroNeverWarnsAndNegativeAlwaysDoes) {
    EXPECT_FALSE(monitor.checkWarnings());
    entry().totalTime = 1'000'000;
    entry().todayTime = 1'000'000;
    EXPECT_FALSE(monitor.checkWarnings()) << "a threshold of 0 is no limit";
    for (Tenths ConnectionEntry::*threshold :
         {&ConnectionEntry::warnTotal, &ConnectionEntry::warnSession, &ConnectionEntry::warnToday}) {
        entry().warnTotal = entry().warnSession = entry().warnToday = 0;
        entry().totalTime = entry().todayTime = 0;
        entry().*threshold = -1;
        EXPECT_TRUE(monitor.checkWarnings());
    }
}

TEST_F(Warnings, WarningsOffReportNothing) {
    entry().warnTotal = -1;
    ASSERT_TRUE(monitor.checkWarnings());
    ASSERT_EQ(state().warnActive, 1);
    entry().warnEnabled = 0;
    EXPECT_FALSE(monitor.checkWarnings());
    EXPECT_EQ(state().warnActive, 0);
}

TEST_F(Warnings, SoundRepeatsEveryWarnIntMinutesOfTheSession) {
    entry().warnTotal = -1;  // reached from the start
    settings.warnInterval = 1;
    monitor.onStartStop();
    tick();
    EXPECT_EQ(plays(), 1) << "at the first tick";
    ticks(59);  // the tick's own test still sees 59 s pending
    EXPECT_EQ(plays(), 1);
    tick();
    EXPECT_EQ(plays(), 2) << "after a minute";
    ticks(60);
    EXPECT_EQ(plays(), 3);
}

TEST_F(Warnings, IntervalOfZeroOrBelowPlaysAtEveryTest) {
    entry().warnTotal = -1;
    for (const std::int16_t interval : {std::int16_t{0}, std::int16_t{-5}, std::int16_t{-32768}}) {
        sound.played.clear();
        settings.warnInterval = interval;
        monitor.onStartStop();
        ticks(200);
        EXPECT_EQ(plays(), 200) << interval;
        monitor.onStartStop();
    }
}

TEST_F(Warnings, SoundOnlyWhileASessionRunsAndOnlyWhenEnabled) {
    entry().warnTotal = -1;
    ticks(3);
    EXPECT_EQ(state().warnActive, 1) << "the warning state shows while idle";
    EXPECT_EQ(plays(), 0);
    settings.warnSoundOn = 0;
    monitor.onStartStop();
    ticks(3);
    EXPECT_EQ(plays(), 0);
}

TEST_F(Warnings, FoldMakesTheSoundPlayAgainAtTheNextTest) {
    entry().warnTotal = -1;
    settings.warnInterval = 10;
    monitor.onStartStop();
    ticks(5);
    ASSERT_EQ(plays(), 1);
    monitor.foldPending();
    tick();
    EXPECT_EQ(plays(), 2);
}

// The window checks the warnings whenever it draws the figures, also the rounded-up figures
// of a session that has just been stopped: the fold at its end must not make that chime.
TEST_F(Warnings, FiguresDrawnAtTheEndOfASessionPlayNoWarning) {
    entry().warnTotal = -1;
    entry().roundUpSeconds = 60;
    settings.warnInterval = 10;
    view.onShowTime = [this](int) { monitor.checkWarnings(); };
    const auto stopAfterFiveTicks = [this] {
        monitor.onStartStop();
        probe.carrier = true;
        ticks(5);
        const int before = plays();
        monitor.onStartStop();
        return plays() - before;
    };
    EXPECT_EQ(stopAfterFiveTicks(), 0) << "manual stop";
    useAutomaticMode();
    EXPECT_EQ(stopAfterFiveTicks(), 0) << "stop while detection is armed";
}

// The fold at the end of a prime stretch is bookkeeping of prime time: the warning sound keeps
// its interval across it instead of playing again at once. Prime time ends at tick 31
// (12:00:01), with 30 s folded; each tick's test sees the pending time of the tick before.
TEST_F(Warnings, EndOfPrimeTimeDoesNotRestartTheSoundInterval) {
    struct Case {
        const char* name;
        Tenths ConnectionEntry::*threshold;
        Tenths value;
        std::vector<int> playedAtTick;
    };
    const Case cases[] = {
        // A minute after the first sound, 30 s before the fold and 30 s after it.
        {"limit reached from the start", &ConnectionEntry::warnTotal, -1, {1, 61, 121}},
        // First reached after the fold, at 40 s of session: the next a whole minute later.
        {"limit reached after the fold", &ConnectionEntry::warnSession, 400, {41, 91}},
    };
    settings.warnInterval = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        entry() = ConnectionEntry{};
        entry().warnEnabled = 1;
        entry().*c.threshold = c.value;
        entry().primeEnabled = 1;
        entry().primeDays = 1U << 3;  // Wednesday, 08:00 to 12:00
        entry().primeStart[3] = 8 * 36000;
        entry().primeEnd[3] = 12 * 36000;
        clock.setLocal(2024, 3, 6, 11, 59, 30);
        entry().todayDayOfYear = dayNumber(clock.now());
        monitor.updateClock();
        monitor.onStartStop();
        std::vector<int> playedAtTick;
        for (int tickNumber = 1; tickNumber <= 130; ++tickNumber) {
            const int before = plays();
            tick();
            if (plays() > before) playedAtTick.push_back(tickNumber);
        }
        EXPECT_EQ(playedAtTick, c.playedAtTick);
        monitor.onStartStop();
        EXPECT_EQ(entry().primeTime, 300);
    }
}

TEST_F(Warnings, PrimeLimitHoldsOnlyInPrimeTime) {
    entry().primeEnabled = 1;
    entry().primeDays = 0x7F;
    entry().primeStart.fill(8 * 36000);
    entry().primeEnd.fill(12 * 36000);
    entry().warnPrime = 100;
    entry().primeTime = 200;
    clock.setLocal(2024, 3, 6, 10, 0, 0);
    monitor.updateClock();
    EXPECT_TRUE(monitor.checkWarnings());
    clock.setLocal(2024, 3, 6, 13, 0, 0);
    monitor.updateClock();
    EXPECT_FALSE(monitor.checkWarnings());
}

}  // namespace
}  // namespace lm
