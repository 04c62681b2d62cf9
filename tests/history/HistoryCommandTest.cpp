// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/HistoryCommand.h"

#include "history/HistoryWriter.h"
#include "history/ZoneTime.h"
#include "tests/engine/ScopedTimeZone.h"
#include "tests/history/HistoryTestSupport.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace lm {
namespace {

using test::utcMs;

// Runs the history command in-process against a small database and compares its exit status,
// output and error text with what is expected. The fixture fills the database with three sessions
// and fixes both the present moment and the time zone, so words such as "today" and all local
// times come out the same everywhere. Most tests pass arguments through run() and read the two
// captured texts, which each run replaces. The last two hand the export to an installed
// Timewarrior and are skipped where it cannot do the job.
constexpr EntryId kOffice = 0x0a00000000000001ULL;

class HistoryCommandTest : public ::testing::Test {
protected:
    HistoryCommandTest() {
        context.historyPath = path;
        context.nowMs = utcMs(2024, 4, 10, 12);  // 14:00 CEST on Wednesday 10 April 2024
        // The position in this list is the number that --entry takes: 1 is Office, 2 is Home.
        // Office also has a billing cycle that starts on the 15th.
        context.entries = {{kOffice, "Office", {kResetMonthly, 15}}, {0x0b00000000000002ULL, "Home", {}}};
        HistoryWriter writer(path);
        const auto add = [&](const std::string& id, EntryId entry, const std::string& title, std::int64_t start) {
            SessionRow row = test::sessionAt(id, start, 10, utcOffsetAt(start));
            row.entryId = entry;
            row.title = title;
            // The end gets an offset worked out for its own moment, as a session that runs across
            // a clock change has two different ones.
            row.end.offsetSeconds = utcOffsetAt(row.end.utcMs);
            EXPECT_TRUE(writer.add(row).written);
        };
        // The rows go in out of time order, april before home, so a listing in order of start
        // shows that the command sorts them.
        add("march", kOffice, "Office", utcMs(2024, 3, 20, 9));
        add("april", kOffice, "Office", utcMs(2024, 4, 10, 8));
        add("home", 0x0b00000000000002ULL, "Home \"2\", upstairs", utcMs(2024, 4, 1, 8, 30, 15) + 250);
    }

    // Runs the command and moves its two texts into the members, so a test must look at output and
    // errors before it calls run() again.
    int run(std::vector<std::string> args) {
        test::CommandOutputs outputs;
        const int status = runHistoryCommand(args, context, outputs.out, outputs.err);
        outputs.finish();
        output = std::move(outputs.output);
        errors = std::move(outputs.errors);
        return status;
    }

    // Members are built in the order they are declared. The zone comes first so that it is in
    // force for everything after it, and dir must precede path, whose initial value is made from
    // it.
    const ScopedTimeZone zone{kCentralEurope};
    test::TempDir dir;
    std::string path = dir.file("linkmeter-history.db");
    HistoryContext context;
    std::string output;
    std::string errors;
};

TEST_F(HistoryCommandTest, FiltersByEntryNumberOrTitleAndByDateWords) {
    const struct {
        std::vector<std::string> args;
        // An unknown title is no error but an empty list, while an entry number beyond the list is
        // refused, as the usage test shows. A --to date includes its whole day: from and to 1
        // April still finds the session at 10:30 that morning.
        std::string ids;  // the sessions listed, in order
    } cases[] = {
        {{"sessions", "--format=csv"}, "march,home,april"},
        {{"sessions", "--format", "csv", "--entry", "1"}, "march,april"},
        {{"sessions", "--format", "csv", "--entry", "Office", "--from", "this-month"}, "april"},
        {{"sessions", "--format", "csv", "--to", "last-month"}, "march"},
        {{"sessions", "--format", "csv", "--from", "2024-04-01", "--to", "2024-04-01"}, "home"},
        {{"sessions", "--format", "csv", "--from", "today"}, "april"},
        {{"sessions", "--format", "csv", "--entry", "Nobody"}, ""},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(run(c.args), kCommandDone) << errors;
        std::string ids;
        // Each step stands on the line end before a row, beginning with the one that closes the
        // header. The text from there to the next comma is the session id. The line end that
        // closes the last row has nothing after it, which stops the loop.
        for (std::size_t at = output.find("\r\n"); at != std::string::npos && at + 2 < output.size();
             at = output.find("\r\n", at + 2)) {
            ids += (ids.empty() ? "" : ",") + output.substr(at + 2, output.find(',', at + 2) - at - 2);
        }
        EXPECT_EQ(ids, c.ids) << c.args.back();
    }
}

TEST_F(HistoryCommandTest, ExportsQuoteTitlesAndKeepMilliseconds) {
    ASSERT_EQ(run({"sessions", "--format", "csv", "--entry", "2"}), kCommandDone) << errors;
    // CSV doubles the quotes inside a title and puts quotes around the whole, which also protects
    // its comma. The start, 08:30:15.250 UTC, is written as local time with the summer offset of
    // two hours.
    EXPECT_EQ(output.substr(output.find("\r\n") + 2),
              "home,0b00000000000002,\"Home \"\"2\"\", upstairs\",2024-04-01T10:30:15.250+02:00,"
              "2024-04-01T10:40:15.250+02:00,600.0,0.0,600.0,1,carrier-drop,automatic,modem-lines,\r\n");
    ASSERT_EQ(run({"sessions", "--format", "timewarrior", "--entry", "2"}), kCommandDone) << errors;
    // This format gives times in UTC and whole seconds, so the 250 ms are dropped, and JSON
    // escapes the quotes with a backslash.
    EXPECT_EQ(output,
              "[\n{\"start\":\"20240401T083015Z\",\"end\":\"20240401T084015Z\",\"tags\":[\"Home \\\"2\\\", "
              "upstairs\"],\"annotation\":\"call 1, carrier-drop\"}\n]\n");
}

TEST_F(HistoryCommandTest, ArgumentsNotUnderstoodGetTheUsage) {
    // Among these are a day that February does not have, an entry number above the two in the
    // list, an export format that only sessions accepts, and an option without its value.
    const std::vector<std::string> bad[] = {
        {"report", "--by", "fortnight"}, {"report", "--from", "2024-02-30"},
        {"report", "--entry", "3"},      {"report", "--format", "timewarrior"},
        {"sessions", "--color"},         {"report", "--to"},
        {"history", "export"},           {"sessions", "extra"},
    };
    for (const auto& args : bad) {
        EXPECT_EQ(run(args), kCommandUsage) << args.back();
        EXPECT_NE(errors.find("Usage: linkmeter report"), std::string::npos) << errors;
        // The usage goes to the error stream alone, so a program that reads the output is never
        // handed help text as data.
        EXPECT_EQ(output, "");
    }
}

TEST_F(HistoryCommandTest, NoHistoryYetIsAnEmptyReport) {
    context.historyPath = dir.file("none.db");
    EXPECT_EQ(run({"report", "--format", "json"}), kCommandDone);
    // The notice is kept apart from the output, which stays valid JSON with an empty list of
    // periods.
    EXPECT_NE(errors.find("There is no history yet"), std::string::npos);
    EXPECT_EQ(output,
              "{\"report\":\"month\",\"from\":null,\"to\":null,\"entry\":null,\"periods\":[\n],\"totals\":{"
              "\"total_seconds\":0.0,\"prime_seconds\":0.0,\"non_prime_seconds\":0.0,\"billed_seconds\":0.0,"
              "\"calls\":0,\"longest_seconds\":0.0,\"average_seconds\":0.0}}\n");
    // Asking for a report must not create the database as a side effect.
    EXPECT_FALSE(std::filesystem::exists(context.historyPath));
}

// Until the settings file gives an entry its id, its rows have none: the entry is found by its
// title, for --entry, for its billing cycle and for the rows an import adds.
TEST_F(HistoryCommandTest, AnEntryWithoutAnIdIsFoundByItsTitle) {
    context.historyPath = dir.file("untitled.db");
    context.entries = {{kNoEntryId, "Office", {kResetMonthly, 15}}};
    {
        // The writer lives in a block of its own, so it is gone before the command opens the same
        // file.
        HistoryWriter writer(context.historyPath);
        // 22:30 CET on 14 March, and 00:10 CET on the 15th: either side of the reset.
        for (const auto& [id, start] :
             {std::pair{"a", utcMs(2024, 3, 14, 21, 30)}, std::pair{"b", utcMs(2024, 3, 14, 23, 10)}}) {
            SessionRow row = test::sessionAt(id, start, 10, 3600);
            row.entryId = std::nullopt;
            ASSERT_TRUE(writer.add(row).written);
        }
    }
    ASSERT_EQ(run({"report", "--by", "cycle", "--format", "csv", "--entry", "1"}), kCommandDone) << errors;
    // Both sessions start on 14 March in UTC, so cycles must be split by local date to part them.
    // The end of a period is the first moment of the next one, and the second period ends at
    // +02:00 because summer time began in between. The empty field before the title is the missing
    // id.
    EXPECT_EQ(
        output.substr(output.find("\r\n") + 2),
        "2024-02-15..2024-03-14,2024-02-15T00:00:00+01:00,2024-03-15T00:00:00+01:00,,Office,600.0,0.0,600.0,600.0,"
        "1,600.0,600.0\r\n"
        "2024-03-15..2024-04-14,2024-03-15T00:00:00+01:00,2024-04-15T00:00:00+02:00,,Office,600.0,0.0,600.0,600.0,"
        "1,600.0,600.0\r\n");

    const std::string log = dir.write("XOQ20.LOG",
                                      "        SESSION 03/20/24 10:00:00  00:10:00  00:20:00  00:00:00  "
                                      "00:10:00     3 Office\r\n");
    ASSERT_EQ(run({"history", "import", log}), kCommandDone) << output << errors;
    // Two rows written above and the imported one, which gets no id either because its entry has
    // none.
    EXPECT_EQ(test::queryText(context.historyPath, "SELECT count(*) FROM sessions WHERE entry_id IS NULL"), "3");
    // The record's local time and the 64-bit FNV-1a of its text (worked out apart): a key that
    // must not change, or a log imported before would be imported again.
    EXPECT_EQ(test::queryText(context.historyPath, "SELECT session_id FROM sessions WHERE session_id LIKE 'log:%'"),
              "log:20240320100000:a81f4782ede0fcc0");
}

// Timewarrior, given the same session by hand, writes it as the export does, besides its own id:
// a check against the tool that runs with every version, import command or not.
TEST_F(HistoryCommandTest, TimewarriorWritesTheSameSessionAsTheExport) {
    // A shell command that finds no program gives a status other than 0, and the test is then
    // skipped rather than failed.
    if (std::system("command -v timew > /dev/null 2>&1") != 0) GTEST_SKIP() << "no timew is installed";
    ASSERT_EQ(run({"sessions", "--format", "timewarrior", "--entry", "2"}), kCommandDone) << errors;
    const std::string db = dir.file("timewarrior");
    std::filesystem::create_directories(db + "/data");
    dir.write("timewarrior/timewarrior.cfg", "");
    // The database lies in the test's own directory, so the user's Timewarrior data is not
    // touched. TZ=UTC replaces, for this child process only, the zone it would inherit from the
    // fixture.
    const std::string timew = "TIMEWARRIORDB='" + db + "' TZ=UTC timew ";
    ASSERT_EQ(std::system((timew + "track 20240401T083015Z - 20240401T084015Z 'Home \"2\", upstairs'"
                                   " < /dev/null > /dev/null 2>&1")
                              .c_str()),
              0);
    ASSERT_EQ(std::system((timew + "annotate @1 'call 1, carrier-drop' < /dev/null > /dev/null 2>&1").c_str()), 0);
    ASSERT_EQ(std::system((timew + "export > '" + dir.file("back.json") + "' 2>/dev/null").c_str()), 0);
    std::string back = test::readBytes(dir.file("back.json"));
    const std::string ownId = "\"id\":1,";
    ASSERT_NE(back.find(ownId), std::string::npos) << back;
    // The id is the one thing the export does not write; with it cut out, the two texts can be
    // compared byte for byte.
    back.erase(back.find(ownId), ownId.size());
    EXPECT_EQ(back, output);
}

// Timewarrior itself takes the export in, where a version with an import command is installed;
// Debian 12's 1.4.3 has none.
TEST_F(HistoryCommandTest, TimewarriorImportsTheExport) {
    if (std::system("timew help 2>/dev/null | grep -qw import") != 0) {
        GTEST_SKIP() << "no timew with an import command is installed";
    }
    ASSERT_EQ(run({"sessions", "--format", "timewarrior"}), kCommandDone) << errors;
    const std::string exported = dir.write("export.json", output);
    const std::string db = dir.file("timewarrior");
    std::filesystem::create_directories(db + "/data");
    dir.write("timewarrior/timewarrior.cfg", "");
    const std::string env = "TIMEWARRIORDB='" + db + "' TZ=UTC ";
    ASSERT_EQ(std::system((env + "timew import '" + exported + "' > /dev/null 2>&1").c_str()), 0);
    ASSERT_EQ(std::system((env + "timew export > '" + dir.file("back.json") + "' 2>/dev/null").c_str()), 0);
    const std::string back = test::readBytes(dir.file("back.json"));
    for (const char* expected : {"\"start\":\"20240320T080000Z\",\"end\":\"20240320T081000Z\"",
                                 "\"start\":\"20240401T083015Z\"", "\"start\":\"20240410T080000Z\"", "\"Office\""}) {
        EXPECT_NE(back.find(expected), std::string::npos) << expected << " in " << back;
    }
}

}  // namespace
}  // namespace lm
