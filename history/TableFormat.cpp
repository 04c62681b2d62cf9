// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/HistoryFormat.h"

#include "history/HistoryText.h"

#include <string>

namespace lm {

namespace {

// Writes period sums or single sessions as a text table with fixed column widths. beginReport has
// to come before the rows, since it keeps the grouping that decides on the entry column and the
// period labels. Report rows and the closing sums both go through line(), which keeps them under
// the same headings; sessions have headings and a row layout of their own. Headings and values
// share the width constants, so a changed width moves both.
constexpr std::size_t kPeriodWidth = 22;  // "2024-02-15..2024-03-14"
constexpr std::size_t kTitleWidth = 32;   // the longest title the entries list keeps, and a space
constexpr std::size_t kDurationWidth = 11;
constexpr std::size_t kCallsWidth = 6;
constexpr std::size_t kTimeWidth = 19;  // "2024-03-15 14:03:22"
constexpr std::size_t kEndingWidth = 13;

// For these groupings reportPeriods fills in the title; for the others it stays empty, and the
// column is left out.
bool showsEntry(ReportGrouping grouping) {
    return grouping == ReportGrouping::Cycle || grouping == ReportGrouping::Entry;
}

// Aligned columns for people: durations as H:MM:SS, local times as the session saw them.
class TableFormat : public HistoryFormat {
public:
    explicit TableFormat(TextOutput& out) : out_(out) {}

    void beginReport(const OutputHeader& header) override {
        grouping_ = header.grouping;
        out_ << alignedLeft("Period", kPeriodWidth);
        if (showsEntry(grouping_)) out_ << ' ' << alignedLeft("Entry", kTitleWidth);
        // The headings stand in the order in which line() writes the values; a column added here
        // needs its value at the same place there.
        for (const char* name : {"Total", "Prime", "Non-prime", "Billed"})
            out_ << ' ' << alignedRight(name, kDurationWidth);
        out_ << ' ' << alignedRight("Calls", kCallsWidth);
        for (const char* name : {"Longest", "Average"}) out_ << ' ' << alignedRight(name, kDurationWidth);
        out_ << '\n';
    }

    void reportRow(const PeriodTotals& row) override {
        line(periodLabel(grouping_, row.period), utf8Title(row.title), row);
    }

    // The empty title is still padded where the entry column is shown, so the sums stay under
    // their headings.
    void endReport(const PeriodTotals& all) override { line("All", "", all); }

    void beginSessions(const OutputHeader&) override {
        out_ << alignedLeft("Start", kTimeWidth) << ' ' << alignedLeft("End", kTimeWidth);
        for (const char* name : {"Session", "Prime", "Billed"}) out_ << ' ' << alignedRight(name, kDurationWidth);
        out_ << ' ' << alignedRight("Call", kCallsWidth) << ' ' << alignedLeft("Ending", kEndingWidth) << " Entry\n";
    }

    void sessionRow(const SessionRow& row) override {
        out_ << localTime(row.start) << ' ' << localTime(row.end);
        for (const Tenths value : {row.sessionTenths, row.primeTenths, row.billedTenths}) {
            out_ << ' ' << alignedRight(clockDuration(value), kDurationWidth);
        }
        // The title comes last and unpadded, so a long one shifts no other column.
        out_ << ' ' << alignedRight(std::to_string(row.callNumber), kCallsWidth) << ' '
             << alignedLeft(std::string(nameOf(row.ending)), kEndingWidth) << ' ' << utf8Title(row.title) << '\n';
    }

    // Sessions get no line of sums, so nothing is left to write.
    void endSessions() override {}

private:
    // Keeps the first 19 characters, the date and the time to the second, and puts a blank at
    // index 10, just after the ten characters of the date.
    static std::string localTime(const LocalInstant& instant) {
        std::string text = isoTime(instant, false).substr(0, kTimeWidth);
        text[10] = ' ';
        return text;
    }

    void line(const std::string& period, const std::string& title, const PeriodTotals& row) {
        out_ << alignedLeft(period, kPeriodWidth);
        if (showsEntry(grouping_)) out_ << ' ' << alignedLeft(title, kTitleWidth);
        for (const std::int64_t value : {row.totalTenths, row.primeTenths, row.nonPrimeTenths(), row.billedTenths}) {
            out_ << ' ' << alignedRight(clockDuration(value), kDurationWidth);
        }
        out_ << ' ' << alignedRight(std::to_string(row.calls), kCallsWidth);
        // The average is worked out from the row's own sums, on the closing line too: 100 tenths
        // over 3 calls give (100 + 1) / 3 = 33.
        for (const std::int64_t value : {row.longestTenths, row.averageTenths()}) {
            out_ << ' ' << alignedRight(clockDuration(value), kDurationWidth);
        }
        out_ << '\n';
    }

    // Held by reference, so the output must outlive the format. finish() is not called here and
    // remains for the output's owner.
    TextOutput& out_;
    ReportGrouping grouping_ = ReportGrouping::Month;
};

}  // namespace

std::unique_ptr<HistoryFormat> makeTableFormat(TextOutput& out) { return std::make_unique<TableFormat>(out); }

}  // namespace lm
