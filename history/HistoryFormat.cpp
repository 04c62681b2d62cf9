// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/HistoryFormat.h"

#include "history/HistoryText.h"
#include "history/ZoneTime.h"

namespace lm {

// Picks the writer for a report or listing and supplies the words such output uses for a grouping
// and its periods. Table leaves the switch by break, so it and a value outside the enumerators
// both end in the table writer, just as groupingName falls back to "month".
std::unique_ptr<HistoryFormat> makeHistoryFormat(OutputFormat format, TextOutput& out) {
    switch (format) {
    case OutputFormat::Csv: return makeCsvFormat(out);
    case OutputFormat::Json: return makeJsonFormat(out);
    case OutputFormat::Timewarrior: return makeTimewarriorFormat(out);
    case OutputFormat::Table: break;
    }
    return makeTableFormat(out);
}

std::string_view groupingName(ReportGrouping grouping) {
    switch (grouping) {
    case ReportGrouping::Day: return "day";
    case ReportGrouping::Week: return "week";
    case ReportGrouping::Month: return "month";
    case ReportGrouping::Year: return "year";
    case ReportGrouping::Cycle: return "cycle";
    case ReportGrouping::Entry: return "entry";
    }
    return "month";
}

std::string periodLabel(ReportGrouping grouping, const Period& period) {
    // The label is cut from the local date of the period's first moment: for 2024-03-15, seven
    // characters leave "2024-03" for a month and four leave "2024" for a year.
    const std::string first = isoDate(localInstant(period.startMs));
    switch (grouping) {
    case ReportGrouping::Day:
    case ReportGrouping::Week: return first;
    case ReportGrouping::Month: return first.substr(0, 7);
    case ReportGrouping::Year: return first.substr(0, 4);
    case ReportGrouping::Cycle:
    case ReportGrouping::Entry: break;
    }
    // The last day is the one of the period's last moment: its end is the next period's start.
    return first + ".." + isoDate(localInstant(period.endMs - 1));
}

}  // namespace lm
