// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/program/ProgramFixture.h"

namespace lm {
namespace {

class ProgramEntries : public ProgramFixture {};

// One copy deletes the first entry while another has timed the second: the second moves up to
// the first section with the other copy's session, and the deleting copy's save keeps it.
TEST_F(ProgramEntries, DeletingAnEntryKeepsAnotherCopysSessionOnTheEntryThatMoved) {
    const std::string day = std::to_string(dayOf(2026, 12, 21));
    writeSettings(
        "[GENERAL]\r\nVersion=3.0\r\nNumEntries=2\r\nMode=1\r\n"
        "[CONNECT1]\r\nTitle=Old\r\nTotalTime=100\r\nTodayDOY=" +
        day + "\r\nResetDay=" + day + "\r\n[CONNECT2]\r\nTitle=Kept\r\nTotalTime=500\r\nTodayDOY=" + day +
        "\r\nResetDay=" + day + "\r\n");
    Program& deleting = start();
    FakeMonitorView otherView;
    const std::unique_ptr<Program> timing = newRun(otherView);

    timing->entries().setCurrentEntry(1);
    timing->monitor().onStartStop();
    for (int second = 0; second < 30; ++second) {
        advanceSeconds(1);
        timing->monitor().onTick();
    }
    timing->monitor().onStartStop();
    ASSERT_EQ(storedEntry(1).totalTime, 5300) << "the other copy saved its session on \"Kept\"";

    deleting.entries().setCurrentEntry(0);
    deleting.deleteCurrentEntry();

    const ProfileDocument stored = ProfileDocument::parse(readFile(settingsPath()));
    EXPECT_EQ(stored.readString("CONNECT1", "Title", "", 64), "Kept");
    EXPECT_EQ(storedEntry(0).totalTime, 5300) << "500 s and the other copy's 30 s";
    EXPECT_EQ(stored.readInt("GENERAL", "NumEntries", 0), 1);
}

// Two copies time sessions on one entry: each record shows the totals the file holds after its
// save, the other copy's session and call among them.
TEST_F(ProgramEntries, ARecordShowsTheTotalsItsSaveStored) {
    writeSettings(manualEntry());
    Program& first = start();
    FakeMonitorView otherView;
    const std::unique_ptr<Program> other = newRun(otherView);
    other->monitor().onStartStop();
    advanceSeconds(30);
    other->monitor().onStartStop();
    first.monitor().onStartStop();
    advanceSeconds(10);
    first.monitor().onStartStop();

    const std::string log = readFile(logPath());
    ASSERT_EQ(logLines(), 2) << log;
    const std::string second = log.substr(log.find('\n') + 1);
    // 1000 s, the other's 30 s and this copy's 10 s; 4 calls and one each.
    EXPECT_NE(second.find("  00:00:10  00:17:20 "), std::string::npos) << second;
    EXPECT_NE(second.find("     6 Provider"), std::string::npos) << second;
    EXPECT_EQ(storedEntry().totalTime, 10400);
    EXPECT_EQ(storedEntry().totalCalls, 6);
}

}  // namespace
}  // namespace lm
