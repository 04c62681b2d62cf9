// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace lm {

// How often a running session is journaled: what a killed program loses at most.
inline constexpr std::uint32_t kJournalPeriodMs = 60000;

// The moments a running session is journaled, so that a program killed in the middle of a
// session loses at most one journal period of it.
class SessionJournalSink {
public:
    virtual ~SessionJournalSink() = default;
    // A session is about to start: the counters still stand as before it.
    virtual void sessionStarting() = 0;
    // Write the journal: at the start, after every fold, and once every period.
    virtual void journalPoint() = 0;
    // Counters were set back (bits of JournalCounter) while a session may be running.
    virtual void countersReset(unsigned counters) = 0;
};

// The counters a reset can set back.
enum JournalCounter : unsigned {
    kJournalTotal = 1,
    kJournalToday = 2,
    kJournalPrime = 4,
    kJournalCalls = 8,
};

}  // namespace lm
