// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/PeriodReport.h"

#include "history/SqlStatement.h"

#include <sqlite3.h>

#include <algorithm>

namespace lm {

namespace {

// Adds sessions up into period sums in one pass over sorted rows. reportSql orders the rows so
// that those of one group follow each other, and reportPeriods keeps a single open PeriodTotals,
// which it emits when the entry or the period changes. The sort order and the tests that close a
// group therefore depend on each other and have to change together. Cycle and Entry split the rows
// by entry first; the other groupings go by start time alone.
PeriodKind periodKindOf(ReportGrouping grouping) {
    switch (grouping) {
    case ReportGrouping::Day: return PeriodKind::Day;
    case ReportGrouping::Week: return PeriodKind::Week;
    case ReportGrouping::Year: return PeriodKind::Year;
    case ReportGrouping::Cycle: return PeriodKind::Cycle;
    default: return PeriodKind::Month;
    }
}

bool byEntry(ReportGrouping grouping) { return grouping == ReportGrouping::Cycle || grouping == ReportGrouping::Entry; }

std::string reportSql(const ReportRequest& request) {
    // reportPeriods reads columns by number: 0 to 3 are there for every grouping, 4 to 6 just for
    // those by entry.
    std::string sql = "SELECT start_ms, session_tenths, prime_tenths, billed_tenths";
    if (byEntry(request.grouping)) sql += ", entry_id, title, end_ms";
    sql += " FROM sessions" + filterClause(request.filter, "start_ms");
    // Rows with an id are one entry whatever their titles; rows without one go by title.
    if (byEntry(request.grouping)) {
        // The CASE is NULL for each row with an id, so start_ms decides next and an entry's
        // periods stay in time order even if its title changed along the way.
        sql += " ORDER BY entry_id IS NULL, entry_id, CASE WHEN entry_id IS NULL THEN title END, start_ms, id";
    } else {
        sql += " ORDER BY start_ms, id";
    }
    return sql;
}

}  // namespace

void PeriodTotals::add(std::int64_t sessionTenths, std::int64_t prime, std::int64_t billed) {
    totalTenths += sessionTenths;
    primeTenths += prime;
    billedTenths += billed;
    ++calls;
    longestTenths = std::max(longestTenths, sessionTenths);
}

// Merges sums already made. Since calls are added too, the average of the result is weighted by
// calls.
void PeriodTotals::add(const PeriodTotals& other) {
    totalTenths += other.totalTenths;
    primeTenths += other.primeTenths;
    billedTenths += other.billedTenths;
    calls += other.calls;
    longestTenths = std::max(longestTenths, other.longestTenths);
}

std::string reportPeriods(HistoryReader& reader, const ReportRequest& request,
                          const std::function<void(const PeriodTotals&)>& emit) {
    if (std::string why = reader.readableOrWhy(); !why.empty()) return why;
    // No connection and no reason against reading counts as an empty history: success, with
    // nothing emitted.
    if (!reader.connection()) return {};
    SqlStatement statement(reader.connection(), reportSql(request));
    if (!statement.valid()) return sqlError(reader.connection(), "Cannot read the history file " + reader.path());
    bindFilter(statement, request.filter);

    const bool entries = byEntry(request.grouping);
    const PeriodKind kind = periodKindOf(request.grouping);
    // For Cycle this one is replaced as each entry begins; for Entry it is not asked at all.
    PeriodCalendar calendar(kind, request.firstWeekday);
    PeriodTotals current;
    bool open = false;
    const auto close = [&] {
        if (open) emit(current);
        open = false;
    };

    int result = SQLITE_ROW;
    while ((result = statement.step()) == SQLITE_ROW) {
        const std::int64_t start = statement.integer(0);
        std::optional<EntryId> id;
        std::string_view title;
        std::int64_t end = 0;
        if (entries) {
            if (const std::optional<std::int64_t> stored = statement.optionalInteger(4))
                id = static_cast<EntryId>(*stored);
            title = statement.text(5);
            end = statement.integer(6);
            // Titles are compared just for rows without an id, so a renamed entry stays one group.
            if (open && (id != current.entryId || (!id && title != current.title))) close();
            if (!open && request.grouping == ReportGrouping::Cycle) {
                // A group closed by its period is reopened within the same row, so finding none
                // open here means a new entry. cycleOf is thus asked once per entry, before
                // periodAt needs the calendar.
                calendar = PeriodCalendar(
                    kind, request.firstWeekday, request.cycleOf ? request.cycleOf(id, title) : CycleRule{});
            }
        }
        if (open && request.grouping != ReportGrouping::Entry && !current.period.contains(start)) close();
        if (!open) {
            current = PeriodTotals{};
            current.grouping = request.grouping;
            current.entryId = id;
            current.period = request.grouping == ReportGrouping::Entry ? Period{start, end} : calendar.periodAt(start);
            open = true;
        }
        // Copies the text, which the next step() would invalidate. The last row's title stays.
        if (entries) current.title = title;
        // The session that starts last need not end last: after 10:00 to 12:00, one from 10:30 to
        // 11:00 leaves the end at 12:00.
        if (request.grouping == ReportGrouping::Entry) current.period.endMs = std::max(current.period.endMs, end);
        current.add(statement.integer(1), statement.integer(2), statement.integer(3));
    }
    // An error returns before close(), so the unfinished group is not emitted, though earlier
    // groups already have been.
    if (result != SQLITE_DONE) {
        if (isDamagedResult(result)) return "The history file " + reader.path() + " is damaged.";
        return sqlError(reader.connection(), "Cannot read the history file " + reader.path());
    }
    close();
    return {};
}

}  // namespace lm
