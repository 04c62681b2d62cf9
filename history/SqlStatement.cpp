// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/SqlStatement.h"

#include <sqlite3.h>

#include <utility>

namespace lm {

// Owns one SQLite statement from its preparation to its finalising. A failed prepare throws
// nothing: statement_ stays null and the result code is kept, so a caller can test valid() or meet
// the error at the first step(). Moving takes the pointer out of the source, so that a statement
// is finalised once. The free functions run plain SQL and put result codes into words.
SqlStatement::SqlStatement(sqlite3* db, std::string_view sql) {
    prepareResult_ = sqlite3_prepare_v3(
        db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement_, nullptr);
}

// Finalising a null statement does nothing, which covers moved-from and never prepared objects.
SqlStatement::~SqlStatement() { sqlite3_finalize(statement_); }

SqlStatement::SqlStatement(SqlStatement&& other) noexcept
    : statement_(std::exchange(other.statement_, nullptr)), prepareResult_(other.prepareResult_) {}

SqlStatement& SqlStatement::operator=(SqlStatement&& other) noexcept {
    // Without this test a self-move would finalise the statement and then keep the dangling
    // pointer.
    if (this != &other) {
        sqlite3_finalize(statement_);
        statement_ = std::exchange(other.statement_, nullptr);
        prepareResult_ = other.prepareResult_;
    }
    return *this;
}

void SqlStatement::bind(int index, std::int64_t value) { sqlite3_bind_int64(statement_, index, value); }

void SqlStatement::bind(int index, std::string_view text) {
    // Bound for one step only: the caller's text outlives it.
    sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

void SqlStatement::bind(int index, const std::optional<std::int64_t>& value) {
    if (value) {
        bind(index, *value);
    } else {
        sqlite3_bind_null(statement_, index);
    }
}

int SqlStatement::step() { return statement_ ? sqlite3_step(statement_) : prepareResult_; }

// sqlite3_reset alone keeps the old bindings; clearing them makes a parameter that is not bound
// again read as NULL.
void SqlStatement::reset() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

void SqlStatement::resetForRebinding() { sqlite3_reset(statement_); }

std::int64_t SqlStatement::integer(int column) const { return sqlite3_column_int64(statement_, column); }

std::optional<std::int64_t> SqlStatement::optionalInteger(int column) const {
    // The type has to be asked first, since integer() reads NULL as 0.
    if (sqlite3_column_type(statement_, column) == SQLITE_NULL) return std::nullopt;
    return integer(column);
}

// The view points into SQLite's memory and holds until the next step, reset or finalising. The
// bytes are counted after the text is fetched, so that the length is that of the UTF-8 form. NULL
// gives an empty view.
std::string_view SqlStatement::text(int column) const {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    if (!bytes) return {};
    return {bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))};
}

int executeSql(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

std::string sqlError(sqlite3* db, std::string_view what) {
    std::string message(what);
    message += ": ";
    // SQLite's open leaves a null connection when it cannot allocate one.
    message += db ? sqlite3_errmsg(db) : "out of memory";
    return message;
}

bool isDamagedResult(int resultCode) {
    // Extended codes keep the primary code in their low byte: 267 & 0xFF is 11, SQLITE_CORRUPT.
    const int primary = resultCode & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

}  // namespace lm
