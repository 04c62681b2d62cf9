// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/HistoryFormat.h"

#include "history/HistoryText.h"
#include "history/ZoneTime.h"

#include <string>

namespace lm {

namespace {

// Writes the period report and the session list as CSV, one record at a time straight to the
// output without storing rows. A caller begins a report or a list, which writes the header row,
// and then passes the rows. The column order exists twice, in the header text and in the row
// method, and the two must be changed together.
constexpr std::string_view kLineEnd = "\r\n";  // RFC 4180 ends every record with CR LF

// A row without an entry id leaves the field empty, so the columns after it keep their places.
std::string idField(const std::optional<EntryId>& id) { return id ? entryIdText(*id) : std::string(); }

// RFC 4180 with a header row: durations in seconds, times in ISO 8601 with their offsets. The
// report has no row of sums: a spreadsheet adds the columns up itself.
class CsvFormat : public HistoryFormat {
public:
    // Only a reference is kept: the output must outlive the format.
    explicit CsvFormat(TextOutput& out) : out_(out) {}

    void beginReport(const OutputHeader& header) override {
        // Rows do not carry the grouping, and periodLabel needs it for the first column, so
        // beginReport has to come before the first row.
        grouping_ = header.grouping;
        out_ << "period,start,end,entry_id,title,total_seconds,prime_seconds,non_prime_seconds,billed_seconds,calls,"
                "longest_seconds,average_seconds"
             << kLineEnd;
    }

    void reportRow(const PeriodTotals& row) override {
        out_ << periodLabel(grouping_, row.period) << ',' << isoTime(localInstant(row.period.startMs), false) << ','
             << isoTime(localInstant(row.period.endMs), false) << ',' << idField(row.entryId) << ','
             << csvField(utf8Title(row.title));
        // In the order of the header: total, prime, non-prime, billed. Non-prime is worked out
        // from the row, not stored in it.
        for (const std::int64_t value : {row.totalTenths, row.primeTenths, row.nonPrimeTenths(), row.billedTenths}) {
            out_ << ',' << secondsText(value);
        }
        out_ << ',' << std::to_string(row.calls) << ',' << secondsText(row.longestTenths) << ','
             << secondsText(row.averageTenths()) << kLineEnd;
    }

    void endReport(const PeriodTotals&) override {}

    // The header's entry and dates are not written, since a line before the column names would
    // break the table for a CSV reader.
    void beginSessions(const OutputHeader&) override {
        out_ << "session_id,entry_id,title,start,end,session_seconds,prime_seconds,billed_seconds,call_number,ending,"
                "mode,carrier,interface"
             << kLineEnd;
    }

    void sessionRow(const SessionRow& row) override {
        // Free text goes through csvField, as a comma in a title would otherwise start a new
        // column; numbers, times and fixed names are written as they are.
        out_ << csvField(row.sessionId) << ',' << idField(row.entryId) << ',' << csvField(utf8Title(row.title)) << ','
             << isoTime(row.start, true) << ',' << isoTime(row.end, true) << ',' << secondsText(row.sessionTenths)
             << ',' << secondsText(row.primeTenths) << ',' << secondsText(row.billedTenths) << ','
             << std::to_string(row.callNumber) << ',' << nameOf(row.ending) << ',' << nameOf(row.mode) << ','
             << nameOf(row.carrier) << ',' << csvField(utf8Title(row.interfaceName)) << kLineEnd;
    }

    void endSessions() override {}

private:
    TextOutput& out_;
    ReportGrouping grouping_ = ReportGrouping::Month;
};

}  // namespace

std::unique_ptr<HistoryFormat> makeCsvFormat(TextOutput& out) { return std::make_unique<CsvFormat>(out); }

}  // namespace lm
