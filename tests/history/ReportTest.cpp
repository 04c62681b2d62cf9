// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/HistoryFormat.h"
#include "history/HistoryWriter.h"
#include "history/PeriodReport.h"
#include "history/ZoneTime.h"
#include "tests/engine/ScopedTimeZone.h"
#include "tests/history/HistoryTestSupport.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace lm {
namespace {

using test::entrySession;
using test::utcMs;

// Checks the period reports over one small history, from grouping to printed text. The fixture
// stores five sessions in a new database, and report() reads them back through reportPeriods in
// the grouping and filter a test asks for. The calendar, cycle and filter tests compare those rows
// with sums worked out by hand, while formatted() sends the same rows through a CSV, JSON or table
// writer. The tests share the five sessions, so a change to one start, length or amount moves the
// expected numbers in several of them.
constexpr EntryId kOffice = 0x0a00000000000001ULL;  // a monthly reset on the 15th
constexpr EntryId kHome = 0x0b00000000000002ULL;    // no automatic reset

// Five sessions in Central Europe around the 15th of March and April 2024 and the spring change.
class ReportTest : public ::testing::Test {
protected:
    // The number after the start is the length in minutes, followed by prime and billed tenths of
    // a second: 60 minutes of s1 come back as 36000 tenths. The writer goes out of scope with the
    // constructor, before a test opens a reader on the file.
    ReportTest() {
        HistoryWriter writer(path);
        const SessionRow rows[] = {
            // 22:30 CET on the 14th: the last cycle before the reset day.
            entrySession("s1", kOffice, "Office", utcMs(2024, 3, 14, 21, 30), 60, 0, 37200),
            // 00:10 CET on the 15th: the first minutes of the next cycle.
            entrySession("s2", kOffice, "Office", utcMs(2024, 3, 14, 23, 10), 30, 6000, 18000),
            // 23:50 CEST on 14 April, ending on the 15th: counted where it started.
            entrySession("s3", kOffice, "Office", utcMs(2024, 4, 14, 21, 50), 20, 0, 12000),
            // 01:30 CET on 31 March, the night the clocks go forward.
            entrySession("s4", kHome, "Home", utcMs(2024, 3, 31, 0, 30), 45, 27000, 27000),
            // An imported title no entry holds.
            entrySession("s5", std::nullopt, "Old", utcMs(2024, 4, 2, 10), 15, 0, 9000),
        };
        // EXPECT and not ASSERT, since a fatal assertion returns from its function and GoogleTest
        // does not allow that in a constructor.
        for (const SessionRow& row : rows) EXPECT_TRUE(writer.add(row).written);
    }

    std::vector<PeriodTotals> report(ReportGrouping grouping, SessionFilter filter = {}) {
        HistoryReader reader(path);
        ReportRequest request;
        request.grouping = grouping;
        request.filter = filter;
        // An empty id compares unequal to kOffice, so imported rows get the default rule just as
        // Home does.
        request.cycleOf = [](const std::optional<EntryId>& id, std::string_view) {
            return id == kOffice ? CycleRule{kResetMonthly, 15} : CycleRule{};
        };
        std::vector<PeriodTotals> rows;
        // An empty string means the report succeeded. The rows arrive one by one and are kept in
        // the order reported, which the tests rely on.
        EXPECT_EQ(reportPeriods(reader, request, [&](const PeriodTotals& row) { rows.push_back(row); }), "");
        return rows;
    }

    // Follows the order of calls a format goes through: the header, the rows, then the totals.
    // finish() comes before text is returned, and its result is checked too.
    std::string formatted(OutputFormat format, ReportGrouping grouping) {
        std::string text;
        TextOutput out([&](std::string_view piece) {
            text += piece;
            return true;
        });
        const std::unique_ptr<HistoryFormat> writer = makeHistoryFormat(format, out);
        OutputHeader header;
        header.grouping = grouping;
        writer->beginReport(header);
        // The totals are summed from the rows, not read again from the history. The average has to
        // come from the sums: in the cycle report 102000 tenths over 5 calls give 20400, while the
        // mean of the four row averages would be 21750.
        PeriodTotals all;
        for (const PeriodTotals& row : report(grouping)) {
            writer->reportRow(row);
            all.add(row);
        }
        writer->endReport(all);
        EXPECT_TRUE(out.finish());
        return text;
    }

    // Members are built in this order, ahead of the constructor body: the zone first, then the
    // directory, then the path that is made from it.
    const ScopedTimeZone zone{kCentralEurope};
    test::TempDir dir;
    std::string path = dir.file("linkmeter-history.db");
};

// One expected row, with times in tenths of a second. Non-prime time is not listed, because
// expectRows derives it as total less prime.
struct Sums {
    std::string label;
    std::int64_t total, prime, billed, calls, longest, average;
};

// Compares by position, so the order of the rows is checked as well. A different number of rows
// ends the comparison before an index can run past the shorter list.
void expectRows(const std::vector<PeriodTotals>& rows, ReportGrouping grouping, const std::vector<Sums>& expected) {
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const PeriodTotals& r = rows[i];
        const Sums& e = expected[i];
        EXPECT_EQ(periodLabel(grouping, r.period), e.label) << i;
        EXPECT_EQ(r.totalTenths, e.total) << e.label;
        EXPECT_EQ(r.primeTenths, e.prime) << e.label;
        EXPECT_EQ(r.nonPrimeTenths(), e.total - e.prime) << e.label;
        EXPECT_EQ(r.billedTenths, e.billed) << e.label;
        EXPECT_EQ(r.calls, e.calls) << e.label;
        EXPECT_EQ(r.longestTenths, e.longest) << e.label;
        EXPECT_EQ(r.averageTenths(), e.average) << e.label;
    }
}

TEST_F(ReportTest, CyclesOfAMonthlyResetOnThe15thRunFromThe15thToThe14th) {
    // The second cycle holds s2 and s3: 18000 + 12000 = 30000 tenths, on average 15000. Rows are
    // ordered by entry before time, so Home's March follows Office's April.
    const std::vector<PeriodTotals> rows = report(ReportGrouping::Cycle);
    expectRows(rows, ReportGrouping::Cycle,
               {
                   {"2024-02-15..2024-03-14", 36000, 0, 37200, 1, 36000, 36000},
                   {"2024-03-15..2024-04-14", 30000, 6000, 30000, 2, 18000, 15000},
                   // Entries without a reset, and titles without an entry, go by calendar month.
                   {"2024-03-01..2024-03-31", 27000, 27000, 27000, 1, 27000, 27000},
                   {"2024-04-01..2024-04-30", 9000, 0, 9000, 1, 9000, 9000},
               });
    // A period ends at the instant the next begins, though its label names the last day inside it.
    // Local midnight is 23:00 UTC in March but 22:00 UTC in April, after the clocks change.
    EXPECT_EQ(rows[0].period, (Period{utcMs(2024, 2, 14, 23), utcMs(2024, 3, 14, 23)}));
    EXPECT_EQ(rows[1].period, (Period{utcMs(2024, 3, 14, 23), utcMs(2024, 4, 14, 22)}));
    EXPECT_EQ(rows[1].entryId, kOffice);
    EXPECT_EQ(rows[2].title, "Home");
    EXPECT_EQ(rows[3].entryId, std::nullopt);
    EXPECT_EQ(rows[3].title, "Old");
}

TEST_F(ReportTest, PeriodsOfTheLocalCalendar) {
    // Calendar groupings merge the entries: March adds s1, s2 and s4 to 36000 + 18000 + 27000 =
    // 81000.
    expectRows(report(ReportGrouping::Month), ReportGrouping::Month,
               {
                   {"2024-03", 81000, 33000, 82200, 3, 36000, 27000},
                   {"2024-04", 21000, 0, 21000, 2, 12000, 10500},
               });
    // s1 and s2 both start on 14 March in UTC, so two separate rows show that local days are used.
    // Days without a session get no row.
    expectRows(report(ReportGrouping::Day), ReportGrouping::Day,
               {
                   {"2024-03-14", 36000, 0, 37200, 1, 36000, 36000},
                   {"2024-03-15", 18000, 6000, 18000, 1, 18000, 18000},
                   {"2024-03-31", 27000, 27000, 27000, 1, 27000, 27000},
                   {"2024-04-02", 9000, 0, 9000, 1, 9000, 9000},
                   {"2024-04-14", 12000, 0, 12000, 1, 12000, 12000},
               });
    // Weeks from Monday: 11 March, 25 March (the 31st is its Sunday), 1 April, 8 April.
    expectRows(report(ReportGrouping::Week), ReportGrouping::Week,
               {
                   {"2024-03-11", 54000, 6000, 55200, 2, 36000, 27000},
                   {"2024-03-25", 27000, 27000, 27000, 1, 27000, 27000},
                   {"2024-04-01", 9000, 0, 9000, 1, 9000, 9000},
                   {"2024-04-08", 12000, 0, 12000, 1, 12000, 12000},
               });
    expectRows(report(ReportGrouping::Year), ReportGrouping::Year, {{"2024", 102000, 33000, 103200, 5, 36000, 20400}});
}

TEST_F(ReportTest, EntriesAndFilters) {
    // Here the label runs from the day of the first start to the day of the last end: s3 starts at
    // 23:50 on 14 April and lasts 20 minutes, hence the 15th.
    const std::vector<PeriodTotals> entries = report(ReportGrouping::Entry);
    expectRows(entries, ReportGrouping::Entry,
               {
                   {"2024-03-14..2024-04-15", 66000, 6000, 67200, 3, 36000, 22000},
                   {"2024-03-31..2024-03-31", 27000, 27000, 27000, 1, 27000, 27000},
                   {"2024-04-02..2024-04-02", 9000, 0, 9000, 1, 9000, 9000},
               });
    // One entry, and the rows of its title that no entry held; from the 15th on.
    SessionFilter filter;
    // s4 matches by its id and s5 by its title, as it has no id. Office's s3 stays out, so April
    // shows 9000 and not 21000.
    filter.entry = EntrySelector{kHome, "Old"};
    expectRows(report(ReportGrouping::Month, filter), ReportGrouping::Month,
               {{"2024-03", 27000, 27000, 27000, 1, 27000, 27000}, {"2024-04", 9000, 0, 9000, 1, 9000, 9000}});
    filter = {};
    filter.fromMs = utcMs(2024, 3, 14, 23);
    // This is exactly the start of s5, which is left out: the upper bound is exclusive. s2 and s4
    // remain, 18000 + 27000 = 45000.
    filter.toMs = utcMs(2024, 4, 2, 10);
    expectRows(report(ReportGrouping::Month, filter), ReportGrouping::Month,
               {{"2024-03", 45000, 33000, 45000, 2, 27000, 22500}});
}

TEST_F(ReportTest, CsvHasAHeaderRowAndSeconds) {
    // Tenths become seconds with one decimal, 82200 to 8220.0. The id and title are empty because
    // a month mixes entries, and each bound carries the offset valid at that instant, so March
    // starts at +01:00 and ends at +02:00.
    EXPECT_EQ(
        formatted(OutputFormat::Csv, ReportGrouping::Month),
        "period,start,end,entry_id,title,total_seconds,prime_seconds,non_prime_seconds,billed_seconds,calls,"
        "longest_seconds,average_seconds\r\n"
        "2024-03,2024-03-01T00:00:00+01:00,2024-04-01T00:00:00+02:00,,,8100.0,3300.0,4800.0,8220.0,3,3600.0,2700.0\r\n"
        "2024-04,2024-04-01T00:00:00+02:00,2024-05-01T00:00:00+02:00,,,2100.0,0.0,2100.0,2100.0,2,1200.0,1050.0\r\n");
}

TEST_F(ReportTest, JsonIsOneObject) {
    const std::string json = formatted(OutputFormat::Json, ReportGrouping::Cycle);
    // The id is a string of 16 hex digits that keeps its leading zero.
    const std::string head =
        "{\"report\":\"cycle\",\"from\":null,\"to\":null,\"entry\":null,\"periods\":[\n"
        "{\"period\":\"2024-02-15..2024-03-14\",\"start\":\"2024-02-15T00:00:00+01:00\",\"end\":\"2024-03-15T00:00:00+"
        "01:00\","
        "\"entry_id\":\"0a00000000000001\",\"title\":\"Office\",\"total_seconds\":3600.0,\"prime_seconds\":0.0,"
        "\"non_prime_seconds\":3600.0,\"billed_seconds\":3720.0,\"calls\":1,\"longest_seconds\":3600.0,"
        "\"average_seconds\":3600.0},\n{\"period\":\"2024-03-15..2024-04-14\"";
    EXPECT_EQ(json.substr(0, head.size()), head);
    // The text from the end of the periods array to the end of the output is compared, so nothing
    // may follow the closing brace and newline.
    EXPECT_EQ(json.substr(json.find("\n],")),
              "\n],\"totals\":{\"total_seconds\":10200.0,\"prime_seconds\":3300.0,\"non_prime_seconds\":6900.0,"
              "\"billed_seconds\":10320.0,\"calls\":5,\"longest_seconds\":3600.0,\"average_seconds\":2040.0}}\n");
}

TEST_F(ReportTest, TableColumnsLineUp) {
    const std::string table = formatted(OutputFormat::Table, ReportGrouping::Month);
    std::istringstream lines(table);
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);) rows.push_back(line);
    // The heading, two months and the line of totals.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1],
              "2024-03                    2:15:00     0:55:00     1:20:00     2:17:00      3     1:00:00     0:45:00");
    EXPECT_EQ(rows[3],
              "All                        2:50:00     0:55:00     1:55:00     2:52:00      5     1:00:00     0:34:00");
    // The heading is measured too, so a column that is widened in one kind of line has to be
    // widened in the others.
    for (const std::string& row : rows) EXPECT_EQ(row.size(), rows[1].size()) << row;
}

}  // namespace
}  // namespace lm
