// SPDX-License-Identifier: GPL-3.0-or-later
// Reset Timers in a copy of the program that shares its settings file with another copy.
#include "tests/program/ProgramFixture.h"

namespace lm {
namespace {

class ProgramReset : public ProgramFixture {
protected:
    ProgramReset() { writeSettings(manualEntry()); }
};

// The fixture's entry holds 1000 s of total, 200 s of today and 4 calls; the reset values are 0.
TEST_F(ProgramReset, CountersSetBackStayBackWhateverTheOtherCopySavedMeanwhile) {
    Program& resetting = start();
    FakeMonitorView otherView;
    const std::unique_ptr<Program> other = newRun(otherView);

    ResetChoice choice;
    choice.total = true;
    choice.calls = true;
    resetting.resetCounters(choice);
    EXPECT_EQ(resetting.entries().entry().totalTime, 0);
    EXPECT_EQ(resetting.entries().entry().totalCalls, 0);

    // The other copy times 30 s and saves at its session's end, with the counters it loaded.
    other->monitor().onStartStop();
    advanceSeconds(30);
    other->monitor().onStartStop();
    ASSERT_EQ(storedEntry().totalTime, 10300);

    ASSERT_TRUE(resetting.save(false, WindowPlacement{}));
    ConnectionEntry stored = storedEntry();
    EXPECT_EQ(stored.totalTime, 0) << "the reset's own value, without the other copy's 30 s";
    EXPECT_EQ(stored.totalCalls, 0);
    EXPECT_EQ(stored.todayTime, 2300) << "today's time was not reset: the other copy's session stays";

    // The other copy's next session adds its own 10 s and call to the reset counters.
    other->monitor().onStartStop();
    advanceSeconds(10);
    other->monitor().onStartStop();
    stored = storedEntry();
    EXPECT_EQ(stored.totalTime, 100);
    EXPECT_EQ(stored.totalCalls, 1);
    EXPECT_EQ(stored.todayTime, 2400);
}

// The sheet is opened, then the daily reset or Reset Timers sets counters back, then OK.
TEST_F(ProgramReset, AResetWhileTheConnectionSheetIsOpenStaysAfterOk) {
    Program& program = start();
    program.monitor().setSessionTime(3000);
    EntrySheetValues values = program.editSheetValues();
    ResetChoice choice;
    choice.total = true;
    choice.calls = true;
    choice.session = true;
    program.resetCounters(choice);
    // The one counter the user typed a value into.
    values.entry.todayTime = 50;
    program.storeEditSheet(values);

    const ConnectionEntry& entry = program.entries().entry();
    EXPECT_EQ(entry.totalTime, 0);
    EXPECT_EQ(entry.totalCalls, 0);
    EXPECT_EQ(entry.todayTime, 50);
    EXPECT_EQ(program.monitor().state().sessionTime, 0);
    ASSERT_TRUE(program.save(false, WindowPlacement{}));
    EXPECT_EQ(storedEntry().totalTime, 0);
    EXPECT_EQ(storedEntry().totalCalls, 0);
    EXPECT_EQ(storedEntry().todayTime, 50);
}

// A daily reset set (or moved) on the sheet falls due first at its next time, never at OK.
struct DailyResetSet {
    const char* name;
    const char* schedule;  // the entry's keys of its reset before
    int hour;              // OK on the 21st at hour:minute
    int minute;
    const char* resetText;
    int resetDay;  // the first reset, on the 21st or the 22nd at resetHour:resetMinute
    int resetHour;
    int resetMinute;
};

class DailyResetSetOnTheSheet : public ProgramFixture, public ::testing::WithParamInterface<DailyResetSet> {};

TEST_P(DailyResetSetOnTheSheet, ResetsFirstAtItsNextTime) {
    const DailyResetSet& row = GetParam();
    writeSettings(manualEntry("", std::string("TotalTime=1000\r\nTodayTime=200\r\nTotalCalls=4\r\n") + row.schedule));
    clock.setLocal(2026, 12, 21, row.hour, row.minute, 0);
    Program& program = start();
    program.monitor().updateClock();
    ASSERT_EQ(program.entries().entry().totalTime, 10000) << "no reset due before OK";
    // The last reset the entry took was on the 20th.
    program.entries().entry().resetDay = dayOf(2026, 12, 20);
    EntrySheetValues values = program.editSheetValues();
    values.entry.resetMode = kResetDaily;
    values.resetText = row.resetText;
    program.storeEditSheet(values);
    const auto tickAt = [&](int day, int hour, int minute) {
        clock.setLocal(2026, 12, day, hour, minute, 0);
        program.monitor().updateClock();
        return program.entries().entry().totalTime;
    };

    EXPECT_EQ(tickAt(21, row.hour, row.minute), 10000) << "not at OK";
    EXPECT_EQ(logLines(), 0);
    EXPECT_EQ(tickAt(row.resetDay, row.resetHour, row.resetMinute - 1), 10000) << "not before its time";
    EXPECT_EQ(tickAt(row.resetDay, row.resetHour, row.resetMinute), 0) << "at its time";
    EXPECT_EQ(logLines(), 1);
    EXPECT_EQ(tickAt(row.resetDay, 23, 59), 0);
    EXPECT_EQ(logLines(), 1) << "once that day";
}

// The file's ResetData is in tens of minutes: 108 is 18:00.
INSTANTIATE_TEST_SUITE_P(
    Times, DailyResetSetOnTheSheet,
    ::testing::Values(DailyResetSet{"AfterItsTime", "", 15, 26, "06:30", 22, 6, 30},
                      DailyResetSet{"BeforeItsTime", "", 5, 0, "06:30", 21, 6, 30},
                      DailyResetSet{"MovedBeforeNow", "ResetMode=1\r\nResetData=108\r\n", 15, 26, "12:10", 22, 12, 10},
                      DailyResetSet{"MovedLaterToday", "ResetMode=1\r\nResetData=108\r\n", 15, 26, "19:00", 21, 19, 0}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace lm
