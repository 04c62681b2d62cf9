// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/HistoryDatabase.h"
#include "history/HistoryRows.h"

#include <cstddef>
#include <string>
#include <vector>

namespace lm {

// What a write did.
struct WriteOutcome {
    bool written = false;     // every row handed in so far is in the history
    std::size_t pending = 0;  // rows kept in memory for the next write
    std::size_t added = 0;    // rows this write added (a session the history held already is not added again)
    bool recovered = false;   // rows kept back by earlier failures went in with this write
    // What to tell the user: set when a failure starts or its cause changes, and when a
    // damaged file was set aside; empty while nothing new went wrong.
    std::string notice;
};

// Writes session and reset rows to the history at the moments a log record is written, all
// that is pending in one transaction. The file is opened at the first write, never before; a
// row that cannot be written stays in memory and goes in with the next write.
class HistoryWriter {
public:
    explicit HistoryWriter(std::string path);

    WriteOutcome add(SessionRow row);
    WriteOutcome add(ResetRow row);
    // Tries the pending rows again, as at exit.
    WriteOutcome flush();
    // The rows from now on, and those pending, go to the file at path (the settings file moved).
    void moveTo(std::string path);

    std::size_t pending() const { return sessions_.size() + resets_.size(); }
    const HistoryStatus& status() const { return db_.status(); }
    const std::string& path() const { return db_.path(); }

private:
    struct Attempt {
        int resultCode = 0;  // SQLITE_OK, or the result code of the step that failed
        std::size_t added = 0;
        std::string message;
    };
    Attempt writePending();
    // toldBefore: a notice of this write that goes out whatever the failure.
    WriteOutcome failed(const std::string& cause, const std::string& message, std::string toldBefore = {});

    HistoryDatabase db_;
    std::vector<SessionRow> sessions_;
    std::vector<ResetRow> resets_;
    std::string toldCause_;  // the failure the user was told of; empty after a write succeeded
};

}  // namespace lm
