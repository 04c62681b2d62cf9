// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/HistoryRows.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace lm {

class SqlStatement;

// The columns of the history's two tables, in one place for the writers and the readers.

// Adds a session; one whose id the history holds already is left as it is.
extern const std::string_view kInsertSessionSql;
extern const std::string_view kInsertResetSql;
// The session columns a query selects, in the order readSessionRow takes them.
extern const std::string_view kSessionColumns;
extern const std::string_view kResetColumns;

// Adds `rows` imported sessions in one statement, each as kInsertSessionSql adds one, with what
// an import never knows as constants: no ending, mode or carrier, and no interface.
std::string insertImportedSessionsSql(std::size_t rows);
inline constexpr int kImportedSessionParameters = 11;

// firstParameter: where the row's parameters start, for the rows after the first of a statement.
void bindSessionRow(SqlStatement& statement, const SessionRow& row, int firstParameter = 1);
// The parameters of insertImportedSessionsSql: those of bindSessionRow up to the call number.
void bindImportedSessionRow(SqlStatement& statement, const SessionRow& row, int firstParameter);
void bindResetRow(SqlStatement& statement, const ResetRow& row, int firstParameter = 1);
SessionRow readSessionRow(const SqlStatement& statement);
ResetRow readResetRow(const SqlStatement& statement);

}  // namespace lm
