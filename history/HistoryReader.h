// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/HistoryDatabase.h"
#include "history/HistoryRows.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace lm {

class SqlStatement;

// An entry as the history names it: by its id, and by title the imported rows that no entry
// held. With an id, the entry's own rows and the title's rows without an id are taken.
struct EntrySelector {
    std::optional<EntryId> id;
    std::string title;
};

// Which sessions a query takes: those that start within [fromMs, toMs), of one entry or all.
struct SessionFilter {
    std::optional<EntrySelector> entry;
    std::optional<std::int64_t> fromMs;
    std::optional<std::int64_t> toMs;
};

// Reads the history, opened read-only at the first query; it never creates or changes the
// file. Rows are streamed to a visitor one at a time, never gathered.
class HistoryReader {
public:
    explicit HistoryReader(std::string path);

    const HistoryStatus& open() { return db_.open(); }
    const std::string& path() const { return db_.path(); }

    // The filter's sessions in the order of their starts; the visitor returns false to stop.
    // Empty when the query ran (over no rows, where there is no history yet), else why not.
    std::string forEachSession(const SessionFilter& filter, const std::function<bool(const SessionRow&)>& visit);
    std::string forEachReset(const SessionFilter& filter, const std::function<bool(const ResetRow&)>& visit);

    // For the report: the connection, and the filter as SQL conditions bound from parameter 1.
    sqlite3* connection() { return db_.connection(); }
    // Empty when the history can be read (or is not there yet: then connection() is null).
    std::string readableOrWhy();

private:
    HistoryDatabase db_;
};

// " WHERE ..." for a filter on the time column named and the entry's columns, or empty.
std::string filterClause(const SessionFilter& filter, std::string_view timeColumn);
// Binds the filter's values in the order filterClause named them.
void bindFilter(SqlStatement& statement, const SessionFilter& filter);

}  // namespace lm
