// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/engine/MonitorFixture.h"

#include <ostream>
#include <vector>

namespace lm {
namespace {

// Reset Timers during a manual session that has 10 s pending, outside prime time.
class ResetCounters : public MonitorFixture {
protected:
    // The five reset values all differ from one another and from the counters they replace, so a
    // value written to the wrong counter shows up in a comparison. Times are in tenths of a
    // second: 10000 is 1000 s.
    ResetCounters() {
        entry().totalTime = 10000;
        entry().todayTime = 2000;
        entry().primeTime = 5000;
        entry().totalCalls = 7;
        entry().totalReset = -600;
        entry().todayReset = 300;
        entry().primeReset = 600;
        entry().sessionReset = 50;
        entry().callsReset = 2;
        // Copies the counters at the moment the reset is logged. The tests use this copy to prove
        // the order of steps: pending time is folded first, the record comes next, and the reset
        // values go in last.
        log.onReset = [this] { records.push_back(counters()); };
        useManualMode();
        settings.resetSessionOnStart = 0;  // the session counter goes on from 0
    }

    // Pending time sits beside the counters so that one comparison also tells whether a fold took
    // place: 10 s are either 100 pending or 100 more in the totals.
    struct Counters {
        Tenths total, today, prime, session, pending;
        bool operator==(const Counters&) const = default;
        friend void PrintTo(const Counters& c, std::ostream* os) {
            *os << "total " << c.total << ", today " << c.today << ", prime " << c.prime << ", session " << c.session
                << ", pending " << c.pending;
        }
    };
    Counters counters() {
        return {entry().totalTime, entry().todayTime, entry().primeTime, state().sessionTime, monitor.pendingTime()};
    }

    std::vector<Counters> records;
};

TEST_F(ResetCounters, EachChosenCounterGoesBackToItsResetValue) {
    struct Case {
        const char* name;
        ResetChoice choice;
        Counters after;
        std::int16_t calls;
    };
    // After the fold: total 10100, today 2100, session 100, prime untouched (no prime time);
    // the calls count down from 7, as callsReset is above 0.
    const Case cases[] = {
        {"session", {.session = true}, {10100, 2100, 5000, 50, 0}, 6},
        {"today", {.today = true}, {10100, 300, 5000, 100, 0}, 6},
        {"total", {.total = true}, {-600, 2100, 5000, 100, 0}, 6},
        {"prime", {.prime = true}, {10100, 2100, 600, 100, 0}, 6},
        {"all", {true, true, true, true, true}, {-600, 300, 600, 50, 0}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before has left reset values behind, and a start does not clear the session
        // counter here, so every counter is put back by hand.
        entry().totalTime = 10000;
        entry().todayTime = 2000;
        entry().primeTime = 5000;
        entry().totalCalls = 7;
        monitor.setSessionTime(0);
        records.clear();
        monitor.onStartStop();
        ticks(10);
        // Forgets the draws made by the start and the ticks, so that the counts checked below come
        // from the reset alone.
        view.clear();

        monitor.resetCounters(c.choice);
        ASSERT_EQ(records.size(), 1U);
        EXPECT_EQ(log.lastReset, ResetCause::ByHand);
        EXPECT_EQ(records[0], (Counters{10100, 2100, 5000, 100, 0})) << "the record shows the folded counters";
        EXPECT_EQ(counters(), c.after);
        EXPECT_EQ(entry().totalCalls, c.calls);
        EXPECT_EQ(view.showTimeCount, (std::array<int, 2>{1, 1}));
        // The same call starts and stops a session. Without this stop, the next case would end the
        // session where it means to begin one.
        monitor.onStartStop();
    }
}

TEST_F(ResetCounters, CallsAloneWriteNoRecordAndFoldNothing) {
    monitor.onStartStop();
    ticks(10);
    view.clear();
    // The start has already taken the calls from 7 to 6; the reset sets them to 2 and leaves the
    // 100 tenths pending.
    monitor.resetCounters({.calls = true});
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(entry().totalCalls, 2);
    EXPECT_EQ(view.showCallsCount, 1);
    EXPECT_EQ(counters(), (Counters{10000, 2000, 5000, 0, 100}));

    monitor.resetCounters({});
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(counters(), (Counters{10000, 2000, 5000, 0, 100}));
}

// Reset Prime pressed ten seconds into a prime stretch: the ten seconds are prime time of the
// record, and the prime figure starts again from the reset value.
TEST_F(ResetCounters, ResetPrimeDuringAPrimeStretch) {
    entry().primeEnabled = 1;
    entry().primeDays = 0x7F;  // all day
    // Both callbacks question the monitor while it is still busy with the reset, so the figures
    // must hold even when they are asked for halfway through.
    view.onUpdatePrimeLamp = [this] { monitor.isPrimeNow(); };
    view.onShowTime = [this](int box) {
        if (box == 1) monitor.currentPrime();
    };
    monitor.onStartStop();
    ticks(10);
    ASSERT_EQ(monitor.currentPrime(), 5100);

    monitor.resetCounters({.prime = true});
    ASSERT_EQ(records.size(), 1U);
    EXPECT_EQ(records[0].prime, 5100);
    EXPECT_EQ(records[0].total, 10100);
    EXPECT_EQ(monitor.currentPrime(), 600);

    // Five seconds add 50 to the reset value of 600. The stop then folds the same 50 into the
    // total, from 10100 to 10150, so the first ten seconds are not counted twice.
    ticks(5);
    EXPECT_EQ(monitor.currentPrime(), 650);
    monitor.onStartStop();
    EXPECT_EQ(entry().primeTime, 650);
    EXPECT_EQ(entry().totalTime, 10150);
}

}  // namespace
}  // namespace lm
