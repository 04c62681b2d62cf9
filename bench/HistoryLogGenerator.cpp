// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a session log of COUNT records in the one-line text layout, as the program writes
// it, for the import and report measurements: sessions of 30 s to 2 h from 1 January 2020 on,
// one entry, every item of the record.
//   history_log_generator COUNT > FILE
#include "log/LogRecord.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <string>

int main(int argc, char** argv) {
    const long count = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 100000;
    std::mt19937 random(20200101);
    std::uniform_int_distribution<int> sessionSeconds(30, 7200);
    std::uniform_int_distribution<int> gapSeconds(60, 20000);
    std::tm start{};
    start.tm_year = 120;
    start.tm_mday = 1;
    start.tm_isdst = -1;
    std::time_t at = std::mktime(&start);
    lm::LogRecord record;
    record.title = "Provider";
    record.primeEnabled = true;
    const lm::DateFormat format = lm::dateFormatFrom("MM/dd/yy", "/");
    std::string out;
    for (long i = 0; i < count; ++i) {
        const int seconds = sessionSeconds(random);
        at += seconds + gapSeconds(random);
        std::tm now{};
        ::localtime_r(&at, &now);
        record.sessionTime = seconds * lm::kTenthsPerSecond;
        // The counters wrap before their 32 bits do, as a monthly reset would set them back.
        record.totalTime = static_cast<lm::Tenths>((record.totalTime + record.sessionTime) % 360000000);
        record.primeTime = static_cast<lm::Tenths>((record.primeTime + record.sessionTime / 2) % 360000000);
        record.todayTime = record.sessionTime;
        record.totalCalls = static_cast<std::int16_t>(i % 30000 + 1);
        out += lm::formatLogRecord(record, lm::kOneLineTextLayout, 127, format, now);
        if (out.size() > (1 << 20)) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}
