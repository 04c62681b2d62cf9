#include "MonitorFixture.h"

#include <vector>

namespace lm {
namespace {

class Warnings : public MonitorFixture {
protected:
    Warnings() {
        entry().warnEnable = 1;
        settings.warnSoundOn = 1;
        settings.warnSound = "warn.wav";
        useManualMode();
    }
    int plays() const { return static_cast<int>(sound.played.size()); }
};

TEST_F(Warnings, ThresholdIsReachedAfterOneMoreSecond) {
    entry().warnTtlData = 36000;
    entry().totalTime = 35990;
    monitor.onStartStop();
    EXPECT_FALSE(monitor.checkWarnings());
    EXPECT_EQ(state().warnActive, 0);
    wait(900);
    EXPECT_FALSE(monitor.checkWarnings());
    tick(100);  // one second counted
    EXPECT_TRUE(monitor.checkWarnings());
    EXPECT_EQ(state().warnActive, 1);
    ASSERT_EQ(plays(), 1);
    EXPECT_EQ(sound.played[0], "warn.wav");
}

TEST_F(Warnings, EachLimitOnItsOwn) {
    struct Case {
        Tenths ConnEntry::*threshold;
        Tenths ConnEntry::*counter;  // nullptr: the session counter
    };
    const Case cases[] = {
        {&ConnEntry::warnTtlData, &ConnEntry::totalTime},
        {&ConnEntry::warnTodayData, &ConnEntry::todayTime},
        {&ConnEntry::warnSessData, nullptr},
        {&ConnEntry::warnPrimeData, &ConnEntry::primeData},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        entry() = ConnEntry{};
        entry().todayDOY = dayNumber(clock.now());
        entry().warnEnable = 1;
        entry().primeEnable = 1;
        entry().primeDays = 0x7F;
        state().timeOfDay = 12 * 36000;  // prime under the new entry's schedule
        state().sessionTime = 0;
        entry().*c.threshold = 100;
        if (c.counter) entry().*c.counter = 99; else state().sessionTime = 99;
        EXPECT_FALSE(monitor.checkWarnings());
        if (c.counter) entry().*c.counter = 100; else state().sessionTime = 100;
        EXPECT_TRUE(monitor.checkWarnings());
    }
}

TEST_F(Warnings, ZeroNeverWarnsAndNegativeAlwaysDoes) {
    EXPECT_FALSE(monitor.checkWarnings());
    entry().totalTime = 1'000'000;
    entry().todayTime = 1'000'000;
    EXPECT_FALSE(monitor.checkWarnings()) << "a threshold of 0 is no limit";
    for (Tenths ConnEntry::*threshold : {&ConnEntry::warnTtlData, &ConnEntry::warnSessData, &ConnEntry::warnTodayData}) {
        entry().warnTtlData = entry().warnSessData = entry().warnTodayData = 0;
        entry().totalTime = entry().todayTime = 0;
        entry().*threshold = -1;
        EXPECT_TRUE(monitor.checkWarnings());
    }
}

TEST_F(Warnings, WarningsOffReportNothing) {
    entry().warnTtlData = -1;
    entry().warnEnable = 0;
    state().warnActive = 1;
    EXPECT_FALSE(monitor.checkWarnings());
    EXPECT_EQ(state().warnActive, 0);
}

TEST_F(Warnings, SoundRepeatsEveryWarnIntMinutesOfTheSession) {
    entry().warnTtlData = -1;  // reached from the start
    settings.warnInterval = 1;
    monitor.onStartStop();
    tick();
    EXPECT_EQ(plays(), 1) << "at the first tick";
    ticks(59);  // the tick's own test still sees 59 s pending
    EXPECT_EQ(plays(), 1);
    tick();
    EXPECT_EQ(plays(), 2) << "after a minute";
    ticks(60);
    EXPECT_EQ(plays(), 3);
}

TEST_F(Warnings, IntervalOfZeroOrBelowPlaysAtEveryTest) {
    entry().warnTtlData = -1;
    for (const std::int16_t interval : {std::int16_t{0}, std::int16_t{-5}, std::int16_t{-32768}}) {
        sound.played.clear();
        state() = MonitorState{};
        settings.warnInterval = interval;
        monitor.onStartStop();
        ticks(200);
        EXPECT_EQ(plays(), 200) << interval;
        monitor.onStartStop();
    }
}

TEST_F(Warnings, SoundOnlyWhileASessionRunsAndOnlyWhenEnabled) {
    entry().warnTtlData = -1;
    ticks(3);
    EXPECT_EQ(state().warnActive, 1) << "the warning state shows while idle";
    EXPECT_EQ(plays(), 0);
    settings.warnSoundOn = 0;
    monitor.onStartStop();
    ticks(3);
    EXPECT_EQ(plays(), 0);
}

TEST_F(Warnings, FoldMakesTheSoundPlayAgainAtTheNextTest) {
    entry().warnTtlData = -1;
    settings.warnInterval = 10;
    monitor.onStartStop();
    ticks(5);
    ASSERT_EQ(plays(), 1);
    monitor.foldPending();
    tick();
    EXPECT_EQ(plays(), 2);
}

// The window checks the warnings whenever it draws the figures, also the rounded-up figures
// of a session that has just been stopped: the fold at its end must not make that chime.
TEST_F(Warnings, FiguresDrawnAtTheEndOfASessionPlayNoWarning) {
    entry().warnTtlData = -1;
    entry().roundupSec = 60;
    settings.warnInterval = 10;
    view.onShowTime = [this](int) { monitor.checkWarnings(); };
    const auto stopAfterFiveTicks = [this] {
        monitor.onStartStop();
        probe.carrier = true;
        ticks(5);
        const int before = plays();
        monitor.onStartStop();
        return plays() - before;
    };
    EXPECT_EQ(stopAfterFiveTicks(), 0) << "manual stop";
    useAutomaticMode();
    EXPECT_EQ(stopAfterFiveTicks(), 0) << "stop while detection is armed";
}

// The fold at the end of a prime stretch is bookkeeping of prime time: the warning sound keeps
// its interval across it instead of playing again at once. Prime time ends at tick 31
// (12:00:01), with 30 s folded; each tick's test sees the pending time of the tick before.
TEST_F(Warnings, EndOfPrimeTimeDoesNotRestartTheSoundInterval) {
    struct Case {
        const char* name;
        Tenths ConnEntry::*threshold;
        Tenths value;
        std::vector<int> playedAtTick;
    };
    const Case cases[] = {
        // A minute after the first sound, 30 s before the fold and 30 s after it.
        {"limit reached from the start", &ConnEntry::warnTtlData, -1, {1, 61, 121}},
        // First reached after the fold, at 40 s of session: the next a whole minute later.
        {"limit reached after the fold", &ConnEntry::warnSessData, 400, {41, 91}},
    };
    settings.warnInterval = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        entry() = ConnEntry{};
        state() = MonitorState{};
        entry().warnEnable = 1;
        entry().*c.threshold = c.value;
        entry().primeEnable = 1;
        entry().primeDays = 1U << 3;  // Wednesday, 08:00 to 12:00
        entry().primeStart[3] = 8 * 36000;
        entry().primeEnd[3] = 12 * 36000;
        clock.setLocal(2024, 3, 6, 11, 59, 30);
        entry().todayDOY = dayNumber(clock.now());
        monitor.updateClock();
        monitor.onStartStop();
        std::vector<int> playedAtTick;
        for (int tickNumber = 1; tickNumber <= 130; ++tickNumber) {
            const int before = plays();
            tick();
            if (plays() > before) playedAtTick.push_back(tickNumber);
        }
        EXPECT_EQ(playedAtTick, c.playedAtTick);
        monitor.onStartStop();
        EXPECT_EQ(entry().primeData, 300);
    }
}

TEST_F(Warnings, PrimeLimitHoldsOnlyInPrimeTime) {
    entry().primeEnable = 1;
    entry().primeDays = 0x7F;
    entry().primeStart.fill(8 * 36000);
    entry().primeEnd.fill(12 * 36000);
    entry().warnPrimeData = 100;
    entry().primeData = 200;
    state().timeOfDay = 10 * 36000;
    EXPECT_TRUE(monitor.checkWarnings());
    state().timeOfDay = 13 * 36000;
    EXPECT_FALSE(monitor.checkWarnings());
}

}  // namespace
}  // namespace lm
