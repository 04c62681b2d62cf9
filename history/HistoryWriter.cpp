// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/HistoryWriter.h"

#include "history/HistoryRowSql.h"
#include "history/SqlStatement.h"

#include <sqlite3.h>

#include <utility>

namespace lm {

namespace {

// Each row by one statement, until a step fails; result is SQLITE_OK or that step's result.
template <typename Row, typename Bind>
void insertEach(sqlite3* db, std::string_view sql, const std::vector<Row>& rows, Bind bind, int& result,
                std::size_t& added) {
    SqlStatement insert(db, sql);
    for (const Row& row : rows) {
        if (result != SQLITE_OK) return;
        bind(insert, row, 1);
        const int stepped = insert.step();
        result = stepped == SQLITE_DONE ? SQLITE_OK : stepped;
        added += static_cast<std::size_t>(sqlite3_changes(db));
        insert.reset();
    }
}

}  // namespace

HistoryWriter::HistoryWriter(std::string path) : db_(std::move(path), HistoryAccess::Write) {}

WriteOutcome HistoryWriter::add(SessionRow row) {
    sessions_.push_back(std::move(row));
    return flush();
}

WriteOutcome HistoryWriter::add(ResetRow row) {
    resets_.push_back(std::move(row));
    return flush();
}

void HistoryWriter::moveTo(std::string path) {
    if (path == db_.path()) return;
    db_.moveTo(std::move(path));
    // What went wrong with the old file says nothing of the new one.
    toldCause_.clear();
}

WriteOutcome HistoryWriter::flush() {
    // A file that was read-only or newer may have been replaced since: look again.
    if (!db_.writable()) db_.close();
    const HistoryStatus& status = db_.open();
    std::string setAsideNotice = db_.takeSetAsideNotice();
    if (!db_.writable()) return failed("open:" + std::to_string(static_cast<int>(status.state)), status.message);

    Attempt attempt = writePending();
    if (isDamagedResult(attempt.resultCode)) {
        const HistoryStatus& fresh = db_.setAsideDamaged();
        if (!db_.writable()) return failed("damaged", fresh.message, std::move(setAsideNotice));
        setAsideNotice = db_.takeSetAsideNotice();
        attempt = writePending();
    }
    // The cause is the kind of failure: a disk that stays full is told once, not per session.
    if (attempt.resultCode != SQLITE_OK) {
        return failed("write:" + std::to_string(attempt.resultCode & 0xFF), attempt.message, std::move(setAsideNotice));
    }

    WriteOutcome outcome;
    outcome.written = true;
    outcome.added = attempt.added;
    outcome.recovered = !toldCause_.empty();
    outcome.notice = std::move(setAsideNotice);
    toldCause_.clear();
    sessions_.clear();
    resets_.clear();
    return outcome;
}

HistoryWriter::Attempt HistoryWriter::writePending() {
    Attempt attempt;
    sqlite3* db = db_.connection();
    int result = executeSql(db, "BEGIN IMMEDIATE");
    insertEach(db, kInsertSessionSql, sessions_, bindSessionRow, result, attempt.added);
    insertEach(db, kInsertResetSql, resets_, bindResetRow, result, attempt.added);
    if (result == SQLITE_OK) result = executeSql(db, "COMMIT");
    attempt.resultCode = result;
    if (result != SQLITE_OK) {
        attempt.message = sqlError(db, "Cannot write to the history file " + db_.path());
        if (!sqlite3_get_autocommit(db)) executeSql(db, "ROLLBACK");
    }
    return attempt;
}

WriteOutcome HistoryWriter::failed(const std::string& cause, const std::string& message, std::string toldBefore) {
    WriteOutcome outcome;
    outcome.pending = pending();
    outcome.notice = std::move(toldBefore);
    if (cause != toldCause_) {
        toldCause_ = cause;
        if (!outcome.notice.empty()) outcome.notice += ' ';
        outcome.notice += message;
    }
    return outcome;
}

}  // namespace lm
