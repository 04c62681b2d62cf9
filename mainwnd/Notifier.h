// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/ConnectionEntry.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace lm {

class DesktopNotifier;
class LimitWatch;
class Monitor;
struct PaceProjection;
struct UnitWarning;
struct Options;

// What the desktop is told, for the moments a user should not miss while the window is out of
// sight: a warning limit reached in a timed session, the end of a session with its summary, the
// carrier that cannot be read and a file that cannot be written; and what the limits' watch
// decided: early thresholds passed, a pace that reaches the total limit, the next billed unit
// (each such message replacing the one before) and the countdown to the hang-up, with its
// "Keep connected" button, taken back when the countdown is over. Nothing is sent with Notify off.
class Notifier {
public:
    enum class Failure { Carrier, Files };

    // Asked only when a message goes out: the current entry's title and the exit summary's text.
    struct Texts {
        std::function<QString()> entryTitle;
        std::function<std::string()> summary;
    };

    Notifier(DesktopNotifier& desktop, const Options& settings, Texts texts);
    // A countdown still shown is taken back, with its button.
    ~Notifier();
    Notifier(const Notifier&) = delete;
    Notifier& operator=(const Notifier&) = delete;

    // After every step of the engine (a tick, Start/Stop, the exit's stop). A limit is told
    // once a session, when it is first seen reached; the end of a session once, with summary.
    void follow(const Monitor& monitor);
    // Each kind of failure is told once a run.
    void failure(Failure kind, const std::string& message);
    // A hang-up that failed, each time: each is another session's.
    void hangUpFailed(const std::string& message);
    // What the countdown's button does.
    void setKeepConnected(std::function<void()> keepConnected) { keepConnected_ = std::move(keepConnected); }

private:
    enum Limit { Total, Prime, Session, Today, kLimits };

    bool enabled() const;
    void followLimits(const Monitor& monitor);
    void tellThresholds(const LimitWatch& limits);
    void tellPace(const PaceProjection& pace);
    void tellUnit(const UnitWarning& unit);
    void tellCountdown(const Monitor& monitor);

    DesktopNotifier& desktop_;
    const Options& options_;
    Texts texts_;
    bool sessionWasActive_ = false;
    std::array<bool, kLimits> told_{};
    std::array<bool, 2> failureTold_{};
    // The serials of the limits' watch last followed.
    std::uint32_t thresholdSerial_ = 0;
    std::uint32_t paceSerial_ = 0;
    std::uint32_t unitSerial_ = 0;
    bool countdownShown_ = false;
    std::function<void()> keepConnected_;
};

}  // namespace lm
