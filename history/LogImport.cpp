// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/LogImport.h"

#include "history/HistoryRowSql.h"
#include "history/SqlStatement.h"
#include "history/ZoneOffsetCache.h"

#include <sqlite3.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unordered_map>

#include <fcntl.h>
#include <unistd.h>

namespace lm {

namespace {

// Reads a text log record by record and adds its sessions and resets to the history. importFile
// feeds a file to importLog, which opens the database and passes the records to a Run. The Run
// turns local times into UTC, works out prime time, passes over what the program recorded itself
// and inserts the rest, sessions in groups and resets singly, in transactions of limited size.
// Keys made from the records let a repeated import recognise its own rows. Counts and the first
// failure gather in the ImportSummary, and a failure ends the work.
constexpr std::int64_t kMsPerTenth = 100;
// A session the program wrote ends within this much of its record's second.
constexpr std::int64_t kLiveMatchMs = 2000;
// Titles whose prime totals are remembered; past that the rest start afresh.
constexpr std::size_t kMostTitles = 4096;
// The queries in findLiveRows tell imported rows by this same prefix, written out as 'log:%'; the
// two must change together.
constexpr std::string_view kKeyPrefix = "log:";
// Sessions added by one statement: a statement per row would cost the import a third more.
constexpr std::size_t kRowsPerStatement = 64;

// The 64-bit FNV-1a hash. It becomes part of stored keys, so a different result for the same text
// would make a repeated import add its records again.
std::uint64_t fnv1a(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    return hash;
}

// Writes value's last `width` decimal digits before `end`; returns where they begin.
char* digitsBefore(char* end, int value, int width) {
    // Leading zeros fill the width: 7 at width 2 gives "07". The value must not be negative, or
    // the characters would not be digits.
    for (int i = 0; i < width; ++i) {
        *--end = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    return end;
}

// "log:20240314093000:" and the hash of the record's text in hex: the local time first, so that
// the keys of a log in time order go in at the end of their index. Written over `key`, whose
// room is kept from one record to the next.
void writeRecordKey(std::string& key, const LogDate& date, const LogTime& time, std::string_view text) {
    constexpr std::size_t kHexDigits = 16;
    // Exactly as long as the key: 4 for the prefix, 14 for date and time, a colon and 16 hex
    // digits. It is filled from the end backwards, so a wider field needs a larger array.
    char text_[kKeyPrefix.size() + 14 + 1 + kHexDigits];
    char* at = std::end(text_);
    for (std::uint64_t hash = fnv1a(text), i = 0; i < kHexDigits; ++i, hash >>= 4)
        *--at = "0123456789abcdef"[hash & 0xF];
    *--at = ':';
    // Runs from seconds up to month because the text grows towards its front; the year follows in
    // front of them.
    for (const int field : {time.second, time.minute, time.hour, date.day, date.month}) at = digitsBefore(at, field, 2);
    at = digitsBefore(at, date.year, 4);
    at -= kKeyPrefix.size();
    kKeyPrefix.copy(at, kKeyPrefix.size());
    key.assign(at, std::end(text_));
}

}  // namespace

void LineNumbers::note(std::size_t line) {
    // Counts each line noted but keeps just the first kKept numbers, so a log full of bad records
    // takes little memory.
    ++count;
    if (first.size() < kKept) first.push_back(line);
}

// One log's import: its statements, its transaction and the prime totals seen so far.
class LogImport::Run {
public:
    // Options and summary are kept by reference and must outlive the Run. The statement for a full
    // group is prepared once here and used again for each such group.
    Run(HistoryDatabase& db, const LogImportOptions& options, ImportSummary& summary)
        : db_(db.connection()),
          path_(db.path()),
          options_(options),
          summary_(summary),
          insertSessions_(db_, insertImportedSessionsSql(kRowsPerStatement)),
          insertReset_(db_, kInsertResetSql) {
        findLiveRows();
    }

    ~Run() {
        // A transaction is still open here when a failure kept finish() from committing. Its rows
        // are undone; groups committed earlier stay.
        if (inTransaction_) executeSql(db_, "ROLLBACK");
    }

    void take(const LogReadResult& record) {
        const LogRecordFields& f = record.fields;
        // A session without a duration, or with a negative one, counts as unreadable. The checks
        // return one after another, so a record is listed under one reason at most.
        if (!record.readable || (f.kind == LogRecordKind::Session && (!f.session || *f.session < 0))) {
            summary_.unreadable.note(record.line);
            return;
        }
        if (!f.date || !f.time) {
            summary_.withoutDate.note(record.line);
            return;
        }
        if (f.title.empty()) {
            summary_.withoutTitle.note(record.line);
            return;
        }
        // The record's local time is the end of a session, or the moment of a reset.
        const std::int64_t endMs =
            zone_.utcOfLocal(f.date->year, f.date->month, f.date->day, f.time->hour, f.time->minute, f.time->second);
        if (f.kind == LogRecordKind::Session) {
            takeSession(record, endMs);
        } else {
            takeReset(record, endMs);
        }
    }

    bool ok() const { return summary_.failure.empty(); }

    void finish() {
        addWaiting();
        // Asks ok() again because addWaiting() may just have failed; the destructor then rolls
        // back.
        if (inTransaction_ && ok()) commit();
    }

private:
    // The rows the program wrote itself, over the span of time they cover; a query only where
    // there are any, as after an import there is none to ask for.
    struct LiveRows {
        std::int64_t from = 0;
        // Below from, so that the range is empty until live rows are found.
        std::int64_t to = -1;
        SqlStatement match;

        bool covers(std::int64_t ms) const { return match.valid() && ms >= from && ms <= to; }
        bool found() {
            const bool any = match.step() == SQLITE_ROW;
            // At most one row is fetched, so the statement is not run to its end and must be reset
            // before it can be bound again.
            match.reset();
            return any;
        }
    };

    LiveRows liveRows(const char* rangeSql, const char* matchSql) {
        LiveRows live;
        SqlStatement range(db_, rangeSql);
        // min() over no rows still gives one row, holding NULL, so the value has to be checked as
        // well as the step.
        if (range.step() != SQLITE_ROW || !range.optionalInteger(0)) return live;
        // Widened by the tolerance on both sides, so that covers() does not turn away a record
        // that would match the first or last live row.
        live.from = *range.optionalInteger(0) - kLiveMatchMs;
        live.to = *range.optionalInteger(1) + kLiveMatchMs;
        live.match = SqlStatement(db_, matchSql);
        return live;
    }

    void findLiveRows() {
        liveSessions_ = liveRows("SELECT min(end_ms), max(end_ms) FROM sessions WHERE session_id NOT LIKE 'log:%'",
                                 "SELECT 1 FROM sessions WHERE start_ms BETWEEN ?1 AND ?2 AND end_ms BETWEEN ?3 AND ?4"
                                 " AND title = ?5 AND session_id NOT LIKE 'log:%' LIMIT 1");
        liveResets_ = liveRows("SELECT min(at_ms), max(at_ms) FROM resets WHERE reset_id NOT LIKE 'log:%'",
                               "SELECT 1 FROM resets WHERE at_ms BETWEEN ?1 AND ?2 AND title = ?3"
                               " AND reset_id NOT LIKE 'log:%' LIMIT 1");
    }

    // A session the program wrote itself, of the same entry, ending within the record's second.
    bool writtenLive(const std::string& title, std::int64_t endMs, Tenths billed) {
        if (!liveSessions_.covers(endMs)) return false;
        SqlStatement& match = liveSessions_.match;
        // The start may lie anywhere from the full billed time before the end up to the end
        // itself, with the tolerance at both sides, as a live session's own time can be shorter
        // than its billed time. With an end at 100000 ms and 600 tenths billed, starts from 38000
        // to 102000 match.
        match.bind(1, endMs - billed * kMsPerTenth - kLiveMatchMs);
        match.bind(2, endMs + kLiveMatchMs);
        match.bind(3, endMs - kLiveMatchMs);
        match.bind(4, endMs + kLiveMatchMs);
        match.bind(5, std::string_view(title));
        return liveSessions_.found();
    }

    // A reset the program wrote itself, of the same entry, within the record's second.
    bool resetWrittenLive(const std::string& title, std::int64_t atMs) {
        if (!liveResets_.covers(atMs)) return false;
        SqlStatement& match = liveResets_.match;
        match.bind(1, atMs - kLiveMatchMs);
        match.bind(2, atMs + kLiveMatchMs);
        match.bind(3, std::string_view(title));
        return liveResets_.found();
    }

    // The entry that holds a title, asked once for a run of records of one title.
    std::optional<EntryId> entryOf(const std::string& title) {
        if (!options_.entryOf) return std::nullopt;
        // An answer of no entry is remembered too, so a run of records with an unknown title asks
        // once.
        if (!lastEntryTitle_ || *lastEntryTitle_ != title) {
            lastEntryTitle_ = title;
            lastEntry_ = options_.entryOf(title);
        }
        return lastEntry_;
    }

    // Treats a record's prime value as a running total for its title and returns the session's
    // share of it. With 500 before, 620 now and a session of 200 tenths, the share is 120. If the
    // total fell, as after a reset, the new total itself is taken when it fits the session: 80
    // after 620 gives 80. Anything else gives 0. It updates the remembered total, so it must be
    // called once for each record, in log order.
    Tenths primeOf(const LogRecordFields& f) {
        if (!f.prime) return 0;
        // The whole map is dropped when full; a title's next session then counts as its first and
        // gets 0.
        if (lastPrime_.size() >= kMostTitles && !lastPrime_.contains(f.title)) lastPrime_.clear();
        const auto [at, first] = lastPrime_.try_emplace(f.title, *f.prime);
        const Tenths before = at->second;
        at->second = *f.prime;
        // A title's first record has nothing to be compared with, and a reset is no session: both
        // just set the total for the next record.
        if (f.kind != LogRecordKind::Session || first) return 0;
        const Tenths session = *f.session;
        // Taken in 64 bits so that the difference of two distant totals cannot overflow.
        const std::int64_t rise = std::int64_t{*f.prime} - before;
        if (rise >= 0 && rise <= session) return static_cast<Tenths>(rise);
        if (rise < 0 && *f.prime >= 0 && *f.prime <= session) return *f.prime;
        return 0;
    }

    // The row is written in place over the one a statement before took: its texts keep their room.
    void takeSession(const LogReadResult& record, std::int64_t endMs) {
        const LogRecordFields& f = record.fields;
        // The slot counts as taken only once waitingRows_ is raised below, so a skipped session's
        // slot is filled again by the next. It still holds older values, so a field that varies by
        // record must be set each time.
        SessionRow& row = waiting_[waitingRows_];
        writeRecordKey(row.sessionId, *f.date, *f.time, record.text);
        row.title = f.title;
        row.entryId = entryOf(f.title);
        row.sessionTenths = *f.session;
        row.billedTenths = *f.session;
        // Comes before the check for a live row, since the running total has to follow skipped
        // sessions too.
        row.primeTenths = primeOf(f);
        row.end = {endMs, zone_.offsetAt(endMs)};
        const std::int64_t startMs = endMs - std::int64_t{*f.session} * kMsPerTenth;
        // The start gets its own offset, as the clocks may have changed during the session.
        row.start = {startMs, zone_.offsetAt(startMs)};
        row.callNumber = f.calls.value_or(0);
        if (writtenLive(row.title, endMs, row.billedTenths)) {
            ++summary_.sessionsSkipped;
            return;
        }
        if (++waitingRows_ == kRowsPerStatement) addWaiting();
    }

    // The sessions read since the last statement, in one statement.
    void addWaiting() {
        // After a failed begin() the rows stay and the array may be full, so no further record may
        // be taken; importLog stops on ok().
        if (waitingRows_ == 0 || !begin()) return;
        SqlStatement single;
        // A statement has places for a fixed number of rows, so a smaller group, at the end or
        // before a reset, gets one built to its size.
        SqlStatement& insert = waitingRows_ == kRowsPerStatement ? insertSessions_ : single;
        if (&insert == &single) single = SqlStatement(db_, insertImportedSessionsSql(waitingRows_));
        for (std::size_t i = 0; i < waitingRows_; ++i) {
            // SQLite numbers parameters from 1: row 0 starts at 1, row 1 at
            // kImportedSessionParameters + 1.
            bindImportedSessionRow(insert, waiting_[i], static_cast<int>(i) * kImportedSessionParameters + 1);
        }
        step(insert, waitingRows_, summary_.sessionsAdded, summary_.sessionsSkipped);
        waitingRows_ = 0;
    }

    void takeReset(const LogReadResult& record, std::int64_t atMs) {
        const LogRecordFields& f = record.fields;
        // The result is not needed; the call records the total, so that the title's next session
        // is measured against it.
        primeOf(f);
        ResetRow row;
        writeRecordKey(row.resetId, *f.date, *f.time, record.text);
        row.title = f.title;
        row.entryId = entryOf(f.title);
        row.at = {atMs, zone_.offsetAt(atMs)};
        row.totalTenths = f.total.value_or(0);
        row.primeTenths = f.prime.value_or(0);
        row.todayTenths = f.today.value_or(0);
        row.calls = f.calls.value_or(0);
        if (resetWrittenLive(row.title, atMs)) {
            ++summary_.resetsSkipped;
            return;
        }
        // Sessions read earlier go in first, which keeps the inserts in log order. If that fails,
        // begin() returns false.
        addWaiting();
        if (!begin()) return;
        bindResetRow(insertReset_, row);
        step(insertReset_, 1, summary_.resetsAdded, summary_.resetsSkipped);
    }

    bool begin() {
        if (!ok()) return false;
        if (!inTransaction_) {
            // IMMEDIATE takes the write lock at once, so another writer shows up here rather than
            // at a later insert. A run with nothing to insert never gets this far.
            if (executeSql(db_, "BEGIN IMMEDIATE") != SQLITE_OK) return fail();
            inTransaction_ = true;
        }
        return true;
    }

    void step(SqlStatement& insert, std::size_t rows, std::size_t& added, std::size_t& skipped) {
        const int result = insert.step();
        insert.resetForRebinding();
        if (result != SQLITE_DONE) {
            fail();
            return;
        }
        // Just the rows really inserted; the others were in the history already. Of 64 rows with
        // 10 known, 54 count as added and 10 as skipped.
        const auto changed = static_cast<std::size_t>(sqlite3_changes(db_));
        added += changed;
        skipped += rows - changed;
        // Skipped rows count towards the batch as well. After a commit here the next insert opens
        // a new transaction through begin().
        inBatch_ += rows;
        if (inBatch_ >= kRecordsPerTransaction) commit();
    }

    void commit() {
        inBatch_ = 0;
        // Cleared first, so that the destructor does not roll back a second time; a COMMIT that
        // fails is rolled back right here.
        inTransaction_ = false;
        if (executeSql(db_, "COMMIT") != SQLITE_OK) {
            // The message is fetched before the ROLLBACK, which would replace the connection's
            // last error.
            fail();
            executeSql(db_, "ROLLBACK");
        }
    }

    bool fail() {
        // The first failure is kept, as later ones may just follow from it. Returning false lets
        // begin() pass the result straight on.
        if (ok()) summary_.failure = sqlError(db_, "Cannot write to the history file " + path_);
        return false;
    }

    sqlite3* db_;
    std::string path_;
    const LogImportOptions& options_;
    ImportSummary& summary_;
    SqlStatement insertSessions_;
    SqlStatement insertReset_;
    std::array<SessionRow, kRowsPerStatement> waiting_{};
    std::size_t waitingRows_ = 0;
    std::optional<std::string> lastEntryTitle_;
    std::optional<EntryId> lastEntry_;
    LiveRows liveSessions_;
    LiveRows liveResets_;
    std::unordered_map<std::string, Tenths> lastPrime_;
    ZoneOffsetCache zone_;
    bool inTransaction_ = false;
    std::size_t inBatch_ = 0;
};

LogImport::LogImport(HistoryDatabase& db, LogImportOptions options) : db_(db), options_(std::move(options)) {}

void LogImport::importLog(const LogLineSource::Read& read, ImportSummary& summary) {
    // One summary can serve several logs: after a failure in one, the rest are left alone.
    if (!summary.failure.empty()) return;
    const HistoryStatus& status = db_.open();
    if (!db_.writable()) {
        // The failure must not be empty, since an empty text means success to ok().
        summary.failure = status.message.empty() ? "Cannot write to the history file " + db_.path() : status.message;
        return;
    }
    // An import cut short is run again and skips what it added, so its commits need not wait
    // for the disk: in WAL mode, NORMAL keeps the file whole through a power cut all the same.
    executeSql(db_.connection(), "PRAGMA synchronous=NORMAL");
    LogLineSource lines(read);
    LogRecordReader reader(lines, options_.dateOrder, options_.oneLineItems);
    Run run(db_, options_, summary);
    while (const LogReadResult* record = reader.next()) {
        run.take(*record);
        // Stops reading at the first failure; finish() then commits nothing more.
        if (!run.ok()) break;
    }
    run.finish();
    executeSql(db_.connection(), "PRAGMA synchronous=FULL");
}

void LogImport::importFile(const std::string& path, ImportSummary& summary) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (summary.failure.empty()) summary.failure = "Cannot read " + path + ": " + std::strerror(errno);
        return;
    }
    importLog(
        [fd](char* buffer, std::size_t capacity) -> std::size_t {
            for (;;) {
                const ssize_t got = ::read(fd, buffer, capacity);
                if (got >= 0) return static_cast<std::size_t>(got);
                // A read broken off by a signal is tried again.
                if (errno != EINTR) return 0;
            }
        },
        summary);
    ::close(fd);
}

std::string importSummaryText(const ImportSummary& summary) {
    std::string text = "Sessions: " + std::to_string(summary.sessionsAdded) + " added, " +
                       std::to_string(summary.sessionsSkipped) + " already in the history.\n" +
                       "Resets: " + std::to_string(summary.resetsAdded) + " added, " +
                       std::to_string(summary.resetsSkipped) + " already in the history.\n";
    const auto lines = [&text](const char* what, const LineNumbers& numbers) {
        if (numbers.count == 0) return;
        const bool one = numbers.count == 1;
        text +=
            std::string(what) + ": " + std::to_string(numbers.count) + (one ? " record (line " : " records (lines ");
        for (std::size_t i = 0; i < numbers.first.size(); ++i)
            text += (i ? ", " : "") + std::to_string(numbers.first[i]);
        // Says how many numbers LineNumbers::note left out: the full count less those kept.
        if (numbers.count > numbers.first.size())
            text += " and " + std::to_string(numbers.count - numbers.first.size()) + " more";
        text += ").\n";
    };
    lines("Not read", summary.unreadable);
    lines("Left out without a date and time", summary.withoutDate);
    lines("Left out without a title", summary.withoutTitle);
    return text;
}

}  // namespace lm
