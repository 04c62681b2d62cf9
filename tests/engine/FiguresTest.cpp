// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/engine/MonitorFixture.h"

namespace lm {
namespace {

// Tenths after midnight of a time of day.
constexpr Tenths hms(int h, int m = 0, int s = 0) { return ((h * 60 + m) * 60 + s) * kTenthsPerSecond; }
constexpr int kWednesday = 3;

// The figures of the main window, from one set of counters: today 1000, total 50000, prime
// 20000 stored, and a manual session from its session counter 300 (its reset value), started
// on Wednesday at noon and read by a tick 12.345 s later (123 tenths pending).
class Figures : public MonitorFixture {
protected:
    struct Situation {
        std::int16_t sessionMode, displayMode, iconMode, primeEnabled;
    };

    void setUp(const Situation& c) {
        if (state().sessionActive) monitor.onStartStop();
        entry().todayTime = 1000;
        entry().totalTime = 50000;
        entry().primeTime = 20000;
        entry().sessionReset = 300;
        entry().primeEnabled = c.primeEnabled;
        settings.sessionMode = c.sessionMode;
        settings.displayMode = c.displayMode;
        settings.iconMode = c.iconMode;
        monitor.onStartStop();
        tick(12345);
    }
    // Prime time on Wednesdays from the start of `start` to the end of `end`.
    void primeOnWednesday(Tenths start, Tenths end) {
        entry().primeDays = 1U << kWednesday;
        entry().primeStart[kWednesday] = start;
        entry().primeEnd[kWednesday] = end;
    }
};

TEST_F(Figures, EachFigureByItsSettings) {
    struct Case {
        const char* name;
        Situation situation;
        Tenths left, right, minimized;
    };
    const Case cases[] = {
        // Without prime time the right box and the minimised total are total plus pending.
        {"today, total, left minimised", {0, 1, 1, 0}, 1123, 50123, 1123},
        {"session, total, left minimised", {1, 1, 1, 0}, 423, 50123, 423},
        {"session, total, right minimised", {1, 1, 0, 0}, 423, 50123, 50123},
        {"prime not shown: displayMode 1", {0, 1, 0, 1}, 1123, 50123, 50123},
        {"prime shown but no schedule: total", {0, 0, 0, 0}, 1123, 50123, 50123},
        // In prime time with the prime stretch running: prime plus pending.
        {"prime running", {0, 0, 0, 1}, 1123, 20123, 20123},
        {"prime running, left minimised", {1, 0, 1, 1}, 423, 20123, 423},
    };
    primeOnWednesday(hms(0), hms(24));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setUp(c.situation);
        EXPECT_EQ(monitor.leftFigure(), c.left);
        EXPECT_EQ(monitor.rightFigure(), c.right);
        EXPECT_EQ(monitor.minimizedFigure(), c.minimized);
        EXPECT_EQ(monitor.leftFigure(), c.left) << "the prime test changes no other figure";
    }
}

// Prime time begins after the tick, and the window's lamp reads the clock: the 123 tenths
// pending go to the counters as non-prime, so the prime figure stays while the others do not move.
TEST_F(Figures, PrimeTimeBeginningMovesOnlyTheSplit) {
    primeOnWednesday(hms(12, 0, 12), hms(18));  // 12:00:13 is the first prime second
    setUp({0, 0, 0, 1});
    clock.advanceSeconds(1);
    monitor.updateClock();
    EXPECT_EQ(monitor.rightFigure(), 20000);
    EXPECT_EQ(monitor.minimizedPrimeFigure(), 20000);
    EXPECT_EQ(monitor.leftFigure(), 1123);
    EXPECT_EQ(monitor.currentTotal(), 50123);
    EXPECT_EQ(entry().totalTime, 50123);
    tick(2000);
    EXPECT_EQ(monitor.rightFigure(), 20020);
    EXPECT_EQ(monitor.minimizedPrimeFigure(), 20020);
}

// Prime time has ended with 77 tenths of prime accrued: the right box keeps them, and once the
// stretch is folded they are stored prime time, so the minimised figure has them too.
TEST_F(Figures, PrimeTimeOverKeepsWhatItAccrued) {
    primeOnWednesday(hms(8), hms(12, 0, 10));  // 12:00:10 is the last prime second
    settings.sessionMode = 0;
    settings.displayMode = 0;
    settings.iconMode = 0;
    entry().primeEnabled = 1;
    entry().todayTime = 1000;
    entry().totalTime = 50000;
    entry().primeTime = 20000;
    entry().sessionReset = 300;
    monitor.onStartStop();
    tick(7700);  // 12:00:07, prime: 77 tenths of it
    tick(4645);  // 12:00:12, after it
    EXPECT_EQ(monitor.rightFigure(), 20077);
    EXPECT_EQ(monitor.minimizedPrimeFigure(), 20077);
    EXPECT_EQ(monitor.currentTotal(), 50123);
    EXPECT_EQ(monitor.leftFigure(), 1123);
}

// With nothing of prime accrued, the minimised prime figure is the stored prime alone.
TEST_F(Figures, PrimeShownOutsidePrimeTimeIsTheStoredPrime) {
    primeOnWednesday(hms(8), hms(11));
    setUp({0, 0, 0, 1});
    EXPECT_EQ(monitor.minimizedPrimeFigure(), 20000);
    EXPECT_EQ(monitor.minimizedFigure(), 20000);
    EXPECT_EQ(monitor.rightFigure(), 20000);
}

TEST_F(Figures, NegativeCountersGiveNegativeFigures) {
    settings.sessionMode = 1;
    settings.displayMode = 1;
    settings.iconMode = 0;
    entry().totalTime = -36000;
    entry().sessionReset = -600;
    monitor.onStartStop();  // nothing pending yet
    EXPECT_EQ(monitor.rightFigure(), -36000);
    EXPECT_EQ(monitor.minimizedFigure(), -36000);
    EXPECT_EQ(monitor.leftFigure(), -600);
}

}  // namespace
}  // namespace lm
