// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/HistoryRows.h"
#include "history/TextOutput.h"
#include "history/ZoneTime.h"

#include <sqlite3.h>

#include <cstdint>
#include <ctime>
#include <string>

namespace lm::test {

// What a command writes to its output and its error output, kept as text once finished.
struct CommandOutputs {
    std::string output;
    std::string errors;
    TextOutput out{[this](std::string_view text) {
        output += text;
        return true;
    }};
    TextOutput err{[this](std::string_view text) {
        errors += text;
        return true;
    }};

    void finish() {
        out.finish();
        err.finish();
    }
};

// A UTC moment written out, worked out apart from the code under test.
inline std::int64_t utcMs(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    return static_cast<std::int64_t>(::timegm(&fields)) * 1000;
}

// A session of `minutes` that starts at a UTC moment, seen at UTC offset offsetSeconds.
inline SessionRow sessionAt(const std::string& id, std::int64_t startMs, int minutes,
                            std::int32_t offsetSeconds = 3600) {
    SessionRow row;
    row.sessionId = id;
    row.entryId = 0x1234abcd5678ef00ULL;
    row.title = "Office";
    row.start = {startMs, offsetSeconds};
    row.end = {startMs + minutes * 60000LL, offsetSeconds};
    row.sessionTenths = minutes * 600;
    row.billedTenths = minutes * 600;
    row.callNumber = 1;
    row.ending = SessionEnding::CarrierDrop;
    row.mode = SessionMode::Automatic;
    row.carrier = CarrierSource::ModemLines;
    return row;
}

// A session of an entry (or of a title without one) with its prime and billed time, at the
// offsets the process's time zone has at its start and end.
inline SessionRow entrySession(const std::string& id, std::optional<EntryId> entry, const std::string& title,
                               std::int64_t startMs, int minutes, Tenths prime, Tenths billed) {
    SessionRow row = sessionAt(id, startMs, minutes, utcOffsetAt(startMs));
    row.entryId = entry;
    row.title = title;
    row.end.offsetSeconds = utcOffsetAt(row.end.utcMs);
    row.primeTenths = prime;
    row.billedTenths = billed;
    return row;
}

// The first column of the first row of a query on the file, as text; "error: ..." when it fails.
// The file is opened for writing but never created: after a writer was killed in the middle of
// a commit, only a connection that may write takes its log in.
inline std::string queryText(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string result;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        result = std::string("error: ") + sqlite3_errmsg(db);
    } else {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            result = std::string("error: ") + sqlite3_errmsg(db);
        } else if (const int step = sqlite3_step(statement); step == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            result = text ? text : "NULL";
        } else if (step != SQLITE_DONE) {
            result = std::string("error: ") + sqlite3_errmsg(db);
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return result;
}

// Runs statements on the file, creating it; false when they fail.
inline bool executeOn(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
              sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

}  // namespace lm::test
