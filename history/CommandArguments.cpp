// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/CommandArguments.h"

namespace lm {

// Sorts the arguments of a command into options and plain words, and lays out usage text.
// splitArguments makes one pass: an argument beginning with "--" must name a known option and have
// a value, and the first that fails ends the pass with the reason in why. A repeated option keeps
// its last value.
std::optional<CommandArguments> splitArguments(const std::vector<std::string>& args, std::size_t first,
                                               std::initializer_list<std::string_view> names, std::string& why) {
    CommandArguments split;
    for (std::size_t i = first; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!arg.starts_with("--")) {
            split.words.push_back(arg);
            continue;
        }
        const std::size_t equals = arg.find('=');
        // For "--from=today" equals is 6, so the name is the 4 characters from index 2. Only the
        // first '=' splits; later ones belong to the value.
        const std::string name = arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        bool known = false;
        for (const std::string_view n : names) known = known || n == name;
        if (!known) {
            why = "Unknown option " + arg + ".";
            return std::nullopt;
        }
        if (equals != std::string::npos) {
            split.options[name] = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            // Stepping i here keeps the value from being read again as a word or an option.
            split.options[name] = args[++i];
        } else {
            why = "The option " + arg + " wants a value.";
            return std::nullopt;
        }
    }
    return split;
}

std::string usageOf(std::string_view forms) {
    constexpr std::string_view kLead = "Usage: ";
    std::string text;
    while (!forms.empty()) {
        const std::size_t end = forms.find('\n');
        // The line keeps its newline, so each pass removes at least one character and the loop
        // ends.
        const std::string_view line = forms.substr(0, end == std::string_view::npos ? forms.size() : end + 1);
        text += text.empty() ? kLead : std::string(kLead.size(), ' ');
        text += line;
        forms.remove_prefix(line.size());
    }
    return text;
}

}  // namespace lm
