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

}  // namespace
}  // namespace lm
