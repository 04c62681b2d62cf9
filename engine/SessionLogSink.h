// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace lm {

// How a session ended: the carrier dropped, Stop in manual mode, Stop in automatic mode (which
// disarms detection), or the program's exit.
enum class SessionEnd { CarrierDrop, Stop, Disarm, Exit };
// What set the counters back: Reset Timers, or the entry's automatic reset.
enum class ResetCause { ByHand, Automatic };

// The two logging events. Both are called after the fold.
class SessionLogSink {
public:
    virtual ~SessionLogSink() = default;
    // Saves the entry's counters and appends the session record.
    virtual void logSessionEnd(SessionEnd how) = 0;
    virtual void logReset(ResetCause cause) = 0;
};

}  // namespace lm
