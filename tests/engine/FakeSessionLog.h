// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/SessionLogSink.h"

#include <functional>
#include <optional>

namespace lm {

// Counts the two logging events and keeps the cause of the last of each; a test that needs the
// counters as they stood at the call sets a hook and takes its own snapshot there.
class FakeSessionLog : public SessionLogSink {
public:
    void logSessionEnd(SessionEnd how) override {
        ++sessionEnds;
        lastEnd = how;
        if (onSessionEnd) onSessionEnd();
    }
    void logReset(ResetCause cause) override {
        ++resets;
        lastReset = cause;
        if (onReset) onReset();
    }

    int sessionEnds = 0;
    int resets = 0;
    std::optional<SessionEnd> lastEnd;
    std::optional<ResetCause> lastReset;
    std::function<void()> onSessionEnd;
    std::function<void()> onReset;
};

}  // namespace lm
