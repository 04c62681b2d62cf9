// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lm {

// Command lines are read the way a POSIX shell reads words, and nothing more: blanks separate
// words; '...' keeps everything literally; "..." keeps everything but \" \\ \$ \` (a backslash
// there escapes only those); a backslash outside quotes escapes the next character. Nothing is
// expanded or interpreted: ; | > $(...) ~ and * are ordinary characters.

// The words of a command line; nullopt when a quote is left open or it ends in a lone backslash.
std::optional<std::vector<std::string>> splitShellWords(std::string_view commandLine);

// Where the first unquoted, unescaped `wanted` lies; npos when there is none.
std::size_t findUnquoted(std::string_view commandLine, char wanted);

// The part of a program path before its last "/": "/" for "/term", empty for a bare name.
std::string programDirectory(std::string_view program);

}  // namespace lm
