// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/HistoryFormat.h"

#include "history/HistoryText.h"
#include "history/ZoneTime.h"

#include <string>

namespace lm {

namespace {

// Writes reports and session lists as JSON piece by piece while the rows come in, without
// gathering them first. The calls must come in order: a begin method opens the object and its
// array, the row methods add to it, and the matching end method closes both. The state carried
// between calls is the grouping and whether a row has been written yet. Stored text passes through
// utf8Title and then jsonString, so bytes that are not UTF-8 cannot break the output.
std::string idValue(const std::optional<EntryId>& id) { return id ? "\"" + entryIdText(*id) + "\"" : "null"; }

std::string timeValue(const std::optional<LocalInstant>& instant) {
    return instant ? "\"" + isoTime(*instant, false) + "\"" : "null";
}

// One object, laid out in history/README.md: durations in seconds, times in ISO 8601 with
// their offsets, one period or session a line.
class JsonFormat : public HistoryFormat {
public:
    explicit JsonFormat(TextOutput& out) : out_(out) {}

    void beginReport(const OutputHeader& header) override {
        // Kept for reportRow, which needs it for the period's label and to decide whether a title
        // applies.
        grouping_ = header.grouping;
        out_ << "{\"report\":\"" << groupingName(header.grouping) << "\",";
        filters(header);
        out_ << ",\"periods\":[";
        first_ = true;
    }

    void reportRow(const PeriodTotals& row) override {
        // The separator goes before a row, so no comma is left over after the last one and
        // endReport need not know how many came. The title is null unless the grouping is Cycle or
        // Entry.
        out_ << (first_ ? "\n" : ",\n") << "{\"period\":" << jsonString(periodLabel(grouping_, row.period))
             << ",\"start\":\"" << isoTime(localInstant(row.period.startMs), false) << "\",\"end\":\""
             << isoTime(localInstant(row.period.endMs), false) << "\",\"entry_id\":" << idValue(row.entryId)
             << ",\"title\":"
             << (grouping_ == ReportGrouping::Cycle || grouping_ == ReportGrouping::Entry
                     ? jsonString(utf8Title(row.title))
                     : std::string("null"))
             << ',';
        sums(row);
        out_ << '}';
        first_ = false;
    }

    void endReport(const PeriodTotals& all) override {
        out_ << "\n],\"totals\":{";
        sums(all);
        out_ << "}}\n";
    }

    void beginSessions(const OutputHeader& header) override {
        out_ << '{';
        filters(header);
        out_ << ",\"sessions\":[";
        first_ = true;
    }

    void sessionRow(const SessionRow& row) override {
        // Session times keep their milliseconds, unlike a report's period bounds. The nameOf words
        // go between plain quotes, as none of them holds a character that needs escaping.
        out_ << (first_ ? "\n" : ",\n") << "{\"session_id\":" << jsonString(utf8Title(row.sessionId))
             << ",\"entry_id\":" << idValue(row.entryId) << ",\"title\":" << jsonString(utf8Title(row.title))
             << ",\"start\":\"" << isoTime(row.start, true) << "\",\"end\":\"" << isoTime(row.end, true)
             << "\",\"session_seconds\":" << secondsText(row.sessionTenths)
             << ",\"prime_seconds\":" << secondsText(row.primeTenths)
             << ",\"billed_seconds\":" << secondsText(row.billedTenths)
             << ",\"call_number\":" << std::to_string(row.callNumber) << ",\"ending\":\"" << nameOf(row.ending)
             << "\",\"mode\":\"" << nameOf(row.mode) << "\",\"carrier\":\"" << nameOf(row.carrier)
             << "\",\"interface\":" << jsonString(utf8Title(row.interfaceName)) << '}';
        first_ = false;
    }

    void endSessions() override { out_ << "\n]}\n"; }

private:
    // Writes members without outer braces or commas at either end; both begin methods place those
    // themselves.
    void filters(const OutputHeader& header) {
        out_ << "\"from\":" << timeValue(header.from) << ",\"to\":" << timeValue(header.to) << ",\"entry\":";
        if (header.entry) {
            out_ << "{\"id\":" << idValue(header.entry->id)
                 << ",\"title\":" << jsonString(utf8Title(header.entry->title)) << '}';
        } else {
            out_ << "null";
        }
    }

    // Shared by the rows and the totals, so both carry the same members under the same names.
    void sums(const PeriodTotals& row) {
        out_ << "\"total_seconds\":" << secondsText(row.totalTenths)
             << ",\"prime_seconds\":" << secondsText(row.primeTenths)
             << ",\"non_prime_seconds\":" << secondsText(row.nonPrimeTenths())
             << ",\"billed_seconds\":" << secondsText(row.billedTenths) << ",\"calls\":" << std::to_string(row.calls)
             << ",\"longest_seconds\":" << secondsText(row.longestTenths)
             << ",\"average_seconds\":" << secondsText(row.averageTenths());
    }

    // Held by reference: the output must outlive the format.
    TextOutput& out_;
    ReportGrouping grouping_ = ReportGrouping::Month;
    bool first_ = true;
};

}  // namespace

std::unique_ptr<HistoryFormat> makeJsonFormat(TextOutput& out) { return std::make_unique<JsonFormat>(out); }

}  // namespace lm
