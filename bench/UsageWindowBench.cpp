// SPDX-License-Identifier: GPL-3.0-or-later
// The usage window's cost, as the program pays it: from the click to the painted chart (the
// plugin opened, the month of a year of 20 sessions a day read and drawn), a switch to the
// period before, and the memory that the window takes beside the history's size.
//   usage_window_bench [--days N] [--period day|week|month|year|cycle] [--dark] [--shot FILE]
// --shot saves the window as it is painted after the opening, --dark gives the application a
// dark palette first, as a dark desktop theme does.
#include "history/HistoryWriter.h"
#include "history/SqlStatement.h"
#include "history/ZoneTime.h"
#include "usage/UsageSource.h"
#include "usage/opener/UsageWindowOpener.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QElapsedTimer>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QStyleFactory>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace lm {
namespace {

// Builds a history of made-up sessions in a temporary directory, opens the usage window on it and
// prints times and memory use. fillHistory writes the sessions, and BenchSource then gives the
// window the paths, the entries, a fixed present and a running session. Each timed step ends in a
// grab, which renders the window at once, so that painting is part of the time. The steps share
// one window and must keep their order: opening, the periods before, then the year.
constexpr int kSessionsPerDay = 20;
constexpr int kSessionMinutes = 30;
constexpr int kPrimeMinutes = 10;
constexpr int kMinutesApart = 70;
// Eleven months back: all of them within a year's history.
constexpr int kSwitches = 11;
constexpr std::int64_t kMinuteMs = 60000;
// Shared by the entry that BenchSource lists and the rows that fillHistory inserts, which is how
// the two are matched by id.
constexpr std::int64_t kEntry = 0x5eed000000000001LL;

// dir and now must be set before the window is opened, since the paths and the running session are
// worked out from them at each call.
struct BenchSource : UsageSource {
    std::string dir;
    std::int64_t now = 0;
    std::string historyPath() const override { return dir + "/linkmeter-history.db"; }
    std::string windowStatePath() const override { return dir + "/linkmeter-usage.ini"; }
    std::vector<UsageEntry> entries() const override {
        // A bill from the 1st with a limit of 280 hours, and 10 hours a day.
        return {
            UsageEntry{static_cast<EntryId>(kEntry), "Provider", CycleRule{kResetMonthly, 1}, 280 * 36000, 10 * 36000},
            UsageEntry{std::nullopt, "Backup line", CycleRule{}, 0, 0}};
    }
    int firstWeekday() const override { return 1; }
    std::int64_t nowMs() const override { return now; }
    std::optional<RunningSession> runningSession() const override {
        // The start lies 25 minutes before now, and 25 * 600 is the same 25 minutes in tenths of a
        // second.
        return RunningSession{0, now - 25 * kMinuteMs, 25 * 600, 5 * 600};
    }
};

// kSessionsPerDay sessions on each of the days before today's.
void fillHistory(const std::string& path, std::int64_t todayMs, int days) {
    // The first session goes through the program's own writer, before the direct inserts below
    // that need the sessions table.
    HistoryWriter writer(path);
    SessionRow first;
    first.sessionId = "first";
    first.title = "Provider";
    // A session of no length, one day older than the oldest of the bulk rows: 366 days before
    // today when days is 365.
    first.start = first.end = {todayMs - std::int64_t{days + 1} * 86400000, 0};
    if (!writer.add(first).written) std::abort();
    HistoryDatabase db(path, HistoryAccess::Write);
    db.open();
    // One transaction around all the inserts spares a commit for each row, 7300 of them for 365
    // days.
    std::string sql = "BEGIN;";
    int n = 0;
    for (int day = days; day >= 1; --day) {
        for (int k = 0; k < kSessionsPerDay; ++k, ++n) {
            // Sessions of a day do not overlap: the last, k = 19, starts at minute 10 + 19 * 70 =
            // 1340 and ends at minute 1370 of the day's 1440. Days are counted as 24 hours each,
            // so local start times shift by an hour across a clock change.
            const std::int64_t start = todayMs - std::int64_t{day} * 86400000 + (10 + k * kMinutesApart) * kMinuteMs;
            const std::int64_t end = start + kSessionMinutes * kMinuteMs;
            const std::string offset = std::to_string(utcOffsetAt(start));
            // Of each day's 20 sessions, the four with k = 4, 9, 14 and 19 get no entry id and
            // carry the title Backup line, like the second entry of BenchSource. The values are
            // all generated here, so the text needs no quoting.
            sql +=
                "INSERT INTO sessions(session_id, entry_id, title, start_ms, start_offset, end_ms, end_offset,"
                " session_tenths, prime_tenths, billed_tenths, call_number, ending, mode, carrier, interface) VALUES("
                "'bench-" +
                std::to_string(n) + "', " +
                (k % 5 == 4 ? "NULL, 'Backup line'" : std::to_string(kEntry) + ", 'Provider'") + ", " +
                std::to_string(start) + ", " + offset + ", " + std::to_string(end) + ", " + offset + ", " +
                std::to_string(kSessionMinutes * 600) + ", " + std::to_string(kPrimeMinutes * 600) + ", " +
                std::to_string(kSessionMinutes * 600) + ", " + std::to_string(n % 30000) + ", 1, 1, 1, '');";
        }
    }
    sql += "COMMIT;";
    if (executeSql(db.connection(), sql.c_str()) != 0) std::abort();
}

long residentKb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    // The second field of statm counts resident pages; with pages of 4096 bytes each one adds 4
    // KB. If the file cannot be read, the result is 0.
    long resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void darkPalette() {
    // Fusion draws its controls from the palette, where a native style may ignore some of its
    // colours.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(45, 45, 48));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Base, QColor(30, 30, 32));
    dark.setColor(QPalette::AlternateBase, QColor(45, 45, 48));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::Button, QColor(55, 55, 58));
    dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    dark.setColor(QPalette::Highlight, QColor(80, 140, 220));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::Mid, QColor(90, 90, 94));
    QApplication::setPalette(dark);
}

}  // namespace
}  // namespace lm

int main(int argc, char** argv) {
    int days = 365;
    const char* shot = nullptr;
    const char* period = "month";
    bool dark = false;
    // An option that needs a value is ignored when it comes last. atoi turns text without a number
    // into 0, which leaves just the first session in the history.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--days") == 0 && i + 1 < argc) days = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--shot") == 0 && i + 1 < argc) shot = argv[++i];
        else if (std::strcmp(argv[i], "--period") == 0 && i + 1 < argc) period = argv[++i];
        else if (std::strcmp(argv[i], "--dark") == 0) dark = true;
    }
    QApplication app(argc, argv);
    if (dark) lm::darkPalette();

    std::string pattern = (std::filesystem::temp_directory_path() / "linkmeter-usage-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return 1;
    lm::BenchSource source;
    source.dir = pattern;
    // Now is 20 June at 14:00 local: the month shown holds 19 full days and today's session.
    const std::int64_t today = lm::utcOfLocal(2024, 6, 20);
    source.now = today + 14 * 3600000;
    lm::fillHistory(source.historyPath(), today, days);
    {
        // The block closes the stream, and so flushes the file, before the window is opened and
        // reads its size, entry and period.
        std::ofstream state(source.windowStatePath());
        state << "[USAGE]\nWidth=900\nHeight=720\nEntry=Provider\nPeriod=" << period << "\n";
    }

    // Taken after the history is filled, so that memory still held from the filling counts as the
    // starting level.
    const long before = lm::residentKb();
    lm::UsageWindowOpener opener(source);
    QElapsedTimer clock;
    clock.start();
    if (!opener.open()) return 1;
    QPixmap painted = opener.window()->grab();
    const double openMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    const long opened = lm::residentKb();
    // Saved after the time and memory readings, so that encoding the image adds to neither.
    if (shot) painted.save(QString::fromLocal8Bit(shot));

    auto* previous = opener.window()->findChild<QPushButton*>(QStringLiteral("previousButton"));
    clock.restart();
    for (int i = 0; i < lm::kSwitches; ++i) {
        previous->click();
        opener.window()->grab();
    }
    const double switchMs = static_cast<double>(clock.nsecsElapsed()) / 1e6 / lm::kSwitches;

    auto* periods = opener.window()->findChild<QComboBox*>(QStringLiteral("periodChooser"));
    clock.restart();
    periods->setCurrentIndex(3);
    // setCurrentIndex does not emit activated, which Qt keeps for a user's choice, so the signal
    // is sent by hand.
    emit periods->activated(3);
    opener.window()->grab();
    const double yearMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    const long year = lm::residentKb();

    std::printf("history: %d days, %d sessions\n", days, days * lm::kSessionsPerDay + 1);
    std::printf("open to painted chart (%s): %.1f ms\n", period, openMs);
    std::printf("previous period, read and painted: %.1f ms on average over %d\n", switchMs, lm::kSwitches);
    std::printf("then the year of that month, read and painted: %.1f ms\n", yearMs);
    // Both increases are against the same start: readings of 50000, 62000 and 65000 KB print as
    // +12000 and +15000.
    std::printf("resident memory: %ld KB before, +%ld KB with the window open, +%ld KB with the year shown\n", before,
                opened - before, year - before);
    opener.window()->close();
    std::filesystem::remove_all(pattern);
    return 0;
}
