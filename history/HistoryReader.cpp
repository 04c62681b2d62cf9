// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/HistoryReader.h"

#include "history/HistoryRowSql.h"
#include "history/SqlStatement.h"

#include <sqlite3.h>

#include <utility>

namespace lm {

namespace {

// Runs filtered queries over sessions and resets and hands each row to a visitor. forEachSession
// and forEachReset build the SQL around filterClause, then streamRows opens the history, binds the
// values with bindFilter and steps through the result. The clause and the binding walk the filter
// separately, so both must test the same fields in the same order.
template <typename Row>
std::string streamRows(HistoryReader& reader, const std::string& sql, const SessionFilter& filter,
                       Row (*read)(const SqlStatement&), const std::function<bool(const Row&)>& visit) {
    if (std::string why = reader.readableOrWhy(); !why.empty()) return why;
    // A history not there yet passes readableOrWhy but leaves no connection: it counts as a query
    // over no rows.
    if (!reader.connection()) return {};
    SqlStatement statement(reader.connection(), sql);
    if (!statement.valid()) return sqlError(reader.connection(), "Cannot read the history file " + reader.path());
    bindFilter(statement, filter);
    int result = SQLITE_ROW;
    while ((result = statement.step()) == SQLITE_ROW) {
        // A visitor that stops early is a success, not an error.
        if (!visit(read(statement))) return {};
    }
    if (result == SQLITE_DONE) return {};
    // An error can surface after some rows were visited, so a returned message does not mean the
    // visitor saw nothing.
    if (isDamagedResult(result)) return "The history file " + reader.path() + " is damaged.";
    return sqlError(reader.connection(), "Cannot read the history file " + reader.path());
}

}  // namespace

HistoryReader::HistoryReader(std::string path) : db_(std::move(path), HistoryAccess::Read) {}

std::string HistoryReader::readableOrWhy() {
    const HistoryStatus& status = db_.open();
    if (status.readable() || status.state == HistoryState::Missing) return {};
    return status.message;
}

std::string HistoryReader::forEachSession(const SessionFilter& filter,
                                          const std::function<bool(const SessionRow&)>& visit) {
    // The id settles the order of sessions with the same start, so repeated queries list them
    // alike.
    const std::string sql = "SELECT " + std::string(kSessionColumns) + " FROM sessions" +
                            filterClause(filter, "start_ms") + " ORDER BY start_ms, id";
    return streamRows(*this, sql, filter, readSessionRow, visit);
}

std::string HistoryReader::forEachReset(const SessionFilter& filter,
                                        const std::function<bool(const ResetRow&)>& visit) {
    const std::string sql =
        "SELECT " + std::string(kResetColumns) + " FROM resets" + filterClause(filter, "at_ms") + " ORDER BY at_ms, id";
    return streamRows(*this, sql, filter, readResetRow, visit);
}

std::string filterClause(const SessionFilter& filter, std::string_view timeColumn) {
    std::string where;
    // The first condition opens the clause and later ones join it: both times and an entry without
    // an id give " WHERE start_ms >= ? AND start_ms < ? AND (entry_id IS NULL AND title = ?)".
    const auto add = [&where](const std::string& condition) {
        where += (where.empty() ? " WHERE " : " AND ") + condition;
    };
    const std::string column(timeColumn);
    if (filter.fromMs) add(column + " >= ?");
    if (filter.toMs) add(column + " < ?");
    if (filter.entry) {
        // The outer parentheses keep the OR from escaping the time conditions joined by AND.
        add(filter.entry->id ? "(entry_id = ? OR (entry_id IS NULL AND title = ?))"
                             : "(entry_id IS NULL AND title = ?)");
    }
    return where;
}

void bindFilter(SqlStatement& statement, const SessionFilter& filter) {
    int index = 1;
    if (filter.fromMs) statement.bind(index++, *filter.fromMs);
    if (filter.toMs) statement.bind(index++, *filter.toMs);
    if (filter.entry) {
        // An entry with an id fills two parameters, id then title; one without fills the title
        // alone.
        if (filter.entry->id) statement.bind(index++, static_cast<std::int64_t>(*filter.entry->id));
        statement.bind(index++, std::string_view(filter.entry->title));
    }
}

}  // namespace lm
