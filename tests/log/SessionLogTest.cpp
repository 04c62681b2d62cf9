/*
 * Runs whole sessions against a fake clock and checks what their end leaves on disk: the counters
 * in the settings file and a record in the log beside it. The fixture attaches the log to the
 * monitor, so stopping a session is what triggers both, while a reset record is asked for
 * directly. Tests change the settings first, then call chooseLogFile, then run sessions. Failures
 * reach a listener that collects the messages, so a test can check that a lost record or save is
 * told once and never stops the counting.
 */
#include "log/SessionLog.h"

#include "tests/support/AsUnprivilegedUser.h"
#include "tests/engine/EngineFixture.h"
#include "platform/fake/FakeRegionalSettings.h"
#include "settings/SettingsFile.h"
#include "tests/support/TempDir.h"

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace lm {
namespace {

constexpr Tenths kTenthsPerMinute = 600;
constexpr Tenths kTenthsPerHour = 36000;

// Takes the place of write() and fails as a full disk does, without touching the file.
ssize_t diskFull(int, const void*, std::size_t) {
    errno = ENOSPC;
    return -1;
}

class SessionLogTest : public EngineFixture {
protected:
    // Sessions start at 14:00:00 unless a test moves the clock, and records take one line each
    // unless it sets another layout.
    SessionLogTest() : EngineFixture("UTC0") {
        monitor.attach(view, log);
        log.setFailureListener([this](const std::string& message) { failures.push_back(message); });
        clock.setLocal(1997, 5, 7, 14, 0, 0);
        title = "Office";
        settings.logLayout = kOneLineTextLayout;
    }

    // A manual session from now, for the given seconds, then the stop that logs it.
    void runSession(long seconds) {
        // Brings the monitor to the clock's present time first, as tests move the clock between
        // sessions. The same call then starts the session and, after the tick, stops it.
        monitor.updateClock();
        monitor.onStartStop();
        advanceSeconds(seconds);
        tick();
        monitor.onStartStop();
    }

    std::string logText(const char* name) const { return test::readBytes(dir.file(name)); }
    std::string settingsText() const { return test::readBytes(settingsFile.path()); }

    // The order of these members matters: settingsFile takes its paths from dir, and log is built
    // from settingsFile and regional, so each has to be declared before its user.
    test::TempDir dir;
    SettingsFile settingsFile{dir.file("linkmeter.INI"), dir.file("linkmeter")};
    FakeRegionalSettings regional{"MM/dd/yy", "/"};
    std::string title = "Connection 1";
    // The title is asked for through a function, so a test can change or clear it after the log
    // has been built.
    SessionLog log{monitor, settingsFile, regional, [this] { return title; }};
    std::vector<std::string> failures;
};

TEST_F(SessionLogTest, LogFileFollowsTheModeAndTheEntry) {
    // The table goes up to entry 31, so all 32 entries have to exist before one is made current.
    entries.startUp(32);
    const struct {
        std::int16_t logMode;
        int entry;
        const char* name;
    } cases[] = {
        {0, 0, "XOQ20.LOG"}, {0, 7, "XOQ20.LOG"}, {2, 4, "XOQ20_05.LOG"}, {2, 11, "XOQ20_12.LOG"},
        {2, 31, "XOQ20_32.LOG"}, {9, 0, "XOQ20_01.LOG"},
    };
    for (const auto& c : cases) {
        settings.logMode = c.logMode;
        entries.setCurrentEntry(c.entry);
        log.chooseLogFile();
        // directory() brings its own trailing slash, as the name is appended directly.
        EXPECT_EQ(log.logPath(), settingsFile.directory() + c.name) << "mode " << c.logMode << " entry " << c.entry;
    }
}

TEST_F(SessionLogTest, SessionEndSavesTheCountersThenAppendsTheRecord) {
    entry().totalTime = 12 * kTenthsPerHour;
    entry().totalCalls = 11;
    log.chooseLogFile();
    runSession(15 * 60 + 7);

    // Counters are held in tenths but saved in whole seconds: 12 hours and 907 seconds are 441070
    // tenths, written as 44107.
    EXPECT_NE(settingsText().find("TotalTime=" + std::to_string((12 * kTenthsPerHour + 9070) / 10)), std::string::npos);
    EXPECT_NE(settingsText().find("TotalCalls=12"), std::string::npos);
    EXPECT_EQ(logText("XOQ20.LOG"),
              "        SESSION 05/07/97 14:15:07  00:15:07  12:15:07 N/A        00:15:07    12 Office" +
                  std::string(26, ' ') + "\n");
    EXPECT_TRUE(failures.empty());
}

TEST_F(SessionLogTest, ResetRecordsAreAppendedAfterSessionRecords) {
    settings.logLayout = 2;
    settings.logItems = kLogDate | kLogTime;
    log.chooseLogFile();
    runSession(60);
    log.logReset();
    // The reset is logged at the same clock time, 14:01:00, so the two lines differ only in their
    // first digit.
    EXPECT_EQ(logText("XOQ20.LOG"), "0050797140100    1\n1050797140100    1\n");
}

TEST_F(SessionLogTest, LoggingOffStillSavesTheCounters) {
    settings.logSessions = 0;
    log.chooseLogFile();
    runSession(90);
    log.logReset();
    EXPECT_NE(settingsText().find("TotalTime=90"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir.file("XOQ20.LOG")));
}

TEST_F(SessionLogTest, PrimeAndNonPrimeLogsAreChosenWhenTheSessionEnds) {
    settings.logMode = 1;
    entry().primeEnabled = 1;
    // Seven bits, one for each day of the week, so the weekday of the test date plays no part.
    entry().primeDays = 0x7F;
    entry().primeStart.fill(8 * kTenthsPerHour);
    entry().primeEnd.fill(18 * kTenthsPerHour);
    // Called just once: the change from one file to the other below comes from the session ends
    // alone.
    log.chooseLogFile();

    clock.setLocal(1997, 5, 7, 17, 30, 0);
    runSession(60 * 60);  // ends at 18:30, after prime time
    EXPECT_FALSE(logText("XOQNOPRI.LOG").empty());
    EXPECT_FALSE(std::filesystem::exists(dir.file("XOQPRIME.LOG")));

    // Goes back to an hour inside prime time on the same day, so the second session differs from
    // the first in where it ends.
    clock.setLocal(1997, 5, 7, 17, 0, 0);
    runSession(30 * 60);  // ends at 17:30, inside it
    EXPECT_FALSE(logText("XOQPRIME.LOG").empty());
}

TEST_F(SessionLogTest, EmptyTitleFallsBackToTheOlderLayoutsName) {
    {
        // The inner block closes the stream, so the text is on disk before the settings file is
        // read.
        std::ofstream ini(settingsFile.path(), std::ios::binary);
        ini << "[CONNECT]\nEnt0=Old Name\n";
    }
    settings.logLayout = 2;
    settings.logItems = kLogTitle;
    title.clear();
    log.chooseLogFile();
    runSession(1);
    entries.startUp(2);
    entries.setCurrentEntry(1);
    log.logReset();
    // Ent0 names only the first entry. The second has neither a title nor an older name, and its
    // 32 columns stay blank.
    EXPECT_EQ(logText("XOQ20.LOG"), "0    1Old Name" + std::string(24, ' ') + "\n1    0" + std::string(32, ' ') + "\n");
}

TEST_F(SessionLogTest, AFullDiskLosesTheRecordOnlyAndIsToldOnce) {
    log.chooseLogFile();
    log.setWriteCall(diskFull);
    runSession(60);
    runSession(60);
    // Both sessions lost their record, but the second failure in a row is not told again.
    EXPECT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("XOQ20.LOG"), std::string::npos);
    EXPECT_NE(settingsText().find("TotalTime=120"), std::string::npos);
    EXPECT_EQ(entry().totalCalls, 2);

    log.setWriteCall(::write);
    runSession(60);
    log.setWriteCall(diskFull);
    runSession(60);
    EXPECT_EQ(failures.size(), 2u) << "told again after the log worked in between";
    // The one record that was written shows a total of three minutes, so the two sessions whose
    // records were lost are counted in it.
    EXPECT_NE(logText("XOQ20.LOG").find("00:03:00"), std::string::npos);
    EXPECT_NE(settingsText().find("TotalTime=240"), std::string::npos);
}

TEST_F(SessionLogTest, ALogThatCannotBeOpenedLosesTheRecordOnly) {
    // A directory where the log should be: no user, root included, can open it for writing.
    std::filesystem::create_directory(dir.file("XOQ20_01.LOG"));
    // Mode 2 with the first entry current leads to XOQ20_01.LOG, the name the directory occupies.
    settings.logMode = 2;
    log.chooseLogFile();
    runSession(60);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("Cannot open"), std::string::npos);
    EXPECT_NE(settingsText().find("TotalTime=60"), std::string::npos);
}

TEST_F(SessionLogTest, AReadOnlyDirectoryLosesRecordAndSaveButTimingGoesOn) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
    log.chooseLogFile();
    // Without the write right no file can be created in the directory, which stops the save and
    // the log alike.
    ASSERT_EQ(chmod(dir.path().c_str(), 0500), 0);
    runSession(60);
    runSession(60);
    // Gives the right back before the checks, so the temporary directory can be emptied when the
    // test ends.
    chmod(dir.path().c_str(), 0700);
    EXPECT_EQ(failures.size(), 2u) << "the save and the record, each once";
    EXPECT_EQ(entry().totalTime, 2 * kTenthsPerMinute);
    EXPECT_FALSE(std::filesystem::exists(dir.file("XOQ20.LOG")));
}

}  // namespace
}  // namespace lm

namespace lm {
namespace {

// Beside a program whose directory this user cannot write, the session end moves the totals to
// the per-user file; the user is told once where they are, and the record follows them there.
// Run as uid 65534 in a child process where the test runs as root.
TEST_F(SessionLogTest, TotalsMovedToThePerUserFileTakeTheLogWithThem) {
    namespace fs = std::filesystem;
    const std::string app = dir.file("app");
    const std::string home = dir.file("home");
    fs::create_directories(app);
    fs::create_directories(home);
    test::writeBytes(app + "/linkmeter.INI", "[GENERAL]\nVersion=3.0\nNumEntries=1\n[CONNECT1]\nTitle=Office\n");

    // The checks belong inside the function: where it runs in a child process, what it adds to
    // failures and the counters does not reach the parent.
    test::runWhereAppCannotBeWritten(dir, app, home, [&] {
        SettingsFile moving(app + "/linkmeter.INI", app + "/linkmeter", home + "/linkmeter/linkmeter.INI");
        SessionLog movingLog(monitor, moving, regional, [this] { return title; });
        movingLog.setFailureListener([this](const std::string& message) { failures.push_back(message); });
        // Sessions now report to movingLog in place of the fixture's own log.
        monitor.attach(view, movingLog);
        movingLog.chooseLogFile();
        runSession(90);
        runSession(30);

        EXPECT_EQ(moving.path(), home + "/linkmeter/linkmeter.INI");
        EXPECT_EQ(failures.size(), 1U) << "told once";
        // EXPECT lets the test go on, and failures[0] must not be read from an empty list.
        if (!failures.empty()) {
            EXPECT_NE(failures[0].find(home + "/linkmeter"), std::string::npos) << failures[0];
        }
        EXPECT_NE(test::readBytes(home + "/linkmeter/linkmeter.INI").find("TotalTime=120"), std::string::npos);
        const std::string records = test::readBytes(home + "/linkmeter/XOQ20.LOG");
        // The two sessions are told apart by their lengths, 90 and 30 seconds. Finding both shows
        // that the first record, written at the very end that moved the totals, is already in the
        // new place.
        EXPECT_NE(records.find("00:01:30"), std::string::npos) << records;
        EXPECT_NE(records.find("00:00:30"), std::string::npos) << records;
        EXPECT_FALSE(fs::exists(app + "/XOQ20.LOG"));
    });
}

}  // namespace
}  // namespace lm
