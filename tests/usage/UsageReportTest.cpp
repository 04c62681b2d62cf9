// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/usage/UsageFixture.h"
#include "usage/UsageReport.h"
#include "usage/UsageText.h"

#include <gtest/gtest.h>

namespace lm {
namespace {

using test::kMinute;
using test::winterMs;

// Checks the sums of UsageReport and the wording of UsageText against figures worked out by hand.
// A query names a kind of period, a moment inside it and perhaps one entry; build() turns it into
// a view with bars, totals, session rows and limits, and expectSums compares the totals. The
// sessions and the Berlin time zone come from UsageHistory, so midnight is Berlin's midnight. The
// UsageText tests do without that fixture, and the one that needs a calendar sets the zone itself.
class UsageReportTest : public test::UsageHistory {
protected:
    // The entry is an index into entries(), and none means all sessions. With nowMs left at 0 the
    // present is 1970, so no period of 2024 counts as running and no projection is made. The 1
    // given to the report makes Monday the first weekday.
    UsageView build(UsagePeriod kind, std::int64_t atMs, std::optional<int> entry = std::nullopt,
                    std::optional<RunningSession> running = std::nullopt, std::int64_t nowMs = 0) {
        UsageReport report(reader, entries(), 1);
        return report.build(UsageQuery{kind, atMs, entry}, nowMs, running);
    }

    // The base class is constructed first and its writer is gone by the end of that constructor,
    // so the reader opens a file that already holds all seven sessions.
    HistoryReader reader{path};
};

// Durations are in minutes, except the average, which is in tenths of a second because it need not
// be a whole number of minutes: 217 min in 5 calls are 26040 tenths.
struct Sums {
    std::int64_t total, prime, billed, calls, longest, average;
};

void expectSums(const PeriodTotals& summary, const Sums& expected) {
    EXPECT_EQ(summary.totalTenths, expected.total * kMinute);
    EXPECT_EQ(summary.primeTenths, expected.prime * kMinute);
    EXPECT_EQ(summary.billedTenths, expected.billed * kMinute);
    EXPECT_EQ(summary.calls, expected.calls);
    EXPECT_EQ(summary.longestTenths, expected.longest * kMinute);
    EXPECT_EQ(summary.averageTenths(), expected.average);
}

TEST_F(UsageReportTest, ADayHasABarPerHourWithItsSessionsPrimeAndNonPrime) {
    const UsageView view = build(UsagePeriod::Day, winterMs(2024, 1, 3, 12));
    // The query's moment is noon, but the period runs from midnight to midnight: a moment only
    // picks the period that contains it.
    EXPECT_EQ(view.period, (Period{winterMs(2024, 1, 3), winterMs(2024, 1, 4)}));
    ASSERT_EQ(view.bars.size(), 24u);
    // A session counts in full in the hour it starts. s1 runs from 09:10 to 10:22, yet hour 9
    // holds all 72 minutes and hour 10 stays at 0.
    EXPECT_EQ(view.bars[9].totalTenths, 72 * kMinute);
    EXPECT_EQ(view.bars[9].primeTenths, 20 * kMinute);
    // 14:30 Office and 14:50 Home: one bar.
    EXPECT_EQ(view.bars[14].totalTenths, 45 * kMinute);
    EXPECT_EQ(view.bars[14].primeTenths, 15 * kMinute);
    EXPECT_EQ(view.bars[14].calls, 2);
    EXPECT_EQ(view.bars[10].totalTenths, 0);
    // 72 + 30 + 15 = 117 min; average 39 min.
    expectSums(view.summary, {117, 35, 120, 3, 72, 39 * kMinute});
    ASSERT_EQ(view.sessions.size(), 3u);
    EXPECT_EQ(view.sessions[2].sessionId, "s3");
    // Every entry: no limit is one entry's.
    EXPECT_EQ(view.limitTenths, 0);
}

TEST_F(UsageReportTest, OneEntryTakesItsOwnSessionsAndItsDailyLimit) {
    const UsageView view = build(UsagePeriod::Day, winterMs(2024, 1, 3, 12), 0);
    // Without Home's s3: 72 + 30 = 102 min, 75 + 30 = 105 billed, and 102 / 2 = 51 on average.
    expectSums(view.summary, {102, 20, 105, 2, 72, 51 * kMinute});
    EXPECT_EQ(view.limitTenths, 60 * kMinute);
    // Home has no id: its sessions are found by title.
    expectSums(build(UsagePeriod::Day, winterMs(2024, 1, 3, 12), 1).summary, {15, 15, 15, 1, 15, 15 * kMinute});
}

TEST_F(UsageReportTest, AMonthHasABarPerDay) {
    const UsageView view = build(UsagePeriod::Month, winterMs(2024, 1, 20));
    EXPECT_EQ(view.period, (Period{winterMs(2024, 1, 1), winterMs(2024, 2, 1)}));
    ASSERT_EQ(view.bars.size(), 31u);
    EXPECT_EQ(view.bars[2].totalTenths, 117 * kMinute);
    // Bar i is day i + 1. s4 starts at 23:30 on the 14th and runs to 00:30, and its whole hour
    // stays in bar 13; bar 14 has only the 40 minutes of s5.
    EXPECT_EQ(view.bars[13].totalTenths, 60 * kMinute);
    EXPECT_EQ(view.bars[14].totalTenths, 40 * kMinute);
    EXPECT_EQ(view.bars[14].primeTenths, 10 * kMinute);
    // 217 min in five calls: an average of 43.4 min.
    expectSums(view.summary, {217, 45, 220, 5, 72, 26040});
    // The calendar month is not Office's cycle: its total limit does not apply.
    EXPECT_EQ(build(UsagePeriod::Month, winterMs(2024, 1, 20), 0).limitTenths, 0);
}

TEST_F(UsageReportTest, AYearHasABarPerMonth) {
    const UsageView view = build(UsagePeriod::Year, winterMs(2024, 6, 1));
    EXPECT_EQ(view.period, (Period{winterMs(2024, 1, 1), winterMs(2025, 1, 1)}));
    ASSERT_EQ(view.bars.size(), 12u);
    EXPECT_EQ(view.bars[0].totalTenths, 217 * kMinute);
    EXPECT_EQ(view.bars[1].totalTenths, 90 * kMinute);
    EXPECT_EQ(view.bars[1].primeTenths, 90 * kMinute);
    EXPECT_EQ(view.bars[2].totalTenths, 0);
    // s7 belongs to 2023.
    // 307 min in six calls: 51 min 10 s.
    expectSums(view.summary, {307, 135, 310, 6, 90, 30700});
}

TEST_F(UsageReportTest, AMonthlyCycleRunsFromTheFifteenthToTheFourteenth) {
    const UsageView view = build(UsagePeriod::Cycle, winterMs(2024, 1, 20), 0);
    EXPECT_EQ(view.period, (Period{winterMs(2024, 1, 15), winterMs(2024, 2, 15)}));
    // 15 January to 14 February: 17 days and 14.
    ASSERT_EQ(view.bars.size(), 31u);
    EXPECT_EQ(view.bars[0].totalTenths, 40 * kMinute);
    // Bars count from the start of the cycle, not of a month: 15 January plus 26 days is 10
    // February, the day of s6.
    EXPECT_EQ(view.bars[26].totalTenths, 90 * kMinute);
    expectSums(view.summary, {130, 100, 130, 2, 90, 65 * kMinute});
    // A cycle is measured against the entry's total limit of 10 h, where a day is measured against
    // its daily limit of 1 h.
    EXPECT_EQ(view.limitTenths, 600 * kMinute);
    EXPECT_FALSE(view.projectedTenths) << "a cycle that does not run now has no projection";

    // The one before: 15 December to 14 January, with 23:30 on the 14th.
    UsageReport report(reader, entries(), 1);
    // step() gives back a query rather than a period, so its result can go straight into build()
    // or be stepped again.
    const UsageQuery before = report.step(UsageQuery{UsagePeriod::Cycle, winterMs(2024, 1, 20), 0}, -1);
    const UsageView previous = report.build(before, 0, std::nullopt);
    EXPECT_EQ(previous.period, (Period{winterMs(2023, 12, 15), winterMs(2024, 1, 15)}));
    // 20 + 72 + 30 + 60 = 182 min in four calls: 45 min 30 s.
    expectSums(previous.summary, {182, 20, 185, 4, 72, 27300});
}

TEST_F(UsageReportTest, TheRunningCycleIsProjectedAndCountsTheRunningSession) {
    // 12 February 08:00: 28 days and 8 hours of the cycle gone, 2 days and 16 hours left.
    const std::int64_t now = winterMs(2024, 2, 12, 8);
    // Entry index, start in milliseconds, then elapsed and prime time in tenths: the session began
    // at 07:30 and has run for 30 minutes, 10 of them prime.
    const RunningSession running{0, now - 30 * 60000, 30 * kMinute, 10 * kMinute};
    const UsageView view = build(UsagePeriod::Cycle, now, 0, running, now);
    // 130 + 30 = 160 min in three calls.
    expectSums(view.summary, {160, 110, 160, 3, 90, 32000});
    ASSERT_TRUE(view.running);
    // Bar 28 is 12 February, today, where the running session is added although it has no row in
    // the history.
    EXPECT_EQ(view.bars[28].totalTenths, 30 * kMinute);
    EXPECT_EQ(view.bars[28].primeTenths, 10 * kMinute);
    EXPECT_EQ(view.sessions.size(), 2u) << "the running session is no history row";
    // 96000 tenths over 29 days so far (15 January to 12 February, today counted), times the 2
    // days left: 96000 + 6620.7, the tenth left out.
    ASSERT_TRUE(view.projectedTenths);
    EXPECT_EQ(*view.projectedTenths, 102620);

    // Another entry's view leaves it out.
    EXPECT_FALSE(build(UsagePeriod::Cycle, now, 1, running, now).running);
}

TEST_F(UsageReportTest, TheDayTheClocksGoForwardHasTwentyThreeHours) {
    const std::vector<UsageBar> bars =
        emptyBars(UsagePeriod::Day, usagePeriodAt(UsagePeriod::Day, test::utcMs(2024, 3, 31, 12), 1, {}));
    ASSERT_EQ(bars.size(), 23u);
    // Bars 0 and 1 are 00:00 and 01:00. The clock jumps from 02:00 to 03:00 that day, so the third
    // bar is already 03:00.
    EXPECT_EQ(barName(UsagePeriod::Day, bars[2].period), "03:00");
}

TEST_F(UsageReportTest, AWeekStartsOnTheFirstWeekdayAndStepsBySevenDays) {
    UsageReport report(reader, entries(), 1);
    const UsageQuery query{UsagePeriod::Week, winterMs(2024, 1, 3, 12), std::nullopt};
    // Wednesday 3 January: the week from Monday 1 January.
    EXPECT_EQ(report.periodOf(query), (Period{winterMs(2024, 1, 1), winterMs(2024, 1, 8)}));
    EXPECT_EQ(report.periodOf(report.step(query, 1)), (Period{winterMs(2024, 1, 8), winterMs(2024, 1, 15)}));
    const UsageView view = report.build(query, 0, std::nullopt);
    ASSERT_EQ(view.bars.size(), 7u);
    EXPECT_EQ(view.bars[2].totalTenths, 117 * kMinute);
    EXPECT_EQ(barLabel(UsagePeriod::Week, view.bars[2].period), "Wed 3");
}

TEST_F(UsageReportTest, AHistoryThatIsNotThereIsAnEmptyPeriod) {
    HistoryReader missing(dir.file("none.db"));
    UsageReport report(missing, entries(), 1);
    const UsageView view = report.build(UsageQuery{UsagePeriod::Month, winterMs(2024, 1, 20), std::nullopt}, 0, {});
    EXPECT_TRUE(view.error.empty());
    EXPECT_EQ(view.summary.calls, 0);
    EXPECT_EQ(view.bars.size(), 31u);
    // Checked after build(), so that neither opening the reader nor asking it for sessions may
    // have created the file.
    EXPECT_FALSE(std::filesystem::exists(dir.file("none.db")));
}

TEST(UsageText, DurationsReadAsAClockAndAsSpoken) {
    struct Case {
        std::int64_t tenths;
        const char* clock;
        const char* spoken;
    };
    // Times round to the nearest minute, half a minute upwards: 299 tenths are 29.9 s and give 0,
    // 300 give 1. Rounding comes before the split into hours, so 35999 tenths become 60 minutes
    // and read 1:00, not 0:60. Hours do not wrap at a day, as 125:00 shows.
    const Case cases[] = {
        {0, "0:00", "0 min"},          {299, "0:00", "0 min"},  {300, "0:01", "1 min"},       {12000, "0:20", "20 min"},
        {43200, "1:12", "1 h 12 min"}, {108000, "3:00", "3 h"}, {4500000, "125:00", "125 h"}, {35999, "1:00", "1 h"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hoursMinutes(c.tenths), c.clock) << c.tenths;
        EXPECT_EQ(spokenDuration(c.tenths), c.spoken) << c.tenths;
    }
}

TEST(UsageText, AxisMarksAreWholeStepsUpToTheHighestBar) {
    struct Case {
        std::int64_t maxMinutes;
        std::int64_t stepMinutes;
        std::size_t marks;
    };
    // The marks start at 0 and end at the first step that reaches the maximum: 117 min in steps of
    // 30 need 0, 30, 60, 90 and 120, five marks. A maximum of 60 falls on a mark itself and needs
    // none above it. Even an empty chart has two marks, 0 and 1 min.
    const Case cases[] = {
        {0, 1, 2}, {5, 1, 6}, {45, 10, 6}, {60, 10, 7}, {117, 30, 5}, {1500, 300, 6}, {100000, 18000, 7},
    };
    for (const Case& c : cases) {
        const std::vector<std::int64_t> ticks = durationTicks(c.maxMinutes * kMinute);
        ASSERT_EQ(ticks.size(), c.marks) << c.maxMinutes;
        EXPECT_EQ(ticks[0], 0);
        EXPECT_EQ(ticks[1], c.stepMinutes * kMinute) << c.maxMinutes;
        EXPECT_GE(ticks.back(), c.maxMinutes * kMinute);
    }
}

TEST(UsageText, PeriodsAndBarsAreNamedInTheLocalCalendar) {
    // winterMs gives Berlin's midnight, which is 23:00 of the day before in UTC. In another zone
    // the names below could slip to the neighbouring day.
    const ScopedTimeZone zone("Europe/Berlin");
    const Period january{winterMs(2024, 1, 1), winterMs(2024, 2, 1)};
    // A period's end is the first moment after it, so a title names the day before: an end at 15
    // January reads as 14 January. The start repeats its month and year only where they differ
    // from the end's, as the week and the cycle show.
    const Period cycle{winterMs(2023, 12, 15), winterMs(2024, 1, 15)};
    const Period week{winterMs(2024, 1, 1), winterMs(2024, 1, 8)};
    EXPECT_EQ(periodTitle(UsagePeriod::Month, january), "January 2024");
    EXPECT_EQ(periodTitle(UsagePeriod::Year, Period{winterMs(2024, 1, 1), winterMs(2025, 1, 1)}), "2024");
    EXPECT_EQ(periodTitle(UsagePeriod::Day, Period{winterMs(2024, 1, 3), winterMs(2024, 1, 4)}), "3 January 2024");
    EXPECT_EQ(periodTitle(UsagePeriod::Week, week), "1 \u2013 7 January 2024");
    EXPECT_EQ(periodTitle(UsagePeriod::Cycle, cycle), "15 December 2023 \u2013 14 January 2024");
    EXPECT_EQ(barName(UsagePeriod::Month, Period{winterMs(2024, 1, 3), winterMs(2024, 1, 4)}), "3 January");
    EXPECT_EQ(barName(UsagePeriod::Year, january), "January 2024");
    EXPECT_EQ(barLabel(UsagePeriod::Year, january), "Jan");
}

}  // namespace
}  // namespace lm
