// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/HistoryDatabase.h"

#include "history/SqlStatement.h"
#include "platform/Directory.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

namespace lm {

namespace {

// Each step takes the schema from the version before it to its own. A later version appends
// its step; a step already taken is never changed.
struct MigrationStep {
    int version;
    const char* sql;
};

constexpr MigrationStep kMigrations[] = {
    {1,
     "CREATE TABLE sessions("
     " id INTEGER PRIMARY KEY,"
     " session_id TEXT NOT NULL UNIQUE,"
     " entry_id INTEGER,"
     " title TEXT NOT NULL,"
     " start_ms INTEGER NOT NULL,"
     " start_offset INTEGER NOT NULL,"
     " end_ms INTEGER NOT NULL,"
     " end_offset INTEGER NOT NULL,"
     " session_tenths INTEGER NOT NULL,"
     " prime_tenths INTEGER NOT NULL,"
     " billed_tenths INTEGER NOT NULL,"
     " call_number INTEGER NOT NULL,"
     " ending INTEGER NOT NULL,"
     " mode INTEGER NOT NULL,"
     " carrier INTEGER NOT NULL,"
     " interface TEXT NOT NULL);"
     "CREATE INDEX sessions_by_start ON sessions(start_ms);"
     "CREATE TABLE resets("
     " id INTEGER PRIMARY KEY,"
     " reset_id TEXT NOT NULL UNIQUE,"
     " entry_id INTEGER,"
     " title TEXT NOT NULL,"
     " at_ms INTEGER NOT NULL,"
     " at_offset INTEGER NOT NULL,"
     " kind INTEGER NOT NULL,"
     " total_tenths INTEGER NOT NULL,"
     " prime_tenths INTEGER NOT NULL,"
     " today_tenths INTEGER NOT NULL,"
     " calls INTEGER NOT NULL);"
     "CREATE INDEX resets_by_time ON resets(at_ms);"},
};

static_assert(std::size(kMigrations) == HistoryDatabase::kSchemaVersion, "one migration step per version");

constexpr const char* kSetAsideSuffix = ".damaged";
constexpr int kMostSetAsideNames = 1000;

// A file: URI that reads the file without locks or a log beside it.
std::string immutableUri(const std::string& path) {
    std::string uri = "file:";
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

bool exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// "<path>.damaged", or "<path>.damaged-2" and on where that name is taken.
std::string freeSetAsideName(const std::string& path) {
    const std::string base = path + kSetAsideSuffix;
    if (!exists(base) && !exists(base + "-wal")) return base;
    for (int n = 2; n < kMostSetAsideNames; ++n) {
        std::string name = base + "-" + std::to_string(n);
        if (!exists(name) && !exists(name + "-wal")) return name;
    }
    return {};
}

}  // namespace

std::string historyPathBeside(const std::string& settingsPath) { return besideOf(settingsPath, kHistoryFileName); }

HistoryDatabase::HistoryDatabase(std::string path, HistoryAccess access) : path_(std::move(path)), access_(access) {}

HistoryDatabase::~HistoryDatabase() { close(); }

void HistoryDatabase::close() {
    sqlite3_close_v2(db_);
    db_ = nullptr;
    status_ = {};
}

void HistoryDatabase::moveTo(std::string path) {
    close();
    setAsideNotice_.clear();
    path_ = std::move(path);
}

const HistoryStatus& HistoryDatabase::open() {
    // A file that could not be opened, or was not there yet, is tried again at the next use.
    if (status_.readable()) return status_;
    close();
    status_ = access_ == HistoryAccess::Write ? openForWriting() : openForReading({});
    if (status_.state == HistoryState::Failed || status_.state == HistoryState::Missing ||
        status_.state == HistoryState::Damaged) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    return status_;
}

HistoryDatabase::Version HistoryDatabase::readVersion() const {
    SqlStatement statement(db_, "PRAGMA user_version");
    const int result = statement.step();
    if (result != SQLITE_ROW) return {result, 0};
    return {SQLITE_OK, static_cast<int>(statement.integer(0))};
}

HistoryStatus HistoryDatabase::openReadOnly(HistoryState state, std::string message) {
    sqlite3_close_v2(db_);
    db_ = nullptr;
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        return {HistoryState::Failed, sqlError(db_, "Cannot read the history file " + path_)};
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    return {state, std::move(message)};
}

HistoryStatus HistoryDatabase::openForWriting() {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        return {HistoryState::Failed, sqlError(db_, "Cannot open the history file " + path_)};
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    const std::string readOnlyMessage = "The history file " + path_ + " cannot be written: no session is added to it.";
    // A file the process may not write is opened read-only; it may not even be readable in WAL mode.
    if (sqlite3_db_readonly(db_, "main") == 1) return openForReading(readOnlyMessage);

    const Version version = readVersion();
    if (isDamagedResult(version.resultCode)) return setAsideDamaged();
    if (version.resultCode != SQLITE_OK)
        return {HistoryState::Failed, sqlError(db_, "Cannot read the history file " + path_)};
    if (version.value > kSchemaVersion) {
        return openReadOnly(HistoryState::Newer, "The history file " + path_ +
                                                     " was written by a newer version of Linkmeter: it is read, "
                                                     "but no session is added to it.");
    }
    // WAL lets reports read while a session is written; FULL syncs the log at every commit,
    // so a session written is a session kept through a power cut.
    const int walResult = switchToWal();
    if (isDamagedResult(walResult)) return setAsideDamaged();
    if (walResult != SQLITE_ROW) {
        if ((walResult & 0xFF) == SQLITE_READONLY) return openForReading(readOnlyMessage);
        return {HistoryState::Failed, sqlError(db_, "Cannot open the history file " + path_)};
    }
    executeSql(db_, "PRAGMA synchronous=FULL");
    return migrate();
}

int HistoryDatabase::switchToWal() const {
    // A new file changes its journal mode under an exclusive lock that the busy timeout does
    // not wait for: a second copy making the same file at the same moment waits here.
    constexpr int kWaitMs = 10;
    int result = SQLITE_BUSY;
    for (int waited = 0; waited <= kBusyTimeoutMs; waited += kWaitMs) {
        SqlStatement wal(db_, "PRAGMA journal_mode=WAL");
        result = wal.step();
        if ((result & 0xFF) != SQLITE_BUSY && (result & 0xFF) != SQLITE_LOCKED) break;
        sqlite3_sleep(kWaitMs);
    }
    return result;
}

HistoryStatus HistoryDatabase::migrate() {
    const int begin = executeSql(db_, "BEGIN IMMEDIATE");
    if (isDamagedResult(begin)) return setAsideDamaged();
    if (begin != SQLITE_OK) return {HistoryState::Failed, sqlError(db_, "Cannot prepare the history file " + path_)};
    // Read again under the write lock: another copy may have migrated in the meantime.
    const Version version = readVersion();
    int result = version.resultCode;
    for (const MigrationStep& step : kMigrations) {
        if (result != SQLITE_OK) break;
        if (step.version <= version.value) continue;
        result = executeSql(db_, step.sql);
        if (result == SQLITE_OK) {
            result = executeSql(db_, ("PRAGMA user_version=" + std::to_string(step.version)).c_str());
        }
    }
    if (result == SQLITE_OK) result = executeSql(db_, "COMMIT");
    if (result == SQLITE_OK) return {HistoryState::Ready, {}};
    HistoryStatus failed{HistoryState::Failed, sqlError(db_, "Cannot prepare the history file " + path_)};
    executeSql(db_, "ROLLBACK");
    if (isDamagedResult(result)) return setAsideDamaged();
    return failed;
}

HistoryStatus HistoryDatabase::openForReading(const std::string& readOnlyMessage) {
    if (!exists(path_)) return {HistoryState::Missing, "There is no history yet at " + path_ + "."};
    const HistoryState readable = readOnlyMessage.empty() ? HistoryState::Ready : HistoryState::ReadOnly;
    HistoryStatus status = openReadOnly(readable, readOnlyMessage);
    if (status.state == HistoryState::Failed) return status;
    Version version = readVersion();
    // Reading a WAL file takes its shared-memory file beside it; where that cannot be made
    // (a folder the user may not write) and there is no log to take in, the file is read as
    // it lies.
    const int primary = version.resultCode & 0xFF;
    if ((primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN) && !exists(path_ + "-wal")) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
        if (sqlite3_open_v2(immutableUri(path_).c_str(), &db_,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
            sqlite3_extended_result_codes(db_, 1);
            version = readVersion();
        }
    }
    if (isDamagedResult(version.resultCode)) {
        return {HistoryState::Damaged, "The history file " + path_ + " is damaged or is no history file."};
    }
    if (version.resultCode != SQLITE_OK)
        return {HistoryState::Failed, sqlError(db_, "Cannot read the history file " + path_)};
    if (version.value == 0) return {HistoryState::Missing, "There is no history yet at " + path_ + "."};
    if (version.value > kSchemaVersion && readable == HistoryState::Ready) {
        status.state = HistoryState::Newer;
        status.message = "The history file " + path_ + " was written by a newer version of Linkmeter.";
    }
    return status;
}

const HistoryStatus& HistoryDatabase::setAsideDamaged() {
    sqlite3_close_v2(db_);
    db_ = nullptr;
    const std::string aside = freeSetAsideName(path_);
    if (aside.empty() || std::rename(path_.c_str(), aside.c_str()) != 0) {
        status_ = {HistoryState::Failed,
                   "The history file " + path_ + " is damaged and cannot be set aside: no session is added to it."};
        return status_;
    }
    // The log belongs to the damaged file: replayed into a new one it would bring the damage back.
    std::rename((path_ + "-wal").c_str(), (aside + "-wal").c_str());
    std::remove((path_ + "-shm").c_str());
    setAsideNotice_ =
        "The history file " + path_ + " was damaged: it was kept as " + aside + ", and a new history was started.";
    status_ = openForWriting();
    if (status_.state != HistoryState::Ready)
        status_.message = std::exchange(setAsideNotice_, {}) + " " + status_.message;
    return status_;
}

}  // namespace lm
