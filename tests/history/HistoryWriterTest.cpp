// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/HistoryWriter.h"

#include "history/HistoryDatabase.h"
#include "tests/history/HistoryTestSupport.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace lm {
namespace {

using test::queryText;
using test::sessionAt;
using test::utcMs;

// Runs the history writer against a database path in a fresh temporary folder and then checks the
// result from outside, through separate SQLite queries or the raw bytes of the file. Rows go in
// through add(), whose outcome tells whether the history took them, how many were new, how many
// still wait, and what notice to show. Several tests depend on what the file holds before the
// first add(): nothing, a higher schema version, or bytes that are no database. The writer keeps
// refused rows in memory, so a later add() on the same object can deliver them.
class HistoryWriterTest : public ::testing::Test {
protected:
    test::TempDir dir;
    std::string path = dir.file("linkmeter-history.db");
};

TEST_F(HistoryWriterTest, TheFileIsMadeAtTheFirstWriteWithItsSchemaAndModes) {
    HistoryWriter writer(path);
    EXPECT_FALSE(std::filesystem::exists(path));

    SessionRow row = sessionAt("a1", utcMs(2024, 5, 1, 8), 30, 7200);
    row.entryId = 0xfedcba9876543210ULL;  // above the signed range: kept through the cast
    // The byte E9 alone is not valid UTF-8. The query reads the title through hex(), and 436166E9
    // shows that the bytes were stored unconverted.
    row.title = "Caf\xE9";
    row.primeTenths = 1200;
    // This differs from the 18000 tenths that thirty minutes give, so the query would show it if
    // the session time were stored in the billed column.
    row.billedTenths = 18600;
    row.carrier = CarrierSource::NetworkLink;
    row.interfaceName = "ppp0";
    const WriteOutcome outcome = writer.add(row);

    EXPECT_TRUE(outcome.written);
    EXPECT_EQ(outcome.added, 1u);
    EXPECT_EQ(outcome.notice, "");
    EXPECT_EQ(queryText(path, "PRAGMA user_version"), "1");
    EXPECT_EQ(queryText(path, "PRAGMA journal_mode"), "wal");
    // The enum values 1 and 3 are checked as numbers because they are the stored format:
    // renumbering SessionEnding or CarrierSource would change the meaning of existing files. The
    // length is 30 * 60000 = 1800000 ms.
    EXPECT_EQ(queryText(path,
                        "SELECT printf('%x|%s|%d|%d|%d|%d|%d|%d|%s', entry_id, hex(title), start_offset,"
                        " end_ms - start_ms, prime_tenths, billed_tenths, ending, carrier, interface)"
                        " FROM sessions WHERE session_id = 'a1'"),
              "fedcba9876543210|436166E9|7200|1800000|1200|18600|1|3|ppp0");
}

TEST_F(HistoryWriterTest, ASessionIdIsWrittenOnceWhoeverWritesIt) {
    // Both writers exist before the file does, so the second one meets a database that the first
    // has made in the meantime.
    HistoryWriter first(path);
    HistoryWriter second(path);
    EXPECT_EQ(first.add(sessionAt("journal-7", utcMs(2024, 5, 1, 8), 10)).added, 1u);
    const WriteOutcome again = second.add(sessionAt("journal-7", utcMs(2024, 5, 1, 8), 10));
    EXPECT_TRUE(again.written);
    // A duplicate id counts as written, since the history has the row, but not as added. A caller
    // must not take zero added for a failure.
    EXPECT_EQ(again.added, 0u);
    EXPECT_EQ(queryText(path, "SELECT count(*) FROM sessions"), "1");
}

TEST_F(HistoryWriterTest, ResetRowsKeepTheCountersBeforeTheReset) {
    HistoryWriter writer(path);
    ResetRow reset;
    reset.resetId = "r1";
    reset.title = "Office";
    reset.at = {utcMs(2024, 6, 15), 7200};
    reset.kind = ResetKind::Monthly;
    reset.totalTenths = 360000;
    reset.primeTenths = 12000;
    reset.todayTenths = 600;
    reset.calls = 42;
    EXPECT_TRUE(writer.add(reset).written);
    // The same reset goes in twice and the count below stays 1, so resets are also unique by their
    // id. The missing entry id is stored as SQL NULL, which quote() makes visible as text.
    EXPECT_TRUE(writer.add(reset).written);
    EXPECT_EQ(queryText(path,
                        "SELECT printf('%d %s %d %d %d %d %d', count(*), quote(entry_id), kind, total_tenths,"
                        " prime_tenths, today_tenths, calls) FROM resets"),
              "1 NULL 4 360000 12000 600 42");
}

TEST_F(HistoryWriterTest, ANewerHistoryIsOnlyReadAndTheRowsWait) {
    // The version is one above the 1 that the writer gives its own files. executeOn closes its
    // connection before the bytes are read, so the copy taken next is the settled file.
    ASSERT_TRUE(test::executeOn(path, "PRAGMA user_version = 2; CREATE TABLE later(x);"));
    const std::string before = test::readBytes(path);
    HistoryWriter writer(path);

    const WriteOutcome first = writer.add(sessionAt("s1", utcMs(2024, 5, 1), 5));
    EXPECT_FALSE(first.written);
    EXPECT_EQ(first.pending, 1u);
    EXPECT_EQ(writer.status().state, HistoryState::Newer);
    EXPECT_NE(first.notice.find("newer version"), std::string::npos) << first.notice;
    const WriteOutcome second = writer.add(sessionAt("s2", utcMs(2024, 5, 2), 5));
    EXPECT_EQ(second.pending, 2u);
    EXPECT_EQ(second.notice, "") << "told once for one cause";
    EXPECT_EQ(test::readBytes(path), before);
}

TEST_F(HistoryWriterTest, ADamagedFileIsSetAsideWholeAndANewHistoryTakesTheRow) {
    const std::string garbage(8192, '\x5A');
    test::writeBytes(path, garbage);
    {
        // The inner scope ends this writer before the file is overwritten below; otherwise its
        // open connection would still be using the database being replaced.
        HistoryWriter writer(path);
        const WriteOutcome outcome = writer.add(sessionAt("s1", utcMs(2024, 5, 1), 5));
        EXPECT_TRUE(outcome.written);
        EXPECT_NE(outcome.notice.find(path + ".damaged"), std::string::npos) << outcome.notice;
        EXPECT_EQ(test::readBytes(path + ".damaged"), garbage);
        EXPECT_EQ(queryText(path, "SELECT count(*) FROM sessions"), "1");
        EXPECT_EQ(writer.add(sessionAt("s2", utcMs(2024, 5, 2), 5)).notice, "");
    }

    // A second damaged file takes the next free name; the first one stays as it was.
    test::writeBytes(path, garbage + "2");
    HistoryWriter writer(path);
    EXPECT_TRUE(writer.add(sessionAt("s3", utcMs(2024, 5, 3), 5)).written);
    EXPECT_EQ(test::readBytes(path + ".damaged"), garbage);
    EXPECT_EQ(test::readBytes(path + ".damaged-2"), garbage + "2");
}

// The settings file moved to the per-user folder because its own could not be written: the
// history follows it, with the rows the old place did not take.
TEST_F(HistoryWriterTest, RowsKeptBackGoToTheNewPlaceWhenTheHistoryMoves) {
    // SQLite does not create folders, so the open fails and the row stays pending in the writer.
    HistoryWriter writer(dir.file("missing-folder/linkmeter-history.db"));
    const WriteOutcome failed = writer.add(sessionAt("s1", utcMs(2024, 5, 1), 5));
    EXPECT_EQ(failed.pending, 1u);
    EXPECT_NE(failed.notice, "");

    writer.moveTo(path);
    EXPECT_EQ(writer.path(), path);
    // Both rows count as added here: s1, carried over from the failed place, and s2, which is
    // passed now.
    const WriteOutcome moved = writer.add(sessionAt("s2", utcMs(2024, 5, 2), 5));
    EXPECT_TRUE(moved.written);
    EXPECT_EQ(moved.added, 2u);
    EXPECT_EQ(queryText(path, "SELECT group_concat(session_id) FROM sessions"), "s1,s2");
    EXPECT_EQ(
        historyPathBeside("/home/u/.config/linkmeter/linkmeter.INI"), "/home/u/.config/linkmeter/linkmeter-history.db");
    EXPECT_EQ(historyPathBeside("linkmeter.INI"), "linkmeter-history.db");
}

}  // namespace
}  // namespace lm
