// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/HistoryDatabase.h"
#include "history/HistoryRows.h"
#include "history/LogLineSource.h"
#include "history/LogRecordReader.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lm {

// Line numbers of records of one kind: all of them counted, the first few kept.
struct LineNumbers {
    static constexpr std::size_t kKept = 20;

    std::size_t count = 0;
    std::vector<std::size_t> first;

    void note(std::size_t line);
};

struct ImportSummary {
    std::size_t sessionsAdded = 0;
    std::size_t sessionsSkipped = 0;  // in the history already
    std::size_t resetsAdded = 0;
    std::size_t resetsSkipped = 0;
    LineNumbers withoutDate;   // no date or no time: never guessed
    LineNumbers withoutTitle;  // no entry to name: never guessed
    LineNumbers unreadable;    // no record of any layout, out of range, or a session without its time
    std::string failure;       // why the history could not take the rows; empty when it did
};

struct LogImportOptions {
    DateOrder dateOrder = DateOrder::MonthDayYear;
    std::uint16_t oneLineItems = 127;  // the LogOpt setting
    // The entry that holds a title now; none where no entry does: the rows keep the title alone.
    std::function<std::optional<EntryId>(std::string_view title)> entryOf;
};

// Reads session logs record by record into the history. A session ends at its record's date
// and time and starts its session time before; its prime time is the rise of its entry's
// prime total since the entry's record before it in the same log, where both carry one and
// the rise fits in the session (after a reset set the total back, the total itself where it
// fits), and 0 otherwise. Each record's key is its local time and a hash of its text, so a
// record imported once is skipped after, and so is a session the program wrote itself.
class LogImport {
public:
    static constexpr std::size_t kRecordsPerTransaction = 10000;

    LogImport(HistoryDatabase& db, LogImportOptions options);

    // One log, read to its end; the summary adds up over the calls.
    void importLog(const LogLineSource::Read& read, ImportSummary& summary);
    // The log at path; its failure to open goes into the summary.
    void importFile(const std::string& path, ImportSummary& summary);

private:
    class Run;

    HistoryDatabase& db_;
    LogImportOptions options_;
};

// What import prints: the counts, with the line numbers of the records it could not take (the
// failure, if any, goes to the error output).
std::string importSummaryText(const ImportSummary& summary);

}  // namespace lm
