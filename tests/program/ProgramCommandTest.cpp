// SPDX-License-Identifier: GPL-3.0-or-later
// The commands that need no display, on a settings file of the test's own: status with the
// journals beside it, and what the history's commands take from the settings.
#include "program/ProgramCommand.h"

#include "engine/Duration.h"
#include "history/HistoryCommand.h"
#include "log/LogRecord.h"
#include "platform/fake/FakeLocalClock.h"
#include "program/SessionJournal.h"
#include "settings/SettingsFile.h"
#include "tests/engine/ScopedTimeZone.h"
#include "tests/history/HistoryTestSupport.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace lm {
namespace {

class ProgramCommandTest : public ::testing::Test {
protected:
    ProgramCommandTest() { clock.setLocal(2024, 4, 10, 14, 0, 0); }

    int run(const std::vector<std::string>& args) {
        test::CommandOutputs outputs;
        SettingsFile settingsFile(settingsPath, dir.file("linkmeter"));
        const int status = runProgramCommand(args, settingsFile, environment, outputs.out, outputs.err);
        outputs.finish();
        output = std::move(outputs.output);
        errors = std::move(outputs.errors);
        return status;
    }

    // The id as the settings layer reads it from the file, as the JSON writes it.
    std::string idJsonOf(int index) const {
        SettingsFile settingsFile(settingsPath, dir.file("linkmeter"));
        Options options;
        EntryTable entries;
        settingsFile.loadProgram(options, entries, clock.now());
        const EntryId id = entries.slot(index).id;
        return id == kNoEntryId ? "null" : "\"" + entryIdText(id) + "\"";
    }

    // A journal as a copy of the program with process id pid writes it, for the settings file
    // at settingsFor.
    void writeJournal(long pid, const std::string& settingsFor) {
        JournalRecord record;
        record.settingsPath = SessionJournal::absoluteSettingsPath(settingsFor);
        record.id = "journal-" + std::to_string(pid);
        record.pid = pid;
        // Its entry by id: the title is the one the entry had when the session started.
        record.entry = 1;
        record.entryId = 0x0a00000000000001;
        record.title = "Office, before its rename";
        FakeLocalClock at;
        at.setLocal(2024, 4, 10, 13, 30, 0);
        record.started = at.now();
        at.setLocal(2024, 4, 10, 13, 59, 0);
        record.written = at.now();
        record.session = record.elapsed = 17400;
        dir.write("linkmeter.INI." + std::to_string(pid) + ".journal", serializeJournal(record));
    }

    const ScopedTimeZone zone{kCentralEurope};
    test::TempDir dir;
    std::string settingsPath = dir.file("linkmeter.INI");
    FakeLocalClock clock;
    CommandEnvironment environment{clock};
    std::string output;
    std::string errors;
};

TEST_F(ProgramCommandTest, StatusShowsTheSavedTotalsAndTheSessionsRunningNow) {
    const int today = dayNumber(clock.now());
    dir.write("linkmeter.INI",
              "[GENERAL]\r\nVersion=3.0\r\nNumEntries=2\r\n"
              "[CONNECT1]\r\nTitle=Office\r\nEntryId=0a00000000000001\r\nTotalTime=3600\r\nTodayTime=600\r\n"
              "PrimeData=1200\r\nTotalCalls=3\r\nTodayDOY=" +
                  std::to_string(today) +
                  "\r\n"
                  "WarnEnable=1\r\nWarnTtlData=7200\r\nResetMode=3\r\nResetData=1\r\n"
                  "[CONNECT2]\r\nTitle=Home\r\nEntryId=0b00000000000002\r\nTotalTime=60\r\nTodayTime=30\r\n"
                  "TodayDOY=" +
                  std::to_string(today - 1) + "\r\n");
    writeJournal(4242, settingsPath);
    writeJournal(4343, settingsPath);                     // its process has ended: a recovery's, not a status's
    writeJournal(4444, dir.file("other/linkmeter.INI"));  // another settings file's
    environment.processRunning = [](long pid, std::uint64_t) { return pid != 4343; };

    ASSERT_EQ(run({"status", "--format", "json"}), kCommandDone) << errors;
    EXPECT_EQ(
        output,
        "{\"settings\":\"" + settingsPath +
            "\",\"entries\":[\n"
            "{\"number\":1,\"entry_id\":" +
            idJsonOf(0) +
            ",\"title\":\"Office\",\"total_seconds\":3600.0,"
            // Monthly from the 1st, on 10 April: an hour in 10 days, 20 days left make 3 h,
            // and the missing hour comes in 10 more days.
            "\"today_seconds\":600.0,\"prime_seconds\":1200.0,\"calls\":3,\"pace\":{\"projected_seconds\":10800.0,"
            "\"limit_seconds\":7200.0,\"limit_reached_on\":\"2024-04-20\"}},\n"
            // Yesterday's time is no longer today's.
            "{\"number\":2,\"entry_id\":" +
            idJsonOf(1) +
            ",\"title\":\"Home\",\"total_seconds\":60.0,"
            "\"today_seconds\":0.0,\"prime_seconds\":0.0,\"calls\":0,\"pace\":null}\n"
            "],\"running\":[\n"
            "{\"entry\":1,\"entry_id\":" +
            idJsonOf(0) +
            ",\"title\":\"Office, before its rename\",\"process\":4242,"
            "\"start\":\"2024-04-10T13:30:00+02:00\",\"journaled\":\"2024-04-10T13:59:00+02:00\","
            "\"session_seconds\":1740.0,\"elapsed_seconds\":1740.0}\n"
            "]}\n");

    ASSERT_EQ(run({"status"}), kCommandDone) << errors;
    EXPECT_NE(output.find("    2 Home                                 0:01:00     0:00:00     0:00:00      0\n"),
              std::string::npos)
        << output;
    EXPECT_NE(
        output.find("Entry 1, Office: total 3:00:00 at the current pace (limit 2:00:00, reached on 2024-04-20)\n"),
        std::string::npos)
        << output;
    EXPECT_NE(
        output.find(
            "Running: entry 1, Office, before its rename, since 2024-04-10 13:30:00: 0:29:00 at 2024-04-10 13:59:00 "
            "(process 4242)\n"),
        std::string::npos)
        << output;

    EXPECT_EQ(run({"status", "--format", "csv"}), kCommandUsage);
    EXPECT_NE(errors.find("Usage: linkmeter status"), std::string::npos) << errors;
    EXPECT_EQ(run({"status", "now"}), kCommandUsage);
}

// Without FILE, import reads the logs the program writes beside the settings file, each item
// as LogOpt says it is written and each date in the locale's order.
TEST_F(ProgramCommandTest, ImportReadsTheLogsBesideTheSettingsWithTheirItems) {
    constexpr std::uint16_t kItems = kLogDate | kLogTime | kLogSession | kLogTitle;
    dir.write("linkmeter.INI", "[GENERAL]\r\nVersion=3.0\r\nNumEntries=2\r\nLogOpt=" + std::to_string(kItems) +
                                   "\r\n[CONNECT1]\r\nTitle=Office\r\n[CONNECT2]\r\nTitle=Home\r\n");
    environment.dateOrder = DateOrder::DayMonthYear;
    const DateFormat dayFirst = dateFormatFrom("dd/MM/yy", "/");
    FakeLocalClock at;
    const auto record = [&](const std::string& title, int day, Tenths session) {
        LogRecord r;
        r.title = title;
        r.sessionTime = session;
        at.setLocal(2024, 3, day, 10, 0, 0);
        return formatLogRecord(r, kOneLineTextLayout, kItems, dayFirst, at.now());
    };
    dir.write("XOQ20.LOG", record("Office", 20, 6000));
    dir.write("XOQ20_02.LOG", record("Home", 21, 1200));
    dir.write("NOTES.LOG", record("Office", 22, 600));

    ASSERT_EQ(run({"history", "import"}), kCommandDone) << output << errors;
    EXPECT_NE(output.find(dir.file("XOQ20.LOG") + ":\nSessions: 1 added"), std::string::npos) << output;
    EXPECT_NE(output.find(dir.file("XOQ20_02.LOG") + ":\nSessions: 1 added"), std::string::npos) << output;
    EXPECT_EQ(output.find("NOTES.LOG"), std::string::npos) << output;

    ASSERT_EQ(run({"sessions", "--format", "csv", "--entry", "2"}), kCommandDone) << errors;
    // 10:00 CET on 21 March, after two minutes.
    EXPECT_NE(
        output.find(",Home,2024-03-21T09:58:00.000+01:00,2024-03-21T10:00:00.000+01:00,120.0,"), std::string::npos)
        << output;
}

// A command reads the settings and writes nothing to them, not even the ids that a start of the
// program gives entries without one.
TEST_F(ProgramCommandTest, NoCommandWritesTheSettingsFile) {
    const std::string settings =
        "[GENERAL]\r\nVersion=3.0\r\nNumEntries=1\r\n[CONNECT1]\r\nTitle=Office\r\nTotalTime=60\r\n";
    dir.write("linkmeter.INI", settings);
    for (const std::vector<std::string>& args : {std::vector<std::string>{"status"}, {"report"}, {"sessions"}}) {
        EXPECT_NE(run(args), kCommandUsage) << args[0] << errors;
        EXPECT_EQ(test::readBytes(settingsPath), settings) << args[0];
    }
}

TEST_F(ProgramCommandTest, ASettingsFileThatCannotBeReadFailsEveryCommand) {
    dir.write("linkmeter.INI", std::string("\xFF\xFE[\0G\0", 6));
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"status"}, {"report"}, {"history", "import"}}) {
        EXPECT_EQ(run(args), kCommandFailed) << args[0];
        EXPECT_NE(errors.find("UTF-16"), std::string::npos) << errors;
        EXPECT_EQ(output, "");
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("linkmeter-history.db")));
}

}  // namespace
}  // namespace lm
