// SPDX-License-Identifier: GPL-3.0-or-later
// The history in one process: what a session end's write costs (a transaction with its fsync)
// on a history that already holds 100,000 sessions, and a month report over them.
#include "history/HistoryWriter.h"
#include "history/PeriodReport.h"
#include "history/SqlStatement.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace lm {
namespace {

// Both benchmarks share one database file, built on the first call of filledHistory() and kept
// until the process ends. HistoryWriter stores the first session, plain SQL adds the rest, and
// each benchmark then opens its own writer or reader on the path. Sessions stored by the write
// benchmark stay in the file, so a report run after it reads them too.
constexpr int kSessions = 100000;
constexpr std::int64_t kFirstStartMs = 1577836800000;  // 1 January 2020, UTC

// Session n starts n hours after kFirstStartMs and lasts half an hour, 1,800,000 ms or 18,000
// tenths of a second, so sessions with different numbers never overlap. The long long factor keeps
// the product from overflowing an int.
SessionRow sessionNumber(int n) {
    SessionRow row;
    row.sessionId = "bench-" + std::to_string(n);
    row.entryId = 0x5eed000000000001ULL;
    row.title = "Provider";
    row.start = {kFirstStartMs + n * 3600000LL, 3600};
    row.end = {row.start.utcMs + 1800000, 3600};
    row.sessionTenths = row.billedTenths = 18000;
    row.primeTenths = 6000;
    row.callNumber = n % 30000;
    row.ending = SessionEnding::CarrierDrop;
    row.mode = SessionMode::Automatic;
    row.carrier = CarrierSource::ModemLines;
    return row;
}

// A directory of its own, removed at the end of the run.
struct BenchDirectory {
    BenchDirectory() {
        // mkdtemp() replaces the X characters in place, so it needs a writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "linkmeter-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        path = pattern;
    }
    ~BenchDirectory() {
        std::error_code ignored;
        // The error_code overload reports a failure there instead of throwing out of the
        // destructor.
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

// A history of kSessions sessions, made once for the whole run.
const std::string& filledHistory() {
    // Declared before path, whose initializer needs the directory to exist already.
    static const BenchDirectory directory;
    static const std::string path = [] {
        const std::string file = directory.path + "/linkmeter-history.db";
        HistoryWriter writer(file);
        if (!writer.add(sessionNumber(0)).written) std::abort();
        HistoryDatabase db(file, HistoryAccess::Write);
        db.open();
        // A single transaction spares a commit, with its wait for the disk, for every row.
        std::string sql = "BEGIN;";
        // Starts at 1 because the writer has already stored session 0.
        for (int n = 1; n < kSessions; ++n) {
            const SessionRow r = sessionNumber(n);
            sql +=
                "INSERT INTO sessions(session_id, entry_id, title, start_ms, start_offset, end_ms, end_offset,"
                " session_tenths, prime_tenths, billed_tenths, call_number, ending, mode, carrier, interface) "
                "VALUES('" +
                r.sessionId + "', 1, 'Provider', " + std::to_string(r.start.utcMs) + ", 3600, " +
                std::to_string(r.end.utcMs) + ", 3600, 18000, 6000, 18000, 1, 1, 1, 1, '');";
        }
        sql += "COMMIT;";
        if (executeSql(db.connection(), sql.c_str()) != 0) std::abort();
        return file;
    }();
    return path;
}

void BM_SessionEndWrite(benchmark::State& state) {
    HistoryWriter writer(filledHistory());
    writer.flush();
    int n = kSessions;
    for (auto _ : state) {
        const WriteOutcome outcome = writer.add(sessionNumber(n++));
        if (!outcome.written) state.SkipWithError("not written");
    }
}
// Wall-clock time is what counts here: waiting for the disk uses almost no CPU time.
BENCHMARK(BM_SessionEndWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MonthReport(benchmark::State& state) {
    HistoryReader reader(filledHistory());
    ReportRequest request;
    for (auto _ : state) {
        std::int64_t periods = 0;
        reportPeriods(reader, request, [&](const PeriodTotals&) { ++periods; });
        // Keeps the compiler from discarding the count as unused.
        benchmark::DoNotOptimize(periods);
    }
}
BENCHMARK(BM_MonthReport)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lm
