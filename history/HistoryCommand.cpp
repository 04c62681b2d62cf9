// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/HistoryCommand.h"

#include "history/CommandArguments.h"
#include "history/DateWords.h"
#include "history/HistoryFormat.h"
#include "history/HistoryReader.h"
#include "history/LogImport.h"
#include "history/PeriodReport.h"
#include "history/ZoneTime.h"

#include <optional>

namespace lm {

namespace {

// Runs the report, sessions and history import commands. runHistoryCommand picks one by the first
// words; each splits its arguments, checks them all, and only then touches the history, so a
// mistyped command ends in the usage text with nothing on the normal output. Reasons travel in a
// string called why, where empty means success after a read. The two listing commands share
// readFilter and stream rows from the reader into a HistoryFormat, while import hands each log to
// one LogImport.
constexpr std::string_view kForms =
    "linkmeter report [--entry TITLE|NUMBER] [--from DATE] [--to DATE]\n"
    "                 [--by day|week|month|year|cycle|entry] [--format table|csv|json]\n"
    "linkmeter sessions [--entry TITLE|NUMBER] [--from DATE] [--to DATE]\n"
    "                   [--format table|csv|json|timewarrior]\n"
    "linkmeter history import [--date-order mdy|dmy|ymd] [FILE...]\n";
constexpr std::string_view kDateWords = "DATE: an ISO date (2024-03-15), today, this-month or last-month.\n";

// The filter of --entry, --from and --to; false with the reason where one is not understood.
bool readFilter(const CommandArguments& a, const HistoryContext& context, SessionFilter& filter, OutputHeader& header,
                std::string& why) {
    if (const auto entry = a.options.find("entry"); entry != a.options.end()) {
        const std::string& text = entry->second;
        // Stands when no entry of the table has this title: no id, and the text as typed for the
        // title.
        EntrySelector selector{std::nullopt, text};
        std::size_t number = 0;
        // Digits alone are a position in the table, not a title: "2" is the second entry even if
        // another one is titled "2".
        const bool numeric = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
        // Nine digits always fit, so stoul cannot throw; 12345678901 is tested as 123456789.
        if (numeric) number = std::stoul(text.substr(0, 9));
        if (numeric && (number < 1 || number > context.entries.size())) {
            why = "There is no entry " + text + ".";
            return false;
        }
        for (std::size_t i = 0; i < context.entries.size(); ++i) {
            // Positions count from 1, the index from 0. Where several entries share a title, the
            // first one is taken.
            if (numeric ? i + 1 == number : context.entries[i].title == text) {
                selector = {rowEntryId(context.entries[i].id), context.entries[i].title};
                break;
            }
        }
        filter.entry = selector;
        header.entry = selector;
    }
    for (const auto& [name, from] : {std::pair{"from", true}, std::pair{"to", false}}) {
        const auto found = a.options.find(name);
        if (found == a.options.end()) continue;
        const std::optional<DaySpan> span = parseDateWords(found->second, context.nowMs);
        if (!span) {
            why = "--" + std::string(name) +
                  " takes an ISO date (2024-03-15), today, this-month or last-month, not \"" + found->second + "\".";
            return false;
        }
        std::optional<std::int64_t>& bound = from ? filter.fromMs : filter.toMs;
        // --from uses the start of its span and --to the end, which is the day after its last. So
        // --to 2024-03-15 stops at the start of 16 March and takes the 15th in, and last-month for
        // both covers that whole month. The header gets the same moment.
        bound = from ? span->fromMs : span->toMs;
        (from ? header.from : header.to) = localInstant(*bound);
    }
    return true;
}

// No history yet, or one of a newer version: the output follows, and the user learns why.
void tellWhatTheHistoryIs(HistoryReader& reader, TextOutput& err) {
    // Called before the format writes anything, so the notice comes ahead of the output. Other
    // states are not told here.
    const HistoryStatus& status = reader.open();
    if (status.state == HistoryState::Missing || status.state == HistoryState::Newer) err << status.message << '\n';
}

// Returns the status, so that a command can leave with the message and the exit code in one
// statement.
int usage(TextOutput& err, const std::string& why) {
    err << why << '\n' << usageOf(kForms) << kDateWords;
    return kCommandUsage;
}

int failed(TextOutput& err, const std::string& why) {
    err << why << '\n';
    return kCommandFailed;
}

// Sums sessions by period. Each row goes to the writer as it arrives and is added to a running
// total for the end of the report.
int report(const std::vector<std::string>& args, const HistoryContext& context, TextOutput& out, TextOutput& err) {
    std::string why;
    // Index 1 skips the command's own word; import starts at 2, after "history import".
    const std::optional<CommandArguments> a = splitArguments(args, 1, {"entry", "from", "to", "by", "format"}, why);
    if (!a) return usage(err, why);
    if (!a->words.empty()) return usage(err, "Unexpected argument " + a->words.front() + ".");
    ReportRequest request;
    OutputHeader header;
    const auto grouping = choice(*a, "by", ReportGrouping::Month,
                                 {{"day", ReportGrouping::Day},
                                  {"week", ReportGrouping::Week},
                                  {"month", ReportGrouping::Month},
                                  {"year", ReportGrouping::Year},
                                  {"cycle", ReportGrouping::Cycle},
                                  {"entry", ReportGrouping::Entry}},
                                 why);
    const auto format =
        choice(*a, "format", OutputFormat::Table,
               {{"table", OutputFormat::Table}, {"csv", OutputFormat::Csv}, {"json", OutputFormat::Json}}, why);
    // readFilter runs only when both choices were understood, so it cannot replace their reason in
    // why. If both choices fail, the one for --format is shown.
    if (!grouping || !format || !readFilter(*a, context, request.filter, header, why)) return usage(err, why);
    // The request decides how sessions are grouped and the header how rows are labelled, so both
    // need the same value.
    request.grouping = header.grouping = *grouping;
    request.firstWeekday = context.firstWeekday;
    // A row with an id is matched by id alone, so an entry renamed since still finds its cycle; a
    // row without one is matched by title. No match gives the default rule.
    request.cycleOf = [&context](const std::optional<EntryId>& id, std::string_view title) {
        for (const HistoryEntry& entry : context.entries) {
            if (id ? id == rowEntryId(entry.id) : title == entry.title) return entry.cycle;
        }
        return CycleRule{};
    };

    HistoryReader reader(context.historyPath);
    tellWhatTheHistoryIs(reader, err);
    const std::unique_ptr<HistoryFormat> writer = makeHistoryFormat(*format, out);
    writer->beginReport(header);
    PeriodTotals all;
    why = reportPeriods(reader, request, [&](const PeriodTotals& row) {
        writer->reportRow(row);
        all.add(row);
    });
    // Called after a failed read too, so that the output gets its closing part before the reason
    // goes to err.
    writer->endReport(all);
    if (!why.empty()) return failed(err, why);
    return kCommandDone;
}

// Lists single sessions under the same filter as report. It has no grouping, and it takes the
// timewarrior format, which report refuses.
int sessions(const std::vector<std::string>& args, const HistoryContext& context, TextOutput& out, TextOutput& err) {
    std::string why;
    const std::optional<CommandArguments> a = splitArguments(args, 1, {"entry", "from", "to", "format"}, why);
    if (!a) return usage(err, why);
    if (!a->words.empty()) return usage(err, "Unexpected argument " + a->words.front() + ".");
    SessionFilter filter;
    OutputHeader header;
    const auto format = choice(*a, "format", OutputFormat::Table,
                               {{"table", OutputFormat::Table},
                                {"csv", OutputFormat::Csv},
                                {"json", OutputFormat::Json},
                                {"timewarrior", OutputFormat::Timewarrior}},
                               why);
    if (!format || !readFilter(*a, context, filter, header, why)) return usage(err, why);

    HistoryReader reader(context.historyPath);
    tellWhatTheHistoryIs(reader, err);
    const std::unique_ptr<HistoryFormat> writer = makeHistoryFormat(*format, out);
    writer->beginSessions(header);
    why = reader.forEachSession(filter, [&](const SessionRow& row) {
        writer->sessionRow(row);
        return true;
    });
    writer->endSessions();
    if (!why.empty()) return failed(err, why);
    return kCommandDone;
}

// Reads logs into the history. The words left after the options are the files; without any, the
// context's own logs are read.
int import(const std::vector<std::string>& args, const HistoryContext& context, TextOutput& out, TextOutput& err) {
    std::string why;
    const std::optional<CommandArguments> a = splitArguments(args, 2, {"date-order"}, why);
    if (!a) return usage(err, why);
    const auto order = choice(
        *a, "date-order", context.dateOrder,
        {{"mdy", DateOrder::MonthDayYear}, {"dmy", DateOrder::DayMonthYear}, {"ymd", DateOrder::YearMonthDay}}, why);
    if (!order) return usage(err, why);
    // Refers to one of the two lists without copying it; a and context both last until the
    // function returns.
    const std::vector<std::string>& files = a->words.empty() ? context.logs : a->words;
    if (files.empty()) return usage(err, "There is no log to import.");

    // Opened for writing only once the arguments are accepted, so a usage error does not touch the
    // history.
    HistoryDatabase db(context.historyPath, HistoryAccess::Write);
    LogImportOptions options;
    options.dateOrder = *order;
    options.oneLineItems = context.logItems;
    // A title missing from the table gives no id; among equal titles the first entry counts.
    options.entryOf = [&context](std::string_view title) -> std::optional<EntryId> {
        for (const HistoryEntry& entry : context.entries) {
            if (entry.title == title) return rowEntryId(entry.id);
        }
        return std::nullopt;
    };
    LogImport importer(db, options);
    int status = kCommandDone;
    for (const std::string& file : files) {
        // New for each file, so the counts printed are that file's own.
        ImportSummary summary;
        importer.importFile(file, summary);
        if (const std::string notice = db.takeSetAsideNotice(); !notice.empty()) err << notice << '\n';
        out << file << ":\n" << importSummaryText(summary);
        if (!summary.failure.empty()) {
            err << summary.failure << '\n';
            // A failure does not stop the loop, and nothing sets the status back: with three logs
            // of which the second fails, the third is still imported and the command returns 1.
            status = kCommandFailed;
        }
    }
    return status;
}

}  // namespace

std::string_view historyCommandForms() { return kForms; }

std::string_view dateWordsHelp() { return kDateWords; }

// "history" alone is enough here, so "history" with a missing or wrong second word still reaches
// runHistoryCommand and gets its usage text.
bool isHistoryCommand(const std::vector<std::string>& args) {
    return !args.empty() && (args[0] == "report" || args[0] == "sessions" || args[0] == "history");
}

int runHistoryCommand(const std::vector<std::string>& args, const HistoryContext& context, TextOutput& out,
                      TextOutput& err) {
    // Has to come first, as every line below reads args[0].
    if (args.empty()) return usage(err, "No command.");
    if (args[0] == "report") return report(args, context, out, err);
    if (args[0] == "sessions") return sessions(args, context, out, err);
    if (args[0] == "history" && args.size() > 1 && args[1] == "import") return import(args, context, out, err);
    // Names the second word too when there is one, as in "Unknown command history export."
    return usage(err, "Unknown command " + args[0] + (args.size() > 1 ? " " + args[1] : std::string()) + ".");
}

}  // namespace lm
