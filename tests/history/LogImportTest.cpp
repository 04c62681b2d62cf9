// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/LogImport.h"

#include "history/HistoryReader.h"
#include "history/HistoryWriter.h"
#include "tests/engine/ScopedTimeZone.h"
#include "tests/history/HistoryTestSupport.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <vector>

namespace lm {
namespace {

using test::utcMs;

// Imports log fixtures in several layouts into a temporary history database and compares the rows
// read back with values worked out by hand. import() opens the database, runs one file through the
// importer and closes it again; sessions() and resets() then read the result through a separate
// reader. The log's local times become UTC moments with offsets, so the fixture pins the time zone
// for the whole test. The later tests import over rows that are already present and check that
// they are skipped, and the last one checks the summary text alone.
constexpr EntryId kOfficeId = 0x0ff1ce0000000001ULL;

// What the test expects of a session row: worked out by hand from the fixture's records.
struct Expected {
    // Moments are UTC milliseconds, offsets are seconds east of UTC, and durations are tenths of a
    // second. Start and end have their own offsets because a session can run across a clock
    // change.
    std::int64_t startMs;
    std::int32_t startOffset;
    std::int64_t endMs;
    std::int32_t endOffset;
    Tenths session;
    Tenths prime;
    std::int32_t call;
};

class LogImportTest : public ::testing::Test {
protected:
    // The database is opened anew for each call and closed on return, so a second import in one
    // test finds the earlier rows in the file and not in the importer's memory.
    ImportSummary import(const std::string& fixture, DateOrder order) {
        HistoryDatabase db(path, HistoryAccess::Write);
        LogImportOptions options;
        options.dateOrder = order;
        // Just one title has an entry. Any other gives no id, and the tests for "Home" and "Lab"
        // rely on this to see rows that are kept by title alone.
        options.entryOf = [](std::string_view title) -> std::optional<EntryId> {
            if (title == "Office") return kOfficeId;
            return std::nullopt;
        };
        LogImport importer(db, options);
        ImportSummary summary;
        importer.importFile(std::string(LINKMETER_LOG_FIXTURES) + "/" + fixture, summary);
        return summary;
    }

    // Takes the reader's method as a member pointer so that sessions and resets share one loop.
    // The row type has to be given by the caller, as in collect<SessionRow>. The reader reports
    // failure as text, and an empty string means that the whole walk succeeded.
    template <typename Row>
    std::vector<Row> collect(std::string (HistoryReader::*forEach)(const SessionFilter&,
                                                                   const std::function<bool(const Row&)>&)) {
        HistoryReader reader(path);
        std::vector<Row> rows;
        EXPECT_EQ((reader.*forEach)({},
                                    [&](const Row& row) {
                                        // The row is copied, so it stays usable after the callback
                                        // returns; returning true asks for the next one.
                                        rows.push_back(row);
                                        return true;
                                    }),
                  "");
        return rows;
    }
    std::vector<SessionRow> sessions() { return collect<SessionRow>(&HistoryReader::forEachSession); }
    std::vector<ResetRow> resets() { return collect<ResetRow>(&HistoryReader::forEachReset); }

    void expectSessions(const std::vector<Expected>& expected, const std::string& title, std::optional<EntryId> id) {
        const std::vector<SessionRow> rows = sessions();
        // A wrong count must stop here, because the loop indexes both lists with the same i.
        // ASSERT leaves just this helper, so the calling test still goes on to its own checks.
        ASSERT_EQ(rows.size(), expected.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const SessionRow& row = rows[i];
            const Expected& e = expected[i];
            EXPECT_EQ(row.start, (LocalInstant{e.startMs, e.startOffset})) << "session " << i;
            EXPECT_EQ(row.end, (LocalInstant{e.endMs, e.endOffset})) << "session " << i;
            EXPECT_EQ(row.sessionTenths, e.session) << "session " << i;
            // An imported session is expected to be billed for exactly its length, so one expected
            // number serves both fields.
            EXPECT_EQ(row.billedTenths, e.session) << "session " << i;
            EXPECT_EQ(row.primeTenths, e.prime) << "session " << i;
            EXPECT_EQ(row.callNumber, e.call) << "session " << i;
            EXPECT_EQ(row.title, title);
            EXPECT_EQ(row.entryId, id);
            EXPECT_EQ(row.ending, SessionEnding::Unknown);
            // The prefix marks ids made from log records, apart from the ids of rows that the
            // program writes itself.
            EXPECT_EQ(row.sessionId.substr(0, 4), "log:");
        }
    }

    // Declared before the other members so that the zone is set first and restored last, around
    // any work that turns local times into UTC.
    const ScopedTimeZone zone{kCentralEurope};
    test::TempDir dir;
    std::string path = dir.file("linkmeter-history.db");
};

TEST_F(LogImportTest, ThreeLineLayout) {
    const ImportSummary summary = import("three-line.log", DateOrder::MonthDayYear);
    EXPECT_EQ(summary.sessionsAdded, 4u);
    EXPECT_EQ(summary.resetsAdded, 1u);
    // The three lists tell apart why a record was left out: no date, no title, or not readable.
    // They hold the line numbers of the records in the fixture, so editing the fixture moves these
    // values.
    EXPECT_EQ(summary.withoutDate.first, std::vector<std::size_t>{16});
    EXPECT_EQ(summary.withoutTitle.first, std::vector<std::size_t>{19});
    EXPECT_EQ(summary.unreadable.first, std::vector<std::size_t>{22});
    EXPECT_EQ(summary.failure, "");
    // The second row shows the units: from 16:00:00 to 17:00:10 is 3610 seconds, or 36100 tenths.
    // The last row lasts twenty minutes, 12000 tenths, although its local clock times are eighty
    // minutes apart.
    expectSessions(
        {
            {utcMs(2024, 3, 14, 8), 3600, utcMs(2024, 3, 14, 8, 30), 3600, 18000, 0, 1},
            {utcMs(2024, 3, 14, 16), 3600, utcMs(2024, 3, 14, 17, 0, 10), 3600, 36100, 18000, 2},
            // After the reset the prime total starts again: the total is this session's.
            {utcMs(2024, 3, 15, 9), 3600, utcMs(2024, 3, 15, 9, 15), 3600, 9000, 9000, 1},
            // Across the spring change: it started at 01:50 CET and ended at 03:10 CEST.
            {utcMs(2024, 3, 31, 0, 50), 3600, utcMs(2024, 3, 31, 1, 10), 7200, 12000, 0, 2},
        },
        "Office", kOfficeId);
    const std::vector<ResetRow> rows = resets();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at, (LocalInstant{utcMs(2024, 3, 14, 23, 0, 5), 3600}));
    EXPECT_EQ(rows[0].kind, ResetKind::Unknown);
    // The total is the sum of the two sessions before the reset, 18000 + 36100 = 54100. The prime
    // total of 30000 is more than the 18000 those sessions have, so it comes from the record and
    // not from adding them up.
    EXPECT_EQ(rows[0].totalTenths, 54100);
    EXPECT_EQ(rows[0].primeTenths, 30000);
    EXPECT_EQ(rows[0].todayTenths, 0);
    EXPECT_EQ(rows[0].calls, 2);
    EXPECT_EQ(rows[0].entryId, kOfficeId);
}

TEST_F(LogImportTest, OneLineTextLayout) {
    const ImportSummary summary = import("one-line-text.log", DateOrder::DayMonthYear);
    EXPECT_EQ(summary.sessionsAdded, 3u);
    EXPECT_EQ(summary.resetsAdded, 1u);
    EXPECT_EQ(summary.unreadable.first, (std::vector<std::size_t>{6, 7}));
    // The last row's local times are one hour apart, but 00:30 to 02:30 UTC is 7200 seconds, or
    // 72000 tenths. Using one offset for both ends would lose an hour.
    expectSessions(
        {
            {utcMs(2024, 3, 14, 8), 3600, utcMs(2024, 3, 14, 8, 30), 3600, 18000, 0, 1},
            {utcMs(2024, 3, 14, 16), 3600, utcMs(2024, 3, 14, 17, 0, 10), 3600, 36100, 18000, 2},
            // Across the autumn change, from 02:30 CEST to 03:30 CET: two hours.
            {utcMs(2024, 10, 27, 0, 30), 7200, utcMs(2024, 10, 27, 2, 30), 3600, 72000, 9000, 3},
        },
        "Home", std::nullopt);
}

TEST_F(LogImportTest, DataLayout) {
    const ImportSummary summary = import("data.log", DateOrder::YearMonthDay);
    EXPECT_EQ(summary.sessionsAdded, 4u);
    EXPECT_EQ(summary.resetsAdded, 1u);
    EXPECT_EQ(summary.unreadable.first, (std::vector<std::size_t>{6, 7}));
    expectSessions(
        {
            {utcMs(2024, 3, 14, 8), 3600, utcMs(2024, 3, 14, 8, 30), 3600, 18000, 0, 1},
            {utcMs(2024, 3, 14, 16), 3600, utcMs(2024, 3, 14, 17, 0, 10), 3600, 36100, 18000, 2},
            // Its total of 1000 hours takes a digit more than the others.
            {utcMs(2024, 3, 15, 9), 3600, utcMs(2024, 3, 15, 9, 15), 3600, 9000, 9000, 3},
            // A five-digit call count runs into the durations' digits.
            {utcMs(2024, 3, 17, 10, 55), 3600, utcMs(2024, 3, 17, 11), 3600, 3000, 0, 12345},
        },
        "Lab", std::nullopt);
    const std::vector<ResetRow> rows = resets();
    ASSERT_EQ(rows.size(), 1u);
    // This is 1000 hours and 15 minutes: 1000 * 36000 + 9000 tenths.
    EXPECT_EQ(rows[0].totalTenths, 36009000);
}

TEST_F(LogImportTest, ARecordImportedOnceIsSkippedAfter) {
    import("three-line.log", DateOrder::MonthDayYear);
    // The second run goes through a new importer, so it can recognise the records only by what the
    // file holds.
    const ImportSummary again = import("three-line.log", DateOrder::MonthDayYear);
    EXPECT_EQ(again.sessionsAdded, 0u);
    EXPECT_EQ(again.sessionsSkipped, 4u);
    EXPECT_EQ(again.resetsSkipped, 1u);
    EXPECT_EQ(sessions().size(), 4u);
}

TEST_F(LogImportTest, ASessionAndAResetTheProgramWroteItselfAreNotAddedAgain) {
    // The program's own row of the log's second session: ended 180 ms into the record's second.
    SessionRow live = test::sessionAt("3f2a9c", utcMs(2024, 3, 14, 16, 0, 0) + 180, 60);
    // sessionAt made the row end after sixty minutes; this moves the end to the record's 17:00:10.
    // The row has an id without the log prefix and a different entry id from kOfficeId, yet the
    // import must match it, so neither id can decide. The 180 ms mean that moments cannot be
    // compared for exact equality either.
    live.end.utcMs = utcMs(2024, 3, 14, 17, 0, 10) + 180;
    live.title = "Office";
    live.billedTenths = 36100;
    // And its row of the reset at 00:00:05 CET on the 15th, 300 ms into that second.
    ResetRow reset;
    reset.resetId = "7c41d0";
    reset.title = "Office";
    reset.at = {utcMs(2024, 3, 14, 23, 0, 5) + 300, 3600};
    reset.kind = ResetKind::ByHand;
    // This writer stays alive during the import, so the importer's connection works beside it on
    // the same file.
    HistoryWriter writer(path);
    ASSERT_TRUE(writer.add(live).written);
    ASSERT_TRUE(writer.add(reset).written);

    const ImportSummary summary = import("three-line.log", DateOrder::MonthDayYear);
    // Three of the log's four sessions are new. With the live row that makes four in the history,
    // the same count as after a plain import.
    EXPECT_EQ(summary.sessionsAdded, 3u);
    EXPECT_EQ(summary.sessionsSkipped, 1u);
    EXPECT_EQ(summary.resetsAdded, 0u);
    EXPECT_EQ(summary.resetsSkipped, 1u);
    EXPECT_EQ(sessions().size(), 4u);
    EXPECT_EQ(resets().size(), 1u);
}

TEST(ImportSummaryText, CountsAndLineNumbers) {
    ImportSummary summary;
    summary.sessionsAdded = 120;
    summary.sessionsSkipped = 4;
    summary.resetsAdded = 1;
    summary.unreadable.note(17);
    for (std::size_t line = 1; line <= 22; ++line) summary.withoutTitle.note(line * 3);
    EXPECT_EQ(importSummaryText(summary),
              "Sessions: 120 added, 4 already in the history.\n"
              "Resets: 1 added, 0 already in the history.\n"
              "Not read: 1 record (line 17).\n"
              "Left out without a title: 22 records (lines 3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 33, 36, 39, 42, 45,"
              " 48, 51, 54, 57, 60 and 2 more).\n");
}

}  // namespace
}  // namespace lm
