// SPDX-License-Identifier: GPL-3.0-or-later
// What the settings file gives the program model across runs: the days, the reset days and the
// counters as the file holds them.
#include "tests/program/ProgramFixture.h"

namespace lm {
namespace {

using ProgramTotals = ProgramFixture;

constexpr long kSecondsPerDay = 24L * 60 * 60;

// The fixture's entry holds 1000 s of total, counted last on 21 December 2026. A monthly reset
// day of "99999" wrapped through 16 bits to -31073, a day every day reaches: the counters went
// back to their reset values every day. Read as no reset day, they are never reset.
TEST_F(ProgramTotals, AMonthlyResetDayNoMonthHasResetsNothing) {
    const struct {
        const char* data;
        int resetAfterDays;  // 0: never within 40 days
    } cases[] = {{"25", 4}, {"99999", 0}, {"0", 0}, {"-5", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        clock.setLocal(2026, 12, 21, 10, 0, 0);
        writeSettings(manualEntry("", std::string("TotalTime=1000\r\nResetMode=3\r\nResetData=") + c.data + "\r\n"));
        Program& program = start();
        int resetAfter = 0;
        for (int day = 0; day <= 40 && resetAfter == 0; ++day) {
            program.monitor().onTick();
            if (program.entries().entry().totalTime != 10000) resetAfter = day;
            advanceSeconds(kSecondsPerDay);
        }
        EXPECT_EQ(resetAfter, c.resetAfterDays);
    }
}

// A section without TodayDOY (written by hand, say) read as day 0 of the older form: a day
// after today, so the first tick started a new day and dropped today's 200 s, and a killed
// session's today was given to no day at all. It is the day of the load.
TEST_F(ProgramTotals, ASectionWithoutTodaysDayKeepsTodaysTimeAndARecoveredSessionsToday) {
    writeSettings(
        "[GENERAL]\r\nVersion=3.0\r\nNumEntries=1\r\nMode=1\r\nLogFile=1\r\nLogRecFmt=1\r\nLogMode=0\r\n"
        "[CONNECT1]\r\nTitle=Provider\r\nTotalTime=1000\r\nTodayTime=200\r\nTotalCalls=4\r\n");
    start();
    EXPECT_EQ(program().entries().entry().todayDayOfYear, dayOf(2026, 12, 21));
    timeSession(75);  // journaled up to its first minute
    kill();
    advanceSeconds(300);
    startAndRecover();
    EXPECT_EQ(program().entries().entry().todayTime, 2000 + 600);
    EXPECT_EQ(storedEntry().todayTime, 2000 + 600);
    EXPECT_EQ(storedEntry().todayDayOfYear, dayOf(2026, 12, 21));
    EXPECT_EQ(storedEntry().totalTime, 10000 + 600);
}

// Automatic timing on COM1, ending the program with the carrier, one three-line record a session.
const char* const kAutomaticEntry =
    "[GENERAL]\r\nVersion=3.0\r\nNumEntries=1\r\nMode=0\r\nPort=1\r\nCarrierMode=1\r\nCDExit=1\r\n"
    "CmdLineExit=0\r\nLogFile=1\r\nLogRecFmt=0\r\nLogMode=0\r\n[CONNECT1]\r\nTitle=Provider\r\n";

// The last record's "Total:" figure in the log.
std::string lastLoggedTotal(const std::string& log) {
    const std::size_t at = log.rfind("Total:");
    return at == std::string::npos ? std::string() : log.substr(at + 6, 9);
}

// Eight runs of the program, each timing one 5 s carrier and ending with it, as the issue
// measured. The engine counts from the first tick with the carrier to the last one (its tick
// rule, kept); a timer running late puts those five ticks 4.6 s apart. The file kept whole
// seconds, cut: 4 s a run, 32 s in all, and the log said 00:00:05 where the file said 4.
TEST_F(ProgramTotals, EightFiveSecondSessionsKeepTheirTenthsAndTheLogAndTheFileAgree) {
    writeSettings(kAutomaticEntry);
    // A late timer: 1020 + 1150 + 1010 + 1420 = 4600 ms between the first and the last tick
    // with the carrier, 46 tenths a session.
    const std::uint32_t lateTicks[] = {1020, 1150, 1010, 1420};
    const auto tick = [this](std::uint32_t ms) {
        counter.advance(ms);
        clock.advanceSeconds(1);
        program().monitor().onTick();
    };
    for (int run = 1; run <= 8; ++run) {
        SCOPED_TRACE(run);
        Program& program = start();
        program.monitor().onStartStop();  // armed
        probe.carrier = true;
        tick(1000);  // the session starts
        for (std::uint32_t ms : lateTicks) tick(ms);
        probe.carrier = false;
        tick(1000);  // the carrier is gone: the session ends, is saved and logged
        ASSERT_FALSE(program.monitor().state().sessionActive);
        ASSERT_TRUE(program.save(false, WindowPlacement{}));  // the exit the carrier drop asks for
        advanceSeconds(60);
        if (run == 1) {
            EXPECT_EQ(lastLoggedTotal(readFile(logPath())), " 00:00:05");
            EXPECT_EQ(storedKey("CONNECT1", "TotalTime"), "5") << "the seconds the log shows";
        }
    }
    // 8 x 4.6 s = 36.8 s: 37 s, as the log says, with the tenths beside them.
    EXPECT_EQ(storedKey("CONNECT1", "TotalTime"), "37");
    EXPECT_EQ(storedKey("CONNECT1", "TotalTimeTenths"), "368");
    EXPECT_EQ(storedKey("CONNECT1", "TodayTime"), "37");
    EXPECT_EQ(storedKey("CONNECT1", "TodayTimeTenths"), "368");
    EXPECT_EQ(storedKey("CONNECT1", "PrimeData"), "0");
    EXPECT_EQ(storedKey("CONNECT1", "TotalCalls"), "8");
    EXPECT_EQ(lastLoggedTotal(readFile(logPath())), " 00:00:37");
    EXPECT_EQ(start().entries().entry().totalTime, 368) << "the next start reads the tenths back";
}

}  // namespace
}  // namespace lm
