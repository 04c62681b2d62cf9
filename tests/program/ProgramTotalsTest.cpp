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

}  // namespace
}  // namespace lm
