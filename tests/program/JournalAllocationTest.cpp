// SPDX-License-Identifier: GPL-3.0-or-later
// The journal costs the tick nothing between its minute points: no allocation, no write.
#include "tests/program/ProgramFixture.h"
#include "tests/support/AllocationCounter.h"

namespace lm {
namespace {

class JournalAllocation : public ProgramFixture {
protected:
    JournalAllocation() {
        writeSettings(manualEntry());
        // Room is reserved up front so that the fake view's growing event list is not counted as
        // an allocation of the program.
        view.events.reserve(1 << 16);
    }
};

TEST_F(JournalAllocation, TicksBetweenTheMinutePointsAllocateNothing) {
    start();
    program().monitor().onStartStop();
    // The first tick runs before the measurement. With the 58 measured ones that makes 59, and the
    // single tick after them is the 60th, which writes.
    tickEverySecondFor(1);
    const std::string journal = readFile(program().journal().path());
    {
        const test::AllocationCounter allocations;
        tickEverySecondFor(58);
        EXPECT_EQ(allocations.count(), 0U);
    }
    EXPECT_EQ(readFile(program().journal().path()), journal) << "nothing written between the points";
    tickEverySecondFor(1);
    EXPECT_NE(readFile(program().journal().path()), journal) << "written at the minute point";
}

}  // namespace
}  // namespace lm
