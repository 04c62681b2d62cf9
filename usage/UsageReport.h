// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/HistoryReader.h"
#include "history/PeriodReport.h"
#include "usage/UsageSource.h"
#include "usage/UsageText.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lm {

// One bar of the chart: the sessions that start in its span.
struct UsageBar {
    Period period;
    std::int64_t totalTenths = 0;
    std::int64_t primeTenths = 0;
    std::int64_t calls = 0;

    std::int64_t nonPrimeTenths() const { return totalTenths - primeTenths; }
};

// What the window asks for: a period kind, a moment in the period, every entry or one.
struct UsageQuery {
    UsagePeriod kind = UsagePeriod::Month;
    std::int64_t atMs = 0;
    std::optional<int> entry;  // index into the entries; none for every entry

    bool operator==(const UsageQuery&) const = default;
};

// A period as the window shows it: its bars, its sums and its sessions. A session counts in
// the period and the bar its start falls in, as in the history's reports.
struct UsageView {
    UsageQuery query;
    Period period;
    std::vector<UsageBar> bars;  // hours of a day, days of a week, month or cycle, months of a year
    PeriodTotals summary;
    // For the cycle that runs now: its total at the current pace (projectedCycleTotal).
    std::optional<std::int64_t> projectedTenths;
    // The entry's warning limit for the whole period, 0 where none applies: warnToday for a
    // day, warnTotal for the period its counters are reset by.
    Tenths limitTenths = 0;
    std::vector<SessionRow> sessions;  // the history's, in the order of their starts
    // The session that runs now, where it belongs to the period: counted in the bars and sums.
    std::optional<SessionRow> running;
    std::string error;  // why the history could not be read; empty when it could
};

// The period of a kind that holds a moment. A cycle follows the entry's reset (CycleRule);
// for every entry, and an entry without a reset, it is the calendar month.
Period usagePeriodAt(UsagePeriod kind, std::int64_t atMs, int firstWeekday, const CycleRule& cycle);
// The empty bars of a period: its hours (23 or 25 on the days the clocks change), its days,
// or its months.
std::vector<UsageBar> emptyBars(UsagePeriod kind, const Period& period);
// What a click on one of a kind's bars opens: a day of a week, month or cycle, a month of a
// year; none for an hour.
std::optional<UsagePeriod> barPeriodKind(UsagePeriod kind);

// Builds views from the history; the rows of one view are read once, and only they are kept.
class UsageReport {
public:
    UsageReport(HistoryReader& reader, std::vector<UsageEntry> entries, int firstWeekday);

    const std::vector<UsageEntry>& entries() const { return entries_; }
    Period periodOf(const UsageQuery& query) const;
    // The query for the period before or after the one shown, of the same kind and entry.
    UsageQuery step(const UsageQuery& query, int direction) const;
    UsageView build(const UsageQuery& query, std::int64_t nowMs, const std::optional<RunningSession>& running) const;

private:
    CycleRule cycleOf(const UsageQuery& query) const;
    const UsageEntry* entryOf(const UsageQuery& query) const;
    Tenths limitOf(const UsageQuery& query, const Period& period) const;

    HistoryReader& reader_;
    std::vector<UsageEntry> entries_;
    int firstWeekday_;
};

}  // namespace lm
