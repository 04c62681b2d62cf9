// SPDX-License-Identifier: GPL-3.0-or-later
#include "usage/UsageExport.h"

#include "history/ZoneTime.h"

namespace lm {

namespace {

// Writes a usage view through a HistoryFormat, either as a list of its sessions or as a report of
// at most one row. Both writers begin with the same header, built here from the view's kind, its
// period and the entry the caller passes, and both keep the order of begin, rows, end. Rows and
// sums come from view.sessions alone, so a session held in view.running stays out.
OutputHeader headerOf(const UsageView& view, const std::optional<EntrySelector>& entry) {
    OutputHeader header;
    header.grouping = groupingOf(view.query.kind);
    header.from = localInstant(view.period.startMs);
    header.to = localInstant(view.period.endMs);
    header.entry = entry;
    return header;
}

}  // namespace

ReportGrouping groupingOf(UsagePeriod kind) {
    switch (kind) {
    case UsagePeriod::Day: return ReportGrouping::Day;
    case UsagePeriod::Week: return ReportGrouping::Week;
    case UsagePeriod::Month: return ReportGrouping::Month;
    case UsagePeriod::Year: return ReportGrouping::Year;
    case UsagePeriod::Cycle: break;
    }
    return ReportGrouping::Cycle;
}

void writeViewSessions(const UsageView& view, const std::optional<EntrySelector>& entry, HistoryFormat& format) {
    format.beginSessions(headerOf(view, entry));
    for (const SessionRow& row : view.sessions) format.sessionRow(row);
    format.endSessions();
}

void writeViewSummary(const UsageView& view, const std::optional<EntrySelector>& entry, HistoryFormat& format) {
    const OutputHeader header = headerOf(view, entry);
    // Summed afresh instead of copied from view.summary, which already includes a running session.
    PeriodTotals sums;
    sums.grouping = header.grouping;
    sums.period = view.period;
    for (const SessionRow& row : view.sessions) {
        sums.add(row.sessionTenths, row.primeTenths, row.billedTenths);
        // A cycle names its entry by the latest session's, as the report does.
        if (header.grouping == ReportGrouping::Cycle) {
            // Each row overwrites the one before; the rows are in the order of their starts, so
            // the latest stays.
            sums.entryId = row.entryId;
            sums.title = row.title;
        }
    }
    format.beginReport(header);
    // A report leaves out the periods without a session.
    if (sums.calls > 0) format.reportRow(sums);
    format.endReport(sums);
}

}  // namespace lm
