// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace lm {

// One prepared statement of a connection, finalised with it. Parameters count from 1,
// columns from 0, as in SQLite's own API.
class SqlStatement {
public:
    SqlStatement() = default;
    SqlStatement(sqlite3* db, std::string_view sql);
    ~SqlStatement();
    SqlStatement(SqlStatement&& other) noexcept;
    SqlStatement& operator=(SqlStatement&& other) noexcept;
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    bool valid() const { return statement_ != nullptr; }

    void bind(int index, std::int64_t value);
    void bind(int index, std::string_view text);
    void bind(int index, const std::optional<std::int64_t>& value);
    // SQLITE_ROW, SQLITE_DONE or the error's result code.
    int step();
    void reset();
    // For a statement whose every parameter is bound again before its next step: the bindings
    // are left, not cleared.
    void resetForRebinding();

    std::int64_t integer(int column) const;
    std::optional<std::int64_t> optionalInteger(int column) const;
    std::string_view text(int column) const;

private:
    sqlite3_stmt* statement_ = nullptr;
    // SQLITE_OK once prepared, else what the failed prepare gave, which step() then returns.
    int prepareResult_ = 0;
};

// Runs statements that return no rows; SQLITE_OK or the first error's result code.
int executeSql(sqlite3* db, const char* sql);
// The connection's last error, as "what failed: SQLite's message".
std::string sqlError(sqlite3* db, std::string_view what);
// Whether a result code says the file is no database or a damaged one.
bool isDamagedResult(int resultCode);

}  // namespace lm
