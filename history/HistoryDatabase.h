// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <utility>

struct sqlite3;

namespace lm {

// The history lies beside the settings file, under this name.
inline constexpr const char* kHistoryFileName = "linkmeter-history.db";
std::string historyPathBeside(const std::string& settingsPath);

enum class HistoryAccess : std::uint8_t { Write, Read };

// What opening the history file found.
enum class HistoryState : std::uint8_t {
    Closed,    // not opened yet
    Ready,     // open as asked
    Newer,     // written by a newer version of the program: open read-only, rows are not added
    ReadOnly,  // asked for writing, but the file cannot be written: open read-only
    Missing,   // asked for reading, and there is no history yet
    Damaged,   // asked for reading, and the file is no history or a damaged one
    Failed,    // not open
};

struct HistoryStatus {
    HistoryState state = HistoryState::Closed;
    std::string message;  // what to tell the user; empty when there is nothing to tell

    bool readable() const {
        return state == HistoryState::Ready || state == HistoryState::Newer || state == HistoryState::ReadOnly;
    }
};

// The SQLite connection to one history file: opened at the first use, in WAL mode with
// synchronous=FULL and a busy timeout, its schema created or migrated to this version
// (PRAGMA user_version, one step per version). A damaged file is never written over: for
// writing, it is renamed aside and a new history starts in its place.
class HistoryDatabase {
public:
    static constexpr int kSchemaVersion = 1;
    static constexpr int kBusyTimeoutMs = 2000;

    HistoryDatabase(std::string path, HistoryAccess access);
    ~HistoryDatabase();
    HistoryDatabase(const HistoryDatabase&) = delete;
    HistoryDatabase& operator=(const HistoryDatabase&) = delete;

    const std::string& path() const { return path_; }
    // Opens the file at the first call, and again after close(); returns what it found.
    const HistoryStatus& open();
    const HistoryStatus& status() const { return status_; }
    bool writable() const { return access_ == HistoryAccess::Write && status_.state == HistoryState::Ready; }
    sqlite3* connection() const { return db_; }
    void close();
    // Closes the file; the next open() opens the one at path.
    void moveTo(std::string path);

    // For writing: the damaged file and its write-ahead log move to a name no file has yet,
    // and a new history is opened in their place.
    const HistoryStatus& setAsideDamaged();
    // What to tell the user of a damaged file set aside, once; empty when none was.
    std::string takeSetAsideNotice() { return std::exchange(setAsideNotice_, {}); }

private:
    HistoryStatus openForWriting();
    // readOnlyMessage: why a file asked for writing is only read; empty when reading was asked.
    HistoryStatus openForReading(const std::string& readOnlyMessage);
    HistoryStatus openReadOnly(HistoryState state, std::string message);
    struct Version {
        int resultCode = 0;  // SQLITE_OK when the version was read
        int value = 0;
    };
    Version readVersion() const;
    HistoryStatus migrate();
    // The result of PRAGMA journal_mode=WAL: SQLITE_ROW once set.
    int switchToWal() const;

    std::string path_;
    HistoryAccess access_;
    sqlite3* db_ = nullptr;
    HistoryStatus status_;
    std::string setAsideNotice_;
};

}  // namespace lm
