// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwnd/Notifier.h"

#include "engine/Monitor.h"
#include "mainwnd/FigureText.h"
#include "mainwnd/LimitCaptions.h"
#include "platform/DesktopNotifier.h"
#include "res/art/Artwork.h"
#include "res/ids/ControlIds.h"

#include <QDate>
#include <QImage>
#include <QLocale>

namespace lm {
namespace {

// Turns changes in the engine's state into desktop notifications. follow() compares the monitor
// with what the object kept from the call before (session flag, limits told, serials, countdown
// flag) and sends on a difference, so a repeated call with nothing new stays silent. The limits'
// watch is followed first, then the session's end, then the warning limits. Failures come in by
// calls of their own. Wording is put together here, while titles and the summary are fetched
// through the callbacks in texts_.
constexpr int kImagePixels = 48;
// Two tags, so that a unit message never takes the place of the countdown and its button.
constexpr const char* kUnitTag = "unit";
constexpr const char* kCountdownTag = "hangup";
constexpr const char* kKeepConnectedKey = "keep";
constexpr std::int64_t kMsPerSecond = 1000;

// Gives tightly packed RGBA rows, whatever the stride of the QImage: 48 by 48 pixels make 9216
// bytes. Art that cannot be loaded gives an empty image.
NotificationImage imageOf(int iconId) {
    const QImage art = programIconImage(iconId, kImagePixels).convertToFormat(QImage::Format_RGBA8888);
    NotificationImage image;
    if (art.isNull()) return image;
    image.width = art.width();
    image.height = art.height();
    image.rgba.reserve(static_cast<std::size_t>(art.width()) * static_cast<std::size_t>(art.height()) * 4);
    for (int y = 0; y < art.height(); ++y) {
        const auto* row = art.constScanLine(y);
        image.rgba.insert(image.rgba.end(), row, row + art.width() * 4);
    }
    return image;
}

}  // namespace

Notifier::Notifier(DesktopNotifier& desktop, const Options& settings, Texts texts)
    : desktop_(desktop), options_(settings), texts_(std::move(texts)) {}

Notifier::~Notifier() {
    // The countdown's action holds a pointer to this object, so the notice is withdrawn before
    // that pointer dangles. The desktop notifier must therefore outlive this object.
    if (countdownShown_) desktop_.withdraw(kCountdownTag);
}

// Read through the reference at each event, so a changed setting counts from the next one.
bool Notifier::enabled() const { return options_.notify != 0; }

void Notifier::follow(const Monitor& monitor) {
    // Ahead of the early return for an idle session: a countdown that ends together with its
    // session still gets its withdrawal.
    followLimits(monitor);
    const MonitorState& state = monitor.state();
    const ConnectionEntry& entry = monitor.entry();
    const bool active = state.sessionActive;
    // The falling edge: active at the last call, idle now. The flag moves on below even with
    // Notify off, so an end passed in silence is not told later.
    if (sessionWasActive_ && !active && enabled()) {
        desktop_.notify({(texts_.entryTitle() + QStringLiteral(" Connect Time")).toStdString(), texts_.summary(),
                         NotificationUrgency::Normal, [] { return imageOf(ids::kAppIcon); }});
    }
    sessionWasActive_ = active;
    if (!active) {
        // A new session starts with no limit told.
        told_.fill(false);
        return;
    }
    // The prime figure counts only while the current second is prime, as in the engine's test;
    // after a tick's prime test the prime part not yet folded is pendingPrime, set exactly then.
    const bool primeNow = entry.primeEnabled != 0 && state.pendingPrime != 0;
    // In the order of the Limit enum, which also indexes kLimitCaptions and told_; a change to one
    // order needs the same change in the others.
    const std::array<Tenths, kLimits> figures{
        monitor.currentTotal(),
        addTenths(entry.primeTime, state.pendingPrime),
        monitor.currentSession(),
        monitor.currentToday(),
    };
    // Limits first reached in the same step share one message, a line for each.
    std::string body;
    for (int limit = 0; limit < kLimits; ++limit) {
        const auto i = static_cast<std::size_t>(limit);
        // The table holds a pointer to the entry's member; a threshold of 0 means that no limit is
        // set.
        const Tenths threshold = entry.*kLimitCaptions[i].threshold;
        const bool reached =
            state.warnActive && threshold != 0 && figures[i] >= threshold && (limit != Prime || primeNow);
        // A limit no longer reached (Reset Timers) is told again when it is reached again.
        if (!reached) {
            told_[i] = false;
            continue;
        }
        if (told_[i]) continue;
        // Marked before the Notify test below, so switching Notify on later does not bring up a
        // limit that was already passed.
        told_[i] = true;
        if (!body.empty()) body += '\n';
        body += std::string(kLimitCaptions[i].caption) + " limit " + shownDuration(threshold) +
                " reached: " + shownDuration(figures[i]);
    }
    if (body.empty() || !enabled()) return;
    desktop_.notify({(texts_.entryTitle() + QStringLiteral(": warning limit reached")).toStdString(), body,
                     NotificationUrgency::Critical, [] { return imageOf(ids::kIconWarning); }});
}

void Notifier::failure(Failure kind, const std::string& message) {
    bool& told = failureTold_[kind == Failure::Carrier ? 0 : 1];
    // With Notify off the kind is not marked as told, so a later failure of that kind can still go
    // out.
    if (message.empty() || told || !enabled()) return;
    told = true;
    desktop_.notify({kind == Failure::Carrier ? "The carrier cannot be read" : "A file could not be written", message,
                     NotificationUrgency::Critical, [] { return imageOf(ids::kAppIcon); }});
}

void Notifier::hangUpFailed(const std::string& message) {
    if (message.empty() || !enabled()) return;
    desktop_.notify({(texts_.entryTitle() + QStringLiteral(": the line could not be hung up")).toStdString(), message,
                     NotificationUrgency::Critical, [] { return imageOf(ids::kAppIcon); }});
}

void Notifier::followLimits(const Monitor& monitor) {
    const LimitWatch& limits = monitor.limits();
    // Each event once: the serials move on whether it is sent or not (Notify off).
    if (limits.thresholdSerial() != thresholdSerial_) {
        thresholdSerial_ = limits.thresholdSerial();
        if (enabled()) tellThresholds(limits);
    }
    if (limits.paceSerial() != paceSerial_) {
        paceSerial_ = limits.paceSerial();
        // The serial may move with no projection to show; that is noted, and nothing is sent.
        if (enabled() && limits.pace()) tellPace(*limits.pace());
    }
    if (limits.unitWarningSerial() != unitSerial_) {
        unitSerial_ = limits.unitWarningSerial();
        if (enabled()) tellUnit(limits.unitWarning());
    }
    const bool counting = limits.hangupPhase() == HangupPhase::Counting;
    // Past this line the countdown has just begun or just ended. The message is not sent again on
    // each tick, so its seconds are those left at the start.
    if (counting == countdownShown_) return;
    countdownShown_ = counting;
    if (!enabled()) return;
    if (counting) {
        tellCountdown(monitor);
    } else {
        desktop_.withdraw(kCountdownTag);
    }
}

void Notifier::tellThresholds(const LimitWatch& limits) {
    std::string body;
    for (std::size_t limit = 0; limit < limits.thresholds().size(); ++limit) {
        const ThresholdPassed& passed = limits.thresholds()[limit];
        // One slot for each limit; 0 percent marks a limit with nothing to tell.
        if (passed.percent == 0) continue;
        if (!body.empty()) body += '\n';
        body += std::string(kLimitCaptions[limit].caption) + ": " + std::to_string(passed.percent) +
                " % of the limit " + shownDuration(passed.threshold) + " reached (" + shownDuration(passed.figure) +
                ")";
    }
    desktop_.notify({(texts_.entryTitle() + QStringLiteral(": early warning")).toStdString(), body,
                     NotificationUrgency::Normal, [] { return imageOf(ids::kIconWarning); }});
}

void Notifier::tellPace(const PaceProjection& pace) {
    // limitDay must be set here, as it is dereferenced unchecked. The chrono month and day convert
    // to a number only explicitly, by way of unsigned.
    const QDate day(static_cast<int>(pace.limitDay->year()), static_cast<int>(unsigned{pace.limitDay->month()}),
                    static_cast<int>(unsigned{pace.limitDay->day()}));
    // English whatever the desktop's locale, to match the sentence around it.
    const QString when = QLocale(QLocale::English).toString(day, QStringLiteral("dddd, d MMMM yyyy"));
    const std::string body = "The Total Time limit " + shownDuration(pace.limit) + " is reached on " +
                             when.toStdString() + " " + kPaceLabel + ": " + shownDuration(pace.projected) +
                             " by the end of the cycle.";
    desktop_.notify(
        {(texts_.entryTitle() + QStringLiteral(": the total limit ") + QString::fromLatin1(kPaceLabel)).toStdString(),
         body, NotificationUrgency::Normal, [] { return imageOf(ids::kIconWarning); }});
}

void Notifier::tellUnit(const UnitWarning& unit) {
    // Rounded up, so a part of a second still counts: 4001 ms gives 5 s, 4000 ms gives 4 s.
    const std::int64_t seconds = (unit.beginsInMs + kMsPerSecond - 1) / kMsPerSecond;
    // unit is the number of the unit about to begin, so the ones before it give the session time
    // of the change. Unit 3 of 60000 ms: 2 * 60000 / 100 = 1200 tenths, two minutes.
    const auto unitEnd = static_cast<Tenths>((unit.unit - 1) * unit.unitMs / (kMsPerSecond / kTenthsPerSecond));
    DesktopNotification notice{
        (texts_.entryTitle() + QStringLiteral(": next billed unit in %1 s").arg(seconds)).toStdString(),
        "At " + shownDuration(unitEnd) + " of the session unit " + std::to_string(unit.unit) + " of " +
            std::to_string(unit.unitMs / kMsPerSecond) + " s begins.",
        NotificationUrgency::Normal, [] { return imageOf(ids::kIconWarning); }};
    notice.tag = kUnitTag;
    desktop_.notify(notice);
}

void Notifier::tellCountdown(const Monitor& monitor) {
    const LimitWatch& limits = monitor.limits();
    // The watch names the limit by its index in kLimitCaptions; the threshold itself is read from
    // the current entry.
    const auto limit = static_cast<std::size_t>(limits.hangupLimit());
    DesktopNotification notice{(texts_.entryTitle() + QStringLiteral(": hanging up at the limit")).toStdString(),
                               std::string(kLimitCaptions[limit].caption) + " limit " +
                                   shownDuration(monitor.entry().*kLimitCaptions[limit].threshold) +
                                   " reached: the connection is ended in " +
                                   std::to_string(limits.hangupSecondsLeft()) + " s.",
                               NotificationUrgency::Critical, [] { return imageOf(ids::kIconWarning); }};
    notice.actions = {{kKeepConnectedKey, "Keep connected"}};
    notice.onAction = [this](const std::string& key) {
        // keepConnected_ is looked up at the click, not when the notice is sent, so a handler set
        // in between is used.
        if (key == kKeepConnectedKey && keepConnected_) keepConnected_();
    };
    notice.tag = kCountdownTag;
    desktop_.notify(notice);
}

}  // namespace lm
