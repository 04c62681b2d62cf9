// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/HistoryFormat.h"

#include "history/HistoryText.h"

#include <string>

namespace lm {

namespace {

// Timewarrior's import format: a JSON array of intervals with UTC start and end, the entry's
// title as their tag. It has no place for sums, so a report writes nothing in it.
class TimewarriorFormat : public HistoryFormat {
public:
    explicit TimewarriorFormat(TextOutput& out) : out_(out) {}

    void beginReport(const OutputHeader&) override {}
    void reportRow(const PeriodTotals&) override {}
    void endReport(const PeriodTotals&) override {}

    void beginSessions(const OutputHeader&) override {
        out_ << '[';
        first_ = true;
    }

    void sessionRow(const SessionRow& row) override {
        out_ << (first_ ? "\n" : ",\n") << "{\"start\":\"" << compactUtcTime(row.start.utcMs) << "\",\"end\":\""
             << compactUtcTime(row.end.utcMs) << "\",\"tags\":[" << jsonString(utf8Title(row.title))
             << "],\"annotation\":"
             << jsonString("call " + std::to_string(row.callNumber) + ", " + std::string(nameOf(row.ending))) << '}';
        first_ = false;
    }

    void endSessions() override { out_ << "\n]\n"; }

private:
    TextOutput& out_;
    bool first_ = true;
};

}  // namespace

std::unique_ptr<HistoryFormat> makeTimewarriorFormat(TextOutput& out) {
    return std::make_unique<TimewarriorFormat>(out);
}

}  // namespace lm
