// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/HistoryWriter.h"
#include "history/ZoneTime.h"
#include "tests/engine/ScopedTimeZone.h"
#include "tests/history/HistoryTestSupport.h"
#include "tests/support/TempDir.h"
#include "usage/UsageSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lm::test {

inline constexpr EntryId kOffice = 0x0a00000000000001ULL;  // a monthly reset on the 15th
inline constexpr Tenths kMinute = 600;

// The UTC moment of a wall-clock time in Central Europe in winter (UTC+1).
inline std::int64_t winterMs(int year, int month, int day, int hour = 0, int minute = 0) {
    return utcMs(year, month, day, hour, minute) - 3600000;
}

inline SessionRow usageSession(const std::string& id, std::optional<EntryId> entry, const std::string& title,
                               std::int64_t startMs, int minutes, int primeMinutes, int billedMinutes) {
    return entrySession(id, entry, title, startMs, minutes, primeMinutes * kMinute, billedMinutes * kMinute);
}

// Seven sessions around January 2024 in Berlin, whose sums the tests work out by hand:
//   s7 Office 31 Dec 2023 23:50, 20 min
//   s1 Office  3 Jan 09:10, 72 min, 20 prime, 75 billed
//   s2 Office  3 Jan 14:30, 30 min
//   s3 Home    3 Jan 14:50, 15 min, 15 prime (an imported title without an id)
//   s4 Office 14 Jan 23:30, 60 min (the last of the cycle that ends on the 15th)
//   s5 Office 15 Jan 00:20, 40 min, 10 prime
//   s6 Office 10 Feb 10:00, 90 min, 90 prime
class UsageHistory : public ::testing::Test {
protected:
    UsageHistory() {
        HistoryWriter writer(path);
        const SessionRow rows[] = {
            usageSession("s7", kOffice, "Office", winterMs(2023, 12, 31, 23, 50), 20, 0, 20),
            usageSession("s1", kOffice, "Office", winterMs(2024, 1, 3, 9, 10), 72, 20, 75),
            usageSession("s2", kOffice, "Office", winterMs(2024, 1, 3, 14, 30), 30, 0, 30),
            usageSession("s3", std::nullopt, "Home", winterMs(2024, 1, 3, 14, 50), 15, 15, 15),
            usageSession("s4", kOffice, "Office", winterMs(2024, 1, 14, 23, 30), 60, 0, 60),
            usageSession("s5", kOffice, "Office", winterMs(2024, 1, 15, 0, 20), 40, 10, 40),
            usageSession("s6", kOffice, "Office", winterMs(2024, 2, 10, 10, 0), 90, 90, 90),
        };
        for (const SessionRow& row : rows) EXPECT_TRUE(writer.add(row).written);
    }

    // Office: monthly reset on the 15th, 10 h for the cycle and 1 h a day. Home: none.
    static std::vector<UsageEntry> entries() {
        return {UsageEntry{kOffice, "Office", CycleRule{kResetMonthly, 15}, 600 * kMinute, 60 * kMinute},
                UsageEntry{std::nullopt, "Home", CycleRule{}, 0, 0}};
    }

    ScopedTimeZone zone{"Europe/Berlin"};
    TempDir dir;
    std::string path = dir.file("linkmeter-history.db");
};

}  // namespace lm::test
