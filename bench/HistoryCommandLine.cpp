// SPDX-License-Identifier: GPL-3.0-or-later
// The history's commands from the command line, for whole-process measurements: the report,
// the listing and the import exactly as the program's command line runs them.
//   history_command --history FILE [--entry-cycle ID:MODE:ON]... report|sessions|history import ...
// An --entry-cycle names an entry by its 16-digit id, with its ResetMode and ResetOn.
#include "history/HistoryCommand.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    lm::HistoryContext context;
    context.nowMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    std::vector<std::string> args(argv + 1, argv + argc);
    while (args.size() >= 2 && (args[0] == "--history" || args[0] == "--entry-cycle")) {
        if (args[0] == "--history") {
            context.historyPath = args[1];
        } else {
            const std::string& text = args[1];
            lm::HistoryEntry entry;
            entry.id = lm::parseEntryId(text.substr(0, 16)).value_or(0);
            entry.title = "entry " + std::to_string(context.entries.size() + 1);
            entry.cycle.resetMode = static_cast<std::int16_t>(std::stoi(text.substr(17, 1)));
            entry.cycle.resetOn = static_cast<std::int16_t>(std::stoi(text.substr(19)));
            context.entries.push_back(entry);
        }
        args.erase(args.begin(), args.begin() + 2);
    }
    const auto sink = [](std::FILE* file) {
        return [file](std::string_view text) { return std::fwrite(text.data(), 1, text.size(), file) == text.size(); };
    };
    lm::TextOutput out(sink(stdout));
    lm::TextOutput err(sink(stderr));
    const int status = lm::runHistoryCommand(args, context, out, err);
    out.finish();
    err.finish();
    return status;
}
