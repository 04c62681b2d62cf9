// SPDX-License-Identifier: GPL-3.0-or-later
// Loading, and a full save of, a settings file with 32 entries (about 1,500 key writes).
// Run with --benchmark_repetitions=10 --benchmark_report_aggregates_only=true for medians.
// BM_SessionEndOn10MegabyteFile is the memory case: run it alone under /usr/bin/time -v,
// with --benchmark_filter=BM_SessionEndOn10MegabyteFile, and read the peak resident size.
#include "settings/SettingsFile.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct State {
    lm::Options settings;
    lm::EntryTable entries;
};

std::tm today() {
    std::tm date{};
    date.tm_year = 126;
    date.tm_yday = 355;
    return date;
}

class BenchDirectory {
public:
    BenchDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lm-settings-bench-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data()) ? pattern : std::string{};
    }
    ~BenchDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    BenchDirectory(const BenchDirectory&) = delete;
    BenchDirectory& operator=(const BenchDirectory&) = delete;
    std::string executable() const { return path_ + "/linkmeter"; }
    std::string settings() const { return path_ + "/linkmeter.INI"; }

private:
    std::string path_;
};

State fullTable() {
    State state;
    state.entries.startUp(lm::kMaxEntries);
    for (int i = 0; i < lm::kMaxEntries; ++i) {
        lm::ConnectionEntry& entry = state.entries.slot(i);
        entry.totalTime = 36000 * (i + 1);
        entry.primeEnabled = 1;
        entry.primeDays = 62;
        entry.primeStart.fill(288000);
        entry.primeEnd.fill(612000);
        entry.launchProgram = "/usr/bin/dialer --entry " + std::to_string(i);
        state.entries.setTitle(i, "Provider " + std::to_string(i + 1));
    }
    return state;
}

State load(lm::SettingsFile& file) {
    State state;
    file.loadGeneral(state.settings);
    state.entries.startUp(file.numEntries());
    file.loadAllEntries(state.entries, today(), state.settings);
    return state;
}

void BM_Load32Entries(benchmark::State& bench) {
    BenchDirectory dir;
    const State written = fullTable();
    lm::SettingsFile(dir.settings(), dir.executable())
        .saveSettings(false, written.settings, written.entries, lm::WindowPlacement{});
    for (auto _ : bench) {
        lm::SettingsFile file(dir.settings(), dir.executable());
        State state = load(file);
        benchmark::DoNotOptimize(state.entries.title(lm::kMaxEntries - 1).data());
    }
}
BENCHMARK(BM_Load32Entries)->Unit(benchmark::kMicrosecond);

// Every iteration changes every entry's totals, so each save really replaces the file.
void BM_FullSave32Entries(benchmark::State& bench) {
    BenchDirectory dir;
    State state = fullTable();
    lm::SettingsFile(dir.settings(), dir.executable())
        .saveSettings(false, state.settings, state.entries, lm::WindowPlacement{});
    lm::Tenths tick = 0;
    for (auto _ : bench) {
        bench.PauseTiming();
        lm::SettingsFile file(dir.settings(), dir.executable());
        tick += 10;
        for (int i = 0; i < lm::kMaxEntries; ++i) state.entries.slot(i).totalTime += tick;
        bench.ResumeTiming();
        if (!file.saveSettings(false, state.settings, state.entries, lm::WindowPlacement{})) {
            bench.SkipWithError(file.lastError().c_str());
            break;
        }
    }
}
BENCHMARK(BM_FullSave32Entries)->Unit(benchmark::kMicrosecond);

constexpr std::size_t kLargeFileBytes = 10 * 1024 * 1024;

// A 10 MB file: GENERAL, one entry, and many small sections of short keys, the shape that
// costs most per byte. Written line by line so the benchmark holds no copy of its own.
void writeLargeFile(const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << "[GENERAL]\r\nVersion=3.0\r\nNumEntries=1\r\n[CONNECT1]\r\nTitle=Provider\r\nTotalTime=3600\r\n";
    std::size_t written = 0;
    for (int section = 0; written < kLargeFileBytes; ++section) {
        const std::string lines = "[N" + std::to_string(section) + "]\r\nA=1\r\nB=2\r\n";
        out << lines;
        written += lines.size();
    }
}

// Start-up reads, then one session end: what a running program holds for a large file.
void BM_SessionEndOn10MegabyteFile(benchmark::State& bench) {
    BenchDirectory dir;
    writeLargeFile(dir.settings());
    for (auto _ : bench) {
        lm::SettingsFile file(dir.settings(), dir.executable());
        State state = load(file);
        state.entries.slot(0).totalTime += 10;
        if (!file.saveEntryTotals(state.entries.slot(0), 0)) {
            bench.SkipWithError(file.lastError().c_str());
            break;
        }
    }
}
BENCHMARK(BM_SessionEndOn10MegabyteFile)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
