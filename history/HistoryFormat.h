// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/HistoryReader.h"
#include "history/PeriodReport.h"
#include "history/TextOutput.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace lm {

enum class OutputFormat : std::uint8_t { Table, Csv, Json, Timewarrior };

// What a report or a listing was asked for, as its output names it.
struct OutputHeader {
    ReportGrouping grouping = ReportGrouping::Month;
    std::optional<LocalInstant> from;
    std::optional<LocalInstant> to;
    std::optional<EntrySelector> entry;
};

// Writes the rows of a report or a listing of sessions in one format, as they come.
class HistoryFormat {
public:
    virtual ~HistoryFormat() = default;
    virtual void beginReport(const OutputHeader& header) = 0;
    virtual void reportRow(const PeriodTotals& row) = 0;
    // allPeriods: the sums over every row.
    virtual void endReport(const PeriodTotals& allPeriods) = 0;
    virtual void beginSessions(const OutputHeader& header) = 0;
    virtual void sessionRow(const SessionRow& row) = 0;
    virtual void endSessions() = 0;
};

// Table: aligned columns with H:MM:SS. CSV: RFC 4180 with a header row and seconds. JSON: one
// object, with seconds and ISO 8601 times (history/README.md). Timewarrior: its import
// format, for listings of sessions only.
std::unique_ptr<HistoryFormat> makeHistoryFormat(OutputFormat format, TextOutput& out);
std::unique_ptr<HistoryFormat> makeTableFormat(TextOutput& out);
std::unique_ptr<HistoryFormat> makeCsvFormat(TextOutput& out);
std::unique_ptr<HistoryFormat> makeJsonFormat(TextOutput& out);
std::unique_ptr<HistoryFormat> makeTimewarriorFormat(TextOutput& out);

// "day", "week", "month", "year", "cycle", "entry".
std::string_view groupingName(ReportGrouping grouping);
// The period as a report names it: "2024-03-15" (day, and week by its first day),
// "2024-03", "2024", and "2024-02-15..2024-03-14" (cycle and entry: first and last day).
std::string periodLabel(ReportGrouping grouping, const Period& period);

}  // namespace lm
