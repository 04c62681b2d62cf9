// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/engine/MonitorFixture.h"

#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

namespace lm {
namespace {

// Runs the engine through whole sessions on a fake counter, clock, carrier probe, sound player,
// window and log, and checks the stored counters, the state and what reached the fakes.
// onStartStop is a toggle: in manual mode it starts or ends the session, in automatic mode it arms
// or disarms detection, and the ticks then read the probe to find the start and the end. A loop
// over cases must therefore leave the engine stopped before its next pass. tick moves counter and
// wall clock and calls onTick; wait moves the counter alone, for time no tick has read. Times are
// tenths of a second, the counter milliseconds.
class MonitorSession : public MonitorFixture {};

// ---- time accounting -------------------------------------------------------------------

TEST_F(MonitorSession, LateTickAddsTheWholeDelayAtTheNextDisplay) {
    useManualMode();
    monitor.onStartStop();
    tick();
    ASSERT_EQ(monitor.currentTotal(), 10);
    // Sets the draw counts back to zero, so the counts of 1 below belong to the late tick: one
    // redraw of each box for 3 s, not one for each second missed.
    view.clear();
    tick(3000);
    EXPECT_EQ(monitor.currentTotal(), 40);
    EXPECT_EQ(monitor.currentSession(), 40);
    EXPECT_EQ(monitor.currentToday(), 40);
    EXPECT_EQ(view.showTimeCount[0], 1);
    EXPECT_EQ(view.showTimeCount[1], 1);
    // Nothing is added to the stored counters until the session ends.
    EXPECT_EQ(entry().totalTime, 0);
}

TEST_F(MonitorSession, FoldAddsPendingTimeAndDropsTheSubTenthRemainder) {
    useManualMode();
    monitor.onStartStop();
    // 1234 ms are 12 whole tenths and 34 ms over.
    tick(1234);
    monitor.foldPending();
    EXPECT_EQ(entry().totalTime, 12);
    EXPECT_EQ(entry().todayTime, 12);
    EXPECT_EQ(state().sessionTime, 12);
    // The mark moves to the last reading itself, not to 1200 ms after the start, so the 34 ms are
    // gone and the next pending time begins at zero.
    EXPECT_EQ(state().markMs, state().nowMs);
    EXPECT_EQ(monitor.pendingTime(), 0);
}

TEST_F(MonitorSession, CounterWrapLosesOnlyTheTimeBetweenTheLastReadingAndTheWrap) {
    useManualMode();
    // The readings go 2^32 - 1500, 2^32 - 500, then 500: the second tick sees a reading lower than
    // the one before it.
    counter.set(std::numeric_limits<std::uint32_t>::max() - 1499);  // 1500 ms before the wrap
    monitor.onStartStop();
    tick();  // 500 ms before the wrap
    ASSERT_EQ(monitor.currentTotal(), 10);
    tick();  // 500 ms after it
    EXPECT_EQ(entry().totalTime, 10) << "the time up to the last reading is folded";
    // 10 tenths folded plus the 500 ms since the counter passed zero make 15, where 2 s really
    // passed.
    EXPECT_EQ(monitor.currentTotal(), 15) << "the 500 ms before the wrap are lost, those after it count";
    tick();
    EXPECT_EQ(monitor.currentTotal(), 25);
    // The stop folds what is pending since the wrap, 1500 ms or 15 tenths, onto the 10 already
    // stored.
    monitor.onStartStop();
    EXPECT_EQ(entry().totalTime, 25);
    EXPECT_EQ(entry().todayTime, 25);
    EXPECT_EQ(state().sessionTime, 25);
    EXPECT_EQ(log.sessionEnds, 1);
}

TEST_F(MonitorSession, SessionAcrossTheWrapWithoutATickInBetweenIsCountedInFull) {
    useManualMode();
    // The counter stands 300 ms before the wrap and at 500 when the session is stopped. No tick
    // has seen it go back, and the 32-bit unsigned difference of the two readings is 800 ms, so
    // nothing is lost here.
    counter.set(std::numeric_limits<std::uint32_t>::max() - 299);
    monitor.onStartStop();
    wait(800);  // the counter wraps before any tick
    monitor.onStartStop();
    EXPECT_EQ(entry().totalTime, 8);
}

// ---- automatic mode ----------------------------------------------------------------------

TEST_F(MonitorSession, CarrierDelayStartsTheSessionOnTheTickAfterTheDelayAndCountsFromThere) {
    useAutomaticMode();
    entry().carrierDelayOn = 1;
    entry().carrierDelaySeconds = 5;
    monitor.onStartStop();
    probe.carrier = true;
    for (int i = 1; i <= 5; ++i) {
        tick();
        EXPECT_FALSE(state().sessionActive) << "tick " << i;
        EXPECT_EQ(state().delayCount, i);
    }
    // The sixth tick with carrier starts the session, and the session counts from that tick's own
    // reading: the five seconds of delay are in no counter, while the call is counted at once.
    tick();
    ASSERT_TRUE(state().sessionActive);
    EXPECT_EQ(monitor.currentSession(), 0);
    EXPECT_EQ(entry().totalCalls, 1);
    ticks(2);
    EXPECT_EQ(monitor.currentSession(), 20);
    probe.carrier = false;
    // The second that ends with this tick is left out, since the carrier was last seen at the tick
    // before: the total is 20, not 30.
    tick();
    EXPECT_EQ(entry().totalTime, 20);
    EXPECT_EQ(log.sessionEnds, 1);
}

TEST_F(MonitorSession, CarrierDelayOfZeroStartsAtTheFirstTickWithCarrier) {
    struct Case {
        std::int16_t carrierDelayOn;
        std::int16_t carrierDelaySeconds;
    };
    useAutomaticMode();
    // A delay of zero, one switched off and a negative one all mean no delay.
    for (const Case c : {Case{1, 0}, Case{0, 5}, Case{1, -3}}) {
        entry().carrierDelayOn = c.carrierDelayOn;
        entry().carrierDelaySeconds = c.carrierDelaySeconds;
        monitor.onStartStop();
        probe.carrier = true;
        tick();
        EXPECT_TRUE(state().sessionActive) << c.carrierDelayOn << " " << c.carrierDelaySeconds;
        // Ends the session and disarms, so that the call at the top of the next pass arms again.
        monitor.onStartStop();
    }
}

TEST_F(MonitorSession, CarrierLostDuringTheDelayEndsNothing) {
    useAutomaticMode();
    // The end sound is switched on so that the empty player below shows that no session end was
    // run, not that the sound was off.
    settings.endSoundOn = 1;
    settings.endSound = "end.wav";
    entry().carrierDelayOn = 1;
    entry().carrierDelaySeconds = 5;
    monitor.onStartStop();
    probe.carrier = true;
    ticks(3);
    probe.carrier = false;
    tick();
    EXPECT_EQ(log.sessionEnds, 0);
    EXPECT_TRUE(sound.played.empty());
    EXPECT_EQ(view.exitRequests, 0);
    EXPECT_EQ(state().carrierSeen, 0);
    EXPECT_EQ(state().delayCount, 0) << "a new carrier waits the whole delay again";
    probe.carrier = true;
    // Had the three ticks of the first carrier been kept, the third of these would start the
    // session; it takes the sixth.
    ticks(5);
    EXPECT_FALSE(state().sessionActive);
    tick();
    EXPECT_TRUE(state().sessionActive);
}

TEST_F(MonitorSession, AutomaticStartResetsTheSessionCounterPlaysAndCounts) {
    useAutomaticMode();
    settings.startSoundOn = 1;
    settings.startSound = "start.wav";
    // A value other than zero, so that the 0 checked below can come only from the start.
    monitor.setSessionTime(1234);
    monitor.onStartStop();
    // Empties the events but leaves tickRestarts alone, so the single restart checked below is the
    // count over arming and automatic start together.
    view.clear();
    probe.carrier = true;
    tick();
    EXPECT_TRUE(state().sessionActive);
    EXPECT_EQ(state().sessionTime, 0);
    EXPECT_EQ(view.tickRestarts, 1);
    ASSERT_EQ(sound.played.size(), 1U);
    EXPECT_EQ(sound.played[0], "start.wav");
    EXPECT_EQ(view.count("showCalls"), 1);
    EXPECT_EQ(view.lamp, ids::kLampOn);
    EXPECT_EQ(probe.lastPort, 0);
    EXPECT_EQ(probe.lastMode, settings.carrierMode);
}

TEST_F(MonitorSession, CarrierDropEndsTheSessionWithRoundUpSoundAndRecord) {
    useAutomaticMode();
    settings.endSoundOn = 1;
    settings.endSound = "end.wav";
    entry().roundUpSeconds = 60;
    monitor.onStartStop();
    probe.carrier = true;
    tick();
    // 61 s after the start are just over one billed minute, so the round-up takes the total to
    // two, 1200 tenths.
    ticks(61);
    probe.carrier = false;
    // A value no fold here can give, so the check also fails if the hook is never called.
    Tenths loggedTotal = -1;
    // The total has to be read at the moment of the record: after the tick it would be 1200
    // whichever of fold and record came first.
    log.onSessionEnd = [&] { loggedTotal = entry().totalTime; };
    tick();
    EXPECT_FALSE(state().sessionActive);
    EXPECT_TRUE(state().monitoring) << "detection stays armed for the next call";
    EXPECT_EQ(entry().totalTime, 1200);
    EXPECT_EQ(loggedTotal, 1200) << "the record is written after the fold";
    EXPECT_EQ(view.lamp, ids::kLampOff);
    ASSERT_EQ(sound.played.size(), 1U);
    EXPECT_EQ(sound.played[0], "end.wav");
    EXPECT_EQ(state().carrierSeen, 0);
    EXPECT_EQ(state().delayCount, 0);
}

TEST_F(MonitorSession, CarrierDropExitsOnlyAsTheExitOptionsSay) {
    struct Case {
        std::int16_t exitOnCarrierDrop;
        std::int16_t exitOnlyForCommandLine;
        bool entryFromCommandLine;
        int exits;
    };
    // An exit needs exitOnCarrierDrop, and with exitOnlyForCommandLine set also an entry from the
    // command line: the second case stays, the third exits although its entry is not from there.
    const Case cases[] = {
        {1, 1, 1, 1}, {1, 1, 0, 0}, {1, 0, 0, 1}, {1, 0, 1, 1}, {0, 0, 1, 0}, {0, 1, 1, 0},
    };
    useAutomaticMode();
    for (const Case& c : cases) {
        // A window and a log for each case start the counts at zero.
        FakeMonitorView freshView;
        FakeSessionLog freshLog;
        monitor.attach(freshView, freshLog);
        settings.exitOnCarrierDrop = c.exitOnCarrierDrop;
        settings.exitOnlyForCommandLine = c.exitOnlyForCommandLine;
        // An entry of the command line is armed at the start, another by the start-up step.
        monitor.startOn(0, {.entryFromCommandLine = c.entryFromCommandLine});
        monitor.onDeferredStart();
        probe.carrier = true;
        ticks(2);
        probe.carrier = false;
        tick();
        EXPECT_EQ(freshView.exitRequests, c.exits)
            << c.exitOnCarrierDrop << c.exitOnlyForCommandLine << c.entryFromCommandLine;
        EXPECT_EQ(freshLog.sessionEnds, 1) << "the record is written whether or not the program ends";
        monitor.onStartStop();  // detection stays armed after the drop
        // freshView and freshLog die at the end of this pass, so the engine has to be tied to the
        // fixture's fakes before that.
        monitor.attach(view, log);
    }
}

TEST_F(MonitorSession, StopInAutomaticModeWritesOneRecordAndPlaysNoSound) {
    useAutomaticMode();
    settings.endSoundOn = 1;
    settings.endSound = "end.wav";
    monitor.onStartStop();
    probe.carrier = true;
    ticks(3);
    monitor.onStartStop();
    // Disarming with a session running folds and records it just as a drop would, but without the
    // end sound, although that is switched on.
    EXPECT_EQ(log.sessionEnds, 1);
    EXPECT_TRUE(sound.played.empty());
    EXPECT_FALSE(state().monitoring);
    EXPECT_FALSE(state().sessionActive);
    EXPECT_EQ(state().carrierSeen, 0);
    EXPECT_EQ(view.caption, StartCaption::Auto);
    EXPECT_FALSE(view.locked);

    // The stop has cleared carrierSeen, so the ticks without carrier that follow are not taken for
    // the drop of the session already recorded.
    probe.carrier = false;
    monitor.onStartStop();
    EXPECT_EQ(view.caption, StartCaption::Stop);
    EXPECT_TRUE(view.locked);
    ticks(3);
    EXPECT_EQ(log.sessionEnds, 1) << "arming again with the carrier absent writes no record";
}

TEST_F(MonitorSession, StopCountsTheTimeSinceTheLastTick) {
    useAutomaticMode();
    monitor.onStartStop();
    probe.carrier = true;
    ticks(2);
    // The first tick starts the session and the second brings 1 s; the stop takes its own reading
    // 700 ms later, which makes 17 tenths.
    wait(700);
    monitor.onStartStop();
    EXPECT_EQ(entry().totalTime, 17);
}

TEST_F(MonitorSession, ArmingMinimisesOnlyWhenAsked) {
    useAutomaticMode();
    settings.minimizeOnStart = 1;
    monitor.onStartStop();
    EXPECT_EQ(view.minimizeCount, 1);
    // Disarms, so that the call after the change of the option arms again; the count stays 1 over
    // all three calls.
    monitor.onStartStop();
    settings.minimizeOnStart = 0;
    monitor.onStartStop();
    EXPECT_EQ(view.minimizeCount, 1);
}

TEST_F(MonitorSession, ManualModeNeitherReadsNorShowsTheCarrier) {
    useManualMode();
    // The carrier is there, so a tick that read it would have something to show and a session to
    // start.
    probe.carrier = true;
    ticks(3);
    EXPECT_EQ(probe.probes, 0);
    EXPECT_EQ(view.lampCount, 0);
    EXPECT_FALSE(state().sessionActive);
}

// ---- manual mode -------------------------------------------------------------------------

TEST_F(MonitorSession, ManualStartAndStop) {
    useManualMode();
    settings.startSoundOn = 1;
    settings.startSound = "start.wav";
    settings.endSoundOn = 1;
    settings.endSound = "end.wav";
    settings.minimizeOnStart = 1;
    monitor.onStartStop();
    EXPECT_TRUE(state().sessionActive);
    EXPECT_EQ(view.caption, StartCaption::Stop);
    EXPECT_TRUE(view.locked);
    EXPECT_EQ(view.minimizeCount, 1);
    EXPECT_EQ(view.tickRestarts, 1);
    EXPECT_EQ(entry().totalCalls, 1);
    ticks(5);
    monitor.onStartStop();
    EXPECT_FALSE(state().sessionActive);
    EXPECT_EQ(view.caption, StartCaption::Start);
    EXPECT_FALSE(view.locked);
    EXPECT_EQ(entry().totalTime, 50);
    EXPECT_EQ(log.sessionEnds, 1);
    // Start and end sound are both in the list, in the order played, so the end sound is the
    // second.
    ASSERT_EQ(sound.played.size(), 2U);
    EXPECT_EQ(sound.played[1], "end.wav");
}

TEST_F(MonitorSession, SessionCounterStartsAtSessResetInManualModeAndAtZeroInAutomatic) {
    entry().sessionReset = -600;
    useManualMode();
    // Two rounds show that each manual start sets the counter back: without that, the second would
    // begin at -580, where the first one ended.
    for (int session = 0; session < 2; ++session) {
        monitor.onStartStop();
        EXPECT_EQ(state().sessionTime, -600) << "manual start " << session;
        ticks(2);
        monitor.onStartStop();
    }
    // sessionReset is still -600; the automatic start ignores it.
    useAutomaticMode();
    monitor.onStartStop();
    probe.carrier = true;
    tick();
    ASSERT_TRUE(state().sessionActive);
    EXPECT_EQ(state().sessionTime, 0);
}

TEST_F(MonitorSession, SessionCounterKeepsCountingWhenResetIsOff) {
    settings.resetSessionOnStart = 0;
    useManualMode();
    monitor.setSessionTime(100);
    monitor.onStartStop();
    ticks(2);
    monitor.onStartStop();
    EXPECT_EQ(state().sessionTime, 120);
    // With the reset off a new start goes on from the 120 of the last session: 100 set by hand and
    // 20 timed.
    monitor.onStartStop();
    EXPECT_EQ(state().sessionTime, 120);
}

TEST_F(MonitorSession, CallsCountDownWhenTheirResetValueIsAboveZero) {
    struct Case {
        std::int16_t callsReset;
        std::int16_t before;
        std::int16_t after;
    };
    // Only a reset value above zero counts down, and then past zero as well; zero and negative
    // values count up. The last two cases step over the ends of the 16-bit range and wrap round.
    const Case cases[] = {{10, 10, 9}, {10, 0, -1}, {0, 0, 1}, {-5, 3, 4}, {0, 32767, -32768}, {1, -32768, 32767}};
    useManualMode();
    for (const Case& c : cases) {
        entry().callsReset = c.callsReset;
        entry().totalCalls = c.before;
        monitor.onStartStop();
        EXPECT_EQ(entry().totalCalls, c.after) << c.callsReset << " " << c.before;
        // The call was counted at the start, before this stop; the stop only makes the next pass
        // begin a new session.
        monitor.onStartStop();
    }
}

// ---- round-up ----------------------------------------------------------------------------

TEST_F(MonitorSession, RoundUpToTheBillingIncrement) {
    struct Case {
        std::int16_t roundUpSeconds;
        std::uint32_t sessionMs;
        Tenths counted;
    };
    // A started unit is billed in full and an exact one is not exceeded: 60000 ms stay 600. Zero
    // and negative increments switch the round-up off. The last case shows that it works on
    // milliseconds: 1050 ms are only 10 whole tenths, which would be one unit of 1 s, yet two are
    // billed.
    const Case cases[] = {
        {60, 500, 600}, {60, 60000, 600}, {60, 61000, 1200}, {0, 61000, 610}, {-60, 61000, 610}, {1, 1050, 20},
    };
    useManualMode();
    for (const Case& c : cases) {
        entry() = ConnectionEntry{};
        // The new entry has lost the day the fixture stored; without it the next tick would find a
        // change of day.
        entry().todayDayOfYear = dayNumber(clock.now());
        entry().roundUpSeconds = c.roundUpSeconds;
        monitor.onStartStop();
        // Ticks take the whole seconds and the rest passes with no tick, so that the stop has to
        // add it.
        ticks(static_cast<int>(c.sessionMs / 1000));
        wait(c.sessionMs % 1000);
        monitor.onStartStop();
        EXPECT_EQ(entry().totalTime, c.counted) << c.roundUpSeconds << " s, " << c.sessionMs << " ms";
        EXPECT_EQ(entry().todayTime, c.counted);
        EXPECT_EQ(state().sessionTime, c.counted);
    }
}

TEST_F(MonitorSession, RoundUpCountsTheSessionCounterSoFar) {
    settings.resetSessionOnStart = 0;
    useManualMode();
    entry().roundUpSeconds = 60;
    monitor.setSessionTime(300);  // 30 s from an earlier session
    monitor.onStartStop();
    ticks(10);
    monitor.onStartStop();
    // The counter, not the session, is rounded: 300 from before and 100 timed make 400, which go
    // up to 600. The total gets the 100 timed and the 200 added.
    EXPECT_EQ(state().sessionTime, 600);
    EXPECT_EQ(entry().totalTime, 300);
}

TEST_F(MonitorSession, RoundUpLeavesANegativeSessionCounterAlone) {
    useManualMode();
    entry().roundUpSeconds = 60;
    entry().sessionReset = -600;
    monitor.onStartStop();
    wait(500);
    monitor.onStartStop();
    // -600 and the 5 tenths timed. The total is not rounded either, as the round-up looks at the
    // session counter for both.
    EXPECT_EQ(state().sessionTime, -595);
    EXPECT_EQ(entry().totalTime, 5);
}

// The session's own time is counted apart from the counters, which Reset Timers sets back in
// the middle of it: 5.5 s, of which 2 s before the reset, rounded up to a minute or not, in
// prime time all day or never.
TEST_F(MonitorSession, TheSessionsOwnTimeIsKeptThroughAResetWithWhatTheRoundUpAdded) {
    // First row: 55 tenths timed and 545 added make the 600 of the session, while the total has
    // lost the 20 before the reset and holds 580. Without round-up the same loss leaves 55 - 20 =
    // 35.
    const struct {
        bool primeAllDay;
        std::int16_t roundUpSeconds;
        Tenths counted, prime, roundUp, primeRoundUp, total;
    } cases[] = {
        {true, 60, 600, 600, 545, 545, 580},
        {false, 60, 600, 0, 545, 0, 580},
        {true, 0, 55, 55, 0, 0, 35},
    };
    useManualMode();
    for (const auto& c : cases) {
        entry() = ConnectionEntry{};
        entry().todayDayOfYear = dayNumber(clock.now());
        entry().roundUpSeconds = c.roundUpSeconds;
        entry().primeEnabled = 1;
        // One bit for each day of the week, so 0x7F takes in all seven and 0 none.
        entry().primeDays = c.primeAllDay ? 0x7F : 0;
        monitor.onStartStop();
        ticks(2);
        // The session counter is not among those set back, so the round-up still sees 5.5 s and
        // adds 545; from the 3.5 s after the reset it would add 565.
        monitor.resetCounters({.today = true, .total = true, .prime = true});
        ticks(3);
        wait(500);
        monitor.onStartStop();
        SCOPED_TRACE(std::to_string(c.roundUpSeconds) + " s, prime " + (c.primeAllDay ? "all day" : "never"));
        EXPECT_EQ(state().sessionCounted, c.counted);
        EXPECT_EQ(state().sessionPrimeCounted, c.prime);
        EXPECT_EQ(state().roundUpCounted, c.roundUp);
        EXPECT_EQ(state().primeRoundUpCounted, c.primeRoundUp);
        EXPECT_EQ(entry().totalTime, c.total) << "the counter lost what came before the reset";
    }
}

// ---- exit --------------------------------------------------------------------------------

TEST_F(MonitorSession, ExitDuringASessionFoldsAndLogsOnceWithoutRoundUp) {
    for (const std::int16_t mode : {std::int16_t{0}, std::int16_t{1}}) {
        entry() = ConnectionEntry{};
        entry().todayDayOfYear = dayNumber(clock.now());
        entry().roundUpSeconds = 60;
        log.sessionEnds = 0;
        settings.mode = mode;
        settings.endSoundOn = 1;
        monitor.onStartStop();
        probe.carrier = true;
        ticks(mode == 0 ? 3 : 2);  // an automatic session begins at the first tick
        wait(500);
        ASSERT_TRUE(state().sessionActive);
        // The exit counts up to the present reading but skips the round-up: 2.5 s stay 25 tenths
        // instead of becoming 600.
        monitor.stopTiming();
        EXPECT_EQ(entry().totalTime, 25) << "mode " << mode;
        EXPECT_EQ(log.sessionEnds, 1);
        EXPECT_TRUE(sound.played.empty());
        EXPECT_FALSE(state().sessionActive);
        EXPECT_FALSE(state().monitoring);
        monitor.stopTiming();
        EXPECT_EQ(log.sessionEnds, 1) << "a second exit step logs nothing";
    }
    // Two modes with two exit steps each: the timer is killed at each step, also at the second,
    // which finds no session.
    EXPECT_EQ(view.tickKills, 2 * 2);
}

TEST_F(MonitorSession, ExitOutsideASessionLogsNothing) {
    useAutomaticMode();
    monitor.onStartStop();
    ticks(2);
    // Detection was armed but no carrier came, so there is no session to record; the step still
    // disarms.
    monitor.stopTiming();
    EXPECT_EQ(log.sessionEnds, 0);
    EXPECT_FALSE(state().monitoring);
}

TEST_F(MonitorSession, TickTimerThatCannotBeSetAsksForExit) {
    // restartTickTimer now reports failure. The start is not undone for it: the session runs, the
    // call is counted and the window is only asked to exit.
    view.tickTimerCanBeSet = false;
    useManualMode();
    monitor.onStartStop();
    EXPECT_EQ(view.exitRequests, 1);
    EXPECT_TRUE(state().sessionActive) << "the exit that follows folds and logs the session";
    EXPECT_EQ(entry().totalCalls, 1);
    wait(300);
    // Without a single tick the exit step still reads the counter itself and folds the 300 ms.
    monitor.stopTiming();
    EXPECT_EQ(log.sessionEnds, 1);
    EXPECT_EQ(entry().totalTime, 3);
}

// Each way a session ends keeps its own order: what the window is asked, whether the end
// sound plays before or after the record, and how much of the session the record counts. A
// session of 5.5 s, rounded up to a minute except at the exit; the carrier's end counts up to
// the last tick.
TEST_F(MonitorSession, EachEndHasItsOrderOfEffects) {
    enum class End { CarrierDrop, Stop, StopDetection, Exit };
    struct Case {
        const char* name;
        End end;
        std::vector<std::string_view> events;
        std::size_t soundsAtRecord;
        std::size_t soundsAfter;
        Tenths totalAtRecord;
        SessionEnd told;  // what the log is told of the end
    };
    // The two sound counts place the end sound: 1 and 1 is before the record, 0 and 1 after it, 0
    // and 0 not at all. On a drop the exit is asked for before the record is written, so the
    // record must not depend on the window staying open.
    const Case cases[] = {
        {"carrier drop",
         End::CarrierDrop,
         {"showTime0", "showTime1", "requestExit", "record"},
         1,
         1,
         600,
         SessionEnd::CarrierDrop},
        {"Stop",
         End::Stop,
         {"caption:Start", "unlock", "showTime0", "showTime1", "record"},
         0,
         1,
         600,
         SessionEnd::Stop},
        {"Stop of detection",
         End::StopDetection,
         {"showTime0", "showTime1", "record", "caption:Auto", "unlock"},
         0,
         0,
         600,
         SessionEnd::Disarm},
        {"exit", End::Exit, {"killTickTimer", "record"}, 0, 0, 55, SessionEnd::Exit},
    };
    settings.endSoundOn = 1;
    settings.endSound = "end.wav";
    settings.exitOnCarrierDrop = 1;
    settings.exitOnlyForCommandLine = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        entry() = ConnectionEntry{};
        entry().todayDayOfYear = dayNumber(clock.now());
        entry().roundUpSeconds = 60;
        sound.played.clear();
        const bool automatic = c.end == End::CarrierDrop || c.end == End::StopDetection;
        settings.mode = automatic ? 0 : 1;
        monitor.onStartStop();
        probe.carrier = true;
        if (automatic) tick();  // the session starts at this tick's reading
        ticks(5);
        // Half a second that no tick has read. Only the exit shows it, as 50 + 5 = 55; for the
        // other ends the round-up makes 600 of 5 s and of 5.5 s alike.
        wait(500);
        // Drops the events of the start, so that the list compared holds the end alone.
        view.clear();
        std::size_t soundsAtRecord = 0;
        Tenths totalAtRecord = 0;
        // The record goes into the window's own event list, which puts the calls to window and log
        // in one order. That list holds views, so what is pushed must outlive it, as a literal
        // does.
        log.onSessionEnd = [&] {
            view.events.push_back("record");
            soundsAtRecord = sound.played.size();
            totalAtRecord = entry().totalTime;
        };
        switch (c.end) {
        case End::CarrierDrop:
            probe.carrier = false;
            tick();
            break;
        case End::Stop:
        case End::StopDetection: monitor.onStartStop(); break;
        case End::Exit: monitor.stopTiming(); break;
        }
        // The hook refers to locals of this pass and must be gone before they are.
        log.onSessionEnd = nullptr;
        EXPECT_EQ(view.events, c.events);
        EXPECT_EQ(soundsAtRecord, c.soundsAtRecord);
        EXPECT_EQ(sound.played.size(), c.soundsAfter);
        EXPECT_EQ(totalAtRecord, c.totalAtRecord);
        EXPECT_EQ(log.lastEnd, c.told);
        EXPECT_FALSE(state().sessionActive);
        if (c.end == End::CarrierDrop) monitor.onStartStop();  // detection stays armed after a drop
    }
}

// ---- start-up step -----------------------------------------------------------------------

TEST_F(MonitorSession, DeferredStartWaitsForItsTimerThenArmsWithoutMinimising) {
    useAutomaticMode();
    settings.minimizeOnStart = 1;
    monitor.scheduleDeferredStart();
    EXPECT_EQ(view.deferredStarts, 1);
    EXPECT_FALSE(state().monitoring);
    // Stands for the timer running out; the step kills the timer itself, so that it runs once.
    monitor.onDeferredStart();
    EXPECT_TRUE(state().startupDone);
    EXPECT_EQ(view.deferredKills, 1);
    EXPECT_TRUE(state().monitoring);
    EXPECT_EQ(view.caption, StartCaption::Stop);
    EXPECT_EQ(view.minimizeCount, 0);
    // The step arms without minimising but must leave the option as it was, for later starts still
    // go by it.
    EXPECT_EQ(settings.minimizeOnStart, 1);
    EXPECT_EQ(probe.probes, 0) << "the timer of the start-up step is no tick";
}

TEST_F(MonitorSession, DeferredStartLeavesArmedDetectionArmed) {
    useAutomaticMode();
    monitor.onStartStop();
    // As onStartStop is a toggle, a step that called it without looking at the state would disarm
    // here.
    monitor.onDeferredStart();
    EXPECT_TRUE(state().monitoring);
    EXPECT_EQ(view.count("caption:Stop"), 1) << "armed once";
}

TEST_F(MonitorSession, DeferredStartLaunchesOnlyWhenTheCommandLineAsks) {
    struct Case {
        bool entryFromCommandLine;
        bool launchFromCommandLine;
        std::int16_t launchEnabled;
        const char* program;
        int launches;
        bool armedByTheStep;  // an entry of the command line is armed at the start already
    };
    // A launch needs both command-line flags, launchEnabled and a program. The first row has them
    // all, and each later row lacks one.
    const Case cases[] = {
        {1, 1, 1, "dialer", 1, false}, {1, 1, 0, "dialer", 0, false}, {1, 1, 1, "", 0, false},
        {0, 1, 1, "dialer", 0, true},  {1, 0, 1, "dialer", 0, false},
    };
    useAutomaticMode();
    for (const Case& c : cases) {
        FakeMonitorView freshView;
        monitor.attach(freshView, log);
        entry().launchEnabled = c.launchEnabled;
        entry().launchProgram = c.program;
        monitor.startOn(0, {c.entryFromCommandLine, c.launchFromCommandLine});
        EXPECT_EQ(state().monitoring, c.entryFromCommandLine);
        // Forgets the caption set when startOn armed a command-line entry, so the count below is
        // of what the step did. launchCount is not cleared, so a launch by startOn would show as
        // well.
        freshView.clear();
        monitor.onDeferredStart();
        EXPECT_EQ(freshView.launchCount, c.launches)
            << c.entryFromCommandLine << c.launchFromCommandLine << c.launchEnabled;
        EXPECT_EQ(freshView.count("caption:Stop"), c.armedByTheStep ? 1 : 0)
            << c.entryFromCommandLine << c.launchFromCommandLine << c.launchEnabled;
        EXPECT_TRUE(state().monitoring);
        monitor.onStartStop();
        monitor.attach(view, log);
    }
}

// ---- what else the tick does -------------------------------------------------------------

TEST_F(MonitorSession, TickUpdatesIconOrPrimeLampAndCapturesTheClipboard) {
    entry().primeEnabled = 1;
    tick();
    EXPECT_EQ(view.primeLampCount, 1);
    view.minimized = true;
    // A tick serves either the icon or the prime lamp: minimised, it leaves the lamp's count at 1.
    tick();
    EXPECT_EQ(view.minimizedIconCount, 1);
    EXPECT_EQ(view.primeLampCount, 1);
    EXPECT_EQ(view.clipboardCount, 0);
    settings.captureClipboard = 1;
    tick();
    EXPECT_EQ(view.clipboardCount, 1);
}

TEST_F(MonitorSession, ProbesThePortOfTheSettings) {
    useAutomaticMode();
    settings.port = 3;
    settings.carrierMode = 0;
    // Detection has not been armed here; in automatic mode the tick reads the carrier and sets the
    // lamp even so.
    tick();
    // The probe is given the port one lower than the setting, 2 for 3.
    EXPECT_EQ(probe.lastPort, 2);
    EXPECT_EQ(probe.lastMode, 0);
    EXPECT_EQ(view.lamp, ids::kLampOff);
}

TEST_F(MonitorSession, EngineWithoutAWindowIgnoresCalls) {
    // A second engine on the same entries, settings and fakes, but without attach, so it has
    // neither window nor log. Timing must not need them: the session still folds its 1000 ms into
    // the shared entry.
    Monitor detached{entries, settings, {counter, clock, probe, sound}};
    settings.mode = 1;
    detached.onStartStop();
    // The fixture's tick would drive its own engine, so counter and onTick are worked by hand.
    counter.advance(1000);
    detached.onTick();
    detached.stopTiming();
    EXPECT_EQ(entries.entry().totalTime, 10);
}

}  // namespace
}  // namespace lm
