// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/HistoryReader.h"
#include "history/PeriodCalendar.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace lm {

// What a report adds sessions up by: a period of the local calendar, each entry's own
// billing cycle, or the entry alone.
enum class ReportGrouping : std::uint8_t { Day, Week, Month, Year, Cycle, Entry };

// The sums of one period. A session counts in the period its start falls in.
struct PeriodTotals {
    ReportGrouping grouping = ReportGrouping::Month;
    Period period;  // for Entry: from the first session's start to the last one's end
    // The entry, for the Cycle and Entry groupings: its id where the rows have one, and the
    // title of its latest session.
    std::optional<EntryId> entryId;
    std::string title;
    std::int64_t totalTenths = 0;
    std::int64_t primeTenths = 0;
    std::int64_t billedTenths = 0;
    std::int64_t calls = 0;
    std::int64_t longestTenths = 0;

    std::int64_t nonPrimeTenths() const { return totalTenths - primeTenths; }
    // Rounded to the nearest tenth.
    std::int64_t averageTenths() const { return calls == 0 ? 0 : (totalTenths + calls / 2) / calls; }
    void add(std::int64_t sessionTenths, std::int64_t prime, std::int64_t billed);
    void add(const PeriodTotals& other);
};

struct ReportRequest {
    ReportGrouping grouping = ReportGrouping::Month;
    SessionFilter filter;
    int firstWeekday = 1;  // 0 = Sunday; the locale's first day of the week
    // Each entry's billing cycle, for the Cycle grouping, by the rows' id, or by title for rows
    // without one; what it does not know is billed by calendar month.
    std::function<CycleRule(const std::optional<EntryId>&, std::string_view title)> cycleOf;
};

// Adds the filter's sessions up and hands each period's sums to `emit`, in the order of the
// periods (Day to Year), or entry by entry and within an entry by period (Cycle, Entry).
// Periods without a session are left out. Rows are read one at a time: memory does not grow
// with the number of sessions. Empty on success, else why it failed.
std::string reportPeriods(HistoryReader& reader, const ReportRequest& request,
                          const std::function<void(const PeriodTotals&)>& emit);

}  // namespace lm
