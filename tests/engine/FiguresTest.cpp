#include "tests/engine/MonitorFixture.h"

namespace lm {
namespace {

constexpr Tenths kNoon = 12 * 36000;
constexpr Tenths kMidnight = 0;  // not prime under the whole-day schedule: its first second is not

// The figures of the main window, from one set of counters: a session running with 12.345 s
// pending (123 tenths), session counter 300, today 1000, total 50000, prime 20000.
class Figures : public MonitorFixture {
protected:
    struct Situation {
        std::int16_t sessionMode, displayMode, iconMode, primeEnabled;
        Tenths timeOfDay;
        Tenths pendingPrime;  // as the last prime test left it
    };

    void setUp(const Situation& c) {
        entry().todayTime = 1000;
        entry().totalTime = 50000;
        entry().primeTime = 20000;
        entry().primeEnabled = c.primeEnabled;
        entry().primeDays = 0x7F;  // the new entry's schedule on every day: all day but 00:00:00
        settings.sessionMode = c.sessionMode;
        settings.displayMode = c.displayMode;
        settings.iconMode = c.iconMode;
        state().sessionActive = true;
        state().sessionTime = 300;
        state().markMs = 5000;
        state().nowMs = 5000 + 12345;
        state().weekday = 3;
        state().timeOfDay = c.timeOfDay;
        state().pendingPrime = c.pendingPrime;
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
        {"today, total, left minimised", {0, 1, 1, 0, kNoon, 0}, 1123, 50123, 1123},
        {"session, total, left minimised", {1, 1, 1, 0, kNoon, 0}, 423, 50123, 423},
        {"session, total, right minimised", {1, 1, 0, 0, kNoon, 0}, 423, 50123, 50123},
        {"prime not shown: displayMode 1", {0, 1, 0, 1, kNoon, 123}, 1123, 50123, 50123},
        {"prime shown but no schedule: total", {0, 0, 0, 0, kNoon, 0}, 1123, 50123, 50123},
        // In prime time with the prime stretch running: prime plus pending.
        {"prime running", {0, 0, 0, 1, kNoon, 123}, 1123, 20123, 20123},
        {"prime running, left minimised", {1, 0, 1, 1, kNoon, 123}, 423, 20123, 423},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setUp(c.situation);
        EXPECT_EQ(monitor.leftFigure(), c.left);
        EXPECT_EQ(monitor.rightFigure(), c.right);
        EXPECT_EQ(monitor.minimizedFigure(), c.minimized);
        EXPECT_EQ(monitor.leftFigure(), c.left) << "the prime test changes no other figure";
    }
}

// Prime time begins at this test: the 123 tenths pending go to the counters as non-prime, so
// the prime figure stays while the others do not move.
TEST_F(Figures, PrimeTimeBeginningMovesOnlyTheSplit) {
    setUp({0, 0, 0, 1, kNoon, 0});
    EXPECT_EQ(monitor.rightFigure(), 20000);
    EXPECT_EQ(monitor.minimizedPrimeFigure(), 20000);
    EXPECT_EQ(monitor.leftFigure(), 1123);
    EXPECT_EQ(monitor.currentTotal(), 50123);
    EXPECT_EQ(entry().totalTime, 50123);
    state().nowMs += 2000;  // as the next tick reads the counter
    EXPECT_EQ(monitor.rightFigure(), 20020);
    EXPECT_EQ(monitor.minimizedPrimeFigure(), 20020);
}

// Prime time has ended with 77 tenths of prime accrued: the right box keeps them, and once the
// stretch is folded they are stored prime time, so the minimised figure has them too.
TEST_F(Figures, PrimeTimeOverKeepsWhatItAccrued) {
    setUp({0, 0, 0, 1, kMidnight, 77});
    EXPECT_EQ(monitor.rightFigure(), 20077);
    EXPECT_EQ(monitor.minimizedPrimeFigure(), 20077);
    EXPECT_EQ(monitor.currentTotal(), 50123);
    EXPECT_EQ(monitor.leftFigure(), 1123);

    // With nothing of prime accrued, the minimised prime figure is the stored prime alone.
    setUp({0, 0, 0, 1, kMidnight, 0});
    EXPECT_EQ(monitor.minimizedPrimeFigure(), 20000);
    EXPECT_EQ(monitor.minimizedFigure(), 20000);
}

TEST_F(Figures, NegativeCountersGiveNegativeFigures) {
    setUp({1, 1, 0, 0, kNoon, 0});
    entry().totalTime = -36000;
    state().sessionTime = -600;
    state().nowMs = state().markMs;
    EXPECT_EQ(monitor.rightFigure(), -36000);
    EXPECT_EQ(monitor.minimizedFigure(), -36000);
    EXPECT_EQ(monitor.leftFigure(), -600);
}

}  // namespace
}  // namespace lm
