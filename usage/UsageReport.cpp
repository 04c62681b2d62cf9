// SPDX-License-Identifier: GPL-3.0-or-later
#include "usage/UsageReport.h"

#include "engine/Pace.h"
#include "history/ZoneTime.h"

#include <algorithm>
#include <utility>

namespace lm {

namespace {

// Turns the history's sessions into what the usage window shows for one period. A query names a
// kind, a moment and perhaps an entry; the calendar makes a period of these, which is cut into
// adjoining bars. The build step then reads the sessions, adding each to the sums and to the bar
// its start falls in. A running session goes through the same counting, so the projection starts
// from a total that includes it. A period's endMs is the start of the next one, which both the
// cutting and the stepping rely on.
constexpr std::int64_t kHourMs = 3600000;
constexpr std::int64_t kMsPerTenth = 100;
constexpr std::int64_t kMsPerDay = 86'400'000;

// The number of the local calendar day a moment falls on.
std::int64_t localDayOf(std::int64_t utcMs) {
    const std::int64_t local = utcMs + std::int64_t{localInstant(utcMs).offsetSeconds} * 1000;
    // Rounds down for moments before 1970 as well, where plain division would round towards zero:
    // local = -1 gives (-1 - 86400000 + 1) / 86400000 = -1, not 0.
    return local >= 0 ? local / kMsPerDay : (local - kMsPerDay + 1) / kMsPerDay;
}

PeriodKind calendarKind(UsagePeriod kind) {
    switch (kind) {
    case UsagePeriod::Day: return PeriodKind::Day;
    case UsagePeriod::Week: return PeriodKind::Week;
    case UsagePeriod::Month: return PeriodKind::Month;
    case UsagePeriod::Year: return PeriodKind::Year;
    case UsagePeriod::Cycle: break;
    }
    return PeriodKind::Cycle;
}

std::vector<UsageBar> barsBy(PeriodKind kind, const Period& period) {
    std::vector<UsageBar> bars;
    const PeriodCalendar calendar(kind);
    for (std::int64_t at = period.startMs; at < period.endMs;) {
        Period span = calendar.periodAt(at);
        // The calendar gives whole days or months, so the first and last are cut to the period and
        // no bar reaches outside it.
        span.startMs = std::max(span.startMs, period.startMs);
        span.endMs = std::min(span.endMs, period.endMs);
        bars.push_back({span});
        at = span.endMs;
    }
    return bars;
}

// Needs the bars sorted by start. The search finds the first bar that starts after the moment, so
// only the one before it can hold the moment: with starts 0, 10 and 20, moment 10 finds the bar at
// 20 and steps back to the one at 10. Null when no bar holds it.
UsageBar* barAt(std::vector<UsageBar>& bars, std::int64_t utcMs) {
    const auto after = std::upper_bound(
        bars.begin(), bars.end(), utcMs, [](std::int64_t at, const UsageBar& bar) { return at < bar.period.startMs; });
    if (after == bars.begin()) return nullptr;
    UsageBar& bar = *(after - 1);
    return bar.period.contains(utcMs) ? &bar : nullptr;
}

void count(UsageView& view, const SessionRow& row) {
    view.summary.add(row.sessionTenths, row.primeTenths, row.billedTenths);
    if (UsageBar* bar = barAt(view.bars, row.start.utcMs)) {
        bar->totalTenths += row.sessionTenths;
        bar->primeTenths += row.primeTenths;
        ++bar->calls;
    }
}

}  // namespace

Period usagePeriodAt(UsagePeriod kind, std::int64_t atMs, int firstWeekday, const CycleRule& cycle) {
    return PeriodCalendar(calendarKind(kind), firstWeekday, cycle).periodAt(atMs);
}

std::vector<UsageBar> emptyBars(UsagePeriod kind, const Period& period) {
    switch (kind) {
    case UsagePeriod::Day: {
        // Hours of elapsed time, so that the hour the clocks repeat is a bar of its own.
        std::vector<UsageBar> bars;
        for (std::int64_t at = period.startMs; at < period.endMs; at += kHourMs) {
            bars.push_back({Period{at, std::min(at + kHourMs, period.endMs)}});
        }
        return bars;
    }
    case UsagePeriod::Year: return barsBy(PeriodKind::Month, period);
    case UsagePeriod::Week:
    case UsagePeriod::Month:
    case UsagePeriod::Cycle: break;
    }
    return barsBy(PeriodKind::Day, period);
}

std::optional<UsagePeriod> barPeriodKind(UsagePeriod kind) {
    switch (kind) {
    case UsagePeriod::Day: return std::nullopt;
    case UsagePeriod::Year: return UsagePeriod::Month;
    case UsagePeriod::Week:
    case UsagePeriod::Month:
    case UsagePeriod::Cycle: break;
    }
    return UsagePeriod::Day;
}

UsageReport::UsageReport(HistoryReader& reader, std::vector<UsageEntry> entries, int firstWeekday)
    : reader_(reader), entries_(std::move(entries)), firstWeekday_(firstWeekday) {}

// Null both when no entry is asked for and when the index is out of range; the callers then use a
// default cycle, no limit and no entry filter.
const UsageEntry* UsageReport::entryOf(const UsageQuery& query) const {
    if (!query.entry || *query.entry < 0 || static_cast<std::size_t>(*query.entry) >= entries_.size()) return nullptr;
    return &entries_[static_cast<std::size_t>(*query.entry)];
}

CycleRule UsageReport::cycleOf(const UsageQuery& query) const {
    const UsageEntry* entry = entryOf(query);
    return entry ? entry->cycle : CycleRule{};
}

Period UsageReport::periodOf(const UsageQuery& query) const {
    return usagePeriodAt(query.kind, query.atMs, firstWeekday_, cycleOf(query));
}

UsageQuery UsageReport::step(const UsageQuery& query, int direction) const {
    const Period shown = periodOf(query);
    UsageQuery next = query;
    // startMs - 1 is the last millisecond of the period before and endMs the first of the one
    // after, so the neighbour is found whatever its length. A direction of 0 goes forward.
    next.atMs = direction < 0 ? shown.startMs - 1 : shown.endMs;
    return next;
}

Tenths UsageReport::limitOf(const UsageQuery& query, const Period& period) const {
    const UsageEntry* entry = entryOf(query);
    if (!entry) return 0;
    if (query.kind == UsagePeriod::Day && entry->warnToday > 0) return entry->warnToday;
    // The total limit counts from one reset to the next: it applies where the period shown is
    // the entry's own cycle.
    if (entry->warnTotal > 0 && entry->cycle.resetMode != kResetNone &&
        PeriodCalendar(PeriodKind::Cycle, firstWeekday_, entry->cycle).periodAt(period.startMs) == period) {
        return entry->warnTotal;
    }
    return 0;
}

UsageView UsageReport::build(const UsageQuery& query, std::int64_t nowMs,
                             const std::optional<RunningSession>& running) const {
    UsageView view;
    view.query = query;
    view.period = periodOf(query);
    // Made before the sessions are read, since counting only adds to bars that exist.
    view.bars = emptyBars(query.kind, view.period);
    view.limitTenths = limitOf(query, view.period);

    SessionFilter filter;
    filter.fromMs = view.period.startMs;
    filter.toMs = view.period.endMs;
    if (const UsageEntry* entry = entryOf(query)) filter.entry = EntrySelector{entry->id, entry->title};
    view.error = reader_.forEachSession(filter, [&view](const SessionRow& row) {
        count(view, row);
        view.sessions.push_back(row);
        return true;
    });

    // The start decides, as for the history's rows: a session begun before midnight is not in the
    // next day's view. The index is checked before entries_ is read with it, and a query for one
    // entry takes only that entry's session.
    const bool runningHere = running && view.period.contains(running->startMs) && running->entry >= 0 &&
                             static_cast<std::size_t>(running->entry) < entries_.size() &&
                             (!query.entry || *query.entry == running->entry);
    if (runningHere) {
        const UsageEntry& entry = entries_[static_cast<std::size_t>(running->entry)];
        SessionRow row;
        row.entryId = entry.id;
        row.title = entry.title;
        row.start = localInstant(running->startMs);
        row.end = localInstant(running->startMs + std::int64_t{running->sessionTenths} * kMsPerTenth);
        row.sessionTenths = running->sessionTenths;
        // Capped at the session's length, so that this row cannot make a bar's non-prime time
        // negative.
        row.primeTenths = std::min(running->primeTenths, running->sessionTenths);
        row.billedTenths = running->sessionTenths;
        // Has to come before the projection below, which reads the summary's total.
        count(view, row);
        view.running = std::move(row);
    }

    if (query.kind == UsagePeriod::Cycle && view.period.contains(nowMs)) {
        // In local days, today counted as elapsed, as the tray's projection counts them.
        const std::int64_t first = localDayOf(view.period.startMs);
        const std::int64_t today = localDayOf(nowMs);
        const std::int64_t next = localDayOf(view.period.endMs);
        const std::int64_t total = view.summary.totalTenths;
        // For a cycle from 1 January to 1 February seen on 10 January, 10 days count as elapsed
        // and 21 as left, 31 together. On the last day none are left.
        view.projectedTenths =
            projectedAtPace(total, total, static_cast<int>(today - first + 1), static_cast<int>(next - today - 1));
    }
    return view;
}

}  // namespace lm
