// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/ConnectionEntry.h"
#include "engine/EntryTable.h"
#include "engine/LimitWatch.h"
#include "engine/MonitorState.h"
#include "engine/Options.h"
#include "engine/SessionJournalSink.h"
#include "engine/SessionLogSink.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <functional>
#include <limits>
#include <utility>

namespace lm {

class CarrierProbe;
class LocalClock;
class MillisecondCounter;
class MonitorView;
class SoundPlayer;

// What the command line asked of the start: an entry of its own, and that entry's program launched.
struct StartRequest {
    bool entryFromCommandLine = false;
    bool launch = false;
};

// The counters that Reset Timers puts back to their reset values.
struct ResetChoice {
    bool session = false;
    bool today = false;
    bool total = false;
    bool prime = false;
    bool calls = false;
};

// The stored counters a choice sets back, as bits of JournalCounter (the session time is none).
unsigned resetCounterBits(const ResetChoice& choice);

// How a session started: the carrier came up while detection was armed, or Start in manual mode.
enum class SessionStart { Carrier, ByHand };

// The connect-time engine: the tick, the session state machine, prime time, warnings and
// the clock with its automatic resets. It owns MonitorState and works on the current entry
// of the table it is given.
class Monitor {
public:
    struct Services {
        MillisecondCounter& counter;
        LocalClock& clock;
        CarrierProbe& probe;
        SoundPlayer& sound;
    };

    Monitor(EntryTable& entries, Options& settings, Services services);

    // The window and the log are attached once they exist; both must outlive the engine's use.
    void attach(MonitorView& view, SessionLogSink& log);
    // The journal of running sessions, written at the start, at every fold and once per period.
    void attachJournal(SessionJournalSink& journal, std::uint32_t periodMs);

    const MonitorState& state() const { return state_; }
    ConnectionEntry& entry() { return entries_.entry(); }
    const ConnectionEntry& entry() const { return entries_.entry(); }
    EntryTable& entries() { return entries_; }
    Options& options() { return options_; }
    const Options& options() const { return options_; }
    const LocalClock& clock() const { return services_.clock; }

    // Called as a session starts, before anything is counted: the program model turns the New
    // Entry slot into a stored entry there, so that no session is counted into it.
    void setSessionStartHook(std::function<void()> hook) { sessionStartHook_ = std::move(hook); }

    // Makes entry `index` current: its session counter starts at 0 and no warning is shown yet.
    void selectEntry(int index);
    // The session counter as the connection sheet sets it.
    void setSessionTime(Tenths sessionTime) { state_.sessionTime = sessionTime; }
    // The entry the program starts on. One the command line names is armed at once in automatic
    // mode; with the launch flag, the start-up step launches its program.
    void startOn(int index, const StartRequest& request);
    void onTick();
    void onStartStop();
    // The start-up step, posted once the window is up: it waits for the deferred timer, whose
    // onDeferredStart launches what the command line asks for or arms carrier detection.
    void scheduleDeferredStart();
    void onDeferredStart();
    void foldPending();
    void roundUpSession();
    void stopTiming();

    bool isPrimeNow();
    // The clock read again, as a tick reads it, and whether the entry is in prime time now: what
    // the prime lamp shows between ticks.
    bool primeNowByClock();
    bool checkWarnings();
    void updateClock();
    // Counts the steps of the local clock back behind the day already counted (an NTP or hand
    // correction): it changes once per step, so the window tells the user when it differs
    // from the value it told last. Such a day is no change of day and brings no reset.
    std::uint32_t clockStepBacks() const { return clockStepBacks_; }
    // Reset Timers: a reset of any time counter folds and writes the reset record first, so
    // the record shows the counters as they stood; the call count alone writes none.
    void resetCounters(const ResetChoice& choice);

    // What the limits ask for beyond the red figures and the warning sound, as the last step
    // decided it: early thresholds, the pace, the unit warning and the hang-up countdown.
    const LimitWatch& limits() const { return limits_; }
    // "Keep connected": the countdown to the hang-up stops for the rest of the session.
    void keepConnected() { limits_.keepConnected(); }
    // The session counter in milliseconds as the round-up rounds it: the stored session time
    // plus the time since the mark.
    std::int64_t sessionCounterMs() const;
    // The local time the clock showed at its last reading.
    const std::tm& clockReading() const { return clockReading_; }

    // Tenths not yet added to the counters: (nowMs - markMs) mod 2^32, over 100.
    Tenths pendingTime() const;
    // The values shown, tested and logged: stored counter plus pending time.
    Tenths currentSession() const;
    Tenths currentToday() const;
    Tenths currentTotal() const;
    Tenths currentPrime();  // calls isPrimeNow

    // The figures of the main window, signed: the window shows a negative figure's magnitude.
    // Those that depend on prime time test it first, so they may fold.
    //
    // The right box shows prime time when displayMode is 0 and the entry has a prime schedule.
    bool primeShown() const;
    // Left box: the session counter (sessionMode on) or today's time, plus the pending time.
    Tenths leftFigure() const;
    // Right box: total plus pending; with prime shown, prime plus pending while the current
    // second is prime, else prime plus the prime part accrued before prime time ended.
    Tenths rightFigure();
    // The prime figure of the minimised window: prime plus pending while the current second is
    // prime, else the stored prime time alone (without pendingPrime).
    Tenths minimizedPrimeFigure();
    // The figure the minimised window shows: the left figure (iconMode 1), else the minimised
    // prime figure with prime shown, else total plus pending.
    Tenths minimizedFigure();

private:
    void startSession(SessionStart how);
    void endSession(SessionEnd how);
    void arm();
    void disarm();
    // The Start button's caption and the entry controls' lock for a session or armed detection
    // (Stop, locked) or for none (Start or Auto, unlocked).
    void showArmed(bool armed);
    void countCall();
    void playIf(std::int16_t enabled, const std::string& file);
    void refreshBothBoxes();
    // The prime test of a running session, made by the engine at every tick.
    void followPrimeTime();
    void foldUpTo(std::uint32_t untilMs);
    // The fold at the end of a prime stretch: the warning sound keeps its interval across it.
    void foldKeepingWarnInterval();
    // A session ended by hand or by the exit counts up to the moment it ended, not the last tick.
    void catchUpWithCounter();
    bool restartTickOrExit();
    void writeJournal();
    // The limits follow each step; the unit warning sounds as the warning does.
    void followLimits();

    EntryTable& entries_;
    Options& options_;
    Services services_;
    MonitorView* view_ = nullptr;
    SessionLogSink* log_ = nullptr;
    SessionJournalSink* journal_ = nullptr;
    // Half a tick short of the period, or half a period shorter than a tick: the tick that ends it
    // writes even when the timer runs a little fast, so that writes are never more than a period apart.
    static constexpr std::uint32_t journalDueAfter(std::uint32_t periodMs) {
        constexpr std::uint32_t kHalfTickMs = 500;
        return periodMs - std::min(periodMs / 2, kHalfTickMs);
    }
    std::uint32_t journalDueMs_ = journalDueAfter(kJournalPeriodMs);
    std::uint32_t lastJournalMs_ = 0;
    // A fold since the last journal write: the next tick of a running session writes it.
    bool journalDue_ = false;
    MonitorState state_;
    std::function<void()> sessionStartHook_;
    std::uint32_t clockStepBacks_ = 0;
    bool clockBehind_ = false;
    // The latest day the clock has shown since the program started.
    std::int16_t latestDay_ = std::numeric_limits<std::int16_t>::min();
    std::tm clockReading_{};
    LimitWatch limits_;
};

}  // namespace lm
