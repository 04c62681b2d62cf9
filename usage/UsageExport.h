// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/HistoryFormat.h"
#include "usage/UsageReport.h"

#include <optional>

namespace lm {

// The period shown as the history's commands write it, through the history's own formats: its
// sessions as `sessions` lists them, its sums as `report` adds them up. Only the history's
// rows go out; the running session is in none yet.
void writeViewSessions(const UsageView& view, const std::optional<EntrySelector>& entry, HistoryFormat& format);
void writeViewSummary(const UsageView& view, const std::optional<EntrySelector>& entry, HistoryFormat& format);

// The report's grouping of a period kind.
ReportGrouping groupingOf(UsagePeriod kind);

}  // namespace lm
