#pragma once

namespace lm {

// The two logging events. Both are called after the fold.
class SessionLogSink {
public:
    virtual ~SessionLogSink() = default;
    // Saves the entry's counters and appends the session record.
    virtual void logSessionEnd() = 0;
    virtual void logReset() = 0;
};

}  // namespace lm
