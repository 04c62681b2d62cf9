// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Monitor.h"

#include "engine/DetachedView.h"
#include "engine/MonitorView.h"
#include "engine/SessionJournalSink.h"
#include "engine/SessionLogSink.h"
#include "platform/CarrierProbe.h"
#include "platform/MillisecondCounter.h"
#include "platform/SoundPlayer.h"

#include <algorithm>
#include <cstdint>

namespace lm {

namespace {

constexpr std::int64_t kMsPerSecond = 1000;
constexpr std::uint32_t kMsPerTenth = kMsPerSecond / kTenthsPerSecond;

// A stand-in log until the real one is attached, so that an early call does nothing.
class DetachedLog : public SessionLogSink {
public:
    void logSessionEnd(SessionEnd) override {}
    void logReset(ResetCause) override {}
};

class DetachedJournal : public SessionJournalSink {
public:
    void sessionStarting() override {}
    void journalPoint() override {}
    void countersReset(unsigned) override {}
};

DetachedView detachedView;
DetachedLog detachedLog;
DetachedJournal detachedJournal;

}  // namespace

Monitor::Monitor(EntryTable& entries, Options& settings, Services services)
    : entries_(entries),
      options_(settings),
      services_(services),
      view_(&detachedView),
      log_(&detachedLog),
      journal_(&detachedJournal) {}

void Monitor::attach(MonitorView& view, SessionLogSink& log) {
    view_ = &view;
    log_ = &log;
}

void Monitor::attachJournal(SessionJournalSink& journal, std::uint32_t periodMs) {
    journal_ = &journal;
    journalDueMs_ = journalDueAfter(periodMs);
}

void Monitor::writeJournal() {
    lastJournalMs_ = state_.nowMs;
    journalDue_ = false;
    journal_->journalPoint();
}

Tenths Monitor::pendingTime() const { return static_cast<Tenths>((state_.nowMs - state_.markMs) / kMsPerTenth); }

Tenths Monitor::currentSession() const { return addTenths(state_.sessionTime, pendingTime()); }
Tenths Monitor::currentToday() const { return addTenths(entry().todayTime, pendingTime()); }
Tenths Monitor::currentTotal() const { return addTenths(entry().totalTime, pendingTime()); }

Tenths Monitor::currentPrime() {
    const Tenths primePart = isPrimeNow() ? pendingTime() : state_.pendingPrime;
    return addTenths(entry().primeTime, primePart);
}

void Monitor::foldPending() {
    ConnectionEntry& e = entry();
    const Tenths p = pendingTime();
    e.totalTime = addTenths(e.totalTime, p);
    // pendingPrime 1 with nothing pending only marks that prime time has begun: it is no time.
    const Tenths prime = e.primeEnabled ? std::min(state_.pendingPrime, p) : 0;
    e.primeTime = addTenths(e.primeTime, prime);
    state_.sessionCounted = addTenths(state_.sessionCounted, p);
    state_.sessionPrimeCounted = addTenths(state_.sessionPrimeCounted, prime);
    state_.sessionTime = addTenths(state_.sessionTime, p);
    e.todayTime = addTenths(e.todayTime, p);
    state_.markMs = state_.nowMs;
    state_.pendingPrime = 0;
    state_.nextWarnAt = 0;
    journalDue_ = true;
}

void Monitor::foldUpTo(std::uint32_t untilMs) {
    const std::uint32_t latest = state_.nowMs;
    state_.nowMs = untilMs;
    foldPending();
    state_.nowMs = latest;
}

void Monitor::selectEntry(int index) {
    entries_.setCurrentEntry(index);
    state_.sessionTime = 0;
    state_.warnActive = false;
}

void Monitor::startOn(int index, const StartRequest& request) {
    state_.launchFromCommandLine = request.launch;
    selectEntry(index);
    state_.entryFromCommandLine = request.entryFromCommandLine;
    if (request.entryFromCommandLine && options_.automatic()) {
        state_.monitoring = true;
        showArmed(true);
    } else {
        view_->setStartCaption(options_.automatic() ? StartCaption::Auto : StartCaption::Start);
    }
}

void Monitor::onTick() {
    updateClock();
    // The prime split of this second is made here, before the window draws anything: which
    // figures the window shows, and whether it tests prime time for them, changes nothing.
    followPrimeTime();

    if (view_->isMinimized()) {
        view_->updateMinimizedIcon();
    } else if (entry().primeEnabled) {
        view_->updatePrimeLamp();
    }

    if (entry().warnEnabled) checkWarnings();
    if (options_.captureClipboard) view_->captureClipboard();

    bool carrier = false;
    if (options_.automatic()) {
        carrier = services_.probe.probeCarrier(options_.carrierMode, options_.port - 1) != 0;
        view_->setCarrierLamp(carrier ? ids::kLampOn : ids::kLampOff);
    }

    if (options_.automatic() && state_.monitoring) {
        if (carrier) {
            state_.carrierSeen = true;
            if (!state_.sessionActive) {
                if (entry().carrierDelayOn && state_.delayCount < entry().carrierDelaySeconds) {
                    ++state_.delayCount;
                } else {
                    startSession(SessionStart::Carrier);
                }
            }
        } else {
            const bool wasTiming = state_.sessionActive;
            state_.sessionActive = false;
            if (state_.carrierSeen) {
                if (wasTiming) {
                    endSession(SessionEnd::CarrierDrop);
                } else {
                    // The carrier went away during the carrier delay: no session was timed,
                    // so there is nothing to round, sound, log or exit for.
                    state_.carrierSeen = false;
                    state_.delayCount = 0;
                }
            }
        }
    }

    if (state_.sessionActive) {
        state_.nowMs = services_.counter.nowMs();
        if (state_.nowMs < state_.markMs) {
            // The counter wrapped since the last tick. Only the time from the last reading to
            // the wrap is lost; the time since the wrap goes on counting from a mark at 0.
            const bool primeRunning = state_.pendingPrime != 0;
            foldUpTo(state_.lastNowMs);
            state_.markMs = 0;
            if (primeRunning) state_.pendingPrime = std::max<Tenths>(pendingTime(), 1);
        }
        // The prime part follows the new reading, so that a fold at the next tick (a carrier
        // drop, the end of the prime stretch) counts the time up to it as prime.
        followPrimeTime();
        refreshBothBoxes();
        state_.lastNowMs = state_.nowMs;
        // Only arithmetic between the journal points: the tick allocates nothing and writes nothing.
        if (state_.sessionActive && (journalDue_ || state_.nowMs - lastJournalMs_ >= journalDueMs_)) writeJournal();
    }
    followLimits();
}

void Monitor::followLimits() {
    if (limits_.follow(*this)) playIf(options_.warnSoundOn, options_.warnSound);
}

void Monitor::followPrimeTime() {
    if (state_.sessionActive && entry().primeEnabled) isPrimeNow();
}

void Monitor::onStartStop() {
    if (options_.automatic()) {
        if (state_.monitoring) {
            disarm();
        } else {
            arm();
        }
    } else if (state_.sessionActive) {
        endSession(SessionEnd::Stop);
    } else {
        startSession(SessionStart::ByHand);
    }
    followLimits();
}

void Monitor::scheduleDeferredStart() {
    state_.startupDone = false;
    view_->startDeferredTimer();
}

void Monitor::onDeferredStart() {
    state_.startupDone = true;
    view_->killDeferredTimer();
    if (state_.entryFromCommandLine && state_.launchFromCommandLine) {
        if (entry().launchEnabled && !entry().launchProgram.empty()) view_->launch();
    } else if (options_.automatic() && !state_.entryFromCommandLine && !state_.monitoring) {
        // Detection armed by the program itself never minimises the window.
        const std::int16_t minimizeOnStart = options_.minimizeOnStart;
        options_.minimizeOnStart = 0;
        arm();
        options_.minimizeOnStart = minimizeOnStart;
    }
}

std::int64_t Monitor::sessionCounterMs() const {
    return static_cast<std::int64_t>(state_.sessionTime) * kMsPerTenth +
           static_cast<std::int64_t>(state_.nowMs - state_.markMs);
}

void Monitor::roundUpSession() {
    const std::int16_t increment = entry().roundUpSeconds;
    if (increment <= 0) return;
    // Decided before the arithmetic: the prime test may fold, which moves the mark.
    const bool endsInPrime = entry().primeEnabled && isPrimeNow();

    const std::int64_t u = increment * kMsPerSecond;
    const std::int64_t r = sessionCounterMs() % u;
    if (r <= 0) return;
    const Tenths before = pendingTime();
    state_.markMs -= static_cast<std::uint32_t>(u - r);
    state_.roundUpCounted = subtractTenths(pendingTime(), before);
    // The added time is prime only when the session ends in prime time.
    if (endsInPrime) {
        state_.pendingPrime = std::max<Tenths>(pendingTime(), 1);
        state_.primeRoundUpCounted = state_.roundUpCounted;
    }
}

unsigned resetCounterBits(const ResetChoice& choice) {
    return (choice.total ? kJournalTotal : 0u) | (choice.today ? kJournalToday : 0u) |
           (choice.prime ? kJournalPrime : 0u) | (choice.calls ? kJournalCalls : 0u);
}

void Monitor::resetCounters(const ResetChoice& choice) {
    ConnectionEntry& e = entry();
    if (choice.session || choice.today || choice.total || choice.prime) {
        foldPending();
        log_->logReset(ResetCause::ByHand);
    }
    journal_->countersReset(resetCounterBits(choice));
    if (choice.session) state_.sessionTime = e.sessionReset;
    if (choice.today) e.todayTime = e.todayReset;
    // The fold has also cleared pendingPrime: a prime stretch that is running starts again
    // from the reset value.
    if (choice.prime) e.primeTime = e.primeReset;
    if (choice.total) e.totalTime = e.totalReset;
    if (choice.calls) {
        e.totalCalls = e.callsReset;
        view_->showCalls();
    }
    refreshBothBoxes();
    view_->updatePrimeLamp();
    if (state_.sessionActive) writeJournal();
}

void Monitor::stopTiming() {
    view_->killTickTimer();
    if (state_.sessionActive) endSession(SessionEnd::Exit);
    state_.monitoring = false;
    followLimits();
}

void Monitor::startSession(SessionStart how) {
    const bool byHand = how == SessionStart::ByHand;
    if (sessionStartHook_) sessionStartHook_();
    journal_->sessionStarting();
    state_.sessionActive = true;
    if (byHand) showArmed(true);
    state_.markMs = services_.counter.nowMs();
    state_.nowMs = state_.lastNowMs = state_.markMs;
    state_.pendingPrime = 0;
    state_.sessionCounted = state_.sessionPrimeCounted = state_.roundUpCounted = state_.primeRoundUpCounted = 0;
    if (byHand) state_.delayCount = 0;
    // When the timer cannot be set, the exit that is requested runs after this handler: the
    // session is counted in full so that the exit can fold and log it like any other.
    restartTickOrExit();
    if (options_.resetSessionOnStart) {
        // A session started by hand begins at the entry's reset value, one the carrier started at 0.
        state_.sessionTime = byHand ? entry().sessionReset : 0;
        view_->showTime(0);
    }
    playIf(options_.startSoundOn, options_.startSound);
    // In automatic mode the window is minimised when detection is armed, not at each call.
    if (byHand && options_.minimizeOnStart) view_->minimize();
    countCall();
    writeJournal();
}

void Monitor::endSession(SessionEnd how) {
    // Over before its figures are drawn again: their warning check must not sound.
    state_.sessionActive = false;
    if (how != SessionEnd::CarrierDrop) catchUpWithCounter();
    if (how == SessionEnd::Stop) showArmed(false);
    // The exit counts the session as it stands; every other end rounds it up.
    const bool roundUp = how != SessionEnd::Exit;
    if (roundUp) roundUpSession();
    foldPending();
    if (roundUp && entry().roundUpSeconds > 0) refreshBothBoxes();
    if (how == SessionEnd::CarrierDrop) {
        state_.delayCount = 0;
        playIf(options_.endSoundOn, options_.endSound);
        if (options_.exitOnCarrierDrop && (!options_.exitOnlyForCommandLine || state_.entryFromCommandLine)) {
            view_->requestExit();
        }
        state_.carrierSeen = false;
    }
    log_->logSessionEnd(how);
    // A Stop by hand sounds once the session is recorded; a Stop of detection and the exit are silent.
    if (how == SessionEnd::Stop) {
        playIf(options_.endSoundOn, options_.endSound);
        state_.delayCount = 0;
    }
}

void Monitor::arm() {
    state_.monitoring = true;
    showArmed(true);
    state_.pendingPrime = 0;
    state_.delayCount = 0;
    if (options_.minimizeOnStart) view_->minimize();
}

void Monitor::disarm() {
    state_.monitoring = false;
    if (state_.sessionActive) endSession(SessionEnd::Disarm);
    state_.delayCount = 0;
    state_.carrierSeen = false;
    showArmed(false);
}

void Monitor::showArmed(bool armed) {
    view_->setStartCaption(armed                  ? StartCaption::Stop
                           : options_.automatic() ? StartCaption::Auto
                                                  : StartCaption::Start);
    view_->lockEntryControls(armed);
}

void Monitor::catchUpWithCounter() {
    // The prime test comes first, as in a tick: prime time that begins now must not take the
    // time since the last reading for non-prime.
    if (entry().primeEnabled) isPrimeNow();
    state_.nowMs = services_.counter.nowMs();
    if (entry().primeEnabled) isPrimeNow();
}

void Monitor::countCall() {
    ConnectionEntry& e = entry();
    e.totalCalls = static_cast<std::int16_t>(e.callsReset > 0 ? e.totalCalls - 1 : e.totalCalls + 1);
    view_->showCalls();
}

void Monitor::playIf(std::int16_t enabled, const std::string& file) {
    if (enabled) services_.sound.play(file);
}

void Monitor::refreshBothBoxes() {
    view_->showTime(0);
    view_->showTime(1);
}

bool Monitor::restartTickOrExit() {
    if (view_->restartTickTimer()) return true;
    view_->requestExit();
    return false;
}

}  // namespace lm
