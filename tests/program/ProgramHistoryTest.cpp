// SPDX-License-Identifier: GPL-3.0-or-later
// The history of the program's own sessions and resets, on a real SQLite file beside the
// settings file: what a row keeps, when it is written, and what the user is told of failures.
#include "history/HistoryReader.h"
#include "program/SessionJournal.h"
#include "tests/history/HistoryTestSupport.h"
#include "tests/program/ProgramFixture.h"

#include <filesystem>

namespace lm {
namespace {

using test::utcMs;

constexpr EntryId kProvider = 0x0123456789abcdefULL;
// Central European winter time, as the fixture's zone has it in December.
constexpr std::int32_t kWinterOffset = 3600;

class ProgramHistory : public ProgramFixture {
protected:
    ProgramHistory() { writeSettings(manualEntry()); }

    // The entry with the id the file gives it, as every entry of the program's has one.
    void writeSettings(std::string text) {
        text.replace(text.find("Title=Provider\r\n"), 16, "Title=Provider\r\nEntryId=0123456789abcdef\r\n");
        ProgramFixture::writeSettings(text);
    }

    std::string historyPath() const { return dir.file("linkmeter-history.db"); }
    template <typename Row>
    std::vector<Row> rows(std::string (HistoryReader::*each)(const SessionFilter&,
                                                             const std::function<bool(const Row&)>&)) const {
        HistoryReader reader(historyPath());
        std::vector<Row> found;
        EXPECT_EQ((reader.*each)({},
                                 [&](const Row& row) {
                                     found.push_back(row);
                                     return true;
                                 }),
                  "");
        return found;
    }
    std::vector<SessionRow> sessions() const { return rows(&HistoryReader::forEachSession); }
    std::vector<ResetRow> resets() const { return rows(&HistoryReader::forEachReset); }
    std::string journalId() { return parseJournal(readFile(program().journal().path()))->id; }
};

TEST_F(ProgramHistory, ASessionEndAddsItsRowAndNothingBeforeOpensTheHistory) {
    start();
    program().entries().slot(0).roundUpSeconds = 60;
    timeSession(90);
    const std::string id = journalId();
    EXPECT_FALSE(std::filesystem::exists(historyPath())) << "neither the start nor the session opens the history";
    program().monitor().onStartStop();

    const std::vector<SessionRow> rows = sessions();
    ASSERT_EQ(rows.size(), 1u);
    const SessionRow& row = rows[0];
    EXPECT_EQ(row.sessionId, id);
    EXPECT_EQ(row.entryId, kProvider);
    EXPECT_EQ(row.title, "Provider");
    // 10:00 to 10:01:30 in Central Europe on 21 December 2026.
    EXPECT_EQ(row.start, (LocalInstant{utcMs(2026, 12, 21, 9, 0, 0), kWinterOffset}));
    EXPECT_EQ(row.end, (LocalInstant{utcMs(2026, 12, 21, 9, 1, 30), kWinterOffset}));
    EXPECT_EQ(row.sessionTenths, 900);
    EXPECT_EQ(row.billedTenths, 1200) << "rounded up to two minutes";
    EXPECT_EQ(row.primeTenths, 0);
    EXPECT_EQ(row.callNumber, 5);
    EXPECT_EQ(row.ending, SessionEnding::Stop);
    EXPECT_EQ(row.mode, SessionMode::Manual);
    EXPECT_EQ(row.carrier, CarrierSource::UartRegister);
    EXPECT_EQ(row.interfaceName, "");
}

TEST_F(ProgramHistory, EachWayASessionEndsIsKeptWithTheModeAndTheCarrier) {
    enum class End { Stop, CarrierDrop, Disarm, Exit };
    const struct {
        const char* name;
        const char* general;
        End end;
        std::optional<SessionEnding> exitEnding;  // what the application noted before the exit
        SessionEnding ending;
        SessionMode mode;
        CarrierSource carrier;
        const char* interfaceName;
    } cases[] = {
        {"Stop by hand",
         "Mode=1\r\nCarrierMode=2\r\nLinkInterface=ppp0\r\n",
         End::Stop,
         {},
         SessionEnding::Stop,
         SessionMode::Manual,
         CarrierSource::NetworkLink,
         "ppp0"},
        {"carrier drop",
         "Mode=0\r\nCarrierMode=0\r\nCDExit=0\r\n",
         End::CarrierDrop,
         {},
         SessionEnding::CarrierDrop,
         SessionMode::Automatic,
         CarrierSource::ModemLines,
         ""},
        {"Stop of detection",
         "Mode=0\r\nCarrierMode=0\r\n",
         End::Disarm,
         {},
         SessionEnding::Stop,
         SessionMode::Automatic,
         CarrierSource::ModemLines,
         ""},
        {"exit",
         "Mode=1\r\nCarrierMode=7\r\n",
         End::Exit,
         {},
         SessionEnding::Exit,
         SessionMode::Manual,
         CarrierSource::Unknown,
         ""},
        {"signal", "Mode=1\r\n", End::Exit, SessionEnding::Signal, SessionEnding::Signal, SessionMode::Manual,
         CarrierSource::UartRegister, ""},
        {"logout", "Mode=1\r\n", End::Exit, SessionEnding::Logout, SessionEnding::Logout, SessionMode::Manual,
         CarrierSource::UartRegister, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A key read twice takes its first value: Mode goes in place of the fixture's.
        std::string settings = manualEntry();
        settings.replace(settings.find("Mode=1\r\n"), 8, c.general);
        writeSettings(settings);
        start();
        const bool automatic = program().options().automatic();
        probe.carrier = true;
        program().monitor().onStartStop();
        tickEverySecondFor(5);
        ASSERT_TRUE(program().monitor().state().sessionActive);
        if (c.exitEnding) program().setExitEnding(*c.exitEnding);
        switch (c.end) {
        case End::Stop:
        case End::Disarm: program().monitor().onStartStop(); break;
        case End::CarrierDrop:
            probe.carrier = false;
            tickEverySecondFor(1);
            break;
        case End::Exit: program().monitor().stopTiming(); break;
        }
        ASSERT_FALSE(program().monitor().state().sessionActive);
        const std::vector<SessionRow> rows = sessions();
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.back().ending, c.ending);
        EXPECT_EQ(rows.back().mode, c.mode);
        EXPECT_EQ(rows.back().carrier, c.carrier);
        EXPECT_EQ(rows.back().interfaceName, c.interfaceName);
        // An automatic session starts at the first tick with carrier.
        EXPECT_EQ(rows.back().sessionTenths, automatic ? 40 : 50);
        kill();
    }
    EXPECT_EQ(sessions().size(), std::size(cases));
}

TEST_F(ProgramHistory, ResetsByHandAndByTheCalendarKeepTheCountersBeforeThem) {
    writeSettings(
        manualEntry("", "TotalTime=1000\r\nTodayTime=200\r\nTotalCalls=4\r\nResetMode=3\r\nResetData=22\r\n"));
    start();
    timeSession(30);
    program().resetCounters({.today = true, .total = true});
    program().monitor().onStartStop();
    // The monthly reset on the 22nd, at the first tick after midnight.
    clock.setLocal(2026, 12, 21, 23, 59, 58);
    tickEverySecondFor(3);

    const std::vector<ResetRow> rows = resets();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].kind, ResetKind::ByHand);
    EXPECT_EQ(rows[0].title, "Provider");
    EXPECT_EQ(rows[0].at, (LocalInstant{utcMs(2026, 12, 21, 9, 0, 30), kWinterOffset}));
    EXPECT_EQ((std::vector<Tenths>{rows[0].totalTenths, rows[0].todayTenths, rows[0].primeTenths}),
              (std::vector<Tenths>{10300, 2300, 0}));
    EXPECT_EQ(rows[0].calls, 5);
    EXPECT_EQ(rows[1].kind, ResetKind::Monthly);
    EXPECT_EQ(rows[1].at, (LocalInstant{utcMs(2026, 12, 21, 23, 0, 0), kWinterOffset}));
    // Reset Timers put total and today back to 0; the new day's today starts at 0 again.
    EXPECT_EQ((std::vector<Tenths>{rows[1].totalTenths, rows[1].todayTenths}), (std::vector<Tenths>{0, 0}));
    EXPECT_NE(rows[0].resetId, rows[1].resetId);
}

// A recovery killed after its save finds the journal again at the next start: the session is
// counted once, and its row is in the history once.
TEST_F(ProgramHistory, ARecoveredSessionIsAddedOnceWhateverInterruptsTheRecovery) {
    start();
    timeSession(150);  // journaled at the start and at 60 s and 120 s
    const std::string id = journalId();
    const std::string journal = program().journal().path();
    const std::string killedJournal = readFile(journal);
    kill();

    for (int run = 0; run < 2; ++run) {
        start();
        program().recoverJournals();
        kill();
        if (run == 0) test::writeBytes(journal, killedJournal);
    }
    EXPECT_EQ(storedEntry().totalTime, 10000 + 1200) << "counted once";
    const std::vector<SessionRow> rows = sessions();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].sessionId, id);
    EXPECT_EQ(rows[0].entryId, kProvider);
    EXPECT_EQ(rows[0].title, "Provider");
    EXPECT_EQ(rows[0].start, (LocalInstant{utcMs(2026, 12, 21, 9, 0, 0), kWinterOffset}));
    EXPECT_EQ(rows[0].end, (LocalInstant{utcMs(2026, 12, 21, 9, 2, 0), kWinterOffset})) << "its last journal write";
    EXPECT_EQ(rows[0].sessionTenths, 1200);
    EXPECT_EQ(rows[0].billedTenths, 1200);
    EXPECT_EQ(rows[0].callNumber, 5);
    EXPECT_EQ(rows[0].ending, SessionEnding::Recovered);
}

// Whatever stands in the history's place, the user hears of it once, and the program goes on
// counting and logging; rows that could not be written go in once the history takes them.
TEST_F(ProgramHistory, AHistoryThatCannotTakeRowsIsToldOnceAndTimingGoesOn) {
    const std::string garbage(8192, '\x5A');
    const struct {
        const char* name;
        std::function<void(const std::string& path)> spoil;
        const char* told;  // a part of the one notice
        bool rowsWritten;  // to a new history, at once
    } cases[] = {
        {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); }, "Cannot open", false},
        {"a newer version",
         [](const std::string& path) {
             ASSERT_TRUE(test::executeOn(path, "PRAGMA user_version = 2; CREATE TABLE later(x);"));
         },
         "newer version", false},
        {"a damaged file", [&](const std::string& path) { test::writeBytes(path, garbage); }, "was damaged", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(historyPath());
        for (const char* suffix : {".damaged", "-wal", "-shm"}) std::filesystem::remove(historyPath() + suffix);
        writeSettings(manualEntry());
        c.spoil(historyPath());
        notices.clear();
        start();
        timeSession(10);
        program().monitor().onStartStop();
        timeSession(10);
        program().monitor().onStartStop();

        ASSERT_EQ(notices.size(), 1u);
        EXPECT_NE(notices[0].find(c.told), std::string::npos) << notices[0];
        EXPECT_NE(notices[0].find(historyPath()), std::string::npos) << notices[0];
        EXPECT_EQ(storedEntry().totalTime, 10000 + 200);
        EXPECT_EQ(logLines(), 2);
        if (c.rowsWritten) {
            EXPECT_EQ(sessions().size(), 2u);
            EXPECT_EQ(test::readBytes(historyPath() + ".damaged"), garbage);
        } else {
            // Put right before the exit: its save writes what was kept back.
            std::filesystem::remove_all(historyPath());
            program().save(false, {});
            EXPECT_EQ(sessions().size(), 2u);
            EXPECT_EQ(notices.size(), 1u);
        }
        kill();
        std::filesystem::remove(logPath());
    }
}

}  // namespace
}  // namespace lm
