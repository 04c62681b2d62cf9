// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/Program.h"

#include "engine/Duration.h"
#include "platform/fake/FakeCarrierProbe.h"
#include "platform/fake/FakeLocalClock.h"
#include "platform/fake/FakeMillisecondCounter.h"
#include "platform/fake/FakeRegionalSettings.h"
#include "platform/fake/FakeSoundPlayer.h"
#include "tests/engine/FakeMonitorView.h"
#include "tests/engine/ScopedTimeZone.h"
#include "tests/support/AsUnprivilegedUser.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace lm {
namespace {

constexpr Tenths kTenthsPerMinute = 600;

ssize_t diskFull(int, const void*, std::size_t) {
    errno = ENOSPC;
    return -1;
}

// The session end as the program performs it: the entry's totals saved, then its record
// appended to the log the program chose. One manual entry "Office", on 7 May 1997 in UTC.
class SessionLogTest : public ::testing::Test {
protected:
    SessionLogTest() : zone_("UTC0") { clock.setLocal(1997, 5, 7, 14, 0, 0); }

    // Manual mode, the one-line text layout unless general names another (the first key counts).
    std::string settingsText(const std::string& general, const std::string& entries) const {
        return "[GENERAL]\nVersion=3.0\nMode=1\n" + general + "LogRecFmt=1\n" + entries;
    }
    std::string officeEntry(const std::string& lines = "") const {
        return "NumEntries=1\n[CONNECT1]\nTitle=Office\nTodayDOY=" + std::to_string(dayNumber(clock.now())) + "\n" +
               lines;
    }
    // The program's directory with the office entry's settings in it, which the test then makes
    // unwritable, and the home the per-user file goes to.
    struct AppBesideHome {
        std::string app;
        std::string home;
    };
    AppBesideHome officeInAppBesideHome() const {
        AppBesideHome where{dir.file("app"), dir.file("home")};
        std::filesystem::create_directories(where.app);
        std::filesystem::create_directories(where.home);
        test::writeBytes(where.app + "/linkmeter.INI", settingsText("", officeEntry()));
        return where;
    }
    Program& start(const std::string& text) {
        test::writeBytes(dir.file("linkmeter.INI"), text);
        return open(dir.file("linkmeter.INI"));
    }
    // The program over the settings file at path, its failures and notices collected.
    Program& open(const std::string& path, const std::string& perUserPath = {}) {
        const std::string executable = std::filesystem::path(path).replace_filename("linkmeter").string();
        program = std::make_unique<Program>(
            Program::Services{counter, clock, probe, sound, regional},
            perUserPath.empty() ? SettingsFile(path, executable) : SettingsFile(path, executable, perUserPath));
        program->setNoticeListener([this](const std::string& message) { notices.push_back(message); });
        program->log().setFailureListener([this](const std::string& message) { recordFailures.push_back(message); });
        program->load();
        program->attachView(view);
        program->log().chooseLogFile();
        return *program;
    }

    // A manual session from now, for the given seconds, then the Stop that ends it.
    void runSession(long seconds) {
        Monitor& monitor = program->monitor();
        monitor.updateClock();
        monitor.onStartStop();
        clock.advanceSeconds(seconds);
        counter.advance(static_cast<std::uint32_t>(seconds * 1000));
        monitor.onTick();
        monitor.onStartStop();
    }

    std::string logText(const char* name) const { return test::readBytes(dir.file(name)); }
    std::string storedText() const { return test::readBytes(program->settingsFile().path()); }

    test::TempDir dir;
    FakeMillisecondCounter counter{1000};
    FakeLocalClock clock;
    FakeCarrierProbe probe;
    FakeSoundPlayer sound;
    FakeRegionalSettings regional{"MM/dd/yy", "/"};
    FakeMonitorView view;
    std::unique_ptr<Program> program;
    // What the program told (the saves, the journal, the settings' move) and what the log told.
    std::vector<std::string> notices;
    std::vector<std::string> recordFailures;

private:
    ScopedTimeZone zone_;
};

TEST_F(SessionLogTest, LogFileLiesBesideTheSettingsAndFollowsTheEntry) {
    start(settingsText("LogMode=2\n", officeEntry()));
    program->entries().startUp(32);
    const struct {
        std::int16_t logMode;
        int entry;
        const char* name;
    } cases[] = {{0, 7, "XOQ20.LOG"}, {2, 11, "XOQ20_12.LOG"}, {9, 0, "XOQ20_01.LOG"}};
    for (const auto& c : cases) {
        program->options().logMode = c.logMode;
        program->entries().setCurrentEntry(c.entry);
        program->log().chooseLogFile();
        EXPECT_EQ(program->log().logPath(), dir.file(c.name)) << "mode " << c.logMode << " entry " << c.entry;
    }
}

TEST_F(SessionLogTest, SessionEndSavesTheCountersThenAppendsTheRecord) {
    start(settingsText("", officeEntry("TotalTime=43200\nTotalCalls=11\n")));
    runSession(15 * 60 + 7);

    EXPECT_NE(storedText().find("TotalTime=" + std::to_string(43200 + 907)), std::string::npos);
    EXPECT_NE(storedText().find("TotalCalls=12"), std::string::npos);
    EXPECT_EQ(
        logText("XOQ20.LOG"), "        SESSION 05/07/97 14:15:07  00:15:07  12:15:07 N/A        00:15:07    12 Office" +
                                  std::string(26, ' ') + "\n");
    EXPECT_TRUE(notices.empty());
    EXPECT_TRUE(recordFailures.empty());
}

TEST_F(SessionLogTest, ResetRecordsAreAppendedAfterSessionRecords) {
    start(settingsText("LogRecFmt=2\nLogOpt=3\n", officeEntry()));
    runSession(60);
    program->resetCounters({.session = true});
    EXPECT_EQ(logText("XOQ20.LOG"), "0050797140100    1\n1050797140100    1\n");
}

TEST_F(SessionLogTest, LoggingOffStillSavesTheCounters) {
    start(settingsText("LogFile=0\n", officeEntry()));
    runSession(90);
    program->resetCounters({.session = true});
    EXPECT_NE(storedText().find("TotalTime=90"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir.file("XOQ20.LOG")));
}

TEST_F(SessionLogTest, PrimeAndNonPrimeLogsAreChosenWhenTheSessionEnds) {
    // Prime time from 08:00 to 18:00 on every day.
    std::string schedule = "PrimeEnable=1\nPrimeDays=127\n";
    for (const char* day : {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"}) {
        schedule += std::string("Prime") + day + "Start=28800\nPrime" + day + "End=64800\n";
    }
    start(settingsText("LogMode=1\n", officeEntry(schedule)));
    ASSERT_EQ(program->entries().entry().primeEnabled, 1);
    ASSERT_EQ(program->entries().entry().primeEnd[3], 18 * 36000);

    clock.setLocal(1997, 5, 7, 17, 30, 0);
    runSession(60 * 60);  // ends at 18:30, after prime time
    EXPECT_FALSE(logText("XOQNOPRI.LOG").empty());
    EXPECT_FALSE(std::filesystem::exists(dir.file("XOQPRIME.LOG")));

    clock.setLocal(1997, 5, 7, 17, 0, 0);
    runSession(30 * 60);  // ends at 17:30, inside it
    EXPECT_FALSE(logText("XOQPRIME.LOG").empty());
}

TEST_F(SessionLogTest, EmptyTitleFallsBackToTheOlderLayoutsName) {
    start(settingsText("LogRecFmt=2\nLogOpt=4\n",
                       "NumEntries=2\n[CONNECT1]\nTitle=\n[CONNECT2]\nTitle=\n"
                       "[CONNECT]\nEnt0=Old Name\n"));
    runSession(1);
    program->entries().setCurrentEntry(1);
    program->resetCounters({.session = true});
    EXPECT_EQ(logText("XOQ20.LOG"), "0    1Old Name" + std::string(24, ' ') + "\n1    0" + std::string(32, ' ') + "\n");
}

TEST_F(SessionLogTest, AFullDiskLosesTheRecordOnlyAndIsToldOnce) {
    start(settingsText("", officeEntry()));
    program->log().setWriteCall(diskFull);
    runSession(60);
    runSession(60);
    ASSERT_EQ(recordFailures.size(), 1u);
    EXPECT_NE(recordFailures[0].find("XOQ20.LOG"), std::string::npos);
    EXPECT_NE(storedText().find("TotalTime=120"), std::string::npos);
    EXPECT_EQ(program->entries().entry().totalCalls, 2);

    program->log().setWriteCall(::write);
    runSession(60);
    program->log().setWriteCall(diskFull);
    runSession(60);
    EXPECT_EQ(recordFailures.size(), 2u) << "told again after the log worked in between";
    EXPECT_TRUE(notices.empty());
    EXPECT_NE(logText("XOQ20.LOG").find("00:03:00"), std::string::npos);
    EXPECT_NE(storedText().find("TotalTime=240"), std::string::npos);
}

TEST_F(SessionLogTest, ALogThatCannotBeOpenedLosesTheRecordOnly) {
    // A directory where the log should be: no user, root included, can open it for writing.
    std::filesystem::create_directory(dir.file("XOQ20_01.LOG"));
    start(settingsText("LogMode=2\n", officeEntry()));
    runSession(60);
    ASSERT_EQ(recordFailures.size(), 1u);
    EXPECT_NE(recordFailures[0].find("Cannot open"), std::string::npos);
    EXPECT_NE(storedText().find("TotalTime=60"), std::string::npos);
}

TEST_F(SessionLogTest, AReadOnlyDirectoryLosesRecordAndSaveButTimingGoesOn) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
    start(settingsText("", officeEntry()));
    ASSERT_EQ(chmod(dir.path().c_str(), 0500), 0);
    runSession(60);
    runSession(60);
    chmod(dir.path().c_str(), 0700);
    EXPECT_EQ(recordFailures.size(), 1u) << "the record, once";
    // The save once, and the journal of the running session once.
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(std::count_if(notices.begin(), notices.end(),
                            [](const std::string& notice) { return notice.find(".journal") != std::string::npos; }),
              1);
    EXPECT_EQ(program->entries().entry().totalTime, 2 * kTenthsPerMinute);
    EXPECT_FALSE(std::filesystem::exists(dir.file("XOQ20.LOG")));
}

// Beside a program whose directory this user cannot write, the session end moves the totals to
// the per-user file; the user is told once where they are, and the record follows them there.
// Run as uid 65534 in a child process where the test runs as root.
TEST_F(SessionLogTest, TotalsMovedToThePerUserFileTakeTheLogWithThem) {
    namespace fs = std::filesystem;
    const AppBesideHome where = officeInAppBesideHome();
    const std::string& app = where.app;
    const std::string& home = where.home;

    test::runWhereAppCannotBeWritten(dir, app, home, [&] {
        open(app + "/linkmeter.INI", home + "/linkmeter/linkmeter.INI");
        runSession(90);
        runSession(30);

        EXPECT_EQ(program->settingsFile().path(), home + "/linkmeter/linkmeter.INI");
        const auto toldTheMove = std::count_if(notices.begin(), notices.end(), [&](const std::string& notice) {
            return notice.find(home + "/linkmeter") != std::string::npos;
        });
        EXPECT_EQ(toldTheMove, 1) << "told once";
        EXPECT_TRUE(recordFailures.empty());
        EXPECT_NE(test::readBytes(home + "/linkmeter/linkmeter.INI").find("TotalTime=120"), std::string::npos);
        const std::string records = test::readBytes(home + "/linkmeter/XOQ20.LOG");
        EXPECT_NE(records.find("00:01:30"), std::string::npos) << records;
        EXPECT_NE(records.find("00:00:30"), std::string::npos) << records;
        EXPECT_FALSE(fs::exists(app + "/XOQ20.LOG"));
    });
}

// The settings moved to the per-user file (here at the start, which gives the entry its id):
// the running session's journal lies beside them there.
TEST_F(SessionLogTest, TheJournalFollowsTheSettingsToThePerUserFile) {
    namespace fs = std::filesystem;
    const AppBesideHome where = officeInAppBesideHome();
    const std::string& app = where.app;
    const std::string& home = where.home;

    test::runWhereAppCannotBeWritten(dir, app, home, [&] {
        open(app + "/linkmeter.INI", home + "/linkmeter/linkmeter.INI");
        ASSERT_EQ(program->settingsFile().path(), home + "/linkmeter/linkmeter.INI");
        Monitor& monitor = program->monitor();
        monitor.onStartStop();
        const std::string journal = home + "/linkmeter/linkmeter.INI." + std::to_string(::getpid()) + ".journal";
        EXPECT_EQ(program->journal().path(), journal);
        EXPECT_TRUE(fs::exists(journal));
        for (const std::string& notice : notices) {
            EXPECT_EQ(notice.find("A crash would lose this session"), std::string::npos) << notice;
        }
        clock.advanceSeconds(10);
        counter.advance(10000);
        monitor.onTick();
        monitor.onStartStop();
        EXPECT_FALSE(fs::exists(journal));
    });
}

}  // namespace
}  // namespace lm
