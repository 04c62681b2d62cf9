#pragma once

#include "engine/SessionLogSink.h"

#include <functional>

namespace lm {

// Counts the two logging events; a test that needs the counters as they stood at the call
// sets a hook and takes its own snapshot there.
class FakeSessionLog : public SessionLogSink {
public:
    void logSessionEnd() override {
        ++sessionEnds;
        if (onSessionEnd) onSessionEnd();
    }
    void logReset() override {
        ++resets;
        if (onReset) onReset();
    }

    int sessionEnds = 0;
    int resets = 0;
    std::function<void()> onSessionEnd;
    std::function<void()> onReset;
};

}  // namespace lm
