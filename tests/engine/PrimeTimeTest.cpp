// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/engine/MonitorFixture.h"

#include <utility>

namespace lm {
namespace {

constexpr Tenths hms(int h, int m = 0, int s = 0) { return ((h * 60 + m) * 60 + s) * 10; }
constexpr std::int16_t kMonday = 1;
constexpr std::int16_t kWednesday = 3;

class PrimeTime : public MonitorFixture {
protected:
    void setPeriod(int weekday, Tenths start, Tenths end) {
        entry().primeEnabled = 1;
        entry().primeDays = static_cast<std::uint16_t>(entry().primeDays | (1U << weekday));
        entry().primeStart[static_cast<std::size_t>(weekday)] = start;
        entry().primeEnd[static_cast<std::size_t>(weekday)] = end;
    }
    // Local time of the test's day, with the day already handled.
    void startAt(int day, int h, int m, int s = 0) {
        clock.setLocal(2024, 3, day, h, m, s);
        entry().todayDayOfYear = dayNumber(clock.now());
        monitor.updateClock();
    }
    // The window reads the prime figure for its lamp and when it draws the second box.
    void drawLikeTheWindow() {
        view.onUpdatePrimeLamp = [this] { monitor.isPrimeNow(); };
        view.onShowTime = [this](int box) {
            if (box == 1) monitor.currentPrime();
        };
    }
    // Whether a second of the week from Sunday 3 March 2024 is prime, the clock read as a tick reads it.
    bool primeAt(std::int16_t weekday, Tenths timeOfDay) {
        const int seconds = timeOfDay / kTenthsPerSecond;
        clock.setLocal(2024, 3, 3 + weekday, seconds / 3600, seconds / 60 % 60, seconds % 60);
        monitor.updateClock();
        return monitor.isPrimeNow();
    }
};

TEST_F(PrimeTime, SessionIntoThePrimePeriodSplitsAtItsStart) {
    setPeriod(kWednesday, hms(8), hms(18));
    drawLikeTheWindow();
    startAt(6, 7, 50);
    useManualMode();
    monitor.onStartStop();
    ticks(600);  // up to 08:00:00, the last second that is not prime
    EXPECT_EQ(entry().totalTime, 0);
    const Tenths shownBefore = monitor.currentTotal();
    tick();  // 08:00:01
    EXPECT_EQ(entry().totalTime, hms(0, 10)) << "the ten minutes before prime time are folded as non-prime";
    EXPECT_EQ(state().sessionTime, hms(0, 10));
    EXPECT_EQ(entry().todayTime, hms(0, 10));
    EXPECT_EQ(entry().primeTime, 0);
    EXPECT_EQ(monitor.currentTotal(), shownBefore + 10) << "the fold changes no figure shown";
    ticks(1199);  // up to 08:20:00
    monitor.onStartStop();
    EXPECT_EQ(entry().totalTime, hms(0, 30));
    EXPECT_EQ(entry().primeTime, hms(0, 20));
}

TEST_F(PrimeTime, WhichSecondsArePrime) {
    struct Case {
        std::int16_t weekday;
        Tenths time;
        bool prime;
    };
    // 22:00 to 06:00 on Monday only: the early hours use Monday's own period.
    setPeriod(kMonday, hms(22), hms(6));
    const Case acrossMidnight[] = {
        {kMonday, hms(23), true},  {kMonday, hms(5), true},           {kMonday + 1, hms(5), false},
        {kMonday, hms(22), true},  {kMonday, hms(6), false},          {kMonday, hms(5, 59, 59), true},
        {kMonday, hms(12), false}, {kMonday, hms(21, 59, 59), false},
    };
    for (const Case& c : acrossMidnight) EXPECT_EQ(primeAt(c.weekday, c.time), c.prime) << c.weekday << " " << c.time;

    entry() = ConnectionEntry{};
    setPeriod(kWednesday, hms(8), hms(18));
    const Case withinTheDay[] = {
        {kWednesday, hms(8), false},
        {kWednesday, hms(8, 0, 1), true},
        {kWednesday, hms(18), true},
        {kWednesday, hms(18, 0, 1), false},
    };
    for (const Case& c : withinTheDay) EXPECT_EQ(primeAt(c.weekday, c.time), c.prime) << c.time;

    entry() = ConnectionEntry{};
    entry().primeEnabled = 1;
    entry().primeDays = 0x7F;  // a new entry's schedule: the whole day
    EXPECT_FALSE(primeAt(0, 0));
    EXPECT_TRUE(primeAt(0, 10));
    EXPECT_TRUE(primeAt(6, hms(23, 59, 59)));

    setPeriod(kWednesday, hms(9), hms(9));
    for (const Tenths t : {hms(0), hms(9), hms(9, 0, 1), hms(12)}) EXPECT_FALSE(primeAt(kWednesday, t)) << t;

    entry().primeEnabled = 0;
    EXPECT_FALSE(primeAt(0, hms(12)));
}

TEST_F(PrimeTime, NoPrimeDaysMeansNothingIsPrime) {
    entry().primeEnabled = 1;
    entry().primeDays = 0;
    drawLikeTheWindow();
    for (std::int16_t day = 0; day < 7; ++day) EXPECT_FALSE(primeAt(day, hms(12)));
    useManualMode();
    monitor.onStartStop();
    ticks(30);
    EXPECT_EQ(state().pendingPrime, 0);
    monitor.onStartStop();
    EXPECT_EQ(entry().primeTime, 0);
    EXPECT_EQ(entry().totalTime, 300);
}

TEST_F(PrimeTime, IdleInPrimeTimeAddsNothingToPrimeData) {
    entry().primeEnabled = 1;
    entry().primeDays = 0x7F;
    drawLikeTheWindow();
    ticks(5);
    EXPECT_EQ(state().pendingPrime, 1) << "prime time has begun, with nothing accrued";
    monitor.foldPending();
    EXPECT_EQ(entry().primeTime, 0);
}

// The gap between the two stretches of a period across midnight is not prime time, even when
// a session runs through it.
TEST_F(PrimeTime, SessionThroughTheGapOfAPeriodAcrossMidnight) {
    setPeriod(kMonday, hms(22), hms(6));
    drawLikeTheWindow();
    startAt(4, 5, 0);
    useManualMode();
    monitor.onStartStop();
    ticks(18 * 60, 60'000);  // 05:00 to 23:00, a tick a minute
    monitor.onStartStop();
    EXPECT_EQ(entry().totalTime, hms(18));
    EXPECT_EQ(entry().primeTime, hms(2));
}

TEST_F(PrimeTime, RoundUpCountsAsPrimeOnlyWhenTheSessionEndsInPrimeTime) {
    setPeriod(kWednesday, hms(8), hms(12));
    drawLikeTheWindow();
    entry().roundUpSeconds = 60;
    useManualMode();

    startAt(6, 10, 0);
    monitor.onStartStop();
    wait(500);
    monitor.onStartStop();
    EXPECT_EQ(entry().totalTime, 600);
    EXPECT_EQ(entry().primeTime, 600);

    entry().totalTime = entry().primeTime = 0;
    startAt(6, 11, 59);
    monitor.onStartStop();
    ticks(90);  // to 12:00:30: one prime minute, then 30 s after the period
    monitor.onStartStop();
    EXPECT_EQ(entry().totalTime, 1200);
    EXPECT_EQ(entry().primeTime, 600);
}

TEST_F(PrimeTime, PrimeFigureIsPrimeDataPlusWhatAccrued) {
    setPeriod(kWednesday, hms(8), hms(12));
    drawLikeTheWindow();
    entry().primeTime = 1000;
    useManualMode();
    startAt(6, 11, 59, 50);
    monitor.onStartStop();
    ticks(10);  // 12:00:00, still prime
    EXPECT_EQ(monitor.currentPrime(), 1100);
    ticks(20);  // prime time is over: the figure stays
    EXPECT_EQ(monitor.currentPrime(), 1100);
    EXPECT_EQ(monitor.currentTotal(), 300);
    monitor.onStartStop();
    EXPECT_EQ(entry().primeTime, 1100);
}

// Prime time is counted whatever the window does: one that never tests it (a floating display),
// one shown normally (its prime lamp and right box test it), and one minimised with a total
// limit reached, whose icon is the warning icon and whose caption shows the session.
TEST_F(PrimeTime, CountedWhateverTheWindowShows) {
    enum class Window { TestsNothing, ShownNormally, MinimisedWithAWarning };
    struct Scenario {
        const char* name;
        Tenths periodStart, periodEnd;
        int startH, startM, startS;  // one second before the session starts
        Tenths total, prime;         // after 60 s
    };
    const Scenario scenarios[] = {
        {"all prime", hms(8), hms(18), 12, 0, 0, 600, 600},
        // From 07:59:30: split at the reading of 08:00:00, the tick before the first prime second.
        {"prime begins", hms(8), hms(18), 7, 59, 29, 600, 300},
        // From 11:59:30: the last prime second is 12:00:00.
        {"prime ends", hms(8), hms(12), 11, 59, 29, 600, 300},
    };
    const std::pair<Window, const char*> windows[] = {{Window::TestsNothing, "a window that tests nothing"},
                                                      {Window::ShownNormally, "shown normally"},
                                                      {Window::MinimisedWithAWarning, "minimised with a warning"}};
    for (const auto& [window, windowName] : windows) {
        for (const Scenario& sc : scenarios) {
            SCOPED_TRACE(::testing::Message() << sc.name << ", " << windowName);
            entry() = ConnectionEntry{};
            monitor.selectEntry(0);  // no warning left from the scenario before
            view.onUpdatePrimeLamp = nullptr;
            view.onShowTime = nullptr;
            view.onUpdateMinimizedIcon = nullptr;
            view.minimized = false;
            if (window == Window::ShownNormally) drawLikeTheWindow();
            if (window == Window::MinimisedWithAWarning) {
                entry().warnEnabled = 1;
                entry().warnTotal = 1;
                view.minimized = true;
                view.onUpdateMinimizedIcon = [this] {
                    if (!state().warnActive && entry().primeEnabled) monitor.isPrimeNow();
                };
            }
            setPeriod(kWednesday, sc.periodStart, sc.periodEnd);
            startAt(6, sc.startH, sc.startM, sc.startS);

            // A carrier session of 60 s, ended by the carrier drop.
            useAutomaticMode();
            monitor.onStartStop();
            probe.carrier = true;
            tick();  // the session starts at this tick's reading
            ticks(60);
            probe.carrier = false;
            tick();
            monitor.onStartStop();
            ASSERT_EQ(log.sessionEnds, 1);
            log.sessionEnds = 0;
            EXPECT_EQ(entry().totalTime, sc.total);
            EXPECT_EQ(entry().primeTime, sc.prime);
        }
    }
}

}  // namespace
}  // namespace lm
