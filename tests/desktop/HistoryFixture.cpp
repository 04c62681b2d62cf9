// SPDX-License-Identifier: GPL-3.0-or-later
// The history the usage window's desktop test reads, and the CSV that the history's sessions
// format makes of a part of it, to compare the window's export with.
//   desktop_history_fixture write DB
//   desktop_history_fixture csv DB FROM_MS TO_MS
#include "history/HistoryFormat.h"
#include "history/HistoryWriter.h"
#include "history/ZoneTime.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr std::int64_t kMinuteMs = 60000;

// Five sessions of two entries without ids, as an import leaves them: three in March 2024,
// two in February. The test reads their sums by hand.
bool writeSessions(const std::string& path) {
    struct Session {
        const char* title;
        int month, day, hour, minute, minutes, primeMinutes;
    };
    const Session sessions[] = {
        {"Office", 2, 10, 10, 0, 40, 40}, {"Home", 2, 21, 18, 30, 15, 0}, {"Office", 3, 5, 9, 0, 30, 10},
        {"Office", 3, 12, 14, 0, 20, 0},  {"Home", 3, 18, 20, 0, 10, 0},
    };
    lm::HistoryWriter writer(path);
    int n = 0;
    for (const Session& s : sessions) {
        lm::SessionRow row;
        row.sessionId = "desktop-" + std::to_string(++n);
        row.title = s.title;
        const std::int64_t start = lm::utcOfLocal(2024, s.month, s.day, s.hour, s.minute);
        row.start = lm::localInstant(start);
        row.end = lm::localInstant(start + s.minutes * kMinuteMs);
        row.sessionTenths = row.billedTenths = s.minutes * 600;
        row.primeTenths = s.primeMinutes * 600;
        row.callNumber = n;
        row.ending = lm::SessionEnding::Stop;
        row.mode = lm::SessionMode::Manual;
        if (!writer.add(row).written) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "write") == 0) return writeSessions(argv[2]) ? 0 : 1;
    if (argc != 5 || std::strcmp(argv[1], "csv") != 0) {
        std::fputs("usage: desktop_history_fixture write DB | csv DB FROM_MS TO_MS\n", stderr);
        return 2;
    }
    lm::HistoryReader reader(argv[2]);
    lm::SessionFilter filter;
    filter.fromMs = std::strtoll(argv[3], nullptr, 10);
    filter.toMs = std::strtoll(argv[4], nullptr, 10);
    lm::TextOutput out(
        [](std::string_view text) { return std::fwrite(text.data(), 1, text.size(), stdout) == text.size(); });
    const std::unique_ptr<lm::HistoryFormat> csv = lm::makeCsvFormat(out);
    csv->beginSessions({});
    const std::string error = reader.forEachSession(filter, [&csv](const lm::SessionRow& row) {
        csv->sessionRow(row);
        return true;
    });
    csv->endSessions();
    return error.empty() && out.finish() ? 0 : 1;
}
