// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/engine/EngineFixture.h"
#include "tests/support/AllocationCounter.h"

#include <array>
#include <vector>

namespace lm {
namespace {

constexpr Tenths kTenthsPerSecond = 10;
constexpr Tenths kTenthsPerHour = 36000;

class ClockUpdateTest : public EngineFixture {
protected:
    ClockUpdateTest() {
        monitor.attach(view, log);
        log.onReset = [this] {
            ResetSnapshot snapshot;
            snapshot.totalTime = entry().totalTime;
            snapshot.todayTime = entry().todayTime;
            snapshot.primeTime = entry().primeTime;
            snapshot.totalCalls = entry().totalCalls;
            snapshot.pending = monitor.pendingTime();
            snapshots.push_back(snapshot);
        };
    }

    // An entry that has been counting for a while, with reset values of its own.
    void giveCounters() {
        entry().totalTime = 50 * kTenthsPerHour;
        entry().primeTime = 20 * kTenthsPerHour;
        entry().todayTime = kTenthsPerHour;
        entry().totalCalls = 40;
        entry().totalReset = -kTenthsPerHour;
        entry().primeReset = 600;
        entry().todayReset = 1200;
        entry().callsReset = 10;
    }

    void setReset(std::int16_t mode, std::int16_t data, std::int16_t day) {
        entry().resetMode = mode;
        entry().resetOn = data;
        entry().resetDay = day;
    }

    // Runs updateClock at each local time in turn and returns the resets seen after each.
    std::vector<int> resetsAt(const std::vector<std::array<int, 5>>& times) {
        std::vector<int> seen;
        for (const auto& t : times) {
            clock.setLocal(t[0], t[1], t[2], t[3], t[4]);
            monitor.updateClock();
            seen.push_back(log.resets);
        }
        return seen;
    }

    struct ResetSnapshot {
        Tenths totalTime, todayTime, primeTime;
        std::int16_t totalCalls;
        Tenths pending;
    };

    FakeSessionLog log;
    std::vector<ResetSnapshot> snapshots;
};

TEST_F(ClockUpdateTest, ClockValuesComeFromTheLocalTime) {
    clock.setLocal(2026, 12, 23, 14, 3, 22);  // a Wednesday
    monitor.updateClock();
    EXPECT_EQ(monitor.state().weekday, 3);
    EXPECT_EQ(monitor.state().timeOfDay, ((14 * 60 + 3) * 60 + 22) * kTenthsPerSecond);
}

TEST_F(ClockUpdateTest, AnOrdinaryTickAllocatesNothing) {
    setReset(kResetMonthly, 15, dayOf(2027, 1, 15));
    clock.setLocal(2026, 12, 23, 14, 0, 0);
    monitor.updateClock();
    monitor.onStartStop();
    advanceSeconds(1);
    const test::AllocationCounter allocations;
    monitor.updateClock();
    EXPECT_EQ(allocations.count(), 0u);
}

TEST_F(ClockUpdateTest, MidnightDuringASessionFoldsTheOldDayAndCountsOnWithoutAGap) {
    giveCounters();
    clock.setLocal(2026, 12, 21, 23, 59, 50);
    entry().todayDayOfYear = dayOf(2026, 12, 21);
    monitor.updateClock();
    monitor.onStartStop();  // manual start
    ASSERT_TRUE(monitor.state().sessionActive);

    tickEverySecondFor(9);  // up to 23:59:59
    EXPECT_EQ(monitor.currentToday(), kTenthsPerHour + 90);
    view.clear();

    tickEverySecondFor(1);  // 00:00:00
    EXPECT_EQ(entry().todayDayOfYear, dayOf(2026, 12, 22));
    // What was pending at the last tick before midnight went to the counters, then today restarted.
    EXPECT_EQ(entry().totalTime, 50 * kTenthsPerHour + 90);
    EXPECT_EQ(monitor.state().sessionTime, 90);
    EXPECT_GE(view.showTimeCount[0], 1);

    tickEverySecondFor(5);
    EXPECT_EQ(monitor.currentTotal(), 50 * kTenthsPerHour + 150);
    EXPECT_EQ(monitor.currentSession(), 150);
    EXPECT_EQ(monitor.currentToday(), 1200 + 60);
    EXPECT_EQ(log.resets, 0) << "a change of day writes no record";
}

TEST_F(ClockUpdateTest, ChangeOfDayRefreshesTheFirstBoxOnlyWhenItShowsToday) {
    entry().todayDayOfYear = dayOf(2026, 12, 21);
    clock.setLocal(2026, 12, 22, 8, 0);
    settings.sessionMode = 1;
    monitor.updateClock();
    EXPECT_EQ(view.showTimeCount[0], 0);
    EXPECT_EQ(entry().todayDayOfYear, dayOf(2026, 12, 22));
}

TEST_F(ClockUpdateTest, DailyResetSetUpAtTenFallsDueAtOnceThenDailyAtSix) {
    giveCounters();
    setReset(kResetDaily, 6 * 60, dayOf(2026, 12, 20));
    EXPECT_EQ(resetsAt({{2026, 12, 21, 10, 0},
                        {2026, 12, 21, 10, 1},
                        {2026, 12, 21, 23, 59},
                        {2026, 12, 22, 0, 0},
                        {2026, 12, 22, 5, 59},
                        {2026, 12, 22, 6, 0},
                        {2026, 12, 22, 6, 1},
                        {2026, 12, 23, 7, 30}}),
              (std::vector<int>{1, 1, 1, 1, 1, 2, 2, 3}));
    EXPECT_EQ(entry().resetDay, dayOf(2026, 12, 23));
}

TEST_F(ClockUpdateTest, DailyResetAtSixWaitsWhenTheProgramStartsAtFive) {
    setReset(kResetDaily, 6 * 60, dayOf(2026, 12, 20));
    EXPECT_EQ(resetsAt({{2026, 12, 21, 5, 0}, {2026, 12, 21, 5, 59}, {2026, 12, 21, 6, 0}, {2026, 12, 21, 6, 1}}),
              (std::vector<int>{0, 0, 1, 1}));
}

TEST_F(ClockUpdateTest, ResetRecordShowsTheFoldedCountersBeforeTheyAreReset) {
    giveCounters();
    setReset(kResetDaily, 6 * 60, dayOf(2026, 12, 20));
    clock.setLocal(2026, 12, 21, 5, 59, 50);
    entry().todayDayOfYear = dayOf(2026, 12, 21);
    monitor.updateClock();
    monitor.onStartStop();
    // The tick at 06:00:00 resets; it folds what was pending at the tick before, 9 s in.
    tickEverySecondFor(11);

    ASSERT_EQ(snapshots.size(), 1u);
    EXPECT_EQ(log.lastReset, ResetCause::Automatic);
    EXPECT_EQ(snapshots[0].pending, 0) << "folded before the record";
    EXPECT_EQ(snapshots[0].totalTime, 50 * kTenthsPerHour + 90);
    EXPECT_EQ(snapshots[0].todayTime, kTenthsPerHour + 90);
    EXPECT_EQ(snapshots[0].primeTime, 20 * kTenthsPerHour);
    EXPECT_EQ(snapshots[0].totalCalls, 39) << "the start counted down, as callsReset is above 0";

    EXPECT_EQ(entry().primeTime, 600);
    EXPECT_EQ(entry().totalCalls, 10);
    EXPECT_EQ(monitor.currentTotal(), -kTenthsPerHour + 20);
    EXPECT_EQ(monitor.currentToday(), kTenthsPerHour + 110) << "today is not reset";
    EXPECT_EQ(monitor.currentSession(), 110) << "nor is the session";
}

TEST_F(ClockUpdateTest, WeeklyResetOnMonday) {
    // Handled on the Monday itself: next due the Monday a week later.
    setReset(kResetWeekly, 1, dayOf(2026, 12, 21));
    EXPECT_EQ(resetsAt({{2026, 12, 21, 9, 0}, {2026, 12, 21, 9, 1}, {2026, 12, 27, 23, 59}, {2026, 12, 28, 0, 0}}),
              (std::vector<int>{1, 1, 1, 2}));
    EXPECT_EQ(entry().resetDay, dayOf(2027, 1, 4));
}

TEST_F(ClockUpdateTest, WeeklyResetMissedOnMondayIsHandledLateOnWednesday) {
    setReset(kResetWeekly, 1, dayOf(2026, 12, 21));
    EXPECT_EQ(resetsAt({{2026, 12, 23, 23, 30}, {2026, 12, 24, 8, 0}}), (std::vector<int>{1, 1}));
    EXPECT_EQ(entry().resetDay, dayOf(2026, 12, 28));
}

TEST_F(ClockUpdateTest, WeeklyResetDueSaturdayFirstSeenOnSundayWaitsForSaturday) {
    setReset(kResetWeekly, 6, dayOf(2026, 12, 26));
    EXPECT_EQ(resetsAt({{2026, 12, 27, 10, 0}, {2026, 12, 30, 10, 0}, {2027, 1, 1, 23, 59}, {2027, 1, 2, 0, 1}}),
              (std::vector<int>{0, 0, 0, 1}));
    EXPECT_EQ(entry().resetDay, dayOf(2027, 1, 9));
}

TEST_F(ClockUpdateTest, WeeklyResetOnAnUnknownWeekdayNeverFallsDue) {
    setReset(kResetWeekly, 8, dayOf(2026, 12, 1));
    EXPECT_EQ(resetsAt({{2026, 12, 26, 10, 0}, {2026, 12, 27, 10, 0}}), (std::vector<int>{0, 0}));
}

TEST_F(ClockUpdateTest, MonthlyResetOnThe31stSkipsFebruary) {
    setReset(kResetMonthly, 31, dayOf(1997, 1, 31));
    EXPECT_EQ(resetsAt({{1997, 1, 31, 10, 0},
                        {1997, 2, 28, 10, 0},
                        {1997, 3, 3, 10, 0},
                        {1997, 3, 30, 10, 0},
                        {1997, 3, 31, 0, 0}}),
              (std::vector<int>{1, 1, 1, 1, 2}));
    EXPECT_EQ(entry().resetDay, dayOf(1997, 5, 1));  // 31 April
}

TEST_F(ClockUpdateTest, MonthlyResetOnThe31stInALeapYearIsDueOnTheSecondOfMarch) {
    setReset(kResetMonthly, 31, dayOf(1996, 1, 31));
    resetsAt({{1996, 1, 31, 10, 0}});
    EXPECT_EQ(entry().resetDay, dayOf(1996, 3, 2));
}

// A day of the month typed as 0 or below (the page takes any number) or a weekday below 0 in a
// hand-edited file normalises to a due day that is not after today: the reset must not fall
// due again at every tick of that day.
TEST_F(ClockUpdateTest, ResetWhoseNextDueDayIsNotAfterTodayFallsDueOncePerDay) {
    struct Case {
        const char* name;
        std::int16_t mode, data;
        std::array<int, 3> day;  // a day on which the reset falls due
    };
    const Case cases[] = {
        {"monthly day 0, the last day of the month", kResetMonthly, 0, {2026, 12, 31}},
        {"monthly day -40", kResetMonthly, -40, {2026, 12, 10}},
        {"weekly weekday -1 on a Saturday", kResetWeekly, -1, {2026, 12, 26}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.resets = 0;
        setReset(c.mode, c.data, dayOf(c.day[0], c.day[1], c.day[2]));
        EXPECT_EQ(resetsAt({{c.day[0], c.day[1], c.day[2], 10, 0},
                            {c.day[0], c.day[1], c.day[2], 10, 1},
                            {c.day[0], c.day[1], c.day[2], 23, 59}}),
                  (std::vector<int>{1, 1, 1}));
        EXPECT_GT(entry().resetDay, dayOf(c.day[0], c.day[1], c.day[2]));
    }
}

TEST_F(ClockUpdateTest, ThreeMissedMonthsGiveOneReset) {
    giveCounters();
    setReset(kResetMonthly, 15, dayOf(2026, 9, 15));
    entry().todayDayOfYear = dayOf(2026, 9, 20);
    EXPECT_EQ(
        resetsAt({{2026, 12, 20, 10, 0}, {2026, 12, 20, 10, 1}, {2026, 12, 31, 10, 0}}), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(entry().resetDay, dayOf(2027, 1, 15));
    EXPECT_EQ(entry().todayTime, 1200);
    EXPECT_EQ(entry().totalTime, -kTenthsPerHour);
}

TEST_F(ClockUpdateTest, NoResetModeAppliesOnlyTheChangeOfDay) {
    giveCounters();
    setReset(kResetNone, 0, 0);
    entry().todayDayOfYear = dayOf(2026, 12, 20);
    resetsAt({{2026, 12, 21, 10, 0}});
    EXPECT_EQ(log.resets, 0);
    EXPECT_EQ(entry().todayTime, 1200);
    EXPECT_EQ(entry().totalTime, 50 * kTenthsPerHour);
}

// An NTP or hand correction steps the clock back a day and then forward again, on a day whose
// daily reset is done: neither step is a change of day or a reset, and the session counts on.
TEST_F(ClockUpdateTest, ClockSteppedBackADayAndForwardAgainResetsNothing) {
    giveCounters();
    setReset(kResetDaily, 6 * 60, dayOf(2026, 12, 22));  // done today
    entry().todayDayOfYear = dayOf(2026, 12, 22);
    clock.setLocal(2026, 12, 22, 10, 0);
    monitor.updateClock();
    monitor.onStartStop();
    tickEverySecondFor(10);

    clock.setLocal(2026, 12, 21, 10, 0, 10);  // a day back; the millisecond counter runs on
    counter.advance(1000);
    tick();
    tickEverySecondFor(9);
    clock.setLocal(2026, 12, 22, 10, 0, 30);
    counter.advance(1000);
    tick();
    tickEverySecondFor(9);

    EXPECT_EQ(log.resets, 0);
    EXPECT_EQ(entry().todayDayOfYear, dayOf(2026, 12, 22));
    EXPECT_EQ(entry().resetDay, dayOf(2026, 12, 22));
    EXPECT_EQ(monitor.currentToday(), kTenthsPerHour + 300);
    EXPECT_EQ(monitor.currentTotal(), 50 * kTenthsPerHour + 300);
    EXPECT_EQ(monitor.currentSession(), 300);

    // The next real day is a change of day, and its reset falls due at 06:00 as ever.
    resetsAt({{2026, 12, 23, 5, 0}, {2026, 12, 23, 6, 0}});
    EXPECT_EQ(entry().todayDayOfYear, dayOf(2026, 12, 23));
    EXPECT_EQ(log.resets, 1);
    EXPECT_EQ(entry().totalTime, -kTenthsPerHour);
}

// A daily reset day ahead of today (an older file's January day, read as next January) is
// not a clock set back: only the counted day says that.
TEST_F(ClockUpdateTest, DailyResetDayAheadOfTodayStillFallsDue) {
    entry().todayDayOfYear = dayOf(2026, 12, 22);
    setReset(kResetDaily, 6 * 60, dayOf(2027, 1, 9));
    EXPECT_EQ(
        resetsAt({{2026, 12, 22, 5, 0}, {2026, 12, 22, 6, 0}, {2026, 12, 22, 7, 0}}), (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(entry().resetDay, dayOf(2026, 12, 22));
    EXPECT_EQ(monitor.clockStepBacks(), 0U);
}

// A counted day after today that this run never saw is no clock set back: an older file's
// January day read as next January, a file saved while the clock ran ahead. Its today's time
// starts again, and the daily reset runs, as on any new day.
TEST_F(ClockUpdateTest, ACountedDayAheadThatThisRunNeverSawIsAChangeOfDay) {
    giveCounters();
    entry().todayDayOfYear = dayOf(2027, 1, 9);
    setReset(kResetDaily, 6 * 60, dayOf(2026, 12, 21));
    EXPECT_EQ(resetsAt({{2026, 12, 22, 10, 0}}), (std::vector<int>{1}));
    EXPECT_EQ(entry().todayDayOfYear, dayOf(2026, 12, 22));
    EXPECT_EQ(entry().todayTime, 1200);
    EXPECT_EQ(entry().resetDay, dayOf(2026, 12, 22));
    EXPECT_EQ(monitor.clockStepBacks(), 0U);
}

// The window tells the user when the count of steps back changes: once per step, however long
// the clock then stays behind, and again at a later step.
TEST_F(ClockUpdateTest, EachStepBackBehindTheCountedDayIsToldOnce) {
    struct Step {
        std::array<int, 5> localTime;
        std::uint32_t stepBacks;
        std::array<int, 3> countedDay;  // todayDayOfYear
        Tenths todayTime;
    };
    const Step steps[] = {
        {{2026, 12, 22, 10, 0}, 0, {2026, 12, 22}, kTenthsPerHour},
        {{2026, 12, 21, 10, 0}, 1, {2026, 12, 22}, kTenthsPerHour},
        {{2026, 12, 21, 23, 59}, 1, {2026, 12, 22}, kTenthsPerHour},
        {{2026, 12, 20, 12, 0}, 1, {2026, 12, 22}, kTenthsPerHour},  // further back: the same step
        {{2026, 12, 22, 0, 0}, 1, {2026, 12, 22}, kTenthsPerHour},   // caught up with the counted day
        {{2026, 12, 22, 8, 0}, 1, {2026, 12, 22}, kTenthsPerHour},
        {{2026, 12, 21, 8, 0}, 2, {2026, 12, 22}, kTenthsPerHour},
        {{2026, 12, 23, 8, 0}, 2, {2026, 12, 23}, 1200},  // forward past it: a change of day
        {{2026, 12, 22, 8, 0}, 3, {2026, 12, 23}, 1200},
    };
    giveCounters();
    entry().todayDayOfYear = dayOf(2026, 12, 22);
    for (const Step& step : steps) {
        const auto& [year, month, day, hour, minute] = step.localTime;
        SCOPED_TRACE(::testing::Message() << year << "-" << month << "-" << day << " " << hour << ":" << minute);
        clock.setLocal(year, month, day, hour, minute);
        monitor.updateClock();
        EXPECT_EQ(monitor.clockStepBacks(), step.stepBacks);
        EXPECT_EQ(entry().todayDayOfYear, dayOf(step.countedDay[0], step.countedDay[1], step.countedDay[2]));
        EXPECT_EQ(entry().todayTime, step.todayTime);
    }
}

struct DstCase {
    const char* name;
    std::array<int, 3> dayBefore;
    int hoursInDay;
};

TEST_F(ClockUpdateTest, DaysWhenTheClocksChangeStartOnceEach) {
    const DstCase cases[] = {{"spring", {2026, 3, 28}, 23}, {"autumn", {2026, 10, 24}, 25}};
    for (const DstCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [year, month, day] = c.dayBefore;
        clock.setLocal(year, month, day, 23, 0);
        entry().todayDayOfYear = dayOf(year, month, day);
        // A daily reset at 02:30, an hour that is skipped in spring and repeated in autumn.
        setReset(kResetDaily, 2 * 60 + 30, dayOf(year, month, day));
        log.resets = 0;

        std::vector<std::int16_t> daysStarted;
        const long minutes = (1 + c.hoursInDay + 1) * 60;  // 23:00 the day before to 01:00 the day after
        for (long minute = 0; minute <= minutes; ++minute) {
            const std::int16_t before = entry().todayDayOfYear;
            monitor.updateClock();
            if (entry().todayDayOfYear != before) daysStarted.push_back(entry().todayDayOfYear);
            advanceSeconds(60);
        }
        EXPECT_EQ(daysStarted, (std::vector<std::int16_t>{static_cast<std::int16_t>(dayOf(year, month, day) + 1),
                                                          static_cast<std::int16_t>(dayOf(year, month, day) + 2)}));
        EXPECT_EQ(log.resets, 1);
    }
}

TEST_F(ClockUpdateTest, TheHourSkippedInSpringIsNotShown) {
    clock.setLocal(2026, 3, 29, 1, 59, 59);
    monitor.updateClock();
    EXPECT_EQ(monitor.state().timeOfDay, ((1 * 60 + 59) * 60 + 59) * kTenthsPerSecond);
    advanceSeconds(1);
    monitor.updateClock();
    EXPECT_EQ(monitor.state().timeOfDay, 3 * kTenthsPerHour);
}

}  // namespace
}  // namespace lm
