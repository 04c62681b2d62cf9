// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Duration.h"
#include "platform/fake/FakeCarrierProbe.h"
#include "platform/fake/FakeLocalClock.h"
#include "platform/fake/FakeMillisecondCounter.h"
#include "platform/fake/FakeRegionalSettings.h"
#include "platform/fake/FakeSoundPlayer.h"
#include "program/Program.h"
#include "settings/EntryKeys.h"
#include "settings/ProfileDocument.h"
#include "tests/engine/FakeMonitorView.h"
#include "tests/engine/ScopedTimeZone.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace lm {

// Runs of the program on one settings file in a private directory, on fake time. A run is
// "killed" by dropping it without ending its session: nothing is saved, as after SIGKILL.
class ProgramFixture : public ::testing::Test {
protected:
    // Manual timing of one entry, counted last on 21 December 2026: 1000 s in all, 200 s that
    // day, 4 calls.
    std::string manualEntry(const std::string& general = "", const std::string& counters =
                                                                 "TotalTime=1000\r\n"
                                                                 "TodayTime=200\r\nTotalCalls=4\r\n") const {
        const std::string day = std::to_string(dayOf(2026, 12, 21));
        return "[GENERAL]\r\nVersion=3.0\r\nNumEntries=1\r\nMode=1\r\nLogFile=1\r\nLogRecFmt=1\r\nLogMode=0\r\n" +
               general + "[CONNECT1]\r\nTitle=Provider\r\n" + counters + "TodayDOY=" + day + "\r\nResetDay=" + day +
               "\r\n";
    }

    ProgramFixture() : zone_(kCentralEurope) { clock.setLocal(2026, 12, 21, 10, 0, 0); }

    void writeSettings(const std::string& text) { settingsPath_ = dir.write("linkmeter.INI", text); }
    const std::string& settingsPath() const { return settingsPath_; }
    std::string logPath() const { return dir.file("XOQ20.LOG"); }

    // A new run of the program: loaded, journals of other runs taken as dead unless told.
    Program& start() {
        run_ = newRun(view);
        return *run_;
    }
    // Another copy of the program on the same file, beside the current run.
    std::unique_ptr<Program> newRun(MonitorView& itsView) {
        auto run = std::make_unique<Program>(Program::Services{counter, clock, probe, sound, regional},
                                             SettingsFile(settingsPath_, dir.file("linkmeter")));
        run->setOwnerCheck(
            [this](long pid, std::uint64_t start) { return ownerCheck ? ownerCheck(pid, start) : ownerRunning; });
        run->setNoticeListener([this](const std::string& message) { notices.push_back(message); });
        run->load();
        run->attachView(itsView);
        return run;
    }
    std::vector<std::string> startAndRecover() {
        start();
        return run_->recoverJournals();
    }
    void kill() { run_.reset(); }
    Program& program() { return *run_; }

    void advanceSeconds(long seconds) {
        clock.advanceSeconds(seconds);
        counter.advance(static_cast<std::uint32_t>(seconds * 1000));
    }
    void tickEverySecondFor(long seconds) {
        for (long i = 0; i < seconds; ++i) {
            advanceSeconds(1);
            run_->monitor().onTick();
        }
    }
    // The current run's session, started by hand and timed for `seconds`.
    void timeSession(long seconds) {
        run_->monitor().onStartStop();
        tickEverySecondFor(seconds);
    }

    // The entry as the settings file on disk holds it.
    ConnectionEntry storedEntry(int index = 0) const {
        const ProfileDocument document = ProfileDocument::parse(readFile(settingsPath_));
        ConnectionEntry entry;
        std::string title;
        loadEntryKeys(document, index, entry, title, clock.now());
        return entry;
    }
    std::string storedKey(const std::string& section, const std::string& key) const {
        return ProfileDocument::parse(readFile(settingsPath_)).readString(section, key, "", 1024);
    }
    static std::string readFile(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    long logLines() const {
        const std::string text = readFile(logPath());
        return std::count(text.begin(), text.end(), '\n');
    }
    // Journals and set-aside journals beside the settings file.
    std::vector<std::string> journalFiles() const {
        std::vector<std::string> names;
        for (const auto& item : std::filesystem::directory_iterator(dir.path())) {
            const std::string name = item.path().filename().string();
            if (name.find(".journal") != std::string::npos) names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    std::int16_t dayOf(int year, int month, int day) const {
        std::tm date{};
        date.tm_year = year - 1900;
        date.tm_mon = month - 1;
        date.tm_mday = day;
        date.tm_hour = 12;
        return dayNumber(clock.normalize(date));
    }

    test::TempDir dir;
    FakeMillisecondCounter counter{5000};
    FakeLocalClock clock;
    FakeCarrierProbe probe;
    FakeSoundPlayer sound;
    FakeRegionalSettings regional;
    FakeMonitorView view;
    std::vector<std::string> notices;
    bool ownerRunning = false;
    Program::OwnerCheck ownerCheck;

private:
    ScopedTimeZone zone_;
    std::string settingsPath_;
    std::unique_ptr<Program> run_;
};

}  // namespace lm
