// SPDX-License-Identifier: GPL-3.0-or-later
// The journal of a running session: what one write costs, what journaling adds to an hour of
// session ticks, and how much of a session a kill loses at random moments.
#include "engine/DetachedView.h"
#include "engine/SessionJournalSink.h"
#include "platform/fake/FakeCarrierProbe.h"
#include "platform/fake/FakeLocalClock.h"
#include "platform/fake/FakeMillisecondCounter.h"
#include "platform/fake/FakeRegionalSettings.h"
#include "platform/fake/FakeSoundPlayer.h"
#include "program/Program.h"
#include "program/SessionJournal.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

namespace lm {
namespace {

// Measures a session's journal in three ways: the cost of one record write, an hour of ticks with
// and without journaling, and the seconds missing once an interrupted session has been recovered.
// Directory provides a temporary settings file, and Run builds a whole program over that file with
// fake time and devices. Two Runs over the same Directory stand for a killed program and its next
// start.
constexpr int kSessionSeconds = 3600;

// Takes the journal's place for the baseline, so that the ticks still call a listener but nothing
// is written.
class NoJournal : public SessionJournalSink {
public:
    void sessionStarting() override {}
    void journalPoint() override {}
    void countersReset(unsigned) override {}
};

class Directory {
public:
    Directory() {
        // mkdtemp writes the generated name over the X's in this buffer, so path_ takes the
        // pattern after the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "linkmeter-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
        std::ofstream(settings()) << "[GENERAL]\r\nVersion=3.0\r\nNumEntries=1\r\nMode=1\r\nLogFile=0\r\n"
                                     "[CONNECT1]\r\nTitle=Provider\r\nTotalTime=1000\r\n";
    }
    ~Directory() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string settings() const { return path_ + "/linkmeter.INI"; }

private:
    std::string path_;
};

// One run of the program on fake time.
struct Run {
    explicit Run(const Directory& directory)
        : program({counter, clock, probe, sound, regional}, SettingsFile(directory.settings(), "linkmeter")) {
        // Answers false for every owner, so that a journal left by one Run can be taken up by the
        // next although both live in the same process.
        program.setOwnerCheck([](long, std::uint64_t) { return false; });
        program.load();
        program.attachView(view);
        // From 10:00 even the longest session here, an hour, ends on the same day.
        clock.setLocal(2026, 12, 21, 10, 0, 0);
    }
    // Both time sources move by the same second before the tick, so the monitor sees them agree.
    void tick() {
        clock.advanceSeconds(1);
        counter.advance(1000);
        program.monitor().onTick();
    }

    FakeMillisecondCounter counter{5000};
    FakeLocalClock clock;
    FakeCarrierProbe probe;
    FakeSoundPlayer sound;
    FakeRegionalSettings regional;
    DetachedView view;
    // Declared last because it is built from the fakes above: it is constructed after them and
    // destroyed before them.
    Program program;
};

void BM_JournalWrite(benchmark::State& state) {
    const Directory directory;
    SessionJournal journal(directory.settings());
    JournalRecord record;
    record.settingsPath = directory.settings();
    record.id = "0123456789abcdef01234567";
    record.title = "Provider";
    for (auto _ : state) {
        // The changed total makes each record differ from the one before it.
        ++record.now.totalTime;
        if (!journal.write(record).empty()) state.SkipWithError("the journal could not be written");
    }
    journal.remove();
}
BENCHMARK(BM_JournalWrite)->Unit(benchmark::kMicrosecond);

// An hour of session ticks, with the journal and with a listener that does nothing.
void BM_SessionHour(benchmark::State& state) {
    const bool journaling = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        const Directory directory;
        auto run = std::make_unique<Run>(directory);
        NoJournal none;
        if (!journaling) run->program.monitor().attachJournal(none, kJournalPeriodMs);
        run->program.monitor().onStartStop();
        state.ResumeTiming();
        for (int second = 0; second < kSessionSeconds; ++second) run->tick();
        state.PauseTiming();
        run->program.monitor().onStartStop();
        // Ends the program while none is still alive; run is declared first, so left to the
        // scope's end it would be destroyed after the listener it may refer to.
        run.reset();
        state.ResumeTiming();
    }
    state.SetLabel(journaling ? "with journal" : "without journal");
}
BENCHMARK(BM_SessionHour)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Sessions killed at 20 random seconds between 1 and 30 minutes, each counted again by the next
// start: the seconds of each session that were not recovered.
void BM_SecondsLostAtAKill(benchmark::State& state) {
    // The fixed seed repeats the same kill times from run to run.
    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> killAt(60, 1800);
    double lostSum = 0;
    double lostMax = 0;
    int kills = 0;
    for (auto _ : state) {
        for (int i = 0; i < 20; ++i) {
            const Directory directory;
            const int seconds = killAt(random);
            Tenths before = 0;
            {
                Run killed(directory);
                before = killed.program.entries().slot(0).totalTime;
                // Starts the session with no matching stop: the end of this block drops the
                // program in mid-session.
                killed.program.monitor().onStartStop();
                for (int s = 0; s < seconds; ++s) killed.tick();
            }
            Run next(directory);
            next.program.recoverJournals();
            // Totals are in tenths of a second. With 600 seconds run, a total of 1000 before and
            // 6950 after recovery, 595 seconds came back and 5 are lost.
            const double lost = seconds - (next.program.entries().slot(0).totalTime - before) / 10.0;
            lostSum += lost;
            lostMax = std::max(lostMax, lost);
            ++kills;
        }
    }
    state.counters["mean_s_lost"] = lostSum / kills;
    state.counters["max_s_lost"] = lostMax;
    state.counters["kills"] = kills;
}
BENCHMARK(BM_SecondsLostAtAKill)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lm
