// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/HistoryRowSql.h"

#include "history/SqlStatement.h"

namespace lm {

namespace {

// SQLite integers are signed: an id keeps its 64 bits through the cast both ways.
std::optional<std::int64_t> storedId(const std::optional<EntryId>& id) {
    // An absent id stays absent instead of becoming 0, since filterClause finds rows without an
    // entry by entry_id IS NULL.
    if (!id) return std::nullopt;
    return static_cast<std::int64_t>(*id);
}

std::optional<EntryId> idOf(const std::optional<std::int64_t>& stored) {
    if (!stored) return std::nullopt;
    return static_cast<EntryId>(*stored);
}

// A stored number outside 0 to last becomes the enum's zero value: with a last of 2, both 3 and -1
// read as 0. The callers must pass the highest enumerator, so one added after it needs the
// argument changed too, or its rows read back as zero.
template <typename Enum>
Enum enumOf(std::int64_t stored, Enum last) {
    if (stored < 0 || stored > static_cast<std::int64_t>(last)) return Enum{};
    return static_cast<Enum>(stored);
}

Tenths tenthsOf(std::int64_t stored) { return static_cast<Tenths>(stored); }

}  // namespace

// insertImportedSessionsSql cuts this text at " VALUES(" and at the first closing parenthesis
// after it, so the tuple must hold no parentheses of its own. The fifteen placeholders follow the
// column order, which bindSessionRow repeats.
const std::string_view kInsertSessionSql =
    "INSERT INTO sessions(session_id, entry_id, title, start_ms, start_offset, end_ms, end_offset, session_tenths,"
    " prime_tenths, billed_tenths, call_number, ending, mode, carrier, interface)"
    " VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"
    " ON CONFLICT(session_id) DO NOTHING";

// Keeps the single insert's column list and conflict rule and repeats only the tuple between them.
// Two rows take parameters 1 to 11 and 12 to 22. At least one row is needed: with zero, nothing
// follows VALUES and the SQL is invalid.
std::string insertImportedSessionsSql(std::size_t rows) {
    constexpr std::string_view kTuple = "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, '')";
    const std::string_view sql = kInsertSessionSql;
    // The 7 steps over " VALUES" to the opening parenthesis, so the part copied first ends just
    // before the tuple.
    const std::size_t values = sql.find(" VALUES(") + 7;
    const std::size_t valuesEnd = sql.find(')', values) + 1;
    std::string out(sql.substr(0, values));
    for (std::size_t i = 0; i < rows; ++i) {
        if (i > 0) out += ", ";
        out += kTuple;
    }
    out += sql.substr(valuesEnd);
    return out;
}

// The parameters are numbered outright, so this statement takes one row, bound from parameter 1.
const std::string_view kInsertResetSql =
    "INSERT INTO resets(reset_id, entry_id, title, at_ms, at_offset, kind, total_tenths, prime_tenths,"
    " today_tenths, calls) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)"
    " ON CONFLICT(reset_id) DO NOTHING";

// The order matches the column indexes in readSessionRow, which count from 0 while bound
// parameters count from 1. A new column has to be added here, in the insert, in the binding and in
// the reader together.
const std::string_view kSessionColumns =
    "session_id, entry_id, title, start_ms, start_offset, end_ms, end_offset, session_tenths, prime_tenths,"
    " billed_tenths, call_number, ending, mode, carrier, interface";

const std::string_view kResetColumns =
    "reset_id, entry_id, title, at_ms, at_offset, kind, total_tenths, prime_tenths, today_tenths, calls";

// The first eleven values are shared with imported rows; the four bound here are those an import
// writes as constants.
void bindSessionRow(SqlStatement& statement, const SessionRow& row, int first) {
    bindImportedSessionRow(statement, row, first);
    statement.bind(first + 11, static_cast<std::int64_t>(row.ending));
    statement.bind(first + 12, static_cast<std::int64_t>(row.mode));
    statement.bind(first + 13, static_cast<std::int64_t>(row.carrier));
    statement.bind(first + 14, row.interfaceName);
}

// Row i of a multi-row insert, counted from 0, starts at 1 + i * 11, so the third row begins at
// parameter 23.
void bindImportedSessionRow(SqlStatement& statement, const SessionRow& row, int first) {
    statement.bind(first, row.sessionId);
    statement.bind(first + 1, storedId(row.entryId));
    statement.bind(first + 2, row.title);
    statement.bind(first + 3, row.start.utcMs);
    // The braces accept only a type whose values all fit a signed 64-bit integer; the enums need
    // an explicit cast instead.
    statement.bind(first + 4, std::int64_t{row.start.offsetSeconds});
    statement.bind(first + 5, row.end.utcMs);
    statement.bind(first + 6, std::int64_t{row.end.offsetSeconds});
    statement.bind(first + 7, std::int64_t{row.sessionTenths});
    statement.bind(first + 8, std::int64_t{row.primeTenths});
    statement.bind(first + 9, std::int64_t{row.billedTenths});
    statement.bind(first + 10, std::int64_t{row.callNumber});
}

void bindResetRow(SqlStatement& statement, const ResetRow& row, int first) {
    statement.bind(first, row.resetId);
    statement.bind(first + 1, storedId(row.entryId));
    statement.bind(first + 2, row.title);
    statement.bind(first + 3, row.at.utcMs);
    statement.bind(first + 4, std::int64_t{row.at.offsetSeconds});
    statement.bind(first + 5, static_cast<std::int64_t>(row.kind));
    statement.bind(first + 6, std::int64_t{row.totalTenths});
    statement.bind(first + 7, std::int64_t{row.primeTenths});
    statement.bind(first + 8, std::int64_t{row.todayTenths});
    statement.bind(first + 9, std::int64_t{row.calls});
}

SessionRow readSessionRow(const SqlStatement& s) {
    SessionRow row;
    row.sessionId = s.text(0);
    row.entryId = idOf(s.optionalInteger(1));
    row.title = s.text(2);
    row.start = {s.integer(3), static_cast<std::int32_t>(s.integer(4))};
    row.end = {s.integer(5), static_cast<std::int32_t>(s.integer(6))};
    row.sessionTenths = tenthsOf(s.integer(7));
    row.primeTenths = tenthsOf(s.integer(8));
    row.billedTenths = tenthsOf(s.integer(9));
    row.callNumber = static_cast<std::int32_t>(s.integer(10));
    // Imported rows hold 0 in these three columns and so read back as each enum's zero value.
    row.ending = enumOf(s.integer(11), SessionEnding::Recovered);
    row.mode = enumOf(s.integer(12), SessionMode::Manual);
    row.carrier = enumOf(s.integer(13), CarrierSource::NetworkLink);
    row.interfaceName = s.text(14);
    return row;
}

// Takes the columns in the order of kResetColumns, with an unknown kind read as zero by enumOf.
ResetRow readResetRow(const SqlStatement& s) {
    ResetRow row;
    row.resetId = s.text(0);
    row.entryId = idOf(s.optionalInteger(1));
    row.title = s.text(2);
    row.at = {s.integer(3), static_cast<std::int32_t>(s.integer(4))};
    row.kind = enumOf(s.integer(5), ResetKind::Monthly);
    row.totalTenths = tenthsOf(s.integer(6));
    row.primeTenths = tenthsOf(s.integer(7));
    row.todayTenths = tenthsOf(s.integer(8));
    row.calls = static_cast<std::int32_t>(s.integer(9));
    return row;
}

}  // namespace lm
