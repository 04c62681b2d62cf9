// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lm {

// The arguments of a command: its options by name, and its other words in order.
struct CommandArguments {
    std::map<std::string, std::string, std::less<>> options;
    std::vector<std::string> words;
};

// "--name value" and "--name=value" for the options named, and the other words in order, from
// args[first] on; empty with the reason where an option is unknown or lacks its value.
std::optional<CommandArguments> splitArguments(const std::vector<std::string>& args, std::size_t first,
                                               std::initializer_list<std::string_view> names, std::string& why);

// The value an option names among those it takes, the fallback without the option; empty
// with the reason for any other text.
template <typename Value>
std::optional<Value> choice(const CommandArguments& a, std::string_view name, Value fallback,
                            std::initializer_list<std::pair<std::string_view, Value>> values, std::string& why) {
    const auto found = a.options.find(name);
    if (found == a.options.end()) return fallback;
    for (const auto& [text, value] : values) {
        if (found->second == text) return value;
    }
    why = "--" + std::string(name) + " does not take \"" + found->second + "\".";
    return std::nullopt;
}

// Command forms, one a line (a form's later lines indented under its first), as a usage text:
// "Usage: " before the first line and as many blanks before each other one.
std::string usageOf(std::string_view forms);

}  // namespace lm
